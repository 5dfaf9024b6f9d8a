#include "sysadmin/w_dialog_frame.h"

#include "corefun/window_utils.h"
#include "runtime/core/system.h"

namespace sysadmin {

namespace {
constexpr int kButtonsTabOrder = 900;
}

w_dialog_frame::w_dialog_frame(const char* title, const char* action) {
    setTitle(title);
    resize(2000, 1300);
    cb_ok = add<rt::CommandButton>("cb_ok");
    cb_ok->setText(action);
    cb_ok->setDefault(true);
    cb_close = add<rt::CommandButton>("cb_close");
    cb_close->setText("关闭");
    cb_close->setCancel(true);
    // The buttons come after the window's own controls in the tab order, so the keyboard starts where the
    // user types first (the backup's file name), not on the action.
    cb_ok->setTabOrder(kButtonsTabOrder);
    cb_close->setTabOrder(kButtonsTabOrder + 10);
    placeButtons(1000);
    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        return 0L;
    });
    cb_close->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_dialog_frame::placeButtons(int y) {
    cb_ok->move(width() / 2 - 400, y);
    cb_ok->resize(340, 100);
    cb_close->move(width() / 2 + 60, y);
    cb_close->resize(340, 100);
}

}  // namespace sysadmin
