// The toolbar's spacer: a narrow vertical divider of a grey line beside a white one.
#pragma once

#include "runtime/core/controls.h"

namespace toolbar {

class uo_toolbar_space : public rt::UserObject {
public:
    uo_toolbar_space();
    rt::Line* ln_1;
    rt::Line* ln_2;
};

}  // namespace toolbar
