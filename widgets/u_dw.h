// The DataWindow control lists take as the ancestor of their grids: bound to the application's
// transaction when created, database errors explained in words (and reported to the error window), the
// pending edit taken when the focus leaves, Enter moving on like Tab, and a print run that prints every
// page, a page range, the selected rows or into a file as its dialog step chooses.
//
// Events: "ue_enter_pressed" (long: 1 when the key is handled), "ue_print_list" (long: the print's
// result), "ue_set_print_options" (integer; its EventArgs::extra holds an `s_printdlgattrib*` that the
// handler fills). A descendant extends them with on(), or overrides of_print_dialog / of_accept_edit.
#pragma once

#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "widgets/s_printdlgattrib.h"

namespace widgets {

class u_dw : public rt::dw::DataWindow {
public:
    u_dw();

    // Raise the print run and its option step (what a print button of the placing window calls).
    long ue_print_list();
    int ue_set_print_options(s_printdlgattrib& attrib);

    // Takes the pending edit; with `refocus` a failed accept keeps the keyboard focus here. 1 when there
    // was nothing to take or it was taken, 0 when the accept failed.
    virtual int of_accept_edit(bool refocus);
    // The window the control is in, climbing past user objects and tab pages: 1, or 0 with nullptr.
    int of_find_parent_window(rt::Window*& w) const;
    // The dialog step of the print run: -1 when the window has no handle (not open), else 1. The record
    // comes back as it went in; a descendant shows a real dialog here.
    virtual int of_print_dialog(s_printdlgattrib& attrib, rt::Window* w);

    bool handleKey(int key, int flags) override;

    // The message box text for a database error code.
    static std::string dbErrorMessage(long code, const std::string& dbText);

private:
    long printList();
    int setPrintOptions(s_printdlgattrib& attrib);
    long printSelection();
};

}  // namespace widgets
