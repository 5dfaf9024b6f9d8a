// The save of the editable goods lists (the goods master, the redemption goods): the current row passes the
// code-table check (widgets::codeTableRowPasses) and every changed row holds listed names where it must
// (widgets::listedNamesPass), then every pending change of the list is written in one unit of work.
#pragma once

#include <functional>
#include <string>

#include <vector>

#include "runtime/dw/controls.h"
#include "widgets/w_code_table.h"

namespace inventory {

struct CodeListTexts {
    std::string table, codeColumn, nameColumn;
    std::string codeEmpty, nameEmpty, codeTaken, nameTaken;
    std::string failedTitle, failed;  // "" : no message of the window's own on a failed write
    std::vector<widgets::ListedName> listed = {};  // columns holding names of other code tables
    // Why the list's changes may not be written, read inside the save's unit ("" when they may).
    std::function<std::string(rt::dw::DataWindow&)> refused = {};
};

// 1 written, 0 nothing to write, -1 refused or failed (its message shown). `dbError` is where the list
// keeps the database's refusal amid the write: told ("数据库错误") after the rollback, before the window's words.
int saveCheckedList(rt::dw::DataWindow& dw, const CodeListTexts& t, std::string& dbError);

}  // namespace inventory
