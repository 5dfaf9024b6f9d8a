// The desk's small response dialogs (1300 x 520): the dialog's own caption and field, then an OK button
// (cb_2) and a Cancel button (cb_3, also Esc) that closes without an answer. Enter in the field is kept from
// the field and, where the dialog wants it, presses OK.
#pragma once

#include <functional>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace tableservice {

class w_prompt_dialog : public rt::Window {
public:
    rt::CommandButton* cb_2 = nullptr;  // OK
    rt::CommandButton* cb_3 = nullptr;  // Cancel

protected:
    explicit w_prompt_dialog(const char* title);
    // Adds OK and Cancel after the dialog's own controls; `ok` runs when OK is clicked.
    void addButtons(rt::Control& field, std::function<void()> ok, bool enterPressesOk = true);
};

}  // namespace tableservice
