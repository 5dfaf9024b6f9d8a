/*
 * Enters three preview and set-up windows in the runtime's class table under their string names;
 * the constant at the end makes this happen during static initialisation, without a call from
 * elsewhere.
 */
#include "printing/registration.h"

#include "printing/preview_window.h"
#include "printing/w_dw_print_preview_popup.h"
#include "printing/w_dw_print_preview_popup_danju.h"
#include "printing/w_print_setup.h"
#include "runtime/core/object.h"

namespace printing {

void registerClasses() {
    rt::registerClass<w_dw_print_preview_popup>("w_dw_print_preview_popup", "window");
    rt::registerClass<w_dw_print_preview_popup_danju>("w_dw_print_preview_popup_danju", "window");
    rt::registerClass<w_print_setup>("w_print_setup", "window");
}

namespace {
const bool registered = (registerClasses(), true);
}

}  // namespace printing
