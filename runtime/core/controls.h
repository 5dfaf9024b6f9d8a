// The standard controls as model objects. Indexes of items are 1-based as the scripts count them; a "not
// found" answer is -1, a bad index answers -1 and changes nothing.
//
// Events the runtime raises on controls (args in brackets):
//   every control    "clicked", "doubleclicked", "rbuttondown", "getfocus", "losefocus", "key" [key, flags]
//   edits            "editchanged" (each user change), "modified" (user change committed by Enter or leaving)
//   drop-down list   "selectionchanged" [index]; "modified" when AllowEdit text was typed
//   list box         "selectionchanged" [index], "doubleclicked" [index]
//   list view        "clicked" [index], "doubleclicked" [index], "rightclicked" [index], "columnclick" [column],
//                    "itemchanged" [index], "selectionchanged" [index]
//   tree view        "clicked" [handle], "doubleclicked" [handle], "rightclicked" [handle],
//                    "selectionchanging" [old, new] (1 refuses), "selectionchanged" [old, new],
//                    "itemexpanding" [handle], "itemexpanded" [handle], "itemcollapsed" [handle]
//   tab              "selectionchanging" [old, new] (1 refuses), "selectionchanged" [old, new]
//   date picker      "valuechanged"
//   scroll bars      "lineup", "linedown", "pageup", "pagedown", "moved" [position]
// Script calls SelectTab and tree view SelectItem raise their selection events (as the runtime does); the
// other script setters raise nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/graphic.h"

namespace rt {

enum class Alignment { Left, Center, Right };

class StaticText : public Control {
public:
    StaticText();
    RT_PROPERTY(Alignment, alignment, setAlignment, "Alignment", Alignment::Left)
};

// Shared by the text edits: user typing state.
class EditControl : public Control {
public:
    EditControl();
    RT_PROPERTY(bool, displayOnly, setDisplayOnly, "DisplayOnly", false)
    RT_PROPERTY(int, limit, setLimit, "Limit", 0)  // 0: no limit (characters)
    RT_PROPERTY(int, selectedStart, setSelectedStart, "SelectedStart", 0)   // 1-based, 0 none
    RT_PROPERTY(int, selectedLength, setSelectedLength, "SelectedLength", 0)

public:
    // SelectText(start, length); returns the selected length.
    int selectText(int start, int length);
    std::string selectedText() const;
    // ReplaceText: replaces the selection (user-style insertion without events).
    void replaceText(std::string_view s);

    // The user typed: the text becomes `newText` (cut to Limit), "editchanged" is raised and "modified"
    // becomes due (raised by Enter or when the focus leaves). Ignored when disabled or display-only.
    virtual void userEdit(std::string newText);
    bool modifiedPending() const { return pending_; }
    // Raises "modified" if a user edit is pending.
    void commitEdit();

    bool handleKey(int key, int flags) override;
    void focusLeaving() override { commitEdit(); }
    // A number field reads what was typed as its figure and shows it so ("1,000" reads 1000.00 in an
    // amount field), as the focus leaves and before Enter or Tab acts, so a script reads the same figure
    // whichever key left the field. Other fields keep their text.
    virtual void readTypedFigure() {}

