// The class table of the booking windows and their grid definitions (registered at start-up; tests call it
// to be sure).
#pragma once

namespace tableservice {

void registerReservationClasses();

}  // namespace tableservice
