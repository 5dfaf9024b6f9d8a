// The class table of the search library's controls: the date picker, the picture buttons' picture list
// box, the picture command button, the split bar and the toolbar sample frame. Registered at start-up
// when the library is linked whole; programs that link it otherwise call registerControlClasses().
#pragma once

namespace search {

void registerControlClasses();

}  // namespace search
