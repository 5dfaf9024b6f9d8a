// The class table of the printing library.
#pragma once

namespace printing {

void registerClasses();

}  // namespace printing
