// A type-ahead pick list: a pick box, a one-column list under it that jumps to the first value beginning
// with what is typed (never narrowed, never read again from the database) and a drop button. Commit
// (Enter, or leaving the box after a change) and a click on a row copy a value into the box.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"

namespace inventory {

struct TypeAheadSettings {
    std::string pickColumn;    // searched, and copied on a click
    std::string commitColumn;  // copied on a commit
    // The report windows' variant: no match makes row 1 current; the list keys (pages, arrows, Enter) act
    // in the box. The movement report's: no match keeps the current row, and the box keeps its list keys
    // (arrows, pages) from the window. In both an empty box commits
    // nothing (it stays empty, so a query asks for a value instead of taking the list's first) unless an
    // entry was chosen with the arrow keys.
    bool reportVariant = true;
};

// A picked "code|name" value split at its first "|": the code trimmed of spaces, the name as it stands
// (a further "|" stays in it). A text without "|" is both code and name.
struct CodeAndName {
    std::string code;
    std::string name;
};
CodeAndName splitPicked(const std::string& text);

class TypeAheadPick {
public:
    TypeAheadPick(rt::SingleLineEdit& box, rt::dw::DataWindow& list, rt::PictureButton& drop, TypeAheadSettings s);
    ~TypeAheadPick();
    TypeAheadPick(const TypeAheadPick&) = delete;
    TypeAheadPick& operator=(const TypeAheadPick&) = delete;

    // After the list is retrieved: its values are kept for the searches.
    void loaded();
    void textChanged();
    void keyDown(long key);
    // The movement report's keys in the box: the arrows and page keys move the list (shown), Enter takes
    // the entry the arrows chose. True when the key stays with the box. (Esc with the list shown hides it,
    // in both variants.)
    bool listKey(long key);
    void commit();
    void hide() { list_.setVisible(false); }
    // Every text a click or a commit may put into the box from the list's rows as the list holds them now.
    std::vector<std::string> entries() const;

private:
    rt::SingleLineEdit& box_;
    rt::dw::DataWindow& list_;
    TypeAheadSettings s_;
    std::vector<std::string> values_;
    // Whether the current row is one the user reached: a value beginning with the typed text, or a row
    // chosen with the arrow keys. A typed text that begins no value is kept as typed by a commit.
    bool matched_ = true;
    // The current row was chosen with the arrow keys since the last typing or commit.
    bool arrowed_ = false;
};

// The texts the pick box `box` may come to show (its pick's entries), or none when `box` is no pick box: the
// box has to hold the longest of them whole.
std::vector<std::string> pickBoxEntries(const rt::Control& box);

}  // namespace inventory
