// The address dialog of the error report's mail: the operator types the recipients (several separated by
// ';' or ','). OK answers the typed text, Cancel or closing the window answers "".
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace error_lib {

class w_error_mail_address : public rt::Window {
public:
    w_error_mail_address();

    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_address;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;

    // Opens the dialog and waits: the typed recipients, "" when cancelled.
    static std::string ask();
};

}  // namespace error_lib
