/*
 * Takes a new user in an entry form and writes it to the database. Opening binds the form to the
 * connection, gives it one blank row and reads the operator's store number. A save runs through
 * the password and user id refusals, the hashing and one unit of work, in that order, and each
 * stage can end it with a message. After a success the form either keeps the saved row or is
 * cleared for the next user.
 */
#include "sysadmin/w_user_manage.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/user_records.h"
#include "runtime/sql/unit_of_work.h"

namespace sysadmin {

w_user_manage::w_user_manage() {
    declareClass("w_user_manage");
    setTitle("添加用户");
    setWindowType(rt::WindowType::Main);
    setCenter(true);
    resize(1500, 900);
    registerDefinitions();

    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject("d_user_manage");
    dw_1->move(40, 40);
    dw_1->resize(1400, 560);
    dw_1->setTabOrder(10);
    // The save tells a failure itself, after its rollback (a name taken at another desk meanwhile).
    dw_1->on("dberror", [](rt::EventArgs&) { return 1L; });
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("保存");
    cb_1->setTabOrder(20);
    cb_1->move(700, 680);
    cb_1->resize(320, 100);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("关闭");
    cb_4->setTabOrder(30);
    cb_4->move(1080, 680);
    cb_4->resize(320, 100);

    on("open", [this](rt::EventArgs&) {
        rt::sql::Transaction* tx = corefun::SQLCA();
        dw_1->SetTransObject(tx);
        dw_1->Reset();
        dw_1->InsertRow(0);
        if (tx) {
            // A null store number becomes an empty string; with no connection the query is passed
            // over and is_store stays empty.
            rt::Value store(std::string{});
            tx->selectInto("select mdbh from app_user where u_id = ?", {&store},
                           {rt::Value(corefun::globals().g_operator.user_id)});
            is_store = store.isNull() ? std::string() : store.toString();
        }
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // The closing helper gets the same routine as the button, so a save started while closing
    // meets the same refusals.
    corefun::saveListBeforeClosing(*this, *dw_1, [this] { save(); });
}

void w_user_manage::save() {
    rt::sql::Transaction* tx = corefun::SQLCA();
    // The value being typed is taken first; a typed password goes to the database only hashed.
    const bool accepted = dw_1->AcceptText() == 1;
    // When AcceptText refuses the entry, this check, the name check and the hashing are all passed
    // over; saved stays false and the general failure message ends the save.
    if (const PasswordRefusal refusal = accepted ? passwordRefusal(*dw_1) : PasswordRefusal{}; refusal.row) {
        rt::messageBox("提示", refusal.text, rt::Icon::Information, rt::Buttons::OK, 1);
        dw_1->SetColumn("u_password");
        dw_1->setFocus();
        return;
    }
    // A name another user holds is told in the window's words, never the database's.
    if (tx && accepted) {
        if (const UserIdRefusal taken = newUserIdRefusal(*tx, *dw_1); taken.row > 0) {
            rt::messageBox("提示", taken.text, rt::Icon::Information, rt::Buttons::OK, 1);
            dw_1->ScrollToRow(taken.row);
            dw_1->SetColumn("u_id");
            dw_1->setFocus();
            return;
        }
    }
    bool saved = false;
    // Hashing has to follow the password check, which looks at what was typed, and precede Update,
    // which writes the column as it stands.
    if (tx && accepted && hashPasswordColumn(*dw_1)) {
        rt::sql::UnitOfWork unit(*tx);
        // The chain stops at the first failure: Update needs a unit that started, and the commit
        // needs an Update that returned 1.
        saved = unit.ok() && dw_1->Update() == 1 && unit.commit() == 0;
        if (!saved) {
            corefun::failUnitSaying(unit, kUserSaveFailedTitle, kUserSaveFailed, rt::Icon::Information);
            return;
        }
    }
    // Reached unsaved only when no unit was begun: no connection, a refused entry or a failed
    // hashing. A message is enough, as there is nothing to roll back.
    if (!saved) {
        rt::messageBox(kUserSaveFailedTitle, kUserSaveFailed, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    corefun::blankStoredPasswords(*dw_1, "u_password");
    if (rt::message().stringParm != "new") {
        rt::messageBox("提示", kUserSaved, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // Only answer 1, Yes, clears the form; any other leaves the saved row on screen.
    if (rt::messageBox("提示", kUserSavedGoOn, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) return;
    dw_1->Reset();
    const long row = dw_1->InsertRow(0);
    dw_1->SetItem(row, "qx", rt::Value("1"));
    dw_1->SetItem(row, "u_password", rt::Value(std::string()));
    dw_1->SetItem(row, "mdbh", rt::Value(is_store));
    dw_1->setFocus();
    dw_1->SetColumn("u_id");
}

}  // namespace sysadmin
