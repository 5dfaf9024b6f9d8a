/*
 * Turns mouse presses into ticked boxes and switched options. The "ue_lbuttondown" handler notes
 * in ib_on_state_icon where the press landed, and "selectionchanging" and "clicked" read that flag
 * afterwards, so the press hook has to run before both. With the flag set, the selection stays put
 * and the click flips the item's mark through of_set_mark. userPressItem drives the same sequence
 * from code.
 */
#include "commonfun/uo_treeview.h"

#include "runtime/core/application.h"
#include "runtime/core/user.h"

namespace commonfun {

namespace {
bool marked(int index) { return index == 2 || index == 4; }
}  // namespace

// State pictures count from 1 and this array from 0, so entry i belongs to state i + 1: entry 1,
// the ticked box, is state 2.
const char* const uo_treeview::kStatePictures[4] = {"pics\\tv_box.bmp", "pics\\tv_box_ticked.bmp",
                                                     "pics\\tv_option.bmp", "pics\\tv_option_on.bmp"};

uo_treeview::uo_treeview() {
    declareClass("uo_treeview");
    // il_handle stays 0 until the "constructor" event runs.
    on("constructor", [this](rt::EventArgs&) {
        il_handle = handle();
        return 0L;
    });
    on("ue_lbuttondown", [this](rt::EventArgs& a) {
        TVHITTESTINFO hit;
        hit.hItem = static_cast<long>(a.argLong(3));
        hit.flags = static_cast<unsigned>(a.argLong(4));
        return ue_lbuttondown(static_cast<unsigned long>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                              static_cast<int>(a.argLong(2)), hit);
    });
    on("clicked", [this](rt::EventArgs& a) {
        const long h = static_cast<long>(a.argLong(0));
        if (!ib_on_state_icon) return 0L;
        // An option that is on asks for mark = false here, which of_set_mark turns down for state
        // 4, so a second click leaves it on.
        return static_cast<long>(of_set_mark(h, !of_is_marked(h)));
    });
    on("selectionchanging", [this](rt::EventArgs& a) {
        const long next = static_cast<long>(a.argLong(1));
        // 1 refuses the move to the new item.
        return next > 0 && ib_on_state_icon ? 1L : 0L;
    });
}

long uo_treeview::ue_lbuttondown(unsigned long, int x, int y, const TVHITTESTINFO& answer) {
    TVHITTESTINFO info;
    info.x = rt::unitsToPixelsX(x);
    info.y = rt::unitsToPixelsY(y);
    info.flags = answer.flags;
    info.hItem = answer.hItem;
    // A press beside every item keeps what the last press on an item said.
    if (info.hItem != 0) ib_on_state_icon = info.flags == TVHT_ONITEMSTATEICON;
    return 0;
}

bool uo_treeview::of_is_marked(long handle) const {
    rt::TreeViewItem it;
    if (handle < 1 || getItem(handle, it) < 1) return false;
    return marked(it.statePictureIndex);
}

int uo_treeview::of_set_mark(long handle, bool mark) {
    // Every handle from 1 on names an item of this tree (the first item is 1).
    if (handle < 1) return 0;
    rt::TreeViewItem it;
    if (getItem(handle, it) < 1) return 0;
    if (!mark) {
        if (it.statePictureIndex != 2) return 0;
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
    // The chosen option goes on before its siblings go off. turnOff passes over every state but 4,
    // so boxes on the same level keep their ticks. With siblings in states 4, 2, 3 and the third
    // chosen, the result is 3, 2, 4.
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

bool userPressItem(uo_treeview& tv, long handle, bool onStatePicture) {
    // Handlers of the press may destroy the tree, so the reference is tested before tv is used
    // again for the click.
    rt::Ref<rt::Object> ref(&tv);
    const long hitFlags = onStatePicture ? TVHT_ONITEMSTATEICON : TVHT_ONITEMLABEL;
    if (!rt::app().deliver([&] {
            tv.triggerEvent("ue_lbuttondown",
                            {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value(handle), rt::Value(hitFlags)});
        }))
        return false;
    if (!ref.isValid()) return false;
    return rt::user::clickItem(tv, handle);
}

void registerTreeView() { rt::registerClass<uo_treeview>("uo_treeview", "treeview"); }

namespace {
// Registers the class during static initialisation; the comma expression only supplies a value for
// the constant.
const bool registered = (registerTreeView(), true);
}

}  // namespace commonfun
