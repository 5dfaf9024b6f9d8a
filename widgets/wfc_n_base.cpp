/*
 * Raises the "constructor" event by name through construct, and forwards of_messagebox to
 * rt::messageBox, dropping the message id and returning the answer.
 */
#include "widgets/wfc_n_base.h"

namespace widgets {

wfc_n_base::wfc_n_base() { declareClass("wfc_n_base"); }

void wfc_n_base::construct() { triggerEvent("constructor"); }

int wfc_n_base::of_messagebox(const std::string&, const std::string& title, const std::string& text, rt::Icon icon,
                              rt::Buttons buttons, int defaultButton) {
    return rt::messageBox(title, text, icon, buttons, defaultButton);
}

}  // namespace widgets
