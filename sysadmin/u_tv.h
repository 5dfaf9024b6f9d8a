// The rights window's tree view: the program's check-box tree view (commonfun::uo_treeview) with the walks
// the rights window needs over the direct children of an item (or of every top-level item) that tick,
// clear or collect the checked ones.
#pragma once

#include <string>
#include <vector>

#include "commonfun/uo_treeview.h"

namespace sysadmin {

using commonfun::TVHITTESTINFO;
using commonfun::TVHT_ONITEMLABEL;
using commonfun::TVHT_ONITEMSTATEICON;

class u_tv : public commonfun::uo_treeview {
public:
    u_tv();

    bool& ib_state_click = ib_on_state_icon;  // the name the rights window reads

    // The press hook under the name the rights window's front end raises ("ue_left_button_down").
    long ue_left_button_down(unsigned long flags, int x, int y, const TVHITTESTINFO& hit) {
        return ue_lbuttondown(flags, x, y, hit);
    }

    bool of_is_checked(long handle) const { return of_is_marked(handle); }
    int of_set_check(long handle, bool check) { return of_set_mark(handle, check); }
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

// A person presses the mouse on an item of `tv`, on its state picture or on its label.
inline bool userPressItem(u_tv& tv, long handle, bool onStatePicture) {
    return commonfun::userPressItem(tv, handle, onStatePicture);
}

}  // namespace sysadmin
