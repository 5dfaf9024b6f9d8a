/*
 * Implements the behaviour of text edits, list boxes, buttons, tabs, date pickers and scroll bars
 * as model objects, and registers classes so that they can be created by name. Input from the user
 * comes in through userEdit, userSelect, userClick, userSelectTab, userSetValue, userScroll and
 * handleKey, which update the state first and then raise the event, so a handler reads the new
 * state. Setters called by scripts mostly just report changed(); selectTab also raises its events.
 * Typed text is held as pending, and "modified" follows on Enter or when the focus leaves. Item
 * and page indexes are 1-based, with 0 for no selection.
 */
#include "runtime/core/controls.h"

#include <algorithm>

#include "runtime/core/application.h"
#include "runtime/core/menu.h"
#include "runtime/core/window.h"

namespace rt {

namespace {
// Length of the UTF-8 sequence starting with byte c.
std::size_t seqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A continuation byte or an invalid lead byte counts as one, so loops that step by this length
    // always move forward.
    return 1;
}

// Selection positions count as the scripts count text: a character outside ASCII takes two positions.
// Returns the UTF-8 offset of position `pos` (1-based), never inside a character.
std::size_t offsetOfPosition(const std::string& s, int pos) {
    // In "aéb" the letter a is position 1, é takes 2 and 3, and b is 4. Asked for position 3, the
    // loop steps over the whole of é and returns offset 3, the start of b: a position in the
    // middle of a character rounds up to its end.
    int p = 1;
    std::size_t i = 0;
    while (i < s.size() && p < pos) {
        std::size_t n = seqLen(static_cast<unsigned char>(s[i]));
        p += n == 1 ? 1 : 2;
        i += n;
    }
    // A sequence cut short at the end of the string can carry i past the size; the bound keeps the
    // result usable in substr and replace.
    return std::min(i, s.size());
}

// The length of s in selection positions, by the same counting as offsetOfPosition: "aéb" gives 4,
// though it has three characters and four bytes.
int positionsOf(const std::string& s) {
    int p = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = seqLen(static_cast<unsigned char>(s[i]));
        p += n == 1 ? 1 : 2;
        i += n;
    }
    return p;
}

// Cuts to `limit` characters.
std::string cutChars(const std::string& s, int limit) {
    // A limit of zero or less means no limit. Characters are counted here, not selection
    // positions: "aéb" cut to 2 keeps "aé".
    if (limit <= 0) return s;
    std::size_t i = 0;
    int n = 0;
    while (i < s.size() && n < limit) {
        i += seqLen(static_cast<unsigned char>(s[i]));
        ++n;
    }
    return s.substr(0, std::min(i, s.size()));
}
}  // namespace

StaticText::StaticText() { declareClass("statictext"); }

// ---- edits ----

// A field that takes typing shows the window ground of a text field, not the grey of the window it sits on.
EditControl::EditControl() {
    setTabOrder(10);
    setBackColor(rgb(255, 255, 255));
}

int EditControl::selectText(int start, int length) {
    const std::string& t = text();
    int total = positionsOf(t);
    if (start < 1) start = 1;
    // One past the last position is allowed: it places the caret after the text with nothing
    // selected.
    if (start > total + 1) start = total + 1;
    if (length < 0) length = 0;
    std::size_t a = offsetOfPosition(t, start);
    std::size_t b = offsetOfPosition(t, start + length);
    // The length is measured again from the text really covered, so it is cut at the end of the
    // text and widened to whole characters. In "aéb", start 2 and length 1 cover é and store
    // length 2.
    const int len = positionsOf(t.substr(a, b - a));
    // Must be worked out before the two setters below overwrite the old selection.
    const bool same = selectedStart() == start && selectedLength() == len;
    setSelectedStart(start);
    setSelectedLength(len);
    // Asked again, the selection is shown again: the view may have dropped it meanwhile (a click placing
    // the caret, the focus leaving).
    if (same) changed("SelectedStart");
    return selectedLength();
}

