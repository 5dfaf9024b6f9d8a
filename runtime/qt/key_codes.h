// The runtime's key codes and flags from Qt's keys.
#pragma once

#include <Qt>

class QKeyEvent;

namespace rt::qt {

// Key codes of the runtime from a Qt key (0 when it has none) and the flags (1 Shift, 2 Ctrl).
int runtimeKey(int qtKey);
int runtimeKeyFlags(Qt::KeyboardModifiers m);

// A letter or sign struck with Alt (or Meta) and without Ctrl: a window's shortcut, never text. Whether or not a
// shortcut took it, no field or cell types it.
bool isAltChord(const QKeyEvent& e);

}  // namespace rt::qt
