// The frame of the maintenance dialogs (backup, restore, data clearing): an action button `cb_ok` whose
// click a window extends with its work (the window stays open after it) and a close button `cb_close`.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysadmin {

class w_dialog_frame : public rt::Window {
public:
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_close;

protected:
    w_dialog_frame(const char* title, const char* action);
    // Buttons are placed last, under the window's own controls.
    void placeButtons(int y);
};

}  // namespace sysadmin
