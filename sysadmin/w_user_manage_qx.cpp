/*
 * Edits which main menu items a user may use, plus four extra rights. Opening builds a tree from
 * an instance of the menu; the chosen user's stored rows then set its boxes, and choosing another
 * user ticks the same tree anew. Saving goes the other way: rows are generated from the menu, take
 * their grants from the boxes and replace the stored ones in one unit of work. The user id, the
 * loaded rows and the ticks must belong to the same user, so they are changed together, and a
 * snapshot of the ticks shows whether something is unsaved.
 */
#include "sysadmin/w_user_manage_qx.h"

#include <algorithm>
#include <cmath>

#include "corefun/current_row.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "database/database.h"
#include "error/f_error_trap.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/user_records.h"
#include "toolbar/app_services.h"
#include "runtime/sql/unit_of_work.h"

namespace sysadmin {

namespace {

// The name a menu object reports: an item's object name, the menu's own class name.
std::string objectNameOf(const rt::Menu& m) { return m.parentMenu() ? m.name() : m.className(); }

}  // namespace

w_user_manage_qx::w_user_manage_qx() {
    declareClass("w_user_manage_qx");
    setTitle("权限设置");
    setWindowType(rt::WindowType::Main);
    setResizable(true);
    resize(3600, 2200);
    registerDefinitions();

    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("操作员");
    p_1 = add<rt::Picture>("p_1");
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setVisible(false);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("菜单权限（按住Ctrl键点击可同时设置下级菜单）");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("退出");
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("保存菜单权限");
    cbx_4 = add<rt::CheckBox>("cbx_4");
    cbx_4->setText("附加权限四");
    cbx_2 = add<rt::CheckBox>("cbx_2");
    cbx_2->setText("附加权限二");
    cbx_3 = add<rt::CheckBox>("cbx_3");
    cbx_3->setText("附加权限三");
    cbx_1 = add<rt::CheckBox>("cbx_1");
    cbx_1->setText("附加权限一");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("附加权限");
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject("d_user_list");
    tv_1 = add<u_tv>("tv_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_3 = add<rt::GroupBox>("gb_3");
    // The toolbar, placed now so that it is constructed with the window's other controls.
    if (auto tb = std::dynamic_pointer_cast<rt::Control>(rt::createObject("uo_toolbar")))
        uo_1 = adopt(std::move(tb), "uo_1");
    // Without a registered toolbar class uo_1 stays null; each use of it is guarded and the
    // controls keep their design height.
    if (uo_1) {
        uo_1->move(0, 0);
        uo_1->setWidth(width());
    }
    gb_4 = add<rt::GroupBox>("gb_4");

    // Design positions; the resize lays the list, the tree and the extra rights out again.
    st_1->move(20, 150);
    st_1->resize(400, 70);
    st_3->move(1500, 150);
    st_3->resize(1400, 70);
    dw_1->move(20, 220);
    dw_1->resize(1400, 1800);
    tv_1->move(1440, 220);
    tv_1->resize(2100, 1500);
    gb_1->move(1440, 1730);
    gb_1->resize(2100, 200);
    for (rt::CheckBox* c : {cbx_1, cbx_2, cbx_3, cbx_4}) {
        c->setY(1800);
        c->resize(380, 72);
    }
    // The two buttons sit on the captions' row at the right, clear of the list and the tree at any size.
    cb_1->resize(420, 64);
    cb_2->resize(260, 64);
    cb_1->setY(150);
    cb_2->setY(150);

    tv_1->addPicture("TreeView!");
    tv_1->addPicture("Custom039!");
    // The order matters: state pictures count from 1, so 1 is an empty box and 2 a ticked one. The
    // tick logic compares with these numbers and sets no others.
    for (const char* p : {"Unchecked!", "Checked!", "Option!", "OptionChecked!"}) tv_1->addStatePicture(p);

    on("open", [this](rt::EventArgs&) {
        onOpen();
        return 0L;
    });
    // The menu instance has to live as long as the window, because each save walks it again to
    // make the rows.
    on("close", [this](rt::EventArgs&) {
        if (im_main_menu) im_main_menu->destroy();
        im_main_menu.reset();
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    on("ue_save", [this](rt::EventArgs&) {
        ue_save();
        return 0L;
    });
    // Only a number within the list counts as a row; a click elsewhere in the control leaves the
    // shown user as he is.
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row > 0 && row <= dw_1->RowCount()) selectUser(row);
        return 0L;
    });
    dw_1->on("dberror", [](rt::EventArgs&) {
        uf_error("数据窗口错误");
        return 1L;
    });
    // This button writes the menu rights alone; the ue_save event writes the four extra rights as
    // well.
    cb_1->on("clicked", [this](rt::EventArgs&) {
        saveRights(false);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // Its own closes leave unsaved ticks as they always have; a change of operator asks for them.
    corefun::saveBeforeClosing(*this, {.pending = [this] { return is_user_id != "admin" && ticks() != shownTicks_; },
                                       .save = [this] { ue_save(); },
                                       .ownCloseAsks = false});
    tv_1->on("constructor", [this](rt::EventArgs&) {
        tv_1->setBackColor(rt::rgb(228, 218, 223));
        return 0L;
    });
    tv_1->on("clicked", [this](rt::EventArgs& a) {
        onTreeClicked(static_cast<long>(a.argLong(0)));
        return a.ancestorReturn;
    });
    // The root is never selected; a press on a box both toggles and selects here.
    tv_1->overrideEvent("selectionchanging", [](rt::EventArgs& a) {
        const rt::Value& next = a.arg(1);
        return !next.isNull() && next.toLong() <= 1 ? 1L : 0L;
    });
}

// The order is binding: the toolbar settles the positions, the tree is built, the users are read,
// and only then are rights shown, because showing them ticks existing nodes and adds none.
void w_user_manage_qx::onOpen() {
    auto bar = rt::createObject<rt::Menu>("m_yhsq");
    setMenu(bar);
    if (uo_1) {
        uo_1->triggerEvent("of_set_caption_position", {rt::Value("botton")});
        uo_1->triggerEvent("of_set_icon_size", {rt::Value(16)});
        // The short form of triggerEvent carries values; the menu is an object and therefore
        // travels in an EventArgs filled by hand.
        rt::EventArgs build;
        build.object = bar;
        uo_1->triggerEvent("of_build_from_menu", build);
        uo_1->triggerEvent("of_hide_bottom_line");
        uo_1->triggerEvent("of_refresh_layout");
        // The captions' row, its buttons, the list and the tree start below the toolbar as it was built.
        const int below = uo_1->y() + uo_1->height() + 10 - st_1->y();
        // With the toolbar at y 0 and 200 high, below is 0 + 200 + 10 - 150 = 60, and the list
        // moves from 220 to 280. At a height of 100 it is -40 and nothing moves. The extra rights
        // are not in the list because layout() places them under the tree.
        if (below > 0) {
            for (rt::Control* c : std::initializer_list<rt::Control*>{st_1, st_3, cb_1, cb_2, dw_1, tv_1})
                c->setY(c->y() + below);
            layout();
        }
    }

    // wf_build_tree steers by these members: level 0 is what makes the first node the root.
    il_level = 0;
    is_parent_name.clear();
    is_menu_name = "m_main";
    im_main_menu = rt::createObject<rt::Menu>(is_menu_name);
    ids_right = std::make_unique<rt::dw::DataStore>("dw_right");

    tv_1->setRedraw(false);
    wf_clear_tree(*tv_1);
    wf_build_tree(*im_main_menu);
    tv_1->setRedraw(true);

    dw_1->SetTransObject(corefun::SQLCA());
    if (dw_1->Retrieve() > 0) {
        dw_1->SetFilter(kListedUsersFilter);
        dw_1->Filter();
        dw_1->Modify("u_id.Protect='1'");
        dw_1->Modify("u_name.Protect='1'");
        dw_1->Modify("u_yd.Protect='1'");
        // Retrieve counted the rows before the filter, which may leave none. The row is then 0 and
        // the user id empty, so the extra rights show unticked and a save returns at once.
        // Otherwise a current row of 0 is raised to 1.
        const long row = dw_1->RowCount() > 0 ? std::max(1L, dw_1->GetRow()) : 0;
        is_user_id = row > 0 ? dw_1->GetItemString(row, "u_id") : std::string();
        // The user whose rights the tree shows (and a save writes) is the list's chosen row.
        corefun::showChosenRow(*dw_1, row);
        retrieveRights();
        rt::setPointer(rt::Pointer::HourGlass);
        wf_show_rights();
        showExtraRights();
        // Taken after both the tree and the extra rights are shown; any earlier and the window
        // would look changed before the user touched it.
        shownTicks_ = ticks();
        // Open leaves the tree enabled, also for "admin": the save refuses its rights anyway.
    } else {
        rt::messageBox(kNoUsersTitle, kNoUsers, rt::Icon::Information, rt::Buttons::OK, 1);
    }
}

// Goes by is_user_id, so that has to be set first. wf_show_rights and storedGrant read what is
// loaded here.
void w_user_manage_qx::retrieveRights() {
    ids_right->SetTransObject(corefun::SQLCA());
    ids_right->Retrieve({rt::Value(is_user_id)});
}

void w_user_manage_qx::showExtraRights() {
    std::array<bool, 4> extra{};
    // With no user the array stays all false and the database is not asked.
    if (!is_user_id.empty()) extra = readExtraRights(*corefun::SQLCA(), is_user_id);
    // The place in this array is the number of the right; saveRights fills its array in the same
    // order, and the two must stay alike.
    rt::CheckBox* boxes[] = {cbx_1, cbx_2, cbx_3, cbx_4};
    for (std::size_t i = 0; i < 4; ++i) boxes[i]->setChecked(extra[i]);
}

// The id comes first, since all the later steps go by it, and the snapshot last, when the boxes
// are final. For "admin" the tree is disabled: his ticks can be seen but not changed.
void w_user_manage_qx::selectUser(long row) {
    is_user_id = dw_1->GetItemString(row, "u_id");
    corefun::showChosenRow(*dw_1, row);
    retrieveRights();
    rt::setPointer(rt::Pointer::HourGlass);
    wf_show_rights();
    tv_1->setEnabled(is_user_id != "admin");
    showExtraRights();
    shownTicks_ = ticks();
}

std::string w_user_manage_qx::ticks() const {
    std::string t;
    rt::TreeViewItem it;
    // One digit per node, then one per extra right: nodes in states 1, 2, 2 with only the second
    // extra right ticked give "1220100". The walk starts after the root and ends at the first
    // handle without an item, so it relies on handles that follow each other without a gap.
    for (long h = 2; tv_1->getItem(h, it) >= 1; ++h) t += static_cast<char>('0' + it.statePictureIndex);
    for (const rt::CheckBox* b : {cbx_1, cbx_2, cbx_3, cbx_4}) t += b->checked() ? '1' : '0';
    return t;
}

void w_user_manage_qx::ue_save() { saveRights(true); }

void w_user_manage_qx::saveRights(bool withExtraRights) {
    // Without a listed user there is nobody to write rows for, so the save ends silently.
    if (dw_1->RowCount() < 1 || is_user_id.empty()) return;
    if (is_user_id == "admin") {
        rt::messageBox("提示", kAdminRefusal, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // The rows come from the menu the tree was built from, by the builder the start-up completion of
    // "admin" uses; a node is granted unless its box is unticked. A separator has no box: its row keeps
    // what is stored (not granted when nothing is), so the frame reads the same rows as before.
    const std::vector<db::RightRow> rows =
        toolbar::menuRightRows(*im_main_menu, [this](const toolbar::MenuNode& n) {
            // storedGrant looks in ids_right, so the rows must be made before that store is reset
            // below.
            if (toolbar::isSeparatorText(n.itemText)) return storedGrant(n.itemName);
            rt::TreeViewItem it;
            const long h = wf_find_item_by_name(*tv_1, n.itemName);
            // A menu item with no node is not granted. The lookup returns the first node of a
            // name, so items that share a name share its tick.
            return h > 0 && tv_1->getItem(h, it) >= 1 && it.statePictureIndex != 1;
        });
    // The store only mirrors the new rows; the database is written from the vector itself.
    ids_right->Reset();
    for (const auto& row : rows) wf_add_right_row(*ids_right, row.item.itemName, row.item.itemText, row.abled);
    std::array<bool, 4> extra{cbx_1->checked(), cbx_2->checked(), cbx_3->checked(), cbx_4->checked()};

    // The old rows go and the new ones come in one unit: a failure leaves the user's rights as they were.
    rt::sql::Transaction* tx = corefun::SQLCA();
    rt::sql::UnitOfWork unit(*tx);
    // Each step runs only if the one before succeeded, with 0 as success for the calls that write
    // and commit. The commit comes after the extra rights so that both parts stand or fall
    // together.
    bool ok = unit.ok() && db::replaceUserRights(*tx, is_user_id, rows) == 0;
    if (ok && withExtraRights) ok = writeExtraRights(*tx, is_user_id, extra) == 0;
    if (ok) ok = unit.commit() == 0;
    if (!ok) {
        corefun::failUnitSaying(unit, kRightsSaveFailedTitle, kRightsSaveFailed, rt::Icon::Exclamation);
        return;
    }
    // Loads the rows as now stored, so that the next save finds the separators' grants in them.
    retrieveRights();
    shownTicks_ = ticks();
    rt::messageBox("提示", kRightsSaved, rt::Icon::Information, rt::Buttons::OK, 1);
}

// Deletes the first root item until none is left, and reports whether the tree is empty. A refused
// deletion has to break the loop, since the same item would be found again without end.
bool w_user_manage_qx::wf_clear_tree(rt::TreeView& tv) {
    // The index holds handles of tv_1 alone, so clearing another tree must not touch it.
    if (&tv == tv_1) handleByName_.clear();
    long h;
    while ((h = tv.findItem(rt::TreeNavigation::RootTreeItem, 0)) > 0)
        if (tv.deleteItem(h) != 1) break;
    return tv.findItem(rt::TreeNavigation::RootTreeItem, 0) < 1;
}

// Walks the menu depth first, making a node for `m` and then calling itself for its items.
// il_level chooses the parent: level 0 goes in at the top, level 1 under the root's handle 1, and
// deeper items under the node found by is_parent_name. Parents are therefore always in the tree
// before their children.
void w_user_manage_qx::wf_build_tree(rt::Menu& m) {
    // A separator line is no right: it gets no row in the tree.
    if (il_level > 0 && toolbar::isSeparatorText(m.text())) return;
    const std::string name = objectNameOf(m);
    // A blank item keeps the former node's values out. The root is given no state picture, which
    // is why it has no box.
    itvi_item = rt::TreeViewItem{};
    itvi_item.label = m.text();
    itvi_item.data = rt::Value(name);
    itvi_item.pictureIndex = 1;
    itvi_item.selectedPictureIndex = 2;
    itvi_item.expanded = false;
    long handle = -1;
    if (il_level == 0) {
        itvi_item.label = "主菜单";
        itvi_item.expanded = true;
        handle = tv_1->insertItemLast(0, itvi_item);
    } else if (il_level == 1) {
        itvi_item.statePictureIndex = 1;
        handle = tv_1->insertItemLast(1, itvi_item);
    } else {
        itvi_item.statePictureIndex = 1;
        handle = tv_1->insertItemLast(wf_find_item_by_name(*tv_1, is_parent_name), itvi_item);
    }
    if (handle > 0) {
        // emplace keeps the first handle when a name occurs twice, the same one a scan from the
        // lowest handle would find.
        handleByName_.emplace(name, handle);
        tv_1->selectItem(handle);
    }
    for (const auto& s : m.items()) {
        // Set anew for each item, because the recursion into the one before left the names of its
        // own descendants here. The level is restored by the caller, so an early return for a
        // separator cannot upset it.
        is_parent_name = name;
        ++il_level;
        wf_build_tree(*s);
        --il_level;
    }
}

// Returns the node's handle, or 0 when the name is unknown.
long w_user_manage_qx::wf_find_item_by_name(rt::TreeView& tv, const std::string& name) {
    rt::TreeViewItem it;
    if (&tv == tv_1 && !handleByName_.empty()) {
        // Only the tree's build adds items, so the index is the whole tree: a name it lacks is in no item (a
        // rights row of a menu item since removed). The root, handle 1, never counts.
        const auto at = handleByName_.find(name);
        if (at == handleByName_.end()) return 0;
        // The indexed handle is checked against the item itself before it is trusted. The root's
        // entry, handle 1, fails the check and falls through to the scan, which starts at 2 and so
        // can still find a lower item with the root's name.
        if (at->second >= 2 && tv.getItem(at->second, it) >= 1 && !it.data.isNull() && it.data.toString() == name)
            return at->second;
    }
    for (long h = 2; tv.getItem(h, it) >= 1; ++h)
        if (!it.data.isNull() && it.data.toString() == name) return h;
    return 0;
}

// The user and menu of the row come from is_user_id and is_menu_name, not from the arguments, so
// both must be current.
void w_user_manage_qx::wf_add_right_row(rt::dw::Engine& ds, const std::string& itemName, const std::string& itemText,
                                        const std::string& abled) {
    const long row = ds.InsertRow(0);
    ds.SetItem(row, "u_id", rt::Value(is_user_id));
    ds.SetItem(row, "menu_name", rt::Value(is_menu_name));
    ds.SetItem(row, "item_name", rt::Value(itemName));
    ds.SetItem(row, "item_text", rt::Value(itemText));
    ds.SetItem(row, "abled", rt::Value(abled));
}

// Changes the boxes only; nothing is stored until a save.
void w_user_manage_qx::wf_check_all() {
    rt::TreeViewItem it;
    for (long h = 2; tv_1->getItem(h, it) >= 1; ++h) {
        it.statePictureIndex = 2;
        tv_1->setItem(h, it);
    }
}

bool w_user_manage_qx::storedGrant(const std::string& itemName) {
    const long rows = ids_right ? ids_right->RowCount() : 0;
    // The name is quoted for the search expression, so a quote mark in it cannot end the literal
    // early. No store, no rows and no match all come out as not granted.
    const long r = rows > 0 ? ids_right->Find("item_name = " + rt::dw::quoteLiteral(itemName), 1, rows) : 0;
    return r > 0 && ids_right->GetItemString(r, "abled") == "1";
}

// Applies the loaded rows to a menu and all its descendants. It is more lenient than the tree: an
// item without a row keeps its state, and a null grant enables it; only "0" disables.
void w_user_manage_qx::wf_enable_menu_items(rt::Menu& m) {
    const long rows = ids_right ? ids_right->RowCount() : 0;
    const long r = rows > 0 ? ids_right->Find("item_name = " + rt::dw::quoteLiteral(objectNameOf(m)), 1, rows) : 0;
    if (r > 0) {
        rt::Value abled = ids_right->GetItem(r, "abled");
        m.setEnabled(abled.isNull() || abled.toString() != "0");
    }
    for (const auto& s : m.items()) wf_enable_menu_items(*s);
}

int w_user_manage_qx::wf_count_items(rt::TreeView& tv) {
    long h = 2;
    rt::TreeViewItem it;
    while (tv.getItem(h, it) == 1) ++h;
    // The loop stops at the first missing handle: with items 2, 3 and 4 it ends at 5 and gives 3.
    // The root is not counted, so a tree with nothing else gives 0.
    return static_cast<int>(h - 2);
}

// Works in two passes: ticked boxes are cleared, then the loaded rows are applied. Without the
// first pass a node for which this user has no row would keep the previous user's tick.
void w_user_manage_qx::wf_show_rights() {
    tv_1->setRedraw(false);
    rt::TreeViewItem it;
    for (long h = 2; tv_1->getItem(h, it) >= 1; ++h) {
        if (it.statePictureIndex != 2) continue;
        it.statePictureIndex = 1;
        tv_1->setItem(h, it);
    }
    const long rows = ids_right ? ids_right->RowCount() : 0;
    for (long r = 1; r <= rows; ++r) {
        const std::string name = ids_right->GetItemString(r, "item_name");
        const rt::Value abled = ids_right->GetItem(r, "abled");
        const long h = wf_find_item_by_name(*tv_1, name);
        // Rows without a node are passed over, such as those of separators, which are stored but
        // not in the tree.
        if (h <= 0 || tv_1->getItem(h, it) < 1) continue;
        it.statePictureIndex = !abled.isNull() && abled.toString() == "1" ? 2 : 1;
        tv_1->setItem(h, it);
    }
    tv_1->selectItem(1);
    tv_1->setRedraw(true);
}

void w_user_manage_qx::setState(long handle, int index) {
    rt::TreeViewItem it;
    if (tv_1->getItem(handle, it) < 1) return;
    it.statePictureIndex = index;
    tv_1->setRedraw(false);
    tv_1->setItem(handle, it);
    tv_1->setRedraw(true);
}

// Keeps a parent's box in step with its children after a press on a box: a ticked child ticks its
// parent, and the parent is unticked once no child is ticked. With Ctrl the direct children take
// over the pressed box's state. The effect reaches one level up and one level down, no further.
void w_user_manage_qx::onTreeClicked(long handle) {
    if (!tv_1->ib_state_click || handle < 2) return;
    rt::TreeViewItem it;
    if (tv_1->getItem(handle, it) < 1) return;
    const bool ctrl = rt::keyDown(rt::KeyControl);
    auto setChildren = [&](int index) {
        long child = tv_1->findItem(rt::TreeNavigation::ChildTreeItem, handle);
        if (child <= 0) return;
        tv_1->setRedraw(false);
        for (long c = child; c > 0; c = tv_1->findItem(rt::TreeNavigation::NextTreeItem, c)) {
            rt::TreeViewItem ci;
            if (tv_1->getItem(c, ci) < 1 || (c != child && ci.statePictureIndex == index)) continue;
            ci.statePictureIndex = index;
            tv_1->setItem(c, ci);
        }
        tv_1->setRedraw(true);
    };
    const long parent = tv_1->findItem(rt::TreeNavigation::ParentTreeItem, handle);
    rt::TreeViewItem pi;
    const bool hasParent = parent > 0 && tv_1->getItem(parent, pi) >= 1;
    // The state read here is taken as the one the press produced, so 2 means the box has just been
    // ticked.
    if (it.statePictureIndex == 2) {
        // Level 1 is the root; the test on the level keeps it from being given a box.
        if (hasParent && pi.level > 1 && pi.statePictureIndex != 2) setState(parent, 2);
        if (ctrl) setChildren(2);
        return;
    }
    if (ctrl) setChildren(1);
    if (!hasParent) return;
    auto anyTicked = [&](rt::TreeNavigation dir) {
        for (long s = tv_1->findItem(dir, handle); s > 0; s = tv_1->findItem(dir, s)) {
            rt::TreeViewItem si;
            if (tv_1->getItem(s, si) >= 1 && si.statePictureIndex == 2) return true;
        }
        return false;
    };
    // Handles follow the depth-first build, so a distance of 1 means the first child, which has no
    // earlier sibling. Under parent 5, node 6 needs no search backwards, while node 9, at distance
    // 4, does.
    const long d = handle - parent;
    if (anyTicked(rt::TreeNavigation::NextTreeItem)) return;
    if (d > 1 && anyTicked(rt::TreeNavigation::PreviousTreeItem)) return;
    // Reached only when no sibling on either side is ticked.
    if (pi.level > 1) setState(parent, 1);
}

// Each position builds on the one before, so the order counts. In a work space 3600 wide and 2100
// high, with the list at 20, 220, the list becomes 1440 wide and 1876 high. The tree starts at
// 1476, 2120 wide and 1876 - 200 = 1676 high, and the extra rights' frame at 220 + 1676 = 1896
// ends level with the list. The lower bound of 0 keeps sizes from turning negative in a tiny
// window.
void w_user_manage_qx::layout() {
    tv_1->setRedraw(false);
    const int ww = workSpaceWidth();
    const int wh = workSpaceHeight();
    dw_1->setWidth(std::max(0, static_cast<int>(std::lround(0.4 * ww))));
    dw_1->setHeight(std::max(0, wh - dw_1->y() - 4));
    tv_1->setHeight(std::max(0, dw_1->height() - gb_1->height()));
    tv_1->setX(dw_1->x() + dw_1->width() + 16);
    tv_1->setWidth(std::max(0, ww - tv_1->x() - 4));
    gb_1->setX(tv_1->x());
    gb_1->setWidth(tv_1->width());
    cbx_1->setX(gb_1->x() + 64);
    cbx_2->setX(cbx_1->x() + 400);
    cbx_3->setX(cbx_2->x() + 400);
    cbx_4->setX(cbx_3->x() + 400);
    // The extra rights' frame fills the room the tree leaves under it, its boxes inside it.
    gb_1->setY(tv_1->y() + tv_1->height());
    // A box 72 high in the frame of 200 sits (200 - 72) / 2 + 16 = 80 below the frame's top, a
    // little under the middle.
    for (rt::CheckBox* c : {cbx_1, cbx_2, cbx_3, cbx_4}) c->setY(gb_1->y() + (gb_1->height() - c->height()) / 2 + 16);
    // Placed from the right edge inwards, so cb_2 goes first: at a width of 3600 it stands at 3320
    // and cb_1 at 3320 - 420 - 20 = 2880.
    cb_2->setX(std::max(0, ww - cb_2->width() - 20));
    cb_1->setX(std::max(0, cb_2->x() - cb_1->width() - 20));
    tv_1->setRedraw(true);
}

}  // namespace sysadmin
