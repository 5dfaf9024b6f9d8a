// The plain ancestor of the maintenance windows: a window with nothing of its own, so that what they come to
// share has one place to go.
#pragma once

#include "runtime/core/window.h"

namespace sysadmin {

class w_public : public rt::Window {
public:
    w_public();
};

}  // namespace sysadmin
