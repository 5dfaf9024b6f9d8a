// List view and tree view models.
#include <algorithm>
#include <functional>

#include "runtime/core/controls.h"

namespace rt {

// ---- list view ----

ListView::ListView() {
    declareClass("listview");
    setTabOrder(10);
}

// The returned number is the list's size after the append, so pictures count from 1: the first
// name added gets 1, the second 2. The small and state lists number theirs the same way, each on
// its own.
int ListView::addLargePicture(std::string name) {
    large_.push_back(std::move(name));
    changed("LargePictures");
    return static_cast<int>(large_.size());
}
int ListView::addSmallPicture(std::string name) {
    small_.push_back(std::move(name));
    changed("SmallPictures");
    return static_cast<int>(small_.size());
}
int ListView::addStatePicture(std::string name) {
    state_.push_back(std::move(name));
    changed("StatePictures");
    return static_cast<int>(state_.size());
}
// Items are not touched here, so each keeps the pictureIndex it had before the list was emptied.
void ListView::deleteLargePictures() {
    large_.clear();
    changed("LargePictures");
}
void ListView::deleteSmallPictures() {
    small_.clear();
    changed("SmallPictures");
}

// columns_ holds the headings alone. The texts under them live in the items: the label for column
// 1, the item's own columns vector from column 2 on.
int ListView::addColumn(std::string label, Alignment a, int width) {
    columns_.push_back(ListViewColumn{std::move(label), a, width});
    changed("Columns");
    return totalColumns();
}

// Columns count from 1, and one past the end is accepted as an append: with 3 columns, index 4
// adds a fourth, while 0 and 5 give -1 and change nothing.
int ListView::insertColumn(int index, std::string label, Alignment a, int width) {
    if (index < 1 || index > totalColumns() + 1) return -1;
    columns_.insert(columns_.begin() + (index - 1), ListViewColumn{std::move(label), a, width});
    changed("Columns");
    return index;
}

int ListView::deleteColumn(int index) {
    if (index < 1 || index > totalColumns()) return -1;
    columns_.erase(columns_.begin() + (index - 1));
    changed("Columns");
    return 1;
}

int ListView::deleteColumns() {
    columns_.clear();
    changed("Columns");
    return 1;
}

int ListView::setColumn(int index, std::string label, Alignment a, int width) {
    if (index < 1 || index > totalColumns()) return -1;
    columns_[static_cast<std::size_t>(index - 1)] = ListViewColumn{std::move(label), a, width};
    changed("Columns");
    return 1;
}

int ListView::addItem(std::string label, int pictureIndex) {
    ListViewItem it;
    it.label = std::move(label);
    it.pictureIndex = pictureIndex;
    return addItem(it);
}

// The record is stored as it comes, its selected and hasFocus flags included. The answer is the
// new item's 1-based index, which equals the new total.
int ListView::addItem(const ListViewItem& item) {
    items_.push_back(item);
    changed("Items");
    return totalItems();
}

// Accepts 1 to totalItems() + 1, the last meaning append. Items from `index` on move up by one, so
// indexes a caller kept for them no longer fit.
int ListView::insertItem(int index, std::string label, int pictureIndex) {
    if (index < 1 || index > totalItems() + 1) return -1;
    ListViewItem it;
    it.label = std::move(label);
    it.pictureIndex = pictureIndex;
    items_.insert(items_.begin() + (index - 1), std::move(it));
    changed("Items");
    return index;
}

// Later items move down by one. A caller deleting several by index should go from the highest to
// the lowest, or the remaining indexes point at the wrong rows.
int ListView::deleteItem(int index) {
    if (index < 1 || index > totalItems()) return -1;
    items_.erase(items_.begin() + (index - 1));
    changed("Items");
    return 1;
}

int ListView::deleteItems() {
    items_.clear();
    changed("Items");
    return 1;
}

int ListView::totalSelected() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto& i) { return i.selected; }));
}

