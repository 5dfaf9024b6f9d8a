/*
 * Records a database error in a log file first and then shows it, so the line is written before
 * the message box waits for the user.
 */
#include "widgets/f_listdberror.h"

#include "runtime/core/system.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/files.h"
#include "runtime/sys/format.h"

namespace widgets {

int f_listdberror(long code, const std::string& text, long row) {
    // One reading of the clock supplies both date and time, so they cannot straddle midnight.
    const rt::DateTime now = rt::DateTime::now();
    // Kept in the Chinese code page, as the other error files are.
    rt::appendCp936("error.log", rt::formatDate(now.date, "yyyy/mm/dd") + " " + rt::formatTime(now.time, "hh:mm:ss") +
                                     " 错误码: " + std::to_string(code) + " 错误信息: " + text + "\r\n");
    rt::messageBox("数据储存错误",
                   "第 " + std::to_string(row) + " 行错误 !\r\n错误码: " + std::to_string(code) + " " + text,
                   rt::Icon::StopSign, rt::Buttons::OK);
    return 1;
}

}  // namespace widgets
