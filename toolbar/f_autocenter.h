// Placing a window: in the middle of its parent's workspace (a little left of centre and raised by half the
// parent's frame) or of the screen, and the server's date and time with the workstation's as the fallback.
#pragma once

#include <optional>

#include "runtime/core/window.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/value.h"

namespace toolbar {

// inParent true (or null): centred in `parent`, never above or left of its workspace; false: centred on the
// screen (a window larger than the screen gets a negative position). Reports nothing.
void f_autocenter(rt::Window* w, rt::Window* parent, std::optional<bool> inParent);
// Centred on the screen: 1; when the screen size cannot be read "环境配置错误，请退出重来！" and 0.
int window_center(rt::Window& w);
// The database server's date and time; the workstation's when the server does not answer. A server that
// answers null gives null.
rt::Value f_getdate();

}  // namespace toolbar