    // A check the field's figure must pass before the user leaves it by Tab, by Enter or for another field:
    // it tells the user why it refuses (a message naming the field), and the field then keeps the focus
    // and its text, nothing of it taken. It runs while the text typed since it last passed is unchecked;
    // a window checks again where it stores the figure.
    using LeaveCheck = std::function<bool(EditControl&)>;
    void setLeaveCheck(LeaveCheck check) { leaveCheck_ = std::move(check); }
    bool hasLeaveCheck() const { return static_cast<bool>(leaveCheck_); }
    // Runs the check on unchecked typing (or on the text however it came, `whateverTyped`: a save); true
    // when the field may be left.
    bool leavePasses(bool whateverTyped = false);

protected:
    virtual std::string applyUserText(std::string t);  // limit/mask rules; returns what is kept
    bool pending_ = false;

private:
    LeaveCheck leaveCheck_;
    bool unchecked_ = false;
};

class SingleLineEdit : public EditControl {
public:
    SingleLineEdit();
    RT_PROPERTY(bool, password, setPassword, "Password", false)
    RT_PROPERTY(bool, autoHScroll, setAutoHScroll, "AutoHScroll", true)
};

class MultiLineEdit : public EditControl {
public:
    MultiLineEdit();
    RT_PROPERTY(bool, vScrollBar, setVScrollBar, "VScrollBar", false)
    bool handleKey(int key, int flags) override;  // Enter is a new line, not a commit
};

// Edit with a display mask. Numeric masks ("##########", "###,##0.00", "#####.00"), date, date-time and time
// masks ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss", "hh:mm") and string masks ("!!!!" upper, "aaaa", "xxxx").
// text() is the masked display; value() the typed value (null when the text is empty or invalid).
class EditMask : public EditControl {
public:
    enum class MaskType { Numeric, Decimal, Date, DateTime, Time, String };
    EditMask();
    void setMask(std::string mask, MaskType type);
    void setMask(std::string mask);  // the type guessed from the mask's letters
    const std::string& mask() const { return mask_; }
    MaskType maskType() const { return type_; }

    // Script SetText: parsed by the mask type and shown masked.
    void setMaskedText(std::string_view t);
    // Text the program sets on a mask with places after its point shows them ("100" as "100.00" under
    // "####0.00"), whichever way it was written; text that is no number stays as it is. Typing is kept as
    // typed until the focus leaves.
    void setText(std::string t) override;
    Value value() const;
    void setValue(const Value& v);
    // GetData: the value as text without the mask's literals; 1 ok, -1 invalid.
    int getData(std::string& out) const;
    // The display of `v` under this mask.
    std::string format(const Value& v) const;
    // What the mask keeps of text the user typed: a numeric mask only digits, sign, point and grouping; a
    // date/time mask digits in its digit places with its separators put in as the digits pass them; a string
    // mask its case rules. Shared by this control and the grid's in-place editor of masked columns.
    std::string fitTyped(std::string t) const;

