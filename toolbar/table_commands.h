// The table commands on one table of the board: which window each opens and why it refuses. The one answer
// that the main menu (and its toolbar buttons), the board's right-click menu and its double-click ask, so a
// command does the same on a table whichever way it is given.
#pragma once

#include <string>

namespace toolbar {

enum class TableCommand {
    Open,      // 顾客开台 / 顾客开单: a free table is opened, a booked one through its due bookings
    Amend,     // 修改登记: the registration of an occupied table
    State,     // 餐台状态
    Move,      // 客人换台 / 更换餐台
    Merge,     // 合并帐单
    Add,       // 增加消费
    Checkout,  // 单桌结帐 / 宾客结帐
    Book,      // 宾客预定
};

// What a command does on a table: the window opened with the table's number, else a refusal (none: the
// command does nothing without a word).
struct TableDecision {
    std::string window;
    std::string refusalTitle;
    std::string refusal;
};

// Reads the table's state (and for a check-out the group its bill is in) as the database holds it now.
TableDecision decideTableCommand(TableCommand command, const std::string& table);

// Carries out a decision: the refusal shown, or the window opened on `table` (the check-out window anew).
void runTableDecision(const TableDecision& decision, const std::string& table);

}  // namespace toolbar
