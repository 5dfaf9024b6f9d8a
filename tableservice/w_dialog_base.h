// The dialog ancestor of the open-bill, amend and table-state dialogs: an OK button, a second button and a
// heading, ahead of the descendant's own controls. The ancestor's click handlers do nothing; each
// descendant extends them (its handler runs after the ancestor's) and decides what OK and the second
// button do and which of them leaves the dialog.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace tableservice {

class w_dialog_base : public rt::Window {
public:
    w_dialog_base();

    rt::CommandButton* cb_ok;      // the OK button (Enter presses it)
    rt::CommandButton* cb_cancel;  // the second button
    rt::StaticText* st_title;      // the heading
};

}  // namespace tableservice