std::string EditControl::selectedText() const {
    if (selectedStart() < 1 || selectedLength() <= 0) return {};
    const std::string& t = text();
    // The offsets come from the current text, and offsetOfPosition stops at its end, so a
    // selection stored for a longer text yields a shorter or empty result instead of a range
    // error.
    std::size_t a = offsetOfPosition(t, selectedStart());
    std::size_t b = offsetOfPosition(t, selectedStart() + selectedLength());
    return t.substr(a, b - a);
}

void EditControl::replaceText(std::string_view s) {
    std::string t = text();
    // With no selection start the text is appended at the end; with a start but zero length it is
    // inserted there and nothing is removed.
    std::size_t a = selectedStart() >= 1 ? offsetOfPosition(t, selectedStart()) : t.size();
    std::size_t b = selectedStart() >= 1 ? offsetOfPosition(t, selectedStart() + selectedLength()) : t.size();
    t.replace(a, b - a, s);
    // The base setter is named outright to bypass overrides such as the one in EditMask, which
    // reformats what it is given.
    Control::setText(t);
    setSelectedLength(0);
}

// The plain rule applies just the limit; EditMask overrides this to apply its mask as well.
std::string EditControl::applyUserText(std::string t) { return cutChars(t, limit()); }

void EditControl::userEdit(std::string newText) {
    if (!isValid() || !enabled() || displayOnly()) return;
    std::string t = applyUserText(std::move(newText));
    // The comparison follows the cut, so typing beyond a full limit that leaves the same text
    // raises no event and makes nothing pending.
    if (t == text()) return;
    // Typed text stays as typed (a number mask puts in its places when the focus leaves).
    Control::setText(std::move(t));
    // Both flags are set before the event, so a handler that asks modifiedPending() or commits the
    // edit itself finds them current.
    pending_ = true;
    unchecked_ = true;
    triggerEvent("editchanged");
}

bool EditControl::leavePasses(bool whateverTyped) {
    // The field may be left at once when no check is set, when nothing typed awaits one and the
    // caller does not insist, or when the control is no longer valid.
    if (!leaveCheck_ || (!unchecked_ && !whateverTyped) || !isValid()) return true;
    // The check runs foreign code that may close the window; the reference lets validity be tested
    // afterwards, before the member is written.
    Ref<EditControl> self(this);
    const bool passes = leaveCheck_(*this);
    // Cleared on a pass alone, so refused text is checked again at the next attempt to leave.
    if (passes && self.isValid()) unchecked_ = false;
    return passes;
}

void EditControl::commitEdit() {
    if (!pending_) return;
    // Cleared before the event: a handler that moves the focus leads back here through
    // focusLeaving, and "modified" would otherwise be raised twice.
    pending_ = false;
    triggerEvent("modified");
}

bool EditControl::handleKey(int key, int) {
    if (key == KeyEnter) commitEdit();
    // Enter is answered with false even after a commit, so the caller is not told that the key was
    // used up.
    return false;
}

SingleLineEdit::SingleLineEdit() { declareClass("singlelineedit"); }

MultiLineEdit::MultiLineEdit() { declareClass("multilineedit"); }

// Claims Enter without calling commitEdit, so a pending "modified" waits until the focus leaves.
bool MultiLineEdit::handleKey(int key, int) { return key == KeyEnter; }

// ---- list controls ----

ListControl::ListControl() { setTabOrder(10); }

int ListControl::addItem(std::string item) {
    std::size_t pos = items_.size();
    // The search needs the items already in ascending order. It compares bytes, so case matters,
    // and puts an equal item after those present: "b" added to "a", "c" gets offset 1 and index 2.
    if (sorted()) pos = static_cast<std::size_t>(std::upper_bound(items_.begin(), items_.end(), item) - items_.begin());
    return insertItem(std::move(item), static_cast<int>(pos) + 1);
}

int ListControl::insertItem(std::string item, int index) {
    // A bad index appends instead of failing; the returned index tells where the item went.
    if (index < 1 || index > totalItems() + 1) index = totalItems() + 1;
    items_.insert(items_.begin() + (index - 1), std::move(item));
    // Keeps the same item selected: with item 2 selected, an insert at 2 moves the selection to 3.
    // No selection (0) stays 0, as index is at least 1 here.
    if (selected_ >= index) ++selected_;
    changed("Items");
    return index;
}

