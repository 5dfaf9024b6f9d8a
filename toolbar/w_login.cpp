#include "toolbar/w_login.h"

#include "corefun/globals.h"
#include "corefun/listed_users.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "toolbar/w_main.h"

namespace toolbar {

using corefun::sqlca;

w_login::w_login() {
    declareClass("w_login");
    setTitle("操作员登录");
    setWindowType(rt::WindowType::Main);
    setCenter(true);
    setWidth(1600);
    setHeight(900);

    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("餐饮管理系统");
    st_3->setWeight(700);
    st_3->move(40, 30);
    st_3->resize(1500, 100);
    p_2 = add<rt::Picture>("p_2");
    p_2->move(40, 150);
    p_2->resize(300, 400);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setPassword(true);
    sle_1->setTabOrder(20);
    sle_1->move(760, 400);
    sle_1->resize(600, 90);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    // It offers the users of the lists; a user they leave out ("sys") logs in with the id typed.
    ddlb_1->setAllowEdit(true);
    ddlb_1->setTabOrder(10);
    ddlb_1->move(760, 250);
    ddlb_1->resize(600, 400);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("口　令：");
    st_2->move(450, 410);
    st_2->resize(280, 70);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("操作员：");
    st_1->move(450, 260);
    st_1->resize(280, 70);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("取消");
    cb_2->setCancel(true);
    cb_2->setTabOrder(40);
    cb_2->move(1060, 640);
    cb_2->resize(300, 100);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->setDefault(true);
    cb_1->setTabOrder(30);
    cb_1->move(720, 640);
    cb_1->resize(300, 100);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(400, 170);
    gb_1->resize(1100, 420);
    p_1 = add<rt::Picture>("p_1");
    p_1->move(40, 600);
    p_1->resize(300, 200);

    on("open", [this](rt::EventArgs&) {
        loadUsers();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        check();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_login::loadUsers() {
    ddlb_1->setFocus();
    rt::sql::Transaction& tx = sqlca();
    istr_operators.clear();
    std::vector<std::string> listed;
    bool failed = false;
    rt::sql::Cursor c = tx.open(std::string("select u_id, case when ") + corefun::kListedUsersFilter +
                                " then 1 else 0 end from app_user order by u_id");
    if (tx.SQLCode < 0) failed = true;
    while (!failed) {
        rt::Value id = rt::Value::null(rt::Kind::String);
        rt::Value shown = rt::Value(0L);
        int code = c.fetchInto({&id, &shown});
        if (code < 0) failed = true;
        if (code != 0) break;
        istr_operators.push_back(id.isNull() ? std::string() : id.toString());
        if (!shown.isNull() && shown.toLong() == 1) listed.push_back(istr_operators.back());
    }
    c.close();
    if (failed) {
        istr_operators.clear();
        rt::messageBox("提示", kUserListError, rt::Icon::StopSign, rt::Buttons::OK, 1);
        return;
    }
    ddlb_1->reset();
    for (const auto& id : listed) ddlb_1->addItem(id);
    ddlb_1->selectItem(1);
    sle_1->setFocus();
}

void w_login::check() {
    const std::string chosen = ddlb_1->text();
    bool listed = false;
    for (const auto& id : istr_operators)
        if (id == chosen) {
            listed = true;
            break;
        }

    rt::sql::Transaction& tx = sqlca();
    rt::Value stored = rt::Value::null(rt::Kind::String);
    rt::Value fullName = rt::Value::null(rt::Kind::String);
    rt::Value code = rt::Value::null(rt::Kind::String);
    if (listed)
        tx.selectInto("select u_password, u_name, mdbh from app_user where u_id = ?", {&stored, &fullName, &code},
                      {rt::Value(chosen)});
    const rt::PasswordPlace place{"app_user", "u_password", "u_id", rt::Value(chosen)};
    if (!listed || tx.SQLCode != 0 || !rt::verifyAndUpgradePassword(tx, sle_1->text(), stored, place)) {
        sle_1->setFocus();
        sle_1->setText("");
        rt::messageBox("错误", kWrongPassword, rt::Icon::StopSign, rt::Buttons::OK, 1);
        return;
    }

    // A plain password that verified was stored hashed just now: the session keeps the stored form.
    if (!rt::isPasswordHash(stored.toString()))
        tx.selectInto("select u_password from app_user where u_id = ?", {&stored}, {rt::Value(chosen)});

    auto* frame = dynamic_cast<w_main*>(rt::app().findWindow("w_main"));
    const OperatorAdmission admission = operatorAdmission(chosen);
    if (admission == OperatorAdmission::NoPermission) {
        rt::messageBox("警告", kNoPermission, rt::Icon::StopSign, rt::Buttons::OK, 1);
        return;
    }
    corefun::Globals& g = corefun::globals();
    if (frame && chosen != g.g_operator.user_id) {
        // The running frame would end the program for an operator it cannot run for: he is refused here,
        // and the operator who is logged in stays.
        if (admission == OperatorAdmission::NoRights) {
            rt::messageBox(kNoRightsTitle, kNoRights, rt::Icon::StopSign, rt::Buttons::OK, 1);
            return;
        }
        // The windows the operator before him left open close first, each asking for what it holds unsaved;
        // one he keeps open keeps him the operator, and this window waits.
        if (!frame->wf_close_operator_windows(this)) return;
    }

    // Only an operator who passed both checks becomes the operator of the session.
    g.gs_operator_name = chosen;
    g.gs_operator_password = stored.toString();
    g.g_operator = corefun::str_czygl{};
    g.g_operator.name = chosen;
    g.g_operator.user_id = chosen;
    g.g_operator.user_name = fullName.isNull() ? std::string() : fullName.toString();
    // The operator's code is the one the board compares with the installation's exemption code; a user
    // without one has none (and is checked).
    if (!code.isNull() && !code.toString().empty()) g.g_operator.code = rt::Value(code.toString());
    g.gs_login_name = chosen;

    rt::Ref<rt::Window> self(this);
    if (frame) {
        frame->wf_reapply_rights();
    } else {
        rt::open("w_main");
    }
    if (self) rt::close(*this);
}

}  // namespace toolbar
