// The class table of the widgets library's controls: the XP-style and command buttons, the balloon-tip edit,
// the tooltip objects, the tab painter and its colours. Registered at start-up when the library is linked
// whole; programs that link it otherwise call registerControlClasses().
#pragma once

namespace widgets {

void registerControlClasses();

}  // namespace widgets
