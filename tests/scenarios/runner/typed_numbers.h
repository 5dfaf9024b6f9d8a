// Every number a window takes as the user typed it: the number fields and number cells of a window, the
// figures typed into each of them, and what each figure must come to. The runner's sweep-typed-numbers
// types every figure into every input, leaves it by Tab and by Enter, and judges what the window did: a
// figure is refused with a message (nothing written, the focus back on the input, the message naming it),
// or taken as the figure typed (shown, held and, where the window writes, stored as it; a response window
// that closes hands it back as it). No number a user types here is below zero.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sys/decimal.h"

class QWidget;
struct sqlite3;

namespace rt {
class Control;
class Object;
class Window;
}  // namespace rt

namespace scn {

// A field (an edit mask of a numeric mask, a number edit) or a grid's number column on its current row
// that takes typing as the screen shows the window now.
struct NumberInput {
    rt::Control* control = nullptr;  // the field, or the grid
    std::string name;                // the control's name
    std::string column;              // the grid's column ("" for a field)
    long row = 0;                    // the grid's row
    bool whole = false;              // a whole number only (no places after the point)
    std::string caption;             // the words the window names it by ("" when it shows none)
    std::string label() const { return column.empty() ? name : name + "." + column; }
};

// The inputs of window `win` in the order of its controls. `widgetOf` gives a control's widget (nullptr
// when it has none on the screen).
std::vector<NumberInput> numberInputs(rt::Window& win, const std::function<QWidget*(const rt::Object&)>& widgetOf);

// The figures typed, and the figure each stands for (none: a letter or nothing typed).
struct TypedFigure {
    const char* typed;
    std::optional<rt::Decimal> figure;
};
const std::vector<TypedFigure>& typedFigures();

// The figure a text shown or held stands for: grouping dropped; nullopt for an empty text, for one that is
// no number ("########", a letter) and for a number the screen shows cut.
std::optional<rt::Decimal> figureOfText(const std::string& text);

// Whether a message names the input: its caption (without its colon and marks, or its first two characters
// when longer) stands in the text, or the text says "此栏" (this field), as the masks say while typed into.
bool messageNamesInput(const std::string& text, const NumberInput& input);

// Whether stored cell text `stored` (a cell a write changed) holds `figure`: as it is, or in the stored
// units of a decimal column.
bool storedAs(const std::string& stored, const rt::Decimal& figure);

// What the runner lends the sweep: its hands (a user's line run as the scenario runs it: "" or why it could
// not be done), its eyes on the widgets, and its own connection to the scenario's database.
struct SweepHands {
    std::function<std::string(const std::vector<std::string>&)> act;
    std::function<QWidget*(const rt::Object&)> widgetOf;
    std::function<bool(QWidget*)> holdsKeyboard;
    // Whether the window opened again by the reopening lines was a response window, whose trials then ran
    // inside it while it waited (the runner runs the sweep there) and which is closed again now.
    std::function<bool()> sweptInside;
    sqlite3* db = nullptr;
};

// What came up during a trial: the message boxes (title and text; the runner answers each with its least
// committing button) and the response windows (the runner closes each at once).
struct SweepSeen {
    std::vector<std::pair<std::string, std::string>> boxes;
    std::vector<std::string> windows;
};

// The trials of each window class, over as many openings as it takes: a trial that closes the window (Enter
// pressing its default button) leaves the rest for the next sweep of that window.
class NumberSweep {
public:
    // Runs the trials of window `win` not run yet, first every figure left by Tab, then by Enter, with
    // `seen` filled by the runner as they run. A trial that closes the window has it opened again by the
    // user's lines `reopen` (none: the rest waits for the next sweep of the window). Returns the faults
    // found, one a line ("INPUT ...: ..."); faults the list of awaited ranges names are left out, and an
    // entry of the list the window's finished sweep did not meet is a fault.
    std::vector<std::string> run(rt::Window& win, SweepHands& hands, SweepSeen& seen,
                                 const std::vector<std::vector<std::string>>& reopen);
    // "W: N trials not run (it closed after ...)" for each window whose sweep is not finished.
    std::vector<std::string> unfinished() const;

private:
    struct Progress {
        std::vector<std::string> done;      // the trials run ("input|figure|key")
        std::vector<std::string> swept;     // the inputs swept
        std::vector<std::string> awaited;   // entries of the awaited list met
        bool checked = false;               // the awaited list checked at the end
        std::size_t total = 0;
        std::string closedBy;
        std::vector<std::vector<std::string>> reopen;
    };
    std::vector<std::pair<std::string, Progress>> windows_;
    Progress& progressOf(const std::string& cls);
    std::vector<std::string> trials(rt::Window& win, Progress& progress, SweepHands& hands, SweepSeen& seen);
};

// What the sweep finds that a window's own rule means, or that still waits to be mended: an input that
// replaces a figure by another without a word (the cash form's amount above the cash on hand), takes one
// it cannot mean or refuses one without naming the input or giving it the focus back. Each entry must still
// happen as it says (for the figures it names; any other figure's fault is told); an entry whose window's
// sweep passes fails it, so the list only shrinks. MD_SWEEP_LIST=1 lists what the sweeps find, MD_SWEEP_LIST=all the awaited
// faults too.
struct AwaitedRange {
    const char* window;
    const char* input;              // NumberInput::label()
    const char* why;                // what the sweep finds
    const char* figures = nullptr;  // the figures typed it finds it for, "|" between them (none: every figure)
};
const std::vector<AwaitedRange>& awaitedRanges();

}  // namespace scn
