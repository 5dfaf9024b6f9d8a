// The headless scenario runner: runs a scenario file (one command a line, UTF-8) through the headless UI
// driver against a fresh database in a fresh program directory.
//
// Syntax: words separated by blanks; "double quoted" words may hold blanks and the escapes \" \\ \n \r \t;
// a line starting with # is a comment. Control names are looked up in the active window (the window last
// opened or activated), or written "w_class.control". Commands:
//
//   database demo|seed                   what the fresh database holds (before any other command; seed default)
//   start [ARGS]                         the scenario runs on the product's application object ("toolbar"),
//                                        whose open event starts the program in the fresh program directory
//   open W | openparm W VALUE            open a window (VALUE "text" -> StringParm, a bare number -> DoubleParm)
//   opensheet W FRAME | opensheetparm W FRAME VALUE
//   window W                             make an open window the active one
//   close W                              the user closes a window (closequery applies)
//   set C TEXT                           the user types TEXT into an edit or an editable list
//   click C | dblclick C | rclick C | focus C
//   key C|W KEY [shift] [ctrl]           a key ("Enter", "Tab", "Esc", "F9", "A", ...)
//   select C INDEX|TEXT                  pick an item of a drop-down list or list box
//   item C INDEX|LABEL | dblitem ... | ritem ...   click an item of a list view (index or label) or tree view (label)
//   row C N [COLUMN] | dblrow C N [COLUMN]   click or double-click row N of a grid (0: outside the rows),
//                                        on the column named (else on no object)
//   cell C N COLUMN TEXT                 type TEXT into the cell of row N and COLUMN (name) of a grid
//   tab C INDEX                          select a tab page
//   menu ITEM                            choose an item of the active window's menu (or its frame's)
//   answer N|NAME [after SECONDS]        the next message box answers button N or the button named ok, cancel,
//                                        yes, no, retry, abort, ignore (after the clock ran SECONDS)
//   answer-file PATH | cancel-file | answer-folder PATH | answer-menu ITEM | answer-print 0|1
//   tick SECONDS                         advance the clock, delivering timer events
//   exec SQL                             run a statement on the database and commit (set-up)
//   ini FILE SECTION KEY VALUE           write a setting into an INI file of the program directory
//   remove PATH | mkdir PATH             delete (a file or folder) or make a folder in the program directory
//   expect-file PATH | expect-no-file PATH
//   expect-registry KEY NAME VALUE       the registry store of the program directory holds this text value
//                                        ("{dir}" in VALUE stands for the program directory)
//   sql SQL = VALUE                      the first column of the first row equals VALUE (null: the bare word null)
//   expect-window W | expect-no-window W | expect-ended
//   expect-opened W                      W was opened since the last expect-opened that matched (even if it
//                                        has closed again, as a response window has)
//   expect-message TITLE TEXT [ICON] [BUTTONS]   the next message box not yet checked has this title and
//                                        text (and icon "StopSign!" / buttons "YesNo!" when given)
//   expect-message-start TITLE TEXT [ICON] [BUTTONS]   the same, the text beginning with TEXT
//   expect-no-message                    every message box shown has been checked
//   expect-text C TEXT | expect-title W TEXT | expect-focus C
//   expect-enabled C|ITEM | expect-disabled C|ITEM (a menu item of the active window's menu or its frame's)
//   expect-visible C | expect-hidden C | expect-checked C | expect-unchecked C
//   expect-items C N                     a list has N items
//   expect-error NUMBER                  the oldest run-time error not yet checked has this number
//
// While a response window waits, the lines that follow run inside it until it closes. Failures: a failed
// expectation, a message box or window nothing answers, a scripted answer never used, a run-time error no
// expect-error checked, an unknown command. The first failure stops the scenario.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace rt::sql {
class Transaction;
}

namespace scn {

// The runner's connection to the scenario's database (valid while a scenario runs): the `sql` and `exec`
// commands and the runner's own demo windows use it.
rt::sql::Transaction& transaction();

// Splits one line into words (quotes and escapes resolved; `quoted` tells which words were quoted).
// Returns false with a message on a bad line.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::vector<bool>* quoted = nullptr);

struct Result {
    bool ok = true;
    std::vector<std::string> failures;  // "file:line: text"
    std::string programDir;             // where it ran (left in place with keep)
};

// How the user's actions reach the program: through the Qt front end (windows drawn by the Qt renderer
// offscreen, input as Qt events, texts read from the widgets), or straight on the program's objects (model).
enum class Mode { Qt, Model };

// Runs one scenario file. `workDir` is where the fresh program directory is made (a temporary folder by
// default); the directory is removed afterwards unless keep is set. The Qt mode needs a QApplication.
Result runScenario(const std::filesystem::path& file, const std::filesystem::path& workDir = {}, bool keep = false,
                   Mode mode = Mode::Qt);

}  // namespace scn
