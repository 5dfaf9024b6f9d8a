// The class table of the card library's controls: the XP-style and grid-drawn buttons, the balloon-tip
// edit, the date-range selector, their tooltip objects and the tab painter. Registered at start-up when
// the library is linked whole; programs that link it otherwise call registerControlClasses().
#pragma once

namespace card {

void registerControlClasses();

}  // namespace card