// The range check the other item methods rely on; nullptr means no such item. The pointer goes
// straight into the items_ vector, so adding, inserting, deleting or sorting can leave it dangling
// or on another row. Use it before any such call.
const ListViewItem* ListView::item(int index) const {
    if (index < 1 || index > totalItems()) return nullptr;
    return &items_[static_cast<std::size_t>(index - 1)];
}

int ListView::getItem(int index, ListViewItem& out) const {
    const ListViewItem* it = item(index);
    if (!it) return -1;
    out = *it;
    return 1;
}

// Replaces the whole record, cell texts and the selected and hasFocus flags too. To change one
// property, get the item, edit the copy and set it back.
int ListView::setItem(int index, const ListViewItem& it) {
    if (!item(index)) return -1;
    items_[static_cast<std::size_t>(index - 1)] = it;
    changed("Items");
    return 1;
}

// An item without a text for the column gives an empty string, the same answer as for a bad index
// or column, so the result alone does not tell these cases apart.
std::string ListView::getItem(int index, int column) const {
    const ListViewItem* it = item(index);
    if (!it || column < 1) return {};
    if (column == 1) return it->label;
    // Column 1 is the label, so the vector begins at column 2: column 4 reads columns[2].
    std::size_t c = static_cast<std::size_t>(column - 2);
    return c < it->columns.size() ? it->columns[c] : std::string();
}

int ListView::setItem(int index, int column, std::string text) {
    if (!item(index) || column < 1) return -1;
    ListViewItem& it = items_[static_cast<std::size_t>(index - 1)];
    if (column == 1) {
        it.label = std::move(text);
    } else {
        std::size_t c = static_cast<std::size_t>(column - 2);
        // The vector grows on demand. With one stored text (column 2), writing column 4 gives c =
        // 2 and resizes to 3, which leaves column 3 empty. The column is not compared with the
        // number of headings.
        if (it.columns.size() <= c) it.columns.resize(c + 1);
        it.columns[c] = std::move(text);
    }
    changed("Items");
    return 1;
}

// Searches after `start`, so passing the last hit continues from there and 0 searches from the
// top. Case counts. With `partial` the item's label must begin with `label`, and an empty `label`
// then matches every item.
int ListView::findItem(int start, std::string_view label, bool partial, bool wrap) const {
    auto matches = [&](const ListViewItem& it) {
        return partial ? it.label.compare(0, label.size(), label) == 0 : it.label == label;
    };
    int n = totalItems();
    if (start < 0) start = 0;
    for (int i = start + 1; i <= n; ++i)
        if (matches(items_[static_cast<std::size_t>(i - 1)])) return i;
    // The second pass ends with `start` itself: with 5 items and start 3 the order is 4, 5, 1, 2,
    // 3. std::min keeps a start beyond the last item inside the vector.
    if (wrap)
        for (int i = 1; i <= std::min(start, n); ++i)
            if (matches(items_[static_cast<std::size_t>(i - 1)])) return i;
    return -1;
}

// `start` itself is skipped, so feeding each result back in visits the selected items in order
// until -1. A negative start counts as 0.
int ListView::nextSelected(int start) const {
    for (int i = std::max(start, 0) + 1; i <= totalItems(); ++i)
        if (items_[static_cast<std::size_t>(i - 1)].selected) return i;
    return -1;
}

std::vector<int> ListView::selectedItems() const {
    std::vector<int> r;
    for (int i = 1; i <= totalItems(); ++i)
        if (items_[static_cast<std::size_t>(i - 1)].selected) r.push_back(i);
    return r;
}

int ListView::selectedIndex() const { return nextSelected(0); }

// The index is checked before anything is cleared, so a bad one leaves the selection as it was.
// Without `only` the item joins those already selected. No event is triggered here; the user*
// methods do that.
int ListView::selectItem(int index, bool only) {
    if (!item(index)) return -1;
    if (only)
        for (auto& it : items_) it.selected = false;
    items_[static_cast<std::size_t>(index - 1)].selected = true;
    changed("Selection");
    return 1;
}

