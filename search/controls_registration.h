// The class table of the search library's controls: the date picker, the picture buttons' picture list
// box, the picture command button, the split bar, the toolbar sample frame, the grid-drawn button and the
// period selector. Registered at start-up when the library is linked whole; programs that link it otherwise
// call registerControlClasses().
#pragma once

namespace search {

void registerControlClasses();

}  // namespace search