int ListControl::deleteItem(int index) {
    if (index < 1 || index > totalItems()) return -1;
    items_.erase(items_.begin() + (index - 1));
    // Deleting the selected item leaves nothing selected instead of passing the selection to its
    // neighbour; a later selection moves down by one with its item.
    if (selected_ == index) selected_ = 0;
    else if (selected_ > index) --selected_;
    changed("Items");
    return totalItems();
}

int ListControl::reset() {
    items_.clear();
    selected_ = 0;
    // A drop-down list shows its selection as its own text, so the text has to go along with the
    // items.
    if (dynamic_cast<DropDownListBox*>(this)) setText("");
    changed("Items");
    return 1;
}

std::string ListControl::item(int index) const {
    if (index < 1 || index > totalItems()) return {};
    return items_[static_cast<std::size_t>(index - 1)];
}

int ListControl::findItem(std::string_view text, int index) const {
    // The search starts after index, so passing the last hit back in finds the next one; a
    // negative index counts as 0. The match is a case-sensitive prefix.
    for (int i = std::max(index, 0) + 1; i <= totalItems(); ++i)
        if (items_[static_cast<std::size_t>(i - 1)].compare(0, text.size(), text) == 0) return i;
    return -1;
}

int ListControl::selectItem(std::string_view text, int index) {
    int found = 0;
    // An exact match anywhere after index wins over an earlier prefix match. With "Norway", "Nor"
    // in the list, "Nor" selects item 2, where findItem would give 1.
    for (int i = std::max(index, 0) + 1; i <= totalItems() && !found; ++i)
        if (items_[static_cast<std::size_t>(i - 1)] == text) found = i;
    if (!found) {
        int f = findItem(text, index);
        if (f > 0) found = f;
    }
    // Nothing found leaves the present selection as it is.
    if (!found) return 0;
    return selectItem(found);
}

int ListControl::selectItem(int index) {
    // Index 0 passes this test and deselects. No event is raised from here; userSelect adds it for
    // the user's pick.
    if (index < 0 || index > totalItems()) return -1;
    selected_ = index;
    if (dynamic_cast<DropDownListBox*>(this)) setText(index ? item(index) : std::string());
    changed("SelectedIndex");
    return index;
}

void ListControl::userSelect(int index) {
    if (index < 1 || index > totalItems()) return;
    selectItem(index);
    triggerEvent("selectionchanged", {index});
}

DropDownListBox::DropDownListBox() { declareClass("dropdownlistbox"); }

void DropDownListBox::userEdit(std::string t) {
    if (!allowEdit() || !enabled() || t == text()) return;
    setText(std::move(t));
    // Typed text no longer stands for a list item, so the selection is dropped, even if the text
    // happens to equal one.
    selected_ = 0;
    pending_ = true;
    triggerEvent("editchanged");
}

bool DropDownListBox::handleKey(int key, int) {
    if (key == KeyEnter && pending_) {
        // As in EditControl::commitEdit, the flag goes down before the event so that a handler
        // causing a focus change does not raise it again.
        pending_ = false;
        triggerEvent("modified");
    }
    return false;
}

void DropDownListBox::focusLeaving() {
    if (pending_) {
        pending_ = false;
        triggerEvent("modified");
    }
}

ListBox::ListBox() { declareClass("listbox"); }

bool ListBox::state(int index) const {
    // The two modes keep separate stores: multi_ with MultiSelect, selected_ without. Setting one
    // does not update the other.
    if (multiSelect()) return std::find(multi_.begin(), multi_.end(), index) != multi_.end();
    return index >= 1 && index == selected_;
}

int ListBox::setState(int index, bool on) {
    if (index < 1 || index > totalItems()) return -1;
    if (!multiSelect()) {
        selectItem(on ? index : 0);
        return 1;
    }
    auto it = std::find(multi_.begin(), multi_.end(), index);
    // The lookup above keeps an index from being entered twice, and the sort below keeps
    // selectedIndexes() in list order whatever the order of picking.
    if (on && it == multi_.end()) multi_.push_back(index);
    if (!on && it != multi_.end()) multi_.erase(it);
    std::sort(multi_.begin(), multi_.end());
    changed("SelectedIndex");
    return 1;
}