int ListView::setItemFocus(int index) {
    if (!item(index)) return -1;
    // The flag is cleared on all items first, so exactly one has the focus afterwards. Selection
    // is a separate flag and stays as it is.
    for (auto& it : items_) it.hasFocus = false;
    items_[static_cast<std::size_t>(index - 1)].hasFocus = true;
    changed("Selection");
    return 1;
}

// Sorts whole records, so selection and focus flags travel with their rows while the indexes
// change. The two types that name no direction leave the order alone and still count as success.
int ListView::sort(SortType type, int column) {
    if (type == SortType::Unsorted || type == SortType::UserDefined) return 1;
    if (column < 1) column = 1;
    auto key = [column](const ListViewItem& it) -> const std::string& {
        static const std::string kEmpty;
        if (column == 1) return it.label;
        std::size_t c = static_cast<std::size_t>(column - 2);
        return c < it.columns.size() ? it.columns[c] : kEmpty;
    };
    // Texts compare character by character, not as numbers: "10" sorts before "9". Descending
    // swaps the operands instead of negating the result, which keeps the comparison strict as
    // std::stable_sort requires, and rows with equal keys keep their order.
    std::stable_sort(items_.begin(), items_.end(), [&](const ListViewItem& a, const ListViewItem& b) {
        return type == SortType::Ascending ? key(a) < key(b) : key(b) < key(a);
    });
    changed("Items");
    return 1;
}

// Selection and focus are set before the events, so a script reading the list in
// "selectionchanged" sees the new state. That event comes on each click on an item, even one
// already selected. A click on no item leaves the selection alone.
void ListView::userClickItem(int index) {
    if (item(index)) {
        selectItem(index, true);
        setItemFocus(index);
        triggerEvent("selectionchanged", {index});
    }
    // Looked up again because the "selectionchanged" script may have deleted items; "clicked" then
    // reports -1, as for a click beside the items.
    triggerEvent("clicked", {item(index) ? index : -1});
}

// Selects the row before the event, but unlike a single click it neither moves the item focus nor
// triggers "selectionchanged".
void ListView::userDoubleClickItem(int index) {
    if (item(index)) selectItem(index, true);
    triggerEvent("doubleclicked", {item(index) ? index : -1});
}

void ListView::userRightClickItem(int index) {
    if (item(index)) selectItem(index, true);
    triggerEvent("rightclicked", {item(index) ? index : -1});
}

void ListView::userClickColumn(int column) {
    if (column >= 1 && column <= totalColumns()) triggerEvent("columnclick", {column});
}

// ---- tree view ----

TreeView::TreeView() {
    declareClass("treeview");
    setTabOrder(10);
}

int TreeView::addPicture(std::string name) {
    pictures_.push_back(std::move(name));
    changed("Pictures");
    return static_cast<int>(pictures_.size());
}

int TreeView::addStatePicture(std::string name) {
    statePictures_.push_back(std::move(name));
    changed("StatePictures");
    return static_cast<int>(statePictures_.size());
}

// Looks a handle up in nodes_; nullptr means unknown or deleted. Methods that trigger events must
// call it again afterwards, since a script can delete the node in between.
TreeView::Node* TreeView::node(long h) {
    auto it = nodes_.find(h);
    return it == nodes_.end() ? nullptr : &it->second;
}

const TreeView::Node* TreeView::node(long h) const {
    auto it = nodes_.find(h);
    return it == nodes_.end() ? nullptr : &it->second;
}

// Parent 0 stands for the top level, which has no node of its own. nullptr means an unknown
// parent, while a known item without children gives an empty list.
std::vector<long>* TreeView::siblingsOf(long parent) {
    if (parent == 0) return &roots_;
    Node* p = node(parent);
    return p ? &p->kids : nullptr;
}

