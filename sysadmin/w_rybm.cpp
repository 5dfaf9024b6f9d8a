#include "sysadmin/w_rybm.h"

#include "corefun/current_row.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/list_read_again.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/commit_hooks.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/user_records.h"
#include "runtime/sql/unit_of_work.h"

namespace sysadmin {

namespace {

using corefun::sqlca;

}  // namespace

w_rybm::w_rybm() {
    declareClass("w_rybm");
    setTitle("用户设置");
    registerDefinitions();
    dw_1->SetDataObject("d_rybm");
    // "sys" is listed nowhere: every retrieval of the list leaves it out.
    dw_1->SetFilter(kListedUsersFilter);
    st_1->setText("操作员：新增、修改后请保存；删除用户同时删除其权限");

    st_2 = add<rt::StaticText>("st_2");
    st_3 = add<rt::StaticText>("st_3");
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setVisible(false);
    p_1 = add<rt::Picture>("p_1");
    gb_3 = add<rt::GroupBox>("gb_3");

    // The operator a delete removes is the list's chosen row.
    corefun::showCurrentRow(*dw_1);
    // A stored password shows as nothing (not its hash as a row of asterisks): what is typed there is new.
    dw_1->on("retrieveend", [this](rt::EventArgs&) {
        corefun::blankStoredPasswords(*dw_1, "u_password");
        return 0L;
    });
    overrideEvent("ue_delete", [this](rt::EventArgs&) {
        deleteUser();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        const long row = dw_1->InsertRow(0);
        dw_1->ScrollToRow(row);
        dw_1->SetRow(row);
        dw_1->SetColumn(1);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        deleteCurrentRow();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        saveList();
        return 0L;
    });
}

int w_rybm::updateList() {
    // A value the list refuses (its message said why) stops the save: nothing is written.
    if (dw_1->AcceptText() != 1) return -1;
    // No typed password reaches the database in clear, nor one too long to be typed at the login.
    if (!hashPasswordColumn(*dw_1)) return -1;
    const int updated = dw_1->Update();
    // Once stored, the hashes leave the field as a retrieval leaves it, whichever save wrote them.
    rt::Ref<rt::Window> self(this);
    if (updated == 1)
        rt::sql::whenCommitted(sqlca(), this, [self, list = dw_1] {
            if (self) corefun::blankStoredPasswords(*list, "u_password");
        });
    return updated;
}

bool w_rybm::storedIdsKept() {
    // A stored user's rights, shifts and cash records are kept under his id: it is not typed over.
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        if (dw_1->GetItemStatus(r, 0) != rt::dw::RowStatus::DataModified) continue;
        const std::string stored = dw_1->GetItem(r, "u_id", rt::dw::Buffer::Primary, true).toString();
        if (dw_1->GetItemString(r, "u_id") == stored) continue;
        rt::messageBox("提示", userIdKept(stored), rt::Icon::Information, rt::Buttons::OK, 1);
        dw_1->ScrollToRow(r);
        dw_1->SetRow(r);
        dw_1->SetColumn("u_id");
        dw_1->setFocus();
        return false;
    }
    return true;
}

bool w_rybm::passwordsSet(long apart) {
    const PasswordRefusal refusal = passwordRefusal(*dw_1, apart);
    if (refusal.row == 0) return true;
    const long r = refusal.row;
    rt::messageBox("提示", refusal.text, rt::Icon::Information, rt::Buttons::OK, 1);
    dw_1->ScrollToRow(r);
    dw_1->SetRow(r);
    dw_1->SetColumn("u_password");
    dw_1->setFocus();
    return false;
}

void w_rybm::saveList() {
    if (dw_1->AcceptText() != 1 || !storedIdsKept() || !passwordsSet()) return;
    rt::sql::UnitOfWork unit(sqlca());
    const int updated = unit.ok() ? updateList() : -1;
    if (updated == 1 && unit.commit() == 0) {
        corefun::readListAgain(*dw_1);
        rt::messageBox(kUserListSavedTitle, kUserListSaved, rt::Icon::Information, rt::Buttons::OK, 1);
    } else {
        corefun::failUnitSaying(unit, kUserListSavedTitle, kUserListSaveFailed, rt::Icon::Information);
    }
}