    void focusLeaving() override;  // reformats the typed text, then commits
    void readTypedFigure() override;

protected:
    std::string applyUserText(std::string t) override;

private:
    std::string mask_;
    MaskType type_ = MaskType::String;
};

// Shared by the two list boxes.
class ListControl : public Control {
public:
    ListControl();
    RT_PROPERTY(bool, sorted, setSorted, "Sorted", false)

public:
    int addItem(std::string item);                  // returns the new index (its sorted place when Sorted)
    int insertItem(std::string item, int index);
    int deleteItem(int index);                      // returns the remaining count, -1 on a bad index
    int reset();
    int totalItems() const { return static_cast<int>(items_.size()); }
    std::string item(int index) const;              // "" on a bad index
    const std::vector<std::string>& items() const { return items_; }
    // FindItem(text, index): the first item after `index` starting with `text`; -1 when none.
    int findItem(std::string_view text, int index = 0) const;
    // SelectItem by text (from after `index`) or by number; 0 deselects. Returns the index, 0 when none.
    int selectItem(std::string_view text, int index = 0);
    int selectItem(int index);
    int selectedIndex() const { return selected_; }
    // The user picked an item: selects it and raises "selectionchanged" [index].
    virtual void userSelect(int index);

protected:
    std::vector<std::string> items_;
    int selected_ = 0;
};

class DropDownListBox : public ListControl {
public:
    DropDownListBox();
    RT_PROPERTY(bool, allowEdit, setAllowEdit, "AllowEdit", false)
    RT_PROPERTY(bool, showList, setShowList, "ShowList", false)

public:
    // With AllowEdit: the user typed a text (raises "editchanged"; "modified" when committed).
    void userEdit(std::string text);
    bool handleKey(int key, int flags) override;
    void focusLeaving() override;

private:
    bool pending_ = false;
};

class ListBox : public ListControl {
public:
    ListBox();
    RT_PROPERTY(bool, multiSelect, setMultiSelect, "MultiSelect", false)

public:
    // State(index) / SetState(index, on): selection of one item (MultiSelect keeps several).
    bool state(int index) const;
    int setState(int index, bool on);
    std::vector<int> selectedIndexes() const;

private:
    std::vector<int> multi_;
};

class CheckBox : public Control {
public:
    CheckBox();
    RT_PROPERTY(bool, threeState, setThreeState, "ThreeState", false)
    RT_PROPERTY(bool, thirdState, setThirdState, "ThirdState", false)
    RT_PROPERTY(bool, checked, setChecked, "Checked", false)
public:
    // The user clicked: checked toggles (with ThreeState: off -> on -> third -> off), then "clicked".
    void userClick();
    bool handleKey(int key, int flags) override;  // Space clicks
};

// Radio buttons form a group per parent (window, user object, tab page) and, inside it, per group box that
// encloses them: checking one unchecks the others of its group.
class RadioButton : public Control {
public:
    RadioButton();
    bool checked() const { return checked_; }
    void setChecked(bool on);
    std::vector<RadioButton*> group() const;
    // The user clicked: this one checked, the others of its group unchecked, then "clicked".
    void userClick();
    bool handleKey(int key, int flags) override;  // Space clicks

private:
    bool checked_ = false;
};

class GroupBox : public Control {
public:
    GroupBox();
    bool acceptsFocus() const override { return false; }
};

class CommandButton : public Control {
public:
    CommandButton();
    RT_PROPERTY(bool, isDefault, setDefault, "Default", false)
    RT_PROPERTY(bool, isCancel, setCancel, "Cancel", false)
public:
    // Enter or Space on the focused button presses this button (not the default one).
    bool handleKey(int key, int flags) override;
};

class PictureButton : public CommandButton {
public:
    PictureButton();
    RT_PROPERTY(std::string, pictureName, setPictureName, "PictureName", "")
    RT_PROPERTY(std::string, disabledName, setDisabledName, "DisabledName", "")
    RT_PROPERTY(bool, originalSize, setOriginalSize, "OriginalSize", false)
};

class Picture : public Control {
public:
    Picture();
    RT_PROPERTY(std::string, pictureName, setPictureName, "PictureName", "")
    RT_PROPERTY(bool, originalSize, setOriginalSize, "OriginalSize", false)
    RT_PROPERTY(bool, invert, setInvert, "Invert", false)
    bool acceptsFocus() const override { return false; }
};

// Drawing objects.
class Shape : public Control {
public:
    Shape();
    RT_PROPERTY(long, lineColor, setLineColor, "LineColor", 0)
    RT_PROPERTY(int, lineThickness, setLineThickness, "LineThickness", 4)
    RT_PROPERTY(long, fillColor, setFillColor, "FillColor", 0xFFFFFFL)
    RT_PROPERTY(int, fillPattern, setFillPattern, "FillPattern", 0)
    bool acceptsFocus() const override { return false; }
};
class Line : public Shape {
public:
    Line();
    RT_PROPERTY(int, beginX, setBeginX, "BeginX", 0)
    RT_PROPERTY(int, beginY, setBeginY, "BeginY", 0)
    RT_PROPERTY(int, endX, setEndX, "EndX", 0)
    RT_PROPERTY(int, endY, setEndY, "EndY", 0)
};
class Rectangle : public Shape { public: Rectangle(); };
class RoundRectangle : public Shape {
public:
    RoundRectangle();
    RT_PROPERTY(int, cornerHeight, setCornerHeight, "CornerHeight", 40)
    RT_PROPERTY(int, cornerWidth, setCornerWidth, "CornerWidth", 40)
};
class Oval : public Shape { public: Oval(); };

// ---- list view ----
enum class ListViewView { LargeIcon, SmallIcon, List, Report };
enum class SortType { Ascending, Descending, Unsorted, UserDefined };

struct ListViewItem {
    std::string label;
    int pictureIndex = 0;
    int statePictureIndex = 0;
    int overlayPictureIndex = 0;
    Value data;
    bool selected = false;
    bool hasFocus = false;
    bool cutHighlighted = false;
    bool dropHighlighted = false;
    std::vector<std::string> columns;  // report columns 2..n (columns[0] is column 2)
};

struct ListViewColumn {
    std::string label;
    Alignment alignment = Alignment::Left;
    int width = 0;
};

class ListView : public Control {
public:
    ListView();
    RT_PROPERTY(ListViewView, view, setView, "View", ListViewView::LargeIcon)
    RT_PROPERTY(bool, gridLines, setGridLines, "GridLines", false)
    RT_PROPERTY(bool, fullRowSelect, setFullRowSelect, "FullRowSelect", false)
    RT_PROPERTY(bool, extendedSelect, setExtendedSelect, "ExtendedSelect", false)
    RT_PROPERTY(bool, labelWrap, setLabelWrap, "LabelWrap", true)
    RT_PROPERTY(bool, showHeader, setShowHeader, "ShowHeader", true)

public:
    // Picture lists.
    int addLargePicture(std::string name);
    int addSmallPicture(std::string name);
    int addStatePicture(std::string name);
    void deleteLargePictures();
    void deleteSmallPictures();
    const std::vector<std::string>& largePictures() const { return large_; }
    const std::vector<std::string>& smallPictures() const { return small_; }
    const std::vector<std::string>& statePictures() const { return state_; }