// All the insert methods end here. It keeps two structures in step: nodes_ owns the record, and
// the parent's kids (or roots_) holds the handle in display order. Other code dereferences node(h)
// for listed handles unchecked, so both must change together.
long TreeView::insertAt(long parent, int pos, TreeViewItem item) {
    std::vector<long>* sib = siblingsOf(parent);
    if (!sib) return -1;
    // Handles come from a counter that only goes up, so a deleted item's handle is not given to a
    // later one.
    long h = nextHandle_++;
    item.itemHandle = h;
    // Handle, level and the children flag are set here whatever the record says. Top-level items
    // are level 1, their children level 2.
    item.level = parent == 0 ? 1 : node(parent)->item.level + 1;
    item.children = false;
    // The selection is the current item's alone (a record copied from the selected item says otherwise).
    item.selected = item.hasFocus = false;
    Node n;
    n.item = std::move(item);
    n.parent = parent;
    nodes_.emplace(h, std::move(n));
    sib = siblingsOf(parent);
    // A position out of range means the end; insertItemLast passes -1 for this.
    if (pos < 0 || pos > static_cast<int>(sib->size())) pos = static_cast<int>(sib->size());
    sib->insert(sib->begin() + pos, h);
    if (parent) node(parent)->item.children = true;
    changed("Items");
    return h;
}

namespace {
TreeViewItem makeItem(std::string label, int pic) {
    TreeViewItem it;
    it.label = std::move(label);
    it.pictureIndex = pic;
    it.selectedPictureIndex = pic;
    return it;
}
}  // namespace

long TreeView::insertItemLast(long parent, std::string label, int pic) {
    return insertAt(parent, -1, makeItem(std::move(label), pic));
}
long TreeView::insertItemFirst(long parent, std::string label, int pic) {
    return insertAt(parent, 0, makeItem(std::move(label), pic));
}
long TreeView::insertItemLast(long parent, const TreeViewItem& item) { return insertAt(parent, -1, item); }
long TreeView::insertItemFirst(long parent, const TreeViewItem& item) { return insertAt(parent, 0, item); }

// Expects the siblings to be in ascending order already, since it stops at the first greater
// label. Equal labels are passed over: "c" into "a", "c", "e" gets position 2, behind the existing
// "c".
long TreeView::insertItemSort(long parent, std::string label, int pic) {
    std::vector<long>* sib = siblingsOf(parent);
    if (!sib) return -1;
    int pos = 0;
    while (pos < static_cast<int>(sib->size()) && node((*sib)[static_cast<std::size_t>(pos)])->item.label <= label) ++pos;
    return insertAt(parent, pos, makeItem(std::move(label), pic));
}

// `after` must be a direct child of `parent`; an item from another branch gives -1 and nothing is
// inserted.
long TreeView::insertItem(long parent, long after, std::string label, int pic) {
    std::vector<long>* sib = siblingsOf(parent);
    if (!sib) return -1;
    auto it = std::find(sib->begin(), sib->end(), after);
    if (it == sib->end()) return -1;
    return insertAt(parent, static_cast<int>(it - sib->begin()) + 1, makeItem(std::move(label), pic));
}

// Removes the item and everything below it from nodes_, children first, and resets the current and
// drop-highlight handles if they pointed at a removed item. It does not unlink `h` from its
// parent's list; deleteItem does that.
void TreeView::eraseSubtree(long h) {
    Node* n = node(h);
    if (!n) return;
    std::vector<long> kids = n->kids;
    for (long k : kids) eraseSubtree(k);
    if (current_ == h) current_ = 0;
    if (dropHighlight_ == h) dropHighlight_ = 0;
    nodes_.erase(h);
}

// Handle 0 empties the whole tree. Deleting the current item leaves no current item: no neighbour
// is selected and no selection event is triggered.
int TreeView::deleteItem(long handle) {
    if (handle == 0) {
        nodes_.clear();
        roots_.clear();
        current_ = dropHighlight_ = 0;
        changed("Items");
        return 1;
    }
    Node* n = node(handle);
    if (!n) return -1;
    // Copied out now, because the node is gone after eraseSubtree and its parent's children flag
    // still has to be updated.
    long parent = n->parent;
    std::vector<long>* sib = siblingsOf(parent);
    sib->erase(std::remove(sib->begin(), sib->end(), handle), sib->end());
    eraseSubtree(handle);
    if (parent)
        if (Node* p = node(parent)) p->item.children = !p->kids.empty();
    changed("Items");
    return 1;
}

