// The class table of the check-out windows (registered at start-up; tests call it to be sure).
#pragma once

namespace tableservice {

void registerCheckoutClasses();

}  // namespace tableservice
