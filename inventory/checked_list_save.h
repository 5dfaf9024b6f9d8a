// The save of the editable goods lists (the goods master, the redemption goods): the current row passes the
// code-table check (widgets::codeTableRowPasses), then every pending change of the list is written in one
// unit of work.
#pragma once

#include <string>

#include "runtime/dw/controls.h"

namespace inventory {

struct CodeListTexts {
    std::string table, codeColumn, nameColumn;
    std::string codeEmpty, nameEmpty, codeTaken, nameTaken;
    std::string failedTitle, failed;  // "" : no message of the window's own on a failed write
};

// 1 written, 0 nothing to write, -1 refused or failed (its message shown).
int saveCheckedList(rt::dw::DataWindow& dw, const CodeListTexts& t);

}  // namespace inventory
