/*
 * Lays out the save and close buttons that the option windows share and routes the save button to
 * the derived window's save().
 */
#include "sysmanager/w_option_window.h"


#include "runtime/core/system.h"

namespace sysmanager {

w_option_window::w_option_window(const std::string& title) {
    setTitle(title);
    setBannerTitle(title);
    resize(1800, 1200);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存");
    cb_3->move(500, 900);
    cb_3->resize(320, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(900, 900);
    cb_2->resize(320, 100);
    handleFrameKeys(cb_3);
    cb_3->on("clicked", [this](rt::EventArgs&) {
        // Its save may close it.
        rt::Ref<rt::Window> self(this);
        // The order matters: entries_ belongs to this window, so self is tested after save() and
        // before entries_ is touched.
        if (save() && self) entries_.saved();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace sysmanager
