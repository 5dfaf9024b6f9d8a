// A database error of a list: one entry appended to "error.log" in the program's current directory, and
// the error shown to the operator.
#pragma once

#include <string>

namespace card {

// Appends "yyyy/mm/dd hh:mm:ss 错误码: <code> 错误信息: <text>\r\n" (a log that cannot be opened is
// skipped quietly), then shows "数据储存错误": "第 <row> 行错误 !\r\n错误码: <code> <text>". Answers 1.
int f_listdberror(long code, const std::string& text, long row);

}  // namespace card
