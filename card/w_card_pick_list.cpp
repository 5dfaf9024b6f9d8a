/*
 * Shows a list in a response window and returns one text from the chosen row to the caller.
 * Derived classes supply the DataWindow object and the columns that Enter and a double-click
 * return; the list is retrieved on opening.
 */
#include "card/w_card_pick_list.h"

#include "card/card_definitions.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"

namespace card {

w_card_pick_list::w_card_pick_list(const char* cls, const char* caption, const char* dataObject, const char* enterColumn,
                                   const char* doubleClickColumn, bool centre) {
    declareClass(cls);
    registerCardDefinitions();
    setTitle(caption);
    setWindowType(rt::WindowType::Response);
    setWidth(1000);
    setHeight(1400);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(dataObject);
    dw_1->move(20, 20);
    dw_1->resize(940, 1260);
    on("open", [this, centre](rt::EventArgs&) {
        if (centre) corefun::f_setwincenter(this);
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve();
        return 0L;
    });
    // The handlers keep the column names as bare pointers, so the caller must pass strings that
    // outlive the window, such as literals.
    dw_1->on("key", [this, enterColumn](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter) {
            const long row = dw_1->GetRow();
            // GetRow gives 0 for an empty list; the key is then still consumed but the window
            // stays open.
            if (row >= 1) rt::closeWithReturn(*this, rt::Parm(dw_1->GetItemString(row, enterColumn)));
            return 1L;
        }
        if (a.argLong(0) == rt::KeyEscape) {
            rt::close(*this);
            return 1L;
        }
        return 0L;
    });
    dw_1->on("doubleclicked", [this, doubleClickColumn](rt::EventArgs& a) {
        const long row = a.argLong(2);
        // A double-click outside the rows, as on a heading, reports row 0 and is ignored.
        if (row >= 1) rt::closeWithReturn(*this, rt::Parm(dw_1->GetItemString(row, doubleClickColumn)));
        return 0L;
    });
    dw_1->on("rowfocuschanged", [this](rt::EventArgs& a) {
        if (a.argLong(0) > 0) {
            // Row 0 means all rows, so the old highlight is cleared before the new current row is
            // marked.
            dw_1->SelectRow(0, false);
            dw_1->SelectRow(a.argLong(0), true);
        }
        return 0L;
    });
}

}  // namespace card
