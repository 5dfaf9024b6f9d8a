#include "sysadmin/w_system_locked.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/user_records.h"

namespace sysadmin {

w_system_locked::w_system_locked() {
    declareClass("w_system_locked");
    setTitle("系统锁定");
    setWindowType(rt::WindowType::Main);
    setCenter(true);
    // No close box: the frame stays disabled (and hidden) until the password is typed, so closing the lock
    // any other way would leave the program with no way back.
    setControlMenu(false);
    resize(1800, 900);

    st_3 = addHint("st_3", "系统已锁定，请输入锁定前用户的密码");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(80, 260);
    gb_1->resize(1640, 300);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("口　令：");
    st_1->move(200, 380);
    st_1->resize(400, 80);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setPassword(true);
    sle_1->setTabOrder(10);
    sle_1->move(640, 370);
    sle_1->resize(800, 90);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->move(80, 600);
    gb_4->resize(1640, 20);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("确定");
    cb_3->setTabOrder(20);
    cb_3->move(1300, 680);
    cb_3->resize(350, 100);

    on("open", [this](rt::EventArgs&) {
        hideOthers();
        sle_1->setFocus();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        ok();
        return 0L;
    });
    // The title bar's close box, Alt+F4 and the like are refused: only the unlock closes the lock window.
    on("closequery", [this](rt::EventArgs&) { return unlocked_ ? 0L : 1L; });
    // Enter acts as OK; no other key (Esc neither) ends the lock.
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_3->triggerEvent("clicked");
        return 1L;
    });
}

void w_system_locked::ok() {
    // An empty entry is asked for again, but for an operator whose password is empty: he could never lift the
    // lock, and the program would have to be killed.
    if (sle_1->text().empty() && !signInUserPassword(corefun::sqlca(), corefun::globals().g_operator.user_id, "")) {
        rt::messageBox(kLockEmptyTitle, kLockRetry, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    wf_unlock();
}

void w_system_locked::wf_unlock() {
    rt::sql::Transaction* tx = &corefun::sqlca();
    // Read at every try, so a password changed meanwhile is the one that opens the lock.
    if (!signInUserPassword(*tx, corefun::globals().g_operator.user_id, sle_1->text())) {
        rt::messageBox(kLockWrongTitle, kLockRetry, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    rt::messageBox(kLockWelcomeTitle, kLockWelcome, rt::Icon::Information, rt::Buttons::OK, 1);
    // The menu command that locked also hid the frame: it comes back shown as well as enabled.
    if (rt::Window* frame = rt::app().findWindow("w_main")) {
        frame->setVisible(true);
        frame->setEnabled(true);
    }
    giveOthersBack();
    unlocked_ = true;
    rt::close(*this);
}

void w_system_locked::hideOthers() {
    // Sheets go with their frame; the frame the lock command hid comes back by the unlock itself.
    for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(rt::app().openWindows())) {
        if (w.get() == this || w->frame().isValid() || (!w->visible() && !w->enabled())) continue;
        hidden_.push_back({rt::Ref<rt::Window>(w.get()), w->visible(), w->enabled()});
        w->setVisible(false);
        w->setEnabled(false);
    }
}

void w_system_locked::giveOthersBack() {
    for (const Hidden& h : hidden_) {
        if (!h.window) continue;
        h.window->setEnabled(h.enabled);
        h.window->setVisible(h.visible);
    }
    hidden_.clear();
}

}  // namespace sysadmin
