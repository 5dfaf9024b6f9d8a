/*
 * Builds an editable list window whose open event binds dw_1 to the shared transaction and fills
 * it. Inserts, edits and deletes stay pending in the list until ue_save writes them through
 * updateList inside one unit of work. The shortcuts raise the ue_ events on the window itself, so
 * a descendant that overrides such an event also changes what its shortcut does.
 */
#include "sysadmin/w_jbxx.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/list_read_again.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "widgets/u_dw.h"
#include "runtime/sql/unit_of_work.h"

namespace sysadmin {

w_jbxx::w_jbxx() {
    declareClass("w_jbxx");
    setWindowType(rt::WindowType::Main);
    resize(3000, 2000);

    st_1 = add<rt::StaticText>("st_1");
    st_1->move(40, 30);
    st_1->resize(2000, 80);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("退出");
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("删除");
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("新增");
    // The buttons are 340 wide and step by 380, so they stand at 1400, 1780, 2160 and 2540.
    int x = 1400;
    for (rt::CommandButton* b : {cb_1, cb_2, cb_3, cb_4}) {
        b->move(x, 1800);
        b->resize(340, 100);
        x += 380;
    }
    dw_1 = add<w_jbxx_list>("dw_1");
    dw_1->move(60, 160);
    dw_1->resize(2880, 1560);
    dw_1->setTabOrder(10);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(30, 120);
    gb_2->resize(2940, 1630);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(30, 1760);
    gb_1->resize(2940, 180);

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->Retrieve();
        return 0L;
    });
    // Its question offers no save: Yes leaves the pending changes, No keeps the window with them.
    corefun::saveBeforeClosing(*this, {[this] { return corefun::listPending(*dw_1); }, nullptr, kListPendingTitle,
                                       kListPending, rt::Icon::Question, 2});
    on("key", [this](rt::EventArgs& a) { return applyShortcut(a.argLong(0), a.argLong(1)) ? 1L : 0L; });
    on("ue_insert", [this](rt::EventArgs&) {
        const long row = dw_1->InsertRow(0);
        dw_1->ScrollToRow(row);
        dw_1->SetRow(row);
        dw_1->SetColumn(1);
        dw_1->setFocus();
        return 0L;
    });
    on("ue_delete", [this](rt::EventArgs&) {
        // The row stays pending in the list's deleted rows; the database loses it when ue_save
        // runs.
        dw_1->DeleteRow(dw_1->GetRow());
        return 0L;
    });
    on("ue_save", [this](rt::EventArgs&) {
        // Text still being edited is accepted first, or the counts below could miss it and the
        // save would end as if nothing had changed.
        dw_1->AcceptText();
        if (dw_1->ModifiedCount() == 0 && dw_1->DeletedCount() == 0) return 0L;
        if (!listMayBeSaved()) return 0L;
        rt::sql::Transaction* tx = corefun::SQLCA();
        bool saved = false;
        if (tx) {
            rt::sql::UnitOfWork unit(*tx);
            // A unit that did not open gives -1 and so fails like a refused update; commit runs
            // only after an update that returned 1.
            const int updated = unit.ok() ? updateList() : -1;
            saved = updated == 1 && unit.commit() == 0;
            if (!saved) {
                corefun::failUnitSaying(unit, kListSaveFailedTitle, kListSaveFailed, rt::Icon::StopSign);
                // Returning here keeps the last message box from reporting the failure again; that
                // one covers a null transaction.
                return 0L;
            }
        }
        if (saved) {
            corefun::readListAgain(*dw_1);
            rt::messageBox(kListSavedTitle, kListSaved, rt::Icon::Information, rt::Buttons::OK, 1);
        } else {
            rt::messageBox(kListSaveFailedTitle, kListSaveFailed, rt::Icon::StopSign, rt::Buttons::OK, 1);
        }
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // The three buttons raise the events on themselves, where nothing answers: a descendant's click
    // handler runs after this one and gives the button its action.
    cb_1->on("clicked", [this](rt::EventArgs&) {
        cb_1->triggerEvent("ue_insert");
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        cb_2->triggerEvent("ue_delete");
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        cb_3->triggerEvent("ue_save");
        return 0L;
    });
}

bool w_jbxx::applyShortcut(long key, long flags) {
    // The flags must equal Ctrl exactly, so Ctrl+Shift+S returns false.
    if (flags != rt::KeyFlagCtrl) return false;
    switch (key) {
        case 'I': triggerEvent("ue_insert"); return true;
        case 'D': triggerEvent("ue_delete"); return true;
        case 'S': triggerEvent("ue_save"); return true;
        case 'X': rt::close(*this); return true;
        default: return false;
    }
}

// Runs with the save's unit of work open; an override must return 1 for success, as ue_save
// commits on no other result.
int w_jbxx::updateList() { return dw_1->Update(); }

}  // namespace sysadmin