int TreeView::getItem(long handle, TreeViewItem& out) const {
    const Node* n = node(handle);
    if (!n) return -1;
    out = n->item;
    out.selected = handle == current_;
    out.hasFocus = handle == current_;
    return 1;
}

int TreeView::setItem(long handle, const TreeViewItem& item) {
    Node* n = node(handle);
    if (!n) return -1;
    TreeViewItem keep = n->item;
    n->item = item;
    n->item.itemHandle = keep.itemHandle;
    n->item.level = keep.level;
    // The record can switch the flag on for an item that has no children yet, but it cannot switch
    // it off. deleteItem recomputes a parent's flag from its remaining children.
    n->item.children = keep.children || item.children;
    // A record got while another item was current would otherwise mark this one selected too.
    n->item.selected = n->item.hasFocus = handle == current_;
    changed("Items");
    return 1;
}

const TreeViewItem* TreeView::item(long handle) const {
    const Node* n = node(handle);
    return n ? &n->item : nullptr;
}

// Returns a copy, so expandAll can go on with its loop while event scripts add or delete items.
std::vector<long> TreeView::childrenOf(long handle) const {
    if (handle == 0) return roots_;
    const Node* n = node(handle);
    return n ? n->kids : std::vector<long>{};
}

// Depth first, each item before its children, going down only where an item is expanded. Visible
// here means under no collapsed ancestor; scrolling plays no part.
std::vector<long> TreeView::visibleOrder() const {
    std::vector<long> out;
    std::function<void(const std::vector<long>&)> walk = [&](const std::vector<long>& v) {
        for (long h : v) {
            out.push_back(h);
            const Node* n = node(h);
            if (n && n->item.expanded) walk(n->kids);
        }
    };
    walk(roots_);
    return out;
}

long TreeView::findItem(TreeNavigation nav, long handle) const {
    // Steps within one parent's list and does not cross into another branch: the last child has no
    // next sibling and gives -1.
    auto siblingStep = [&](int step) -> long {
        const Node* n = node(handle);
        if (!n) return -1;
        const std::vector<long>& sib = n->parent ? node(n->parent)->kids : roots_;
        auto it = std::find(sib.begin(), sib.end(), handle);
        long i = static_cast<long>(it - sib.begin()) + step;
        if (i < 0 || i >= static_cast<long>(sib.size())) return -1;
        return sib[static_cast<std::size_t>(i)];
    };
    // Steps through the rows as displayed, so the next row may be a child or an ancestor's
    // sibling. An item hidden under a collapsed parent is not in that order and gives -1.
    auto visibleStep = [&](int step) -> long {
        auto v = visibleOrder();
        auto it = std::find(v.begin(), v.end(), handle);
        if (it == v.end()) return -1;
        long i = static_cast<long>(it - v.begin()) + step;
        if (i < 0 || i >= static_cast<long>(v.size())) return -1;
        return v[static_cast<std::size_t>(i)];
    };
    switch (nav) {
        case TreeNavigation::RootTreeItem:
        case TreeNavigation::FirstVisibleTreeItem: return roots_.empty() ? -1 : roots_.front();
        case TreeNavigation::NextTreeItem: return siblingStep(1);
        case TreeNavigation::PreviousTreeItem: return siblingStep(-1);
        case TreeNavigation::ParentTreeItem: {
            const Node* n = node(handle);
            return n && n->parent ? n->parent : -1;
        }
        case TreeNavigation::ChildTreeItem: {
            if (handle == 0) return roots_.empty() ? -1 : roots_.front();
            const Node* n = node(handle);
            return n && !n->kids.empty() ? n->kids.front() : -1;
        }
        case TreeNavigation::NextVisibleTreeItem: return visibleStep(1);
        case TreeNavigation::PreviousVisibleTreeItem: return visibleStep(-1);
        case TreeNavigation::CurrentTreeItem: return current_ ? current_ : -1;
        case TreeNavigation::DropHighlightTreeItem: return dropHighlight_ ? dropHighlight_ : -1;
    }
    return -1;
}

