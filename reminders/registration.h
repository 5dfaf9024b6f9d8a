// The class table of the reminders library.
#pragma once

namespace reminders {

void registerClasses();
// The definitions of the reminder lists.
void registerDefinitions();

}  // namespace reminders