std::vector<int> ListBox::selectedIndexes() const {
    if (multiSelect()) return multi_;
    if (selected_ > 0) return {selected_};
    return {};
}

// ---- buttons ----

CheckBox::CheckBox() {
    declareClass("checkbox");
    setTabOrder(10);
}

void CheckBox::userClick() {
    if (threeState()) {
        // The third state is tested first because checked is false while it holds. As (checked,
        // third) the cycle runs (false, false), (true, false), (false, true) and back to (false,
        // false).
        if (thirdState()) {
            setThirdState(false);
            setChecked(false);
        } else if (checked()) {
            setChecked(false);
            setThirdState(true);
        } else {
            setChecked(true);
        }
    } else {
        setChecked(!checked());
    }
    triggerEvent("clicked");
}

bool CheckBox::handleKey(int key, int) {
    if (key != KeySpace) return false;
    userClick();
    return true;
}

RadioButton::RadioButton() {
    declareClass("radiobutton");
    setTabOrder(10);
}

namespace {
bool encloses(const GraphicObject& box, const GraphicObject& c) {
    // Both objects are children of the same parent, so their coordinates compare directly. A
    // button that touches the edge of the box from inside still counts as enclosed.
    return c.x() >= box.x() && c.y() >= box.y() && c.x() + c.width() <= box.x() + box.width() &&
           c.y() + c.height() <= box.y() + box.height();
}

const GroupBox* enclosingBox(const RadioButton& r) {
    const GraphicObject* p = r.parentObject();
    if (!p) return nullptr;
    const GroupBox* best = nullptr;
    for (const auto& c : p->controls()) {
        auto* g = dynamic_cast<const GroupBox*>(c.get());
        // Of nested boxes the one with the smallest area wins: a 200 by 100 box inside a 400 by
        // 300 one is chosen, 20000 against 120000. On equal areas the first child stays.
        if (g && g->isValid() && encloses(*g, r) &&
            (!best || static_cast<long>(g->width()) * g->height() < static_cast<long>(best->width()) * best->height()))
            best = g;
    }
    return best;
}
}  // namespace

// Worked out afresh from the positions at each call, so a button moved into another box changes
// its group without further bookkeeping. Buttons outside any box share the null box and so form
// one group of their own.
std::vector<RadioButton*> RadioButton::group() const {
    std::vector<RadioButton*> r;
    const GraphicObject* p = parentObject();
    if (!p) return {const_cast<RadioButton*>(this)};
    const GroupBox* box = enclosingBox(*this);
    for (const auto& c : p->controls())
        if (auto* rb = dynamic_cast<RadioButton*>(c.get()); rb && rb->isValid() && enclosingBox(*rb) == box)
            r.push_back(rb);
    return r;
}

void RadioButton::setChecked(bool on) {
    if (on) {
        // Runs before the test for no change, so checking a button that is already checked still
        // clears the others. Unchecking touches no other button and can leave the group with none
        // checked.
        for (RadioButton* o : group())
            if (o != this && o->checked_) {
                o->checked_ = false;
                o->changed("Checked");
            }
    }
    if (checked_ == on) return;
    checked_ = on;
    changed("Checked");
}

void RadioButton::userClick() {
    // Clicking a button that is already checked changes nothing, yet "clicked" is still raised.
    setChecked(true);
    triggerEvent("clicked");
}

bool RadioButton::handleKey(int key, int) {
    if (key != KeySpace) return false;
    userClick();
    return true;
}

GroupBox::GroupBox() { declareClass("groupbox"); }

CommandButton::CommandButton() {
    declareClass("commandbutton");
    setTabOrder(10);
}

bool CommandButton::handleKey(int key, int) {
    if (key != KeyEnter && key != KeySpace) return false;
    triggerEvent("clicked");
    return true;
}

// The CommandButton constructor has run by now, so the tab order is already set and just the class
// name is replaced.
PictureButton::PictureButton() { declareClass("picturebutton"); }

Picture::Picture() { declareClass("picture"); }

