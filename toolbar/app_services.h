// Services of the application object that the frame, its menu and the login share: the operation log of
// the menu commands, the desktop programs the tools items start, and the rights walk of the frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"

namespace rt {
class Menu;
namespace sql {
class Transaction;
}
}  // namespace rt

namespace toolbar {

// Writes one operation-log line for the logged-in operator (`gs_operator_name`) with the server time and
// `operation` on the shared transaction and commits it at once, so that a later rollback of another
// window cannot take it away. When another window has uncommitted writes on the shared transaction, the
// line is not committed (that would commit the other window's half-done work): it becomes permanent with
// that window's commit. A line that cannot be written is reported (with the busy hint when the database
// stayed locked) and the command goes on. Without the shared transaction this is the
// run-time error "null object reference".
void writeOperationLog(std::string_view operation);

// Settings of the desktop programs, in "setup.ini" section [tools]: each value is a command line
// (blanks separate words, double quotes group) started without a shell. Unset, the desktop's usual
// programs are tried in turn.
inline constexpr const char* kSetupIni = "setup.ini";
inline constexpr const char* kToolsSection = "tools";
inline constexpr const char* kCalculatorKey = "calculator";
inline constexpr const char* kNotepadKey = "notepad";
inline constexpr const char* kBrowserKey = "browser";  // opens the help page
inline constexpr const char* kHelpKey = "help";        // default "help/index.htm" (program directory)

// The programs tried, in order, while a setting is unset.
const std::vector<std::string>& desktopCandidates(std::string_view key);

// Starts the program of the setting `key` (else the first of `fallbacks` that starts) with `extraArgs`
// appended. 1 when it started, -1 when nothing could be started or the setting is empty.
int runDesktopProgram(std::string_view key, const std::vector<std::string>& fallbacks,
                      const std::vector<std::string>& extraArgs = {});

// The tools commands of the menu: start the calculator, the editor, or open the help page in the
// browser; when none can be started (or the help page is missing) the operator is told what is missing
// and which setting names it. 1 when a program started.
int openCalculator();
int openNotepad();
int openHelp();

// The help page: the setting [tools] help as a path (relative paths from the program directory).
std::string helpPagePath();

inline constexpr const char* kToolMissingTitle = "提示";

// A menu's separator line (its text "-"): it has no command, so it is no right of its own.
inline bool isSeparatorText(std::string_view text) { return text == "-"; }

// The nodes of a menu tree as the rights records name them (every node below the root, depth first).
struct MenuNode {
    std::string itemName;
    std::string itemText;
};
std::vector<MenuNode> menuNodes(rt::Menu& root);

// A user's rights rows over the menu tree `root` as the rights window saves them: one row per node, in
// menuNodes order and named by the node's object name, abled "1" where `granted` holds, else "0". The
// start-up completion of "admin" builds its rows here too, so that admin's tree shows every node ticked.
std::vector<db::RightRow> menuRightRows(rt::Menu& root, const std::function<bool(const MenuNode&)>& granted);

}  // namespace toolbar
