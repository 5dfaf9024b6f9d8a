// The class table of the card library (registered at start-up; tests call it to be sure).
#pragma once

namespace card {

void registerCardClasses();

}  // namespace card