// Declares no class name; the concrete shapes below each declare their own.
Shape::Shape() {}
Line::Line() { declareClass("line"); }
Rectangle::Rectangle() { declareClass("rectangle"); }
RoundRectangle::RoundRectangle() { declareClass("roundrectangle"); }
Oval::Oval() { declareClass("oval"); }

// ---- user objects, tabs ----

UserObject::UserObject() { declareClass("userobject"); }

// Adds no name of its own: the UserObject constructor has already declared "userobject".
TabPage::TabPage() {}

Tab::Tab() { declareClass("tab"); }

std::vector<TabPage*> Tab::pages() const {
    std::vector<TabPage*> r;
    // Page numbers are places in this filtered list, not in the children: other kinds of children
    // and pages no longer valid are skipped.
    for (const auto& c : controls())
        if (auto* p = dynamic_cast<TabPage*>(c.get()); p && p->isValid()) r.push_back(p);
    return r;
}

TabPage* Tab::page(int index) const {
    auto p = pages();
    if (index < 1 || index > static_cast<int>(p.size())) return nullptr;
    return p[static_cast<std::size_t>(index - 1)];
}

int Tab::openTab(std::string_view cls, int index) {
    auto o = createObject(cls);
    auto p = std::dynamic_pointer_cast<TabPage>(o);
    // The lines below use p without a test, so runtimeError must not return here.
    if (!p) runtimeError(kErrBadCall, "Not a tab page class: " + std::string(cls));
    std::string n = p->className();
    // The page becomes a child before its "constructor" event, so that the handler already finds
    // it in its place on the tab.
    adopt(p, n);
    if (index > 0) {
        // Move it to the asked place among the pages.
        auto pgs = pages();
        // The new page is last in pgs, so an index up to the old page count moves it and a larger
        // one leaves it at the end. With three pages and index 2, it goes in front of the old page
        // 2 and becomes page 2 itself.
        if (index <= static_cast<int>(pgs.size()) - 1) {
            auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == p.get(); });
            auto keep = *it;
            children_.erase(it);
            // Looked up after the erase, which invalidates iterators into the children, and by
            // pointer, since other children may stand between the pages.
            auto target = std::find_if(children_.begin(), children_.end(),
                                       [&](auto& c) { return c.get() == pgs[static_cast<std::size_t>(index - 1)]; });
            children_.insert(target, keep);
        }
    }
    p->triggerEvent("constructor");
    if (selected_ == 0) selected_ = 1;
    // Listed again because the "constructor" handler may have added or removed pages.
    auto pgs = pages();
    return static_cast<int>(std::find(pgs.begin(), pgs.end(), p.get()) - pgs.begin()) + 1;
}

int Tab::closeTab(TabPage* page) {
    auto pgs = pages();
    auto it = std::find(pgs.begin(), pgs.end(), page);
    if (it == pgs.end()) return -1;
    // The index is taken before the page is removed; afterwards the pointer is not used again.
    int idx = static_cast<int>(it - pgs.begin()) + 1;
    removeControl(page);
    int n = static_cast<int>(pgs.size()) - 1;
    // n is the number of pages left. Closing the selected page 2 of 3 keeps 2, now the old page 3;
    // closing the selected page 3 of 3 falls back to 2; closing the last one left gives 0. No
    // selection events are raised for this.
    if (selected_ > n || selected_ == idx) selected_ = n > 0 ? std::min(std::max(selected_, 1), n) : 0;
    else if (selected_ > idx) --selected_;
    changed("SelectedTab");
    return 1;
}

int Tab::selectTab(int index) {
    if (!page(index)) return -1;
    // Selecting the page already shown succeeds without events.
    if (index == selected_) return 1;
    int old = selected_;
    EventResult r = triggerEvent("selectionchanging", {old, index});
    // A refusal comes before selected_ is written, so the old page stays selected and there is
    // nothing to undo.
    if (r.handled && r.value == 1) return -1;
    selected_ = index;
    changed("SelectedTab");
    triggerEvent("selectionchanged", {old, index});
    return 1;
}

int Tab::selectTab(std::string_view pageName) {
    auto pgs = pages();
    // The first page with a matching name decides; the call by index then raises the usual events.
    for (std::size_t i = 0; i < pgs.size(); ++i)
        if (sameName(pgs[i]->name(), pageName)) return selectTab(static_cast<int>(i) + 1);
    return -1;
}

