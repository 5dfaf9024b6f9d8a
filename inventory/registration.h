// The goods windows of the inventory library, registered by class name.
#pragma once

namespace inventory {

void registerClasses();

}  // namespace inventory
