#include "toolbar/gf_export_data4.h"

#include <filesystem>
#include <unordered_map>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/files.h"

namespace toolbar {

namespace fs = std::filesystem;

namespace {

struct Hourglass {
    rt::Pointer previous = rt::setPointer(rt::Pointer::HourGlass);
    ~Hourglass() { rt::setPointer(previous); }
};

// What an export says when its file could not be written: the reason and what to do follow.
constexpr const char* kNotWritten = "导出数据出错. 不能写入文件 !";

}  // namespace

bool gf_export_data4(rt::dw::DataWindow& dw) {
    std::string path, name;
    if (rt::getFileSaveNameCallerAsks("请选择导出文件", path, name, "XLS",
                                      std::string("Excel文件 (*.xls), *.xls,") + "Word 文件 (*.doc), *.doc,") != 1)
        return false;
    Hourglass hourglass;
    std::error_code ec;
    if (fs::exists(fs::path(path), ec) &&
        rt::messageBox("提示信息", "原文件已经存在, 是否覆盖 ?", rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return false;
    // Written whole beside the file and put in its place only then: a failure leaves what was there.
    if (dw.SaveAs(path, rt::dw::SaveAsType::HTMLTable, true) != 1) {
        rt::messageBox("提示信息", std::string(kNotWritten) + "\r\n" + dw.saveError(), rt::Icon::Exclamation,
                       rt::Buttons::OK);
        return false;
    }
    rt::messageBox("提示信息", "数据导出成功 !", rt::Icon::Exclamation, rt::Buttons::OK);
    return true;
}

std::vector<std::string> excelExportColumns(rt::dw::Engine& dw) {
    std::vector<std::string> out;
    std::string list = dw.Describe("datawindow.Objects");
    const auto b = list.find_first_not_of(' ');
    list = b == std::string::npos ? std::string() : list.substr(b, list.find_last_not_of(' ') - b + 1);
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t tab = list.find('\t', start);
        const std::string n = list.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        const std::string type = dw.Describe(n + ".type");
        if ((type == "column" || type == "compute") && dw.Describe(n + ".band") == "detail" && n != "asd")
            out.push_back(n);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

int f_outputtoexcel(rt::dw::DataWindow& dw) {
    std::string path, name;
    if (rt::getFileSaveNameCallerAsks("导出到Excel", path, name, "xls", "Excel文件 (*.xls),*.xls") != 1) return 0;
    Hourglass hourglass;
    std::error_code ec;
    if (fs::exists(fs::path(path), ec) &&
        rt::messageBox("提示信息", "原文件已经存在, 是否覆盖 ?", rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;

    const std::vector<std::string> columns = excelExportColumns(dw);
    std::vector<std::string> headings;
    for (const std::string& n : columns) headings.push_back(dw.Describe(n + "_t.text"));
    // The grid's own workbook export: the headings atop every sheet, amounts as numbers in their columns'
    // formats, computed fields by their own expression; written whole beside the file, then put in place.
    if (dw.saveObjectsAsExcel(path, columns, headings) != 1) {
        rt::messageBox("提示信息", std::string(kNotWritten) + "\r\n" + dw.saveError(), rt::Icon::Exclamation,
                       rt::Buttons::OK);
        return 0;
    }
    rt::messageBox("提示信息", "数据导出成功 !", rt::Icon::Exclamation, rt::Buttons::OK);
    return 1;
}

}  // namespace toolbar