    int addColumn(std::string label, Alignment a, int width);   // the new column number
    int insertColumn(int index, std::string label, Alignment a, int width);
    int deleteColumn(int index);
    int deleteColumns();
    int totalColumns() const { return static_cast<int>(columns_.size()); }
    const std::vector<ListViewColumn>& columns() const { return columns_; }
    int setColumn(int index, std::string label, Alignment a, int width);

    int addItem(std::string label, int pictureIndex = 0);      // the new index
    int addItem(const ListViewItem& item);
    int insertItem(int index, std::string label, int pictureIndex = 0);
    int deleteItem(int index);
    int deleteItems();
    int totalItems() const { return static_cast<int>(items_.size()); }
    int totalSelected() const;
    // GetItem/SetItem: whole item, or the text of a column (1 = label).
    int getItem(int index, ListViewItem& out) const;
    int setItem(int index, const ListViewItem& item);
    std::string getItem(int index, int column) const;
    int setItem(int index, int column, std::string text);
    const ListViewItem* item(int index) const;
    // FindItem(start, label, partial, wrap): the first item after `start` whose label equals (partial: starts
    // with) `label`; wrap continues from item 1. -1 when none.
    int findItem(int start, std::string_view label, bool partial, bool wrap) const;
    // FindItem(start, direction-less) for state: the next selected item after `start`, -1 when none.
    int nextSelected(int start) const;
    std::vector<int> selectedItems() const;
    int selectedIndex() const;  // the first selected, -1 when none
    // Selection from the script: no event.
    int selectItem(int index, bool only = true);
    int setItemFocus(int index);
    // Sort(type, column): by the column's text (1 = label); SortType::Unsorted does nothing.
    int sort(SortType type, int column = 1);

    // The user clicked an item (selects it; raises "clicked" [index]); double-clicked; right-clicked;
    // clicked a column header.
    void userClickItem(int index);
    void userDoubleClickItem(int index);
    void userRightClickItem(int index);
    void userClickColumn(int column);

private:
    std::vector<std::string> large_, small_, state_;
    std::vector<ListViewColumn> columns_;
    std::vector<ListViewItem> items_;
};

// ---- tree view ----
struct TreeViewItem {
    long itemHandle = 0;
    std::string label;
    Value data;
    int pictureIndex = 0;
    int selectedPictureIndex = 0;
    int statePictureIndex = 0;
    int overlayPictureIndex = 0;
    bool expanded = false;
    bool selected = false;
    bool hasFocus = false;
    bool bold = false;
    bool children = false;     // has children (set by the view)
    bool expandedOnce = false;
    int level = 0;             // 1 for root items
};

enum class TreeNavigation {
    RootTreeItem,
    NextTreeItem,
    PreviousTreeItem,
    ParentTreeItem,
    ChildTreeItem,
    FirstVisibleTreeItem,
    NextVisibleTreeItem,
    PreviousVisibleTreeItem,
    CurrentTreeItem,
    DropHighlightTreeItem,
};

class TreeView : public Control {
public:
    TreeView();
    RT_PROPERTY(bool, linesAtRoot, setLinesAtRoot, "LinesAtRoot", false)
    RT_PROPERTY(bool, hasButtons, setHasButtons, "HasButtons", true)
    RT_PROPERTY(bool, hasLines, setHasLines, "HasLines", true)
    RT_PROPERTY(int, indent, setIndent, "Indent", 0)

public:
    int addPicture(std::string name);
    int addStatePicture(std::string name);
    const std::vector<std::string>& pictures() const { return pictures_; }

