// The frame's main menu: eleven drop-downs whose commands open the windows of every library by class name,
// guard the table operations by the state of the table selected on the board, write operation-log lines,
// lock the screen, close the frame, start the desktop's calculator and editor, raise the frame's
// navigation event and show the help.
//
// The object names and texts of the nodes are rights data (user_right.item_name / item_text): they are
// kept exactly as the system has always named them, odd brackets and letter widths included.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/menu.h"
#include "runtime/sys/value.h"

namespace rt {
class Window;
}

namespace toolbar {

class m_main : public rt::Menu {
public:
    // What a command does when chosen.
    enum class Command {
        None,        // a drop-down title or a separator
        Open,        // plain open of `window`, no parameter
        LogOpen,     // operation-log line, then plain open
        LogSheet,    // operation-log line, then open as a layered sheet of the frame
        TableOpen,   // table commands: read the board's selection and the table's state first
        TableMove,
        TableState,
        TableMerge,
        TableAdd,
        TableCheckout,
        Lock,        // hide the frame, open the screen lock
        LogClose,    // operation-log line, then close the frame (its exit question decides)
        LogHelp,     // operation-log line, then the help page
        Calculator,  // the desktop's calculator
        Notepad,     // the desktop's text editor
        Navigate,    // trigger "cb_opensplash" on the frame
    };

    // One node of the menu as the tables of the system list it. Level 1 is a drop-down of the bar, level 2
    // an item of the last drop-down before it.
    struct Node {
        int level;
        const char* name;
        const char* text;
        Command command = Command::None;
        const char* window = "";
        const char* tag = "";
        const char* microhelp = "";
        const char* toolbarText = "";
        bool toolbarVisible = true;
        // An entry added after the system's own nodes so that a window no other item opens is reachable
        // (with a rights row of its own); the system's nodes keep their places.
        bool added = false;
    };
    static const std::vector<Node>& nodes();

    m_main();

    // The node of an item of this menu (nullptr for the bar or an item that is not one of ours).
    static const Node* nodeOf(const rt::Menu& item);
};

// The table board's selected table: nullopt when the board (`w_main_splash`) is not open, else its
// `is_selected_table` (a null value when it holds none). The board installs the reader; until it has,
// an open board reads as no selection.
using BoardSelectionReader = std::function<rt::Value(rt::Window& board)>;
void setBoardSelectionReader(BoardSelectionReader reader);
std::optional<rt::Value> boardSelectedTable();

// Opens the check-out window on `table`. The window serves the table it was opened on and stays open after
// a check-out; one still open is closed first (nothing is lost: it writes only at its check-out buttons),
// so that the window opened now shows `table` instead of only coming forward on the last one.
void openCheckout(const std::string& table);

// The texts of the four refusals of the table commands.
inline constexpr const char* kMoveRefusalTitle = "提示信息";
inline constexpr const char* kMoveRefusal = "当前餐桌非占用状态不能更换餐桌";
inline constexpr const char* kMergeRefusal = "该餐桌没有开单不能合并帐单.";
inline constexpr const char* kAddRefusal = "该餐台没有开单不能增加消费.";
inline constexpr const char* kCheckoutRefusal = "该餐台没有开单不能结帐.";

}  // namespace toolbar
