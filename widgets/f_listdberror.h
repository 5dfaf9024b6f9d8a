// A database error of a list: one line appended to "error.log" in the current folder (skipped when the file
// cannot be opened) and the stop-sign message "数据储存错误" naming the row, the code and the text. 1.
#pragma once

#include <string>

namespace widgets {

int f_listdberror(long code, const std::string& text, long row);

}  // namespace widgets
