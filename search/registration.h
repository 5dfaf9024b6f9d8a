// The class table of the search library: its windows and user objects by class name.
#pragma once

namespace search {

void registerClasses();

}  // namespace search
