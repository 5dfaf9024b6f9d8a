#include "sysadmin/u_tv.h"

#include "runtime/core/application.h"
#include "runtime/core/user.h"

namespace sysadmin {

namespace {
bool checkedIndex(int index) { return index == 2 || index == 4; }
}  // namespace

u_tv::u_tv() {
    declareClass("u_tv");
    on("constructor", [this](rt::EventArgs&) {
        il_handle = handle();
        return 0L;
    });
    on("ue_left_button_down", [this](rt::EventArgs& a) {
        TVHITTESTINFO hit;
        hit.hItem = static_cast<long>(a.argLong(3));
        hit.flags = static_cast<unsigned>(a.argLong(4));
        return ue_left_button_down(static_cast<unsigned long>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                                   static_cast<int>(a.argLong(2)), hit);
    });
    on("clicked", [this](rt::EventArgs& a) {
        const long h = static_cast<long>(a.argLong(0));
        if (!ib_state_click) return 0L;
        return static_cast<long>(of_set_check(h, !of_is_checked(h)));
    });
    on("selectionchanging", [this](rt::EventArgs& a) {
        const long next = static_cast<long>(a.argLong(1));
        return next > 0 && ib_state_click ? 1L : 0L;
    });
}

long u_tv::ue_left_button_down(unsigned long, int x, int y, const TVHITTESTINFO& answer) {
    TVHITTESTINFO info;
    info.x = rt::unitsToPixelsX(x);
    info.y = rt::unitsToPixelsY(y);
    info.flags = answer.flags;
    info.hItem = answer.hItem;
    // A press beside every item keeps what the last press on an item said.
    if (info.hItem != 0) ib_state_click = info.flags == TVHT_ONITEMSTATEICON;
    return 0;
}

bool u_tv::of_is_checked(long handle) const {
    rt::TreeViewItem it;
    if (handle < 1 || getItem(handle, it) < 1) return false;
    return checkedIndex(it.statePictureIndex);
}

int u_tv::of_set_check(long handle, bool check) {
    if (handle < 1) return 0;
    rt::TreeViewItem it;
    if (getItem(handle, it) < 1) return 0;
    if (!check) {
        if (it.statePictureIndex != 2) return 0;  // an option that is on is never turned off here
        it.statePictureIndex = 1;
        setItem(handle, it);
        return 1;
    }
    if (it.statePictureIndex == 1) {
        it.statePictureIndex = 2;
        setItem(handle, it);
        return 1;
    }
    if (it.statePictureIndex != 3) return 0;
    it.statePictureIndex = 4;
    setItem(handle, it);
    auto turnOff = [this](long h) {
        rt::TreeViewItem s;
        if (getItem(h, s) < 1 || s.statePictureIndex != 4) return;
        s.statePictureIndex = 3;
        setItem(h, s);
    };
    for (long h = findItem(rt::TreeNavigation::PreviousTreeItem, handle); h > 0;
         h = findItem(rt::TreeNavigation::PreviousTreeItem, h))
        turnOff(h);
    for (long h = findItem(rt::TreeNavigation::NextTreeItem, handle); h > 0;
         h = findItem(rt::TreeNavigation::NextTreeItem, h))
        turnOff(h);
    return 1;
}

template <class F>
int u_tv::eachChild(long handle, F step) {
    if (handle < 1) return 0;
    long h = findItem(rt::TreeNavigation::ChildTreeItem, handle);
    do {
        rt::TreeViewItem it;
        if (h > 0 && getItem(h, it) >= 1) step(h, it);
        if (h <= 0) break;
        h = findItem(rt::TreeNavigation::NextTreeItem, h);
    } while (h > 0);
    return 0;
}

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
        if (it.statePictureIndex != 2) return;
        it.statePictureIndex = 1;
        setItem(h, it);
    });
}

int u_tv::of_check_children(long handle) {
    return eachChild(handle, [this](long h, rt::TreeViewItem&) { of_set_check(h, true); });
}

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

bool userPressItem(u_tv& tv, long handle, bool onStatePicture) {
    rt::Ref<rt::Object> ref(&tv);
    const long hitFlags = onStatePicture ? TVHT_ONITEMSTATEICON : TVHT_ONITEMLABEL;
    if (!rt::app().deliver([&] {
            tv.triggerEvent("ue_left_button_down",
                            {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value(handle), rt::Value(hitFlags)});
        }))
        return false;
    if (!ref.isValid()) return false;
    return rt::user::clickItem(tv, handle);
}

}  // namespace sysadmin
