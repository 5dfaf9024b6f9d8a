#include "sysadmin/w_jbxx_list.h"

#include "runtime/core/system.h"
#include "sysadmin/w_jbxx.h"
#include "widgets/grid_behaviour.h"

namespace sysadmin {

w_jbxx_list::w_jbxx_list() {
    on("key", [this](rt::EventArgs& a) { return triggerEvent("ue_key", {a.arg(0), a.arg(1)}).value; });
    on("ue_key", [this](rt::EventArgs& a) {
        auto* w = dynamic_cast<w_jbxx*>(window());
        return w && w->applyShortcut(a.argLong(0), a.argLong(1)) ? 1L : 0L;
    });
    on("ue_enter_pressed", [this](rt::EventArgs&) {
        widgets::gridTab(*this);
        return 1L;
    });
    // The list keeps the engine's own box away; a refused save is told by ue_save's failure message,
    // a refused retrieval leaves the list empty.
    on("dberror", [](rt::EventArgs&) { return 1L; });
}

bool w_jbxx_list::handleKey(int key, int flags) {
    if (key == rt::KeyEnter) {
        triggerEvent("ue_enter_pressed");
        return true;
    }
    if (key == rt::KeyTab) return widgets::gridTab(*this, (flags & rt::KeyFlagShift) != 0);
    return false;
}

}  // namespace sysadmin