    // Handles grow in insertion order and are never reused. `parent` 0 = root level. -1 on a bad parent.
    long insertItemLast(long parent, std::string label, int pictureIndex = 0);
    long insertItemFirst(long parent, std::string label, int pictureIndex = 0);
    long insertItemSort(long parent, std::string label, int pictureIndex = 0);
    long insertItem(long parent, long after, std::string label, int pictureIndex = 0);
    long insertItemLast(long parent, const TreeViewItem& item);
    long insertItemFirst(long parent, const TreeViewItem& item);
    // DeleteItem: the item and its subtree; 0 deletes every item. 1 / -1.
    int deleteItem(long handle);
    int getItem(long handle, TreeViewItem& out) const;
    int setItem(long handle, const TreeViewItem& item);
    const TreeViewItem* item(long handle) const;
    long findItem(TreeNavigation nav, long handle) const;
    std::vector<long> childrenOf(long handle) const;  // 0: the root items
    int totalItems() const { return static_cast<int>(nodes_.size()); }

    int expandItem(long handle);
    int collapseItem(long handle);
    int expandAll(long handle);
    // SelectItem: makes it current; raises "selectionchanging"/"selectionchanged". 1 / -1.
    int selectItem(long handle);
    // SortAll / Sort the children of `handle` (0 = root level) by label.
    int sort(long handle, SortType type);
    int sortAll(long handle, SortType type);

    // The user clicked/double-clicked/right-clicked an item (clicked also selects it).
    void userClickItem(long handle);
    void userDoubleClickItem(long handle);
    void userRightClickItem(long handle);

private:
    struct Node {
        TreeViewItem item;
        long parent = 0;
        std::vector<long> kids;
    };
    Node* node(long h);
    const Node* node(long h) const;
    std::vector<long>* siblingsOf(long parent);
    long insertAt(long parent, int pos, TreeViewItem item);
    void eraseSubtree(long h);
    std::vector<long> visibleOrder() const;

    std::vector<std::string> pictures_, statePictures_;
    std::map<long, Node> nodes_;
    std::vector<long> roots_;
    long nextHandle_ = 1;
    long current_ = 0;
    long dropHighlight_ = 0;
};

// ---- user objects and tabs ----
// What a control with tips of its own answers to "ue_tooltip" (EventArgs::extra holds a
// std::shared_ptr<TipText>): the tip for the pointer's place, empty when none.
struct TipText {
    std::string text;
    std::string title;
};

// A visual user object holds controls of its own; a class of the system derives from it.
class UserObject : public Control {
public:
    UserObject();
    bool isContainer() const override { return true; }
    bool acceptsFocus() const override { return false; }
};

class TabPage : public UserObject {
public:
    TabPage();
    RT_PROPERTY(std::string, pictureName, setPictureName, "PictureName", "")
    RT_PROPERTY(std::string, powerTipText, setPowerTipText, "PowerTipText", "")
    RT_PROPERTY(long, tabTextColor, setTabTextColor, "TabTextColor", 33554432L)   // window text
    RT_PROPERTY(long, tabBackColor, setTabBackColor, "TabBackColor", 67108864L)   // button face
};

class Tab : public Control {
public:
    Tab();
    RT_PROPERTY(bool, multiLine, setMultiLine, "MultiLine", false)
    RT_PROPERTY(bool, showPicture, setShowPicture, "ShowPicture", true)
    RT_PROPERTY(int, tabPosition, setTabPosition, "TabPosition", 0)  // 0 tabs on top, 3 at the bottom
    RT_PROPERTY(bool, boldSelectedText, setBoldSelectedText, "BoldSelectedText", false)
    RT_PROPERTY(bool, perpendicularText, setPerpendicularText, "PerpendicularText", false)
    RT_PROPERTY(bool, suppressLayout, setSuppressLayout, "SuppressLayout", false)
    // Drawn by its owner: the front end raises "ue_paint" (canvas), the mouse events and "lbuttondblclk" on
    // the tab, shows the selected page in the page area and leaves the tab strip to the owner's painting.
    RT_PROPERTY(bool, ownerDraw, setOwnerDraw, "OwnerDraw", false)
public:
    bool isContainer() const override { return true; }
    bool acceptsFocus() const override { return false; }