// An item already expanded answers 1 without events. Otherwise "itemexpanding" comes first, and a
// script that answers 1 refuses with the state unchanged.
int TreeView::expandItem(long handle) {
    Node* n = node(handle);
    if (!n) return -1;
    if (n->item.expanded) return 1;
    EventResult r = triggerEvent("itemexpanding", {handle});
    if (r.handled && r.value == 1) return -1;
    // The script may have deleted the item or filled in its children, so the pointer from before
    // the event is not used again.
    n = node(handle);
    if (!n) return -1;
    n->item.expanded = true;
    n->item.expandedOnce = true;
    changed("Expanded");
    triggerEvent("itemexpanded", {handle});
    return 1;
}

// Unlike expanding, this cannot be refused: the event comes after the change. expandedOnce stays
// set.
int TreeView::collapseItem(long handle) {
    Node* n = node(handle);
    if (!n) return -1;
    if (!n->item.expanded) return 1;
    n->item.expanded = false;
    changed("Expanded");
    triggerEvent("itemcollapsed", {handle});
    return 1;
}

// Stops with -1 if the item itself refuses or is unknown. Below it, a refusing child keeps just
// its own branch closed; its siblings still expand and the result stays 1. Handle 0 does not mean
// the whole tree here, as expandItem looks for a node.
int TreeView::expandAll(long handle) {
    if (expandItem(handle) != 1) return -1;
    for (long k : childrenOf(handle)) expandAll(k);
    return 1;
}

// Selecting the current item again answers 1 without events. Both events carry the old handle, 0
// when nothing was current, and then the new one.
int TreeView::selectItem(long handle) {
    if (!node(handle)) return -1;
    if (handle == current_) return 1;
    long old = current_;
    EventResult r = triggerEvent("selectionchanging", {old, handle});
    if (r.handled && r.value == 1) return -1;
    // The "selectionchanging" script may have deleted the item; without this check the lines below
    // would dereference a null node.
    if (!node(handle)) return -1;
    current_ = handle;
    if (Node* o = node(old)) o->item.selected = o->item.hasFocus = false;
    node(handle)->item.selected = node(handle)->item.hasFocus = true;
    changed("Selection");
    triggerEvent("selectionchanged", {old, handle});
    return 1;
}

// Sorts the direct children of `handle`, or the top level for 0, not the item itself. Only the
// handles in the list move, so handles that callers hold stay valid.
int TreeView::sort(long handle, SortType type) {
    std::vector<long>* sib = siblingsOf(handle);
    if (!sib) return -1;
    if (type != SortType::Ascending && type != SortType::Descending) return 1;
    std::stable_sort(sib->begin(), sib->end(), [&](long a, long b) {
        const std::string& la = node(a)->item.label;
        const std::string& lb = node(b)->item.label;
        return type == SortType::Ascending ? la < lb : lb < la;
    });
    changed("Items");
    return 1;
}

// Sorts this level, then each child's, down to the leaves, whose empty lists sort trivially.
// Handle 0 covers the whole tree.
int TreeView::sortAll(long handle, SortType type) {
    if (sort(handle, type) != 1) return -1;
    for (long k : childrenOf(handle)) sortAll(k, type);
    return 1;
}

void TreeView::userClickItem(long handle) {
    if (!node(handle)) return;
    // The result is ignored on purpose of order alone: "clicked" follows even when a script
    // refused the selection change.
    selectItem(handle);
    triggerEvent("clicked", {handle});
}

// Leaves the current item as it is, and so does a right click; scripts take the item from the
// event's handle.
void TreeView::userDoubleClickItem(long handle) {
    if (!node(handle)) return;
    triggerEvent("doubleclicked", {handle});
}

void TreeView::userRightClickItem(long handle) {
    if (!node(handle)) return;
    triggerEvent("rightclicked", {handle});
}

}  // namespace rt
