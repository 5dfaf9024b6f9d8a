// The runtime's key codes and flags from Qt's keys.
#pragma once

#include <Qt>

namespace rt::qt {

// Key codes of the runtime from a Qt key (0 when it has none) and the flags (1 Shift, 2 Ctrl).
int runtimeKey(int qtKey);
int runtimeKeyFlags(Qt::KeyboardModifiers m);

}  // namespace rt::qt
