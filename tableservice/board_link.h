// What the table windows ask of the table board `w_main_splash` (a window of the frame's library, reached
// by class name): the text of its room-type filter `ddlb_1` and its two reloads, raised by name as the
// events "wf_refresh_tables" (no argument) and "wf_refresh_tables_by_type" (the room type). Each does
// nothing while the board is not open.
#pragma once

#include <string>

namespace tableservice {

// The board's room-type filter text; "" when the board is not open.
std::string boardRoomTypeFilter();
// Reloads the board: all tables when its filter reads "全部", else the tables of the filtered room type.
void refreshBoardAsFiltered();
// Reloads every table of the board.
void refreshBoardAll();

}  // namespace tableservice
