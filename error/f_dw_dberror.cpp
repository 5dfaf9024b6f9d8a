/*
 * Turns numeric codes into message boxes for the user, one function for database errors of a list
 * and one for pipeline results. The two share no state. The first also moves the list to the row
 * at fault and tells its caller by the result whether a message was shown.
 */
#include "error/f_dw_dberror.h"

#include <string>

#include "runtime/core/system.h"
#include "runtime/dw/controls.h"

int f_dw_dberror(std::optional<long> code, rt::dw::DataWindow& dw, long row) {
    if (!code) return 0;
    switch (*code) {
        case 2627:
            rt::messageBox("警告!", "对不起，编码重复，请重新录入!", rt::Icon::StopSign, rt::Buttons::OK);
            // Row 0 stands for all rows: the old selection goes first, so the duplicate ends up as
            // the only selected row.
            dw.SelectRow(0, false);
            dw.ScrollToRow(row);
            dw.SelectRow(row, true);
            return 1;
        case 10005:
            rt::messageBox("提示!", "数据库连接失败!");
            return 1;
        case 515:
            rt::messageBox("提示:Primary!", "第 " + std::to_string(row) + " 行缺少编码!");
            dw.setFocus();
            dw.SetRow(row);
            return 1;
        case 10025:
            rt::messageBox("提示!", "网络故障，请与数据库管理员联系!");
            return 1;
        case 547:
            rt::messageBox("提示!", "此表中的数据已被用，不能被删除!");
            return 1;
        default:
            return 0;
    }
}

void f_pipeline_error(std::optional<int> code) {
    if (!code) return;
    const char* text = "";
    switch (*code) {
        case -1: text = "数据管道打开失败!"; break;
        case -2: text = "列太多!"; break;
        case -3: text = "目标表已经存在!"; break;
        case -4: text = "源表不存在!"; break;
        case -5: text = "连接错误!"; break;
        case -6: text = "错误的检索变元!"; break;
        case -7: text = "列不匹配!"; break;
        case -8: text = "源数据库中有致命的SQL错误!"; break;
        case -9: text = "目数据库标中有致命的SQL错误!"; break;
        case -10: text = "超出了最大的错误数!"; break;
        case -12: text = "表语法错!"; break;
        case -13: text = "没有提供必需的键标!"; break;
        case -15: text = "管道操作已经进行!"; break;
        case -16: text = "源数据库中有错误!"; break;
        case -17: text = "目标数据库中有错误!"; break;
        case -18: text = "目标数据库是只读的!"; break;
        default: break;
    }
    // Success passes the switch with an empty text and leaves here. An unlisted code such as -11
    // still gets a box, with its number alone.
    if (*code == 1) return;
    rt::messageBox("数据管道错误", std::string(text) + "  错误号: " + std::to_string(*code) + " .");
}
