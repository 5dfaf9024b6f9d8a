/*
 * Walks the grid's object list, gives each exportable detail column its header text as database
 * name, then asks for a path and saves. The renaming has to precede SaveAs, which writes the file
 * with headings.
 */
#include "widgets/uo_cmd_expert2excel.h"

#include "runtime/core/system.h"

namespace widgets {

uo_cmd_expert2excel::uo_cmd_expert2excel() { declareClass("uo_cmd_expert2excel"); }

void uo_cmd_expert2excel::of_export_to_excel(rt::dw::DataWindow& dw) {
    // The added tab ends the last name too, so "a\tb" becomes "a\tb\t" and the loop yields both a
    // and b.
    const std::string objects = dw.Describe("DataWindow.Objects") + "\t";
    size_t start = 0;
    for (size_t tab; (tab = objects.find('\t', start)) != std::string::npos; start = tab + 1) {
        const std::string name = objects.substr(start, tab - start);
        if (name.empty()) continue;
        const std::string band = dw.Describe(name + ".band");
        const std::string type = dw.Describe(name + ".type");
        const std::string width = dw.Describe(name + ".width");
        const std::string visible = dw.Describe(name + ".visible");
        if (band != "detail" || (type != "column" && type != "compute")) continue;
        // The width is compared as text: "0" and an empty answer fail, while "120" sorts after "0"
        // and passes.
        if (!(width > std::string("0")) || visible == "0") continue;
        const std::string header = dw.Describe(name + "_t.text");
        // A column without a header object keeps its own heading.
        if (header == "!" || header == "?") continue;
        dw.Modify(name + ".dbName=" + rt::dw::quoteLiteral(header));
    }
    std::string path, fileName;
    if (rt::getFileSaveName("另存为", path, fileName, "xls", "Excel文件 (*.xls),*.xls") != 1) return;
    if (dw.SaveAs(path, rt::dw::SaveAsType::Excel, true) == 1)
        rt::messageBox("提示", "数据导出成功！ ", rt::Icon::Information, rt::Buttons::OK);
    else
        rt::messageBox("提示", "数据导出失败，如果该文件已打开请先关闭此文件再试！ \r\n" + dw.saveError(),
                       rt::Icon::Exclamation, rt::Buttons::OK);
}

}  // namespace widgets
