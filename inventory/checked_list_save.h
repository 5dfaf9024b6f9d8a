// The save of the code lists (goods master, goods categories, discount rates): the current row's code and
// name are tested against the other stored rows, then every pending change of the list is written in one
// unit of work. A stored row is never counted against itself, and an unchanged current row (only
// deletions pending) has nothing to test.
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

// The grid lists' delete: asks, deletes the current row and writes the list's pending changes in one unit
// of work, then reads the list again whatever the answer.
void deleteAskedRow(rt::dw::DataWindow& dw);

}  // namespace inventory
