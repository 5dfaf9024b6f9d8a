// The class table of the users library: its windows, menus and user objects by class name, and the grid
// definitions its windows use.
#pragma once

namespace sysadmin {

void registerClasses();

}  // namespace sysadmin
