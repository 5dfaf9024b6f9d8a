// What the entry forms (the member record and the accident registration) share: Esc closes the window at
// once, F5 saves, Enter in the form moves on like Tab up to the last tabbed column and then back to the
// first, and a typed value that does not fit its column is refused with the column's number.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace card {

// Inside the caller's unit of work, before a save: each new row without a number gets the next number of
// `key` (an integer key the database would otherwise choose unseen), so a saved row on screen is its row.
// False on a database error.
bool numberNewRows(rt::dw::DataWindow& list, const char* table, const char* key);

void entryFormKeys(rt::Window& w, rt::dw::DataWindow& form, rt::CommandButton& save, int lastTabbedColumn);

}  // namespace card
