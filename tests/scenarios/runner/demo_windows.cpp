// The runner's own windows: a log-in, a main window with a clock and a note prompt, used by the runner's
// self-test scenario so that the runner is exercised whatever the product libraries hold.
#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tests/scenarios/runner/scenario.h"

namespace {

using rt::EventArgs;

// Places a control (layout units) and gives it its caption: the runner's Qt mode clicks what a user sees.
template <class T>
T* placed(T* c, int x, int y, int w, int h, const char* text = nullptr) {
    c->move(x, y);
    c->resize(w, h);
    if (text) c->setText(text);
    return c;
}

class w_scn_login : public rt::Window {
public:
    rt::SingleLineEdit* sle_user;
    rt::SingleLineEdit* sle_password;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;

    w_scn_login() {
        declareClass("w_scn_login");
        setTitle("登录");
        resize(1200, 800);
        sle_user = placed(add<rt::SingleLineEdit>("sle_user"), 100, 100, 800, 90);
        sle_user->setTabOrder(10);
        sle_password = placed(add<rt::SingleLineEdit>("sle_password"), 100, 250, 800, 90);
        sle_password->setTabOrder(20);
        sle_password->setPassword(true);
        cb_ok = placed(add<rt::CommandButton>("cb_ok"), 100, 450, 350, 110, "确定");
        cb_ok->setTabOrder(30);
        cb_ok->setDefault(true);
        cb_cancel = placed(add<rt::CommandButton>("cb_cancel"), 550, 450, 350, 110, "取消");
        cb_cancel->setTabOrder(40);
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

// A button drawn by the program (a user object taking the keyboard, "clicked" on a release over it), as the
// XP-style buttons are: focusing it must not press it.
class uo_scn_button : public rt::UserObject {
public:
    uo_scn_button() { declareClass("uo_scn_button"); }
    bool acceptsFocus() const override { return true; }
};

// The main window's menu: an item that stamps the status, a disabled one, one under a disabled drop-down.
class m_scn_main : public rt::Menu {
public:
    m_scn_main() {
        declareClass("m_scn_main");
        rt::Menu* file = addItem("m_file", "文件");
        file->addItem("m_stamp", "盖章");
        file->addItem("m_off", "停用")->setEnabled(false);
        file->addItem("m_hidden", "隐藏登录");
        rt::Menu* locked = addItem("m_locked", "锁定");
        locked->setEnabled(false);
        locked->addItem("m_inner", "里面");
    }
};

class w_scn_main : public rt::Window {
public:
    rt::StaticText* st_clock;
    rt::StaticText* st_status;
    rt::CommandButton* cb_note;
    rt::CommandButton* cb_fail;
    rt::CommandButton* cb_hidden;  // shown and enabled, but under the banner: no pointer reaches it
    rt::StaticText* st_banner;
    uo_scn_button* uo_button;
    rt::ListView* lv_bills;  // bills by number: labels made of digits
    int ticks = 0;

    w_scn_main() {
        declareClass("w_scn_main");
        setTitle("主窗口");
        resize(1200, 800);
        st_clock = placed(add<rt::StaticText>("st_clock"), 100, 100, 400, 80);
        st_status = placed(add<rt::StaticText>("st_status"), 100, 250, 400, 80);
        cb_note = placed(add<rt::CommandButton>("cb_note"), 100, 450, 350, 110, "备注");
        cb_fail = placed(add<rt::CommandButton>("cb_fail"), 550, 450, 350, 110, "出错");
        cb_hidden = placed(add<rt::CommandButton>("cb_hidden"), 100, 620, 350, 110, "隐藏");
        st_banner = placed(add<rt::StaticText>("st_banner"), 50, 600, 1000, 160, "横幅");
        uo_button = placed(add<uo_scn_button>("uo_button"), 600, 60, 300, 100);
        lv_bills = placed(add<rt::ListView>("lv_bills"), 600, 200, 500, 220);
        lv_bills->setView(rt::ListViewView::List);
        for (const char* bill : {"2", "1002", "1"}) lv_bills->addItem(bill);
        auto menu = std::make_shared<m_scn_main>();
        setMenu(menu);
        menu->findItem("m_stamp")->on("clicked", [this](EventArgs&) {
            st_status->setText("盖章");
            return 0L;
        });
        // Opens the log-in and hides it: the program holds a window the user does not see.
        menu->findItem("m_hidden")->on("clicked", [](EventArgs&) {
            rt::open("w_scn_login");
            if (rt::Window* login = rt::app().findWindow("w_scn_login")) login->hide();
            return 0L;
        });
        for (const char* off : {"m_off", "m_inner"})
            menu->findItem(off)->on("clicked", [this](EventArgs&) {
                st_status->setText("不该到");
                return 0L;
            });
        uo_button->on("clicked", [this](EventArgs&) {
            st_status->setText("按下");
            return 0L;
        });
        lv_bills->on("clicked", [this](EventArgs& e) {
            st_status->setText("单 " + lv_bills->getItem(static_cast<int>(e.argLong(0)), 1));
            return 0L;
        });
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
        cb_hidden->on("clicked", [this](EventArgs&) {
            st_status->setText("点到了");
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
    bool answered = false;

    w_scn_note() {
        declareClass("w_scn_note");
        setWindowType(rt::WindowType::Response);
        resize(1200, 600);
        sle_text = placed(add<rt::SingleLineEdit>("sle_text"), 100, 100, 800, 90);
        sle_text->setTabOrder(10);
        cb_ok = placed(add<rt::CommandButton>("cb_ok"), 100, 300, 350, 110, "确定");
        cb_ok->setDefault(true);
        cb_cancel = placed(add<rt::CommandButton>("cb_cancel"), 550, 300, 350, 110, "取消");
        cb_cancel->setCancel(true);
        on("open", [this](EventArgs&) {
            sle_text->setText(rt::message().stringParm);
            return 0L;
        });
        // Every other way out answers nothing, posted from the close box's query as the payment windows do.
        on("closequery", [this](EventArgs&) {
            if (answered) return 0L;
            answered = true;
            postEvent("ue_answer_nothing");
            return 1L;
        });
        on("ue_answer_nothing", [this](EventArgs&) {
            rt::closeWithReturn(*this, std::string());
            return 0L;
        });
        cb_ok->on("clicked", [this](EventArgs&) {
            answered = true;
            rt::closeWithReturn(*this, sle_text->text());
            return 0L;
        });
        cb_cancel->on("clicked", [this](EventArgs&) {
            rt::close(*this);
            return 0L;
        });
    }
};

// A list of one number made from the clock whose digits are narrow: its column is wide enough for that
// number and not for the widest of its form, which the texts sweep judges.
class w_scn_stamps : public rt::Window {
public:
    rt::dw::DataWindow* dw_1;

    w_scn_stamps() {
        declareClass("w_scn_stamps");
        setTitle("单号");
        resize(1200, 800);
        dw_1 = placed(add<rt::dw::DataWindow>("dw_1"), 50, 50, 1000, 600);
        dw_1->Create(R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=80 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=no dbname="no" )
 retrieve="select '26111111111111' as no" )
text(band=header alignment="0" text="单号" border="0" color="0" x="9" y="8" height="64" width="430" name=no_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="430" name=no font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW");
        on("open", [this](EventArgs&) {
            dw_1->SetTransObject(&scn::transaction());
            dw_1->Retrieve();
            return 0L;
        });
    }
};

RT_REGISTER_CLASS(w_scn_login, "w_scn_login", "window");
RT_REGISTER_CLASS(w_scn_stamps, "w_scn_stamps", "window");
RT_REGISTER_CLASS(w_scn_main, "w_scn_main", "window");
RT_REGISTER_CLASS(w_scn_note, "w_scn_note", "window");
RT_REGISTER_CLASS(m_scn_main, "m_scn_main", "menu");
RT_REGISTER_CLASS(uo_scn_button, "uo_scn_button", "userobject");

}  // namespace
