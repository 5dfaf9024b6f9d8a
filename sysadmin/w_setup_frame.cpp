/*
 * Sets up a title hint, two hidden group boxes and a key handler that ignores every key until
 * handleFrameKeys is called.
 */
#include "sysadmin/w_setup_frame.h"

#include "runtime/core/graphic.h"
#include "runtime/core/system.h"
#include "runtime/core/user.h"

namespace sysadmin {

w_setup_frame::w_setup_frame() {
    st_3 = addHint("st_3", "");  // the title, on the white band
    st_3->move(60, 60);
    st_3->resize(1200, 90);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setVisible(false);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->setVisible(false);
    on("key", [this](rt::EventArgs& a) {
        if (!keys_) return 0L;
        const long key = a.argLong(0);
        if (key == rt::KeyEscape) {
            rt::close(*this);
            return 1L;
        }
        if (key == rt::KeyF5 && action_) {
            // F5 raises the button's own clicked event, so it runs the same handlers as a click.
            action_->triggerEvent("clicked");
            return 1L;
        }
        return 0L;
    });
}

// With a null action Escape still closes the window and F5 does nothing.
void w_setup_frame::handleFrameKeys(rt::CommandButton* action) {
    keys_ = true;
    action_ = action;
}

}  // namespace sysadmin
