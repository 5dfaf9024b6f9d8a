// The class table of the frame's owner-drawn parts: toolbar, its buttons, icon, marks and separators, the
// status bar, the menu painter and the resize service. Registered at start-up when the library is linked
// whole; programs that link it otherwise call registerToolbarDrawingClasses().
#pragma once

namespace toolbar {

void registerToolbarDrawingClasses();

}  // namespace toolbar