    // Pages are the tab's children that are tab pages, in order.
    template <class T = TabPage>
    T* addPage(std::string name, std::string text) {
        T* p = add<T>(std::move(name));
        p->setText(std::move(text));
        if (selected_ == 0) selected_ = 1;
        return p;
    }
    int openTab(std::string_view cls, int index = 0);  // OpenTab: a page class by name; returns its index
    int closeTab(TabPage* page);
    std::vector<TabPage*> pages() const;
    TabPage* page(int index) const;
    int selectedTab() const { return selected_; }
    // SelectTab(index): raises "selectionchanging" (1 refuses) and "selectionchanged". 1 / -1.
    int selectTab(int index);
    int selectTab(std::string_view pageName);
    void userSelectTab(int index);

    // Where the owner of a drawn tab strip drew each page's tab, in the control's pixels (an empty area for a
    // tab it did not draw), so that the front end's tools can point at a tab as a user does.
    struct HeaderArea {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return right <= left || bottom <= top; }
    };
    void setHeaderAreas(std::vector<HeaderArea> areas) { headerAreas_ = std::move(areas); }
    const std::vector<HeaderArea>& headerAreas() const { return headerAreas_; }

private:
    int selected_ = 0;
    std::vector<HeaderArea> headerAreas_;
};

class DatePicker : public Control {
public:
    DatePicker();
    RT_PROPERTY(std::string, customFormat, setCustomFormat, "CustomFormat", "")
    RT_PROPERTY(int, format, setFormat, "Format", 0)  // 0 short date, 1 long date, 2 time, 3 custom
    RT_PROPERTY(bool, allowEdit, setAllowEdit, "AllowEdit", false)
    RT_PROPERTY(bool, showUpDown, setShowUpDown, "ShowUpDown", false)
public:
    DateTime value() const { return value_; }
    void setValue(const DateTime& v);
    void setValue(const Date& d, const Time& t) { setValue(DateTime{d, t}); }
    // The user picked a value: raises "valuechanged".
    void userSetValue(const DateTime& v);

private:
    DateTime value_ = DateTime::now();
};

class ScrollBar : public Control {
public:
    ScrollBar();
    RT_PROPERTY(int, minPosition, setMinPosition, "MinPosition", 0)
    RT_PROPERTY(int, maxPosition, setMaxPosition, "MaxPosition", 100)
    RT_PROPERTY(int, stdHeight, setStdHeight, "StdHeight", 0)
public:
    int position() const { return position_; }
    void setPosition(int p);  // clamped to min..max
    // The user scrolled: "lineup"/"linedown"/"pageup"/"pagedown" or a drag "moved" [position].
    void userScroll(std::string_view how, int newPosition = 0);

private:
    int position_ = 0;
};
class HScrollBar : public ScrollBar { public: HScrollBar(); };
class VScrollBar : public ScrollBar { public: VScrollBar(); };

// The client area of an MDI frame.
class MdiClient : public Control {
public:
    MdiClient();
    bool acceptsFocus() const override { return false; }
};

// Non-visual user objects derive from this.
class NonVisualObject : public Object {
public:
    NonVisualObject();
};

}  // namespace rt
