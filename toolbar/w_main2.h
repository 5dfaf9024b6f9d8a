// A spare window class without controls or behaviour of its own.
#pragma once

#include "runtime/core/window.h"

namespace toolbar {

class w_main2 : public rt::Window {
public:
    w_main2();
};

}  // namespace toolbar
