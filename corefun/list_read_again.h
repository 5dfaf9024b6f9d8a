// A list shows what is stored once its save has committed: another desk may have changed the rows meanwhile
// (a sale takes stock while the goods list stands open), and the save writes only the columns typed over.
#pragma once

namespace rt::dw {
class Engine;
}

namespace corefun {

// Reads a list again through its own retrieve and arguments, keeping the user's place: the same record
// current (by its key columns, else the same row number) and the same column; the scroll stays as it was
// (a retrieve leaves it), and the list's sort and filter apply to the rows read as they did. A list whose rows came from no retrieve
// (an entry grid) is left as it is. Call it after the commit, before the success is told.
void readListAgain(rt::dw::Engine& list);

}  // namespace corefun
