// The class table of the restaurant's set-up windows; registered at start-up, tests call it to be sure.
#pragma once

namespace sysmanager {

void registerClasses();

}  // namespace sysmanager
