// The widgets library's class table, and the grid engine's default messages shown as message boxes.
#pragma once

namespace widgets {

// Registers every class of the library under its name (idempotent) and installs the grid engine's
// message hook.
void registerClasses();

}  // namespace widgets
