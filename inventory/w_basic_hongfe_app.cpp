/*
 * Builds the form that enters or amends one supplier row and writes it to the database. The text
 * passed at opening picks the mode: an empty one starts a blank row, another is the key the row is
 * retrieved by. The save button, F5 and the question asked on closing share one path: write()
 * stores the row, and only after it succeeds does reloadList() refresh the list window. After a
 * failed write the row stays pending in dw_1, so it can be corrected and saved again.
 */
#include "inventory/w_basic_hongfe_app.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "inventory/goods_definitions.h"
#include "inventory/w_basic_hongfe_brow.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/unit_of_work.h"

namespace inventory {

w_basic_hongfe_app::w_basic_hongfe_app() {
    declareClass("w_basic_hongfe_app");
    // Called ahead of SetDataObject, which is given its definition only by name.
    registerGoodsDefinitions();
    setTitle("供应商资料");
    setWindowType(rt::WindowType::Main);
    resize(2400, 1500);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 180);
    dw_1->resize(2320, 1000);
    dw_1->setTabOrder(10);
    dw_1->SetDataObject("d_basic_hongfe_app");
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存(F5)");
    cb_3->move(1400, 1260);
    cb_3->resize(400, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("退出");
    cb_2->move(1900, 1260);
    cb_2->resize(400, 110);
    r_1 = add<rt::Rectangle>("r_1");  // the heading band, under the heading
    r_1->resize(2400, 140);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(60, 30);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(1600, 100);
    p_1 = add<rt::Picture>("p_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(20, 150);
    gb_2->resize(2360, 1060);
    gb_1 = add<rt::GroupBox>("gb_1");

    on("open", [this](rt::EventArgs&) {
        is_bm = rt::message().stringParm;
        dw_1->SetTransObject(corefun::SQLCA());
        // After Reset the buffer is empty, so InsertRow(0), which appends, makes row 1, the row
        // SetRow then picks; the cursor starts in the code column.
        if (is_bm.empty()) {
            dw_1->Reset();
            dw_1->InsertRow(0);
            dw_1->SetRow(1);
            dw_1->SetColumn("bm");
            st_3->setText("供应商资料录入");
        } else {
            dw_1->Retrieve({rt::Value(is_bm)});
            st_3->setText("供应商资料修改");
        }
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEscape) {
            rt::close(*this);
            return 1L;
        }
        if (a.argLong(0) == rt::KeyF5) {
            // F5 runs the button's own handler, so the failure message, the list refresh and the
            // close stay the same for key and mouse.
            cb_3->triggerEvent("clicked");
            return 1L;
        }
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        p_1->move(width() - p_1->width(), p_1->y());
        // The band runs 100 units past the picture's left edge: in a window 2400 wide with a
        // picture 500 wide, the picture starts at 1900 and the band is 2000 wide.
        r_1->resize(width() - p_1->width() + 100, r_1->height());
        gb_2->resize(width(), gb_2->height());
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        if (!write()) {
            rt::messageBox("错误！！！", kSupplierSaveFailed, rt::Icon::Information, rt::Buttons::OK);
            return 0L;
        }
        // The refresh comes before the close because reloadList() is a member of the window being
        // closed.
        reloadList();
        rt::close(*this);
        return 0L;
    });
    // 退出 asks for an entry not saved (Esc and the close box drop it); a failed write keeps the form open with
    // it, as the save button does: nothing typed is lost.
    cb_2->on("clicked", [this](rt::EventArgs&) {
        corefun::closeAsking(*this);
        return 0L;
    });
    // AcceptText moves the text still being edited into the buffer first; without it ModifiedCount
    // would miss the last field typed. A new row in which nothing was entered does not count as
    // modified.
    corefun::saveBeforeClosing(*this, {[this] {
                                           dw_1->AcceptText();
                                           return dw_1->ModifiedCount() > 0;
                                       },
                                       [this] {
                                           if (write()) reloadList();
                                           else rt::messageBox("错误！！！", "保存失败", rt::Icon::Information,
                                                               rt::Buttons::OK);
                                       },
                                       "保存数据", kSupplierQuestion, rt::Icon::Question, 1, false});
}

bool w_basic_hongfe_app::write() {
    // The unit opens before Update, and unit.ok() is tested first, so nothing is written when it
    // could not start. Update(true, false) accepts pending text but keeps the modified flags;
    // ResetUpdate clears them only once endListSave has reported success. Clearing them earlier
    // would make a retry after a failure find nothing to write.
    rt::sql::UnitOfWork unit(*corefun::SQLCA());
    if (!corefun::endListSave(unit, unit.ok() && dw_1->Update(true, false) == 1, "数据", "数据保存失败！",
                              rt::Icon::Information))
        return false;
    dw_1->ResetUpdate();
    return true;
}

void w_basic_hongfe_app::reloadList() {
    // The cast gives null when no such list is open, and the refresh is then skipped.
    if (auto* list = dynamic_cast<w_goods_list*>(rt::app().findWindow("w_basic_hongfe_brow"))) list->reload();
}

}  // namespace inventory
