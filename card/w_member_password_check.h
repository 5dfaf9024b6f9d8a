// A prompt that shows the text it is opened with in its one edit; it checks, writes and answers nothing.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace card {

class w_member_password_check : public rt::Window {
public:
    w_member_password_check();

    rt::SingleLineEdit* sle_1;
    rt::StaticText* st_2;
    rt::StaticText* st_1;
    std::string is_parm;
};

}  // namespace card
