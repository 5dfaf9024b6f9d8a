// A tree view whose state pictures are check boxes and option buttons: a press on an item's state picture
// toggles it without moving the selection; a press on the label selects as usual. Offers setting and
// testing an item's check state and walks over the direct children of an item (or of every top-level item)
// that tick, clear or collect the checked ones.
//
// State picture index: 0 none, 1 empty box, 2 ticked box, 3 option off, 4 option on. Options among the
// siblings of one parent form a group: at most one is on after a click.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace sysadmin {

// The hit-test record of a press: point in pixels of the control, the hit flags and the item hit (0 none).
struct TVHITTESTINFO {
    long x = 0;
    long y = 0;
    unsigned flags = 0;
    long hItem = 0;
};
inline constexpr unsigned TVHT_ONITEMSTATEICON = 0x0040;
inline constexpr unsigned TVHT_ONITEMLABEL = 0x0004;

class u_tv : public rt::TreeView {
public:
    u_tv();

    bool ib_state_click = false;  // the last press that hit an item hit its state picture
    long il_handle = 0;           // the control's handle, recorded by the constructor

    // The press hook ("ue_left_button_down" [flags, x, y, hit item, hit flags]): the front end runs it
    // before it handles the press itself and passes its hit test of the point (x, y in layout units).
    long ue_left_button_down(unsigned long flags, int x, int y, const TVHITTESTINFO& hit);

    bool of_is_checked(long handle) const;
    int of_set_check(long handle, bool check);
    int of_uncheck_children(long handle);
    int of_uncheck_children_of_roots();
    int of_check_children(long handle);
    int of_check_children_of_roots();
    int of_get_checked_data(long handle, std::vector<rt::Value>& out);
    int of_get_checked_data_of_roots(std::vector<rt::Value>& out);
    int of_get_checked_handles(long handle, std::vector<long>& out);
    int of_get_checked_handles_of_roots(std::vector<long>& out);
    int of_get_checked_labels(long handle, std::vector<std::string>& out);
    int of_get_checked_labels_of_roots(std::vector<std::string>& out);

private:
    template <class F>
    int eachChild(long handle, F step);
    template <class F>
    int eachRoot(F perItem);
};

// A person presses the mouse on an item of `tv`, on its state picture or on its label: the press hook,
// then the tree's own handling (selection, then "clicked"). False when the click could not be delivered.
bool userPressItem(u_tv& tv, long handle, bool onStatePicture);

}  // namespace sysadmin
