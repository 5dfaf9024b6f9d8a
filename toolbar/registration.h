// The class table of the toolbar library: every window, menu and the application object by class name.
// Programs that link the library whole have it registered at start-up; others call registerClasses().
#pragma once

namespace toolbar {

void registerClasses();

}  // namespace toolbar
