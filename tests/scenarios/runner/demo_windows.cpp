// The runner's own windows: a log-in, a main window with a clock and a note prompt, used by the runner's
// self-test scenario so that the runner is exercised whatever the product libraries hold.
#include "runtime/core/core.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tests/scenarios/runner/scenario.h"

namespace {

using rt::EventArgs;

class w_scn_login : public rt::Window {
public:
    rt::SingleLineEdit* sle_user;
    rt::SingleLineEdit* sle_password;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;

    w_scn_login() {
        declareClass("w_scn_login");
        setTitle("登录");
        sle_user = add<rt::SingleLineEdit>("sle_user");
        sle_user->setTabOrder(10);
        sle_password = add<rt::SingleLineEdit>("sle_password");
        sle_password->setTabOrder(20);
        sle_password->setPassword(true);
        cb_ok = add<rt::CommandButton>("cb_ok");
        cb_ok->setDefault(true);
        cb_cancel = add<rt::CommandButton>("cb_cancel");
        cb_cancel->setCancel(true);
        cb_ok->on("clicked", [this](EventArgs&) {
            rt::sql::Transaction& tx = scn::transaction();
            rt::Value stored = rt::Value::null(rt::Kind::String);
            tx.selectInto("select u_password from app_user where u_id = ?", {&stored}, {sle_user->text()});
            bool found = tx.SQLCode == 0;
            if (!found || !rt::verifyPassword(sle_password->text(), stored)) {
                rt::messageBox("登录", "用户名或口令不正确", rt::Icon::StopSign);
                sle_password->setText("");
                sle_password->setFocus();
                return 0L;
            }
            rt::open("w_scn_main");
            rt::close(*this);
            return 0L;
        });
        cb_cancel->on("clicked", [this](EventArgs&) {
            rt::close(*this);
            return 0L;
        });
    }
};

class w_scn_main : public rt::Window {
public:
    rt::StaticText* st_clock;
    rt::StaticText* st_status;
    rt::CommandButton* cb_note;
    rt::CommandButton* cb_fail;
    int ticks = 0;

    w_scn_main() {
        declareClass("w_scn_main");
        setTitle("主窗口");
        st_clock = add<rt::StaticText>("st_clock");
        st_status = add<rt::StaticText>("st_status");
        cb_note = add<rt::CommandButton>("cb_note");
        cb_fail = add<rt::CommandButton>("cb_fail");
        on("open", [this](EventArgs&) {
            timer(1);
            return 0L;
        });
        on("timer", [this](EventArgs&) {
            st_clock->setText(std::to_string(++ticks));
            return 0L;
        });
        on("closequery", [](EventArgs&) {
            return rt::messageBox("退出", "真的退出吗?", rt::Icon::Question, rt::Buttons::YesNo, 2) == 2 ? 1L : 0L;
        });
        cb_note->on("clicked", [this](EventArgs&) {
            rt::openWithParm("w_scn_note", "备注", this);
            std::string note = rt::message().stringParm;
            if (note.empty()) {
                st_status->setText("已取消");
                return 0L;
            }
            rt::sql::Transaction& tx = scn::transaction();
            rt::sql::UnitOfWork unit(tx);
            tx.execute("insert into menu_item (path_text, tag_text) values (?, 'scenario')", {note});
            if (tx.SQLCode != 0 || unit.commit() != 0) {
                unit.rollback();
                st_status->setText("失败");
                return 0L;
            }
            st_status->setText("已保存");
            return 0L;
        });
        cb_fail->on("clicked", [this](EventArgs&) {
            st_status->setText(std::to_string(rt::checkedDivide(static_cast<long long>(ticks), 0LL)));
            return 0L;
        });
    }
};

class w_scn_note : public rt::Window {
public:
    rt::SingleLineEdit* sle_text;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;

    w_scn_note() {
        declareClass("w_scn_note");
        setWindowType(rt::WindowType::Response);
        sle_text = add<rt::SingleLineEdit>("sle_text");
        sle_text->setTabOrder(10);
        cb_ok = add<rt::CommandButton>("cb_ok");
        cb_ok->setDefault(true);
        cb_cancel = add<rt::CommandButton>("cb_cancel");
        cb_cancel->setCancel(true);
        on("open", [this](EventArgs&) {
            sle_text->setText(rt::message().stringParm);
            return 0L;
        });
        cb_ok->on("clicked", [this](EventArgs&) {
            rt::closeWithReturn(*this, sle_text->text());
            return 0L;
        });
        cb_cancel->on("clicked", [this](EventArgs&) {
            rt::close(*this);
            return 0L;
        });
    }
};

RT_REGISTER_CLASS(w_scn_login, "w_scn_login", "window");
RT_REGISTER_CLASS(w_scn_main, "w_scn_main", "window");
RT_REGISTER_CLASS(w_scn_note, "w_scn_note", "window");

}  // namespace
