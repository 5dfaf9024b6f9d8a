// A key a person strikes, with whether the program took it: the Qt renderer asks, so that a key the program
// acted on (a key event answered 1, a button pressed, the focus moved on) is not also the widget's own.
#pragma once

#include "runtime/core/controls.h"

namespace rt::user {

// As key() of user.h; `taken` tells whether the program took the key.
bool key(Control& c, int key, int flags, bool& taken);
bool key(Window& w, int key, int flags, bool& taken);

}  // namespace rt::user
