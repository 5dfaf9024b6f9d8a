// The tree view whose items carry check boxes and option buttons in their state pictures: a press on an
// item's state picture ticks or clears its box, or switches its option on and the options among its
// siblings off, without moving the selection; a press on the label selects as usual.
//
// State picture index: 0 none, 1 box cleared, 2 box ticked, 3 option off, 4 option on (2 and 4 count as
// marked). The state picture list holds these four pictures in this order.
//
// The front end raises "ue_lbuttondown" [flags, x, y, item hit, hit flags] before it handles a press
// itself, with its hit test of the point (x, y in layout units relative to the control).
#pragma once

#include "runtime/core/controls.h"

namespace commonfun {

// The hit-test record of a press: the point in pixels of the control, the hit flags, the item hit (0 none).
struct TVHITTESTINFO {
    long x = 0;
    long y = 0;
    unsigned flags = 0;
    long hItem = 0;
};
inline constexpr unsigned TVHT_ONITEMSTATEICON = 0x0040;
inline constexpr unsigned TVHT_ONITEMLABEL = 0x0004;

class uo_treeview : public rt::TreeView {
public:
    uo_treeview();

    long il_handle = 0;             // the control's handle, recorded by the constructor
    bool ib_on_state_icon = false;  // the last press that hit an item hit its state picture

    long ue_lbuttondown(unsigned long flags, int x, int y, const TVHITTESTINFO& hit);
    bool of_is_marked(long handle) const;
    // 1 when the item's state changed, 0 otherwise (an option that is on is not switched off by a click).
    int of_set_mark(long handle, bool mark);

    // The four state pictures (box cleared, ticked, option off, on), drawn once into the program's folder
    // of pictures; the names to give addStatePicture.
    static const char* const kStatePictures[4];
};

// A person presses the mouse on an item, on its state picture or on its label: the press hook, then the
// tree's own handling (selection, then "clicked"). False when the press could not be delivered.
bool userPressItem(uo_treeview& tv, long handle, bool onStatePicture);

void registerTreeView();

}  // namespace commonfun