rt::Value w_rybm::storedId(long row) {
    if (row < 1) return rt::Value::null(rt::Kind::String);
    const rt::dw::RowStatus status = dw_1->GetItemStatus(row, 0);
    if (status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified)
        return rt::Value::null(rt::Kind::String);
    return dw_1->GetItem(row, "u_id", rt::dw::Buffer::Primary, true);
}

bool w_rybm::mayDelete(long row) {
    // The user as stored: a row not saved yet deletes nobody, whatever was typed into it.
    const rt::Value stored = storedId(row);
    if (stored.isNull()) return true;
    const std::string refusal = deleteRefusal(stored.toString());
    if (refusal.empty()) return true;
    rt::messageBox("提示", refusal, rt::Icon::Exclamation, rt::Buttons::OK, 1);
    return false;
}

std::string w_rybm::deleteRefusal(const std::string& id) {
    if (id == "admin") return kDeleteAdminRefused;
    if (id == corefun::globals().g_operator.user_id) return kDeleteOperatorRefused;
    rt::Value onDuty = rt::Value(0L);
    if (sqlca().selectInto("select count(*) from app_user where u_id = ? and on_duty = '1'", {&onDuty},
                           {rt::Value(id)}) != 0)
        return kDutyUnread;
    return !onDuty.isNull() && onDuty.toLong() > 0 ? userOnDutyKept(id) : std::string();
}

void w_rybm::deleteUser() {
    const long row = dw_1->GetRow();
    if (row < 1 || !mayDelete(row) || !storedIdsKept() || !passwordsSet(row)) return;
    const std::string userId = dw_1->GetItemString(row, "u_id");
    if (rt::messageBox("提示", kDeleteUserQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    rt::sql::Transaction& tx = sqlca();
    // The user's rights and the user go together: a user is never left without his rows half-deleted.
    rt::sql::UnitOfWork unit(tx);
    if (const std::string refusal = unit.ok() ? deleteRefusal(storedId(row).toString()) : std::string();
        !refusal.empty()) {
        unit.rollback();
        rt::messageBox("提示", refusal, rt::Icon::Exclamation, rt::Buttons::OK, 1);
        return;
    }
    if (!unit.ok() || deleteUserRights(tx, userId) != 0) {
        corefun::failUnitSaying(unit, "警告", kDeleteRightsFailed, rt::Icon::Information);
        return;
    }
    dw_1->DeleteRow(row);
    const int updated = updateList();
    if (updated == 1 && unit.commit() == 0) {
        rt::messageBox(kUserListSavedTitle, kUserListSaved, rt::Icon::Information, rt::Buttons::OK, 1);
    } else {
        corefun::failUnitSaying(unit, kUserListSavedTitle, kUserListSaveFailed, rt::Icon::Information);
    }
}

void w_rybm::deleteCurrentRow() {
    const long row = dw_1->GetRow();
    if (!mayDelete(row) || !storedIdsKept() || !passwordsSet(row)) return;
    if (rt::messageBox("注意", kDeleteRowQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) == 1) {
        // A stored user's rights go with him (the id as stored, whatever was typed over it since); a row
        // not saved yet is nobody's.
        const rt::Value stored = storedId(row);
        rt::sql::UnitOfWork unit(sqlca());
        if (const std::string refusal =
                unit.ok() && !stored.isNull() ? deleteRefusal(stored.toString()) : std::string();
            !refusal.empty()) {
            unit.rollback();
            rt::messageBox("提示", refusal, rt::Icon::Exclamation, rt::Buttons::OK, 1);
            dw_1->Retrieve();
            return;
        }
        bool ok = unit.ok() && (stored.isNull() || deleteUserRights(sqlca(), stored.toString()) == 0);
        dw_1->DeleteRow(row);
        // The list keeps the database's words to itself, so a deletion that did not happen is said here.
        const int updated = ok ? updateList() : -1;
        if (updated == 1)
            corefun::endListSave(unit, true, kUserListSavedTitle, kUserListSaveFailed, rt::Icon::Information);
        else
            corefun::failUnitSaying(unit, kUserListSavedTitle, kUserListSaveFailed, rt::Icon::Information);
    }
    dw_1->Retrieve();
}

}  // namespace sysadmin
