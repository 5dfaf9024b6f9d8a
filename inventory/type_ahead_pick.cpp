#include "inventory/type_ahead_pick.h"

#include <algorithm>
#include <map>

#include "runtime/sys/text.h"

namespace inventory {

namespace {

std::map<const rt::Control*, const TypeAheadPick*>& picksByBox() {
    static std::map<const rt::Control*, const TypeAheadPick*> m;
    return m;
}

}  // namespace

TypeAheadPick::TypeAheadPick(rt::SingleLineEdit& box, rt::dw::DataWindow& list, rt::PictureButton& drop,
                             TypeAheadSettings s)
    : box_(box), list_(list), s_(std::move(s)) {
    picksByBox()[&box_] = this;
    box_.on("getfocus", [this](rt::EventArgs&) {
        box_.selectText(1, static_cast<int>(box_.text().size()));
        list_.setVisible(true);
        return 0L;
    });
    box_.on("losefocus", [this](rt::EventArgs&) {
        list_.setVisible(false);
        return 0L;
    });
    box_.on("editchanged", [this](rt::EventArgs&) {
        textChanged();
        return 0L;
    });
    box_.on("modified", [this](rt::EventArgs&) {
        commit();
        return 0L;
    });
    box_.on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        // Esc with the list shown hides the list and leaves the window as it is, in every pick box; with
        // the list hidden it is the window's (which closes on it).
        if (key == rt::KeyEscape && list_.visible()) {
            list_.setVisible(false);
            return 1L;
        }
        if (!s_.reportVariant) return listKey(key) ? 1L : 0L;
        keyDown(key);
        return 0L;
    });
    list_.on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1) return 0L;
        list_.SelectRow(0, false);
        list_.SelectRow(row, true);
        list_.SetRow(row);
        box_.setText(list_.GetItemString(row, s_.pickColumn));
        matched_ = true;
        // The keyboard goes back to the box before the list hides: a hidden list with the focus would hand
        // it to the next control, the other pick box, whose list would then show and take Esc.
        box_.setFocus();
        list_.setVisible(false);
        return 0L;
    });
    drop.on("clicked", [this](rt::EventArgs&) {
        if (list_.visible()) {
            list_.setVisible(false);
            return 0L;
        }
        list_.setVisible(true);
        // The keys that follow pick from the list the button showed, as they do in the box.
        box_.setFocus();
        return 0L;
    });
}

TypeAheadPick::~TypeAheadPick() {
    if (auto it = picksByBox().find(&box_); it != picksByBox().end() && it->second == this) picksByBox().erase(it);
}

std::vector<std::string> TypeAheadPick::entries() const {
    std::vector<std::string> out;
    for (long r = 1; r <= list_.RowCount(); ++r) {
        out.push_back(list_.GetItemString(r, s_.pickColumn));
        if (s_.commitColumn != s_.pickColumn) out.push_back(list_.GetItemString(r, s_.commitColumn));
    }
    return out;
}

std::vector<std::string> pickBoxEntries(const rt::Control& box) {
    const auto it = picksByBox().find(&box);
    return it == picksByBox().end() ? std::vector<std::string>{} : it->second->entries();
}

void TypeAheadPick::loaded() {
    values_.clear();
    for (long r = 1; r <= list_.RowCount(); ++r) values_.push_back(list_.GetItemString(r, s_.pickColumn));
    list_.SelectRow(0, false);
    if (list_.RowCount() > 0) {
        list_.SetRow(1);
        if (s_.reportVariant) list_.SelectRow(1, true);
    }
}

// The first value that begins with the text, compared in code-page-936 bytes as left(column, n) = text
// would; the text is compared as it stands, quotes included.
CodeAndName splitPicked(const std::string& text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) return {rt::trim(text), text};
    return {rt::trim(text.substr(0, bar)), text.substr(bar + 1)};
}

void TypeAheadPick::textChanged() {
    list_.SelectRow(0, false);
    const std::string text = box_.text();
    const long long n = rt::len(text);
    if (n == 1) list_.setVisible(true);
    long found = 0;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (rt::left(values_[i], n) == text) {
            found = static_cast<long>(i + 1);
            break;
        }
    matched_ = found >= 1 || text.empty();
    arrowed_ = false;
    if (found >= 1) {
        list_.ScrollToRow(found);
        list_.SetRow(found);
        list_.SelectRow(found, true);
    } else if (s_.reportVariant && list_.RowCount() > 0) {
        list_.ScrollToRow(1);
        list_.SetRow(1);
    }
}

void TypeAheadPick::keyDown(long key) {
    switch (key) {
        case rt::KeyPageDown: list_.ScrollNextPage(); break;
        case rt::KeyPageUp: list_.ScrollPriorPage(); break;
        case rt::KeyDown:
        case rt::KeyUp: {
            const long row = list_.GetRow() + (key == rt::KeyDown ? 1 : -1);
            if (row >= 1 && row <= list_.RowCount()) {
                list_.SetRow(row);
                list_.ScrollToRow(row);
                matched_ = true;
                arrowed_ = true;
            }
            list_.SelectRow(0, false);
            if (list_.GetRow() > 0) list_.SelectRow(list_.GetRow(), true);
            break;
        }
        case rt::KeyEnter: box_.triggerEvent("modified"); break;
        default: break;
    }
}

bool TypeAheadPick::listKey(long key) {
    switch (key) {
        case rt::KeyDown:
        case rt::KeyUp:
        case rt::KeyPageDown:
        case rt::KeyPageUp:
            list_.setVisible(true);
            keyDown(key);
            return true;
        case rt::KeyEnter:
            // The entry the arrows chose goes into the box; the window then moves the focus on.
            if (arrowed_) commit();
            return false;
        default: return false;
    }
}

void TypeAheadPick::commit() {
    // An empty box takes an entry only when the arrows chose it, never the list's first row by itself.
    if (box_.text().empty() && !arrowed_) {
        if (s_.reportVariant) list_.setVisible(false);
        return;
    }
    const long row = list_.GetRow();
    if (matched_ && row >= 1 && row <= list_.RowCount()) box_.setText(list_.GetItemString(row, s_.commitColumn));
    arrowed_ = false;
    list_.setVisible(false);
}

}  // namespace inventory