void Tab::userSelectTab(int index) { selectTab(index); }

// ---- date picker, scroll bars ----

DatePicker::DatePicker() {
    declareClass("datepicker");
    setTabOrder(10);
}

void DatePicker::setValue(const DateTime& v) {
    if (v == value_) return;
    value_ = v;
    changed("Value");
}

void DatePicker::userSetValue(const DateTime& v) {
    // Tested here as well because setValue returns nothing to tell whether the value changed, and
    // picking the same value must not raise the event.
    if (v == value_) return;
    setValue(v);
    triggerEvent("valuechanged");
}

ScrollBar::ScrollBar() {}

void ScrollBar::setPosition(int p) {
    // The limits are put in order first because std::clamp requires low not above high. With
    // MinPosition 100 and MaxPosition 0, a position of 150 becomes 100.
    p = std::clamp(p, std::min(minPosition(), maxPosition()), std::max(minPosition(), maxPosition()));
    if (p == position_) return;
    position_ = p;
    changed("Position");
}

void ScrollBar::userScroll(std::string_view how, int newPosition) {
    std::string h = lowerName(how);
    if (h == "moved") {
        setPosition(newPosition);
        // Reports the clamped position, not the one passed in, and does so even when the position
        // did not change.
        triggerEvent("moved", {position_});
    } else if (h == "lineup" || h == "linedown" || h == "pageup" || h == "pagedown" || h == "lineleft" ||
               h == "lineright" || h == "pageleft" || h == "pageright") {
        // Line and page steps leave the position alone; moving it is up to the handler. Unknown
        // words are ignored.
        triggerEvent(h);
    }
}

HScrollBar::HScrollBar() { declareClass("hscrollbar"); }
VScrollBar::VScrollBar() { declareClass("vscrollbar"); }

MdiClient::MdiClient() { declareClass("mdiclient"); }

NonVisualObject::NonVisualObject() { declareClass("nonvisualobject"); }

// The runtime's own classes can be created by name too.
namespace {
// Its constructor does the registering, so creating one object enters the whole table. The second
// name need not be the C++ base: SingleLineEdit derives from EditControl but is entered under
// "dragobject".
struct BuiltIns {
    BuiltIns() {
        registerClass<Window>("window", "graphicobject");
        registerClass<StaticText>("statictext", "dragobject");
        registerClass<SingleLineEdit>("singlelineedit", "dragobject");
        registerClass<MultiLineEdit>("multilineedit", "dragobject");
        registerClass<EditMask>("editmask", "dragobject");
        registerClass<DropDownListBox>("dropdownlistbox", "dragobject");
        registerClass<ListBox>("listbox", "dragobject");
        registerClass<CheckBox>("checkbox", "dragobject");
        registerClass<RadioButton>("radiobutton", "dragobject");
        registerClass<GroupBox>("groupbox", "dragobject");
        registerClass<CommandButton>("commandbutton", "dragobject");
        registerClass<PictureButton>("picturebutton", "commandbutton");
        registerClass<Picture>("picture", "dragobject");
        registerClass<Line>("line", "dragobject");
        registerClass<Rectangle>("rectangle", "dragobject");
        registerClass<RoundRectangle>("roundrectangle", "dragobject");
        registerClass<Oval>("oval", "dragobject");
        registerClass<ListView>("listview", "dragobject");
        registerClass<TreeView>("treeview", "dragobject");
        registerClass<UserObject>("userobject", "dragobject");
        registerClass<Tab>("tab", "dragobject");
        registerClass<DatePicker>("datepicker", "dragobject");
        registerClass<HScrollBar>("hscrollbar", "dragobject");
        registerClass<VScrollBar>("vscrollbar", "dragobject");
        registerClass<NonVisualObject>("nonvisualobject", "");
        registerClass<Menu>("menu", "");
    }
};
}  // namespace

// The local static is built on the first call, and later calls do nothing. Call this before
// creating one of these classes by name.
void registerBuiltInClasses() { static BuiltIns once; }

}  // namespace rt
