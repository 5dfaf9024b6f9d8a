/*
 * Walks one level of the tree, the children of one item or those of every top-level item, and
 * ticks, clears or collects as it goes. eachChild and eachRoot do the walking and the public
 * methods supply the step; the methods for the roots nest one walk in the other. The walks do not
 * visit deeper items, nor apply the step to the top-level items themselves.
 */
#include "sysadmin/u_tv.h"

#include "runtime/core/application.h"
#include "runtime/core/user.h"

namespace sysadmin {

namespace {
bool checkedIndex(int index) { return index == 2 || index == 4; }
}  // namespace

u_tv::u_tv() {
    declareClass("u_tv");
    // Raises the press event again under its other name and returns that handler's result.
    on("ue_left_button_down", [this](rt::EventArgs& a) {
        return triggerEvent("ue_lbuttondown", a).value;
    });
}

// Returns 0 whatever happened, so the result does not tell whether there were children. An item
// that cannot be read is skipped and the walk goes on.
template <class F>
int u_tv::eachChild(long handle, F step) {
    if (handle < 1) return 0;
    long h = findItem(rt::TreeNavigation::ChildTreeItem, handle);
    do {
        rt::TreeViewItem it;
        if (h > 0 && getItem(h, it) >= 1) step(h, it);
        if (h <= 0) break;
        // The next sibling is looked up from h after the step has run, so a step must not delete
        // its item.
        h = findItem(rt::TreeNavigation::NextTreeItem, h);
    } while (h > 0);
    return 0;
}

// Returns 1 when there is at least one top-level item, else 0; what the inner walks return is
// dropped.
template <class F>
int u_tv::eachRoot(F perItem) {
    long h = findItem(rt::TreeNavigation::RootTreeItem, 0);
    if (h < 1) return 0;
    while (h > 0) {
        perItem(h);
        h = findItem(rt::TreeNavigation::NextTreeItem, h);
    }
    return 1;
}

int u_tv::of_uncheck_children(long handle) {
    return eachChild(handle, [this](long h, rt::TreeViewItem& it) {
        // Only state 2 goes back to 1; the other states, 4 among them, are left alone.
        if (it.statePictureIndex != 2) return;
        it.statePictureIndex = 1;
        setItem(h, it);
    });
}

int u_tv::of_check_children(long handle) {
    return eachChild(handle, [this](long h, rt::TreeViewItem&) { of_set_check(h, true); });
}

// Adds to `out` without clearing it, which lets the walk over the roots gather all their children
// in one list. A caller that reuses a vector has to empty it first.
int u_tv::of_get_checked_data(long handle, std::vector<rt::Value>& out) {
    return eachChild(handle, [&out](long, rt::TreeViewItem& it) {
        if (checkedIndex(it.statePictureIndex)) out.push_back(it.data);
    });
}

int u_tv::of_get_checked_handles(long handle, std::vector<long>& out) {
    return eachChild(handle, [&out](long h, rt::TreeViewItem& it) {
        if (checkedIndex(it.statePictureIndex)) out.push_back(h);
    });
}

int u_tv::of_get_checked_labels(long handle, std::vector<std::string>& out) {
    return eachChild(handle, [&out](long, rt::TreeViewItem& it) {
        if (checkedIndex(it.statePictureIndex)) out.push_back(it.label);
    });
}

int u_tv::of_uncheck_children_of_roots() { return eachRoot([this](long h) { of_uncheck_children(h); }); }
int u_tv::of_check_children_of_roots() { return eachRoot([this](long h) { of_check_children(h); }); }
int u_tv::of_get_checked_data_of_roots(std::vector<rt::Value>& out) {
    return eachRoot([&](long h) { of_get_checked_data(h, out); });
}
int u_tv::of_get_checked_handles_of_roots(std::vector<long>& out) {
    return eachRoot([&](long h) { of_get_checked_handles(h, out); });
}
int u_tv::of_get_checked_labels_of_roots(std::vector<std::string>& out) {
    return eachRoot([&](long h) { of_get_checked_labels(h, out); });
}

}  // namespace sysadmin
