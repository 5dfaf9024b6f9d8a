// Lists whose current row is the row a delete or an edit acts on: that row is shown as chosen, as the lists
// that select rows show theirs.
#pragma once

namespace rt::dw {
class DataWindow;
}

namespace corefun {

// Only `row` shown selected (none for 0 or a row the list does not hold).
void showChosenRow(rt::dw::DataWindow& dw, long row);

// From now on the list shows its current row selected (and only it): when the current row moves and after
// every retrieval. The current row is shown at once.
void showCurrentRow(rt::dw::DataWindow& dw);

}  // namespace corefun
