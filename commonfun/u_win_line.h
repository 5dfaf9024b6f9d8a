// A separator line: a dark line over a light one.
#pragma once

#include "runtime/core/controls.h"

namespace commonfun {

class u_win_line : public rt::UserObject {
public:
    u_win_line();
    rt::Line* ln_1;
    rt::Line* ln_2;
};

}  // namespace commonfun
