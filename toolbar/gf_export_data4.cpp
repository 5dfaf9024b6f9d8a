#include "toolbar/gf_export_data4.h"

#include <filesystem>
#include <fstream>
#include <sstream>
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

// A file beside the target that the export writes first.
fs::path partFile(const fs::path& target) {
    return rt::temporaryNameBeside(target.string(), ".part");
}

// Puts the written part in place of the target; false (the part removed) when the target cannot be
// replaced.
bool replaceWith(const fs::path& part, const fs::path& target) {
    std::error_code ec;
    fs::rename(part, target, ec);
    if (!ec) return true;
    fs::remove(part, ec);
    return false;
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

bool gf_export_data4(rt::dw::DataWindow& dw) {
    std::string path, name;
    if (rt::getFileSaveNameCallerAsks("请选择导出文件", path, name, "XLS",
                                      std::string("Excel文件 (*.xls), *.xls,") + "Word 文件 (*.doc), *.doc,") != 1)
        return false;
    Hourglass hourglass;
    const fs::path target(path);
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    if (existed && rt::messageBox("提示信息", "原文件已经存在, 是否覆盖 ?", rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return false;
    const fs::path part = partFile(target);
    bool written = dw.SaveAs(part.string(), rt::dw::SaveAsType::HTMLTable, true) == 1;
    if (written) {
        // The file must hold the heading and every row before it counts as written.
        std::ifstream in(part, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        written = static_cast<long>(countOf(text.str(), "<tr>")) == dw.RowCount() + 1;
    }
    if (!written) {
        fs::remove(part, ec);
        rt::messageBox("提示信息", "导出数据出错. 不能写入文件 !", rt::Icon::Exclamation, rt::Buttons::OK);
        return false;
    }
    if (!replaceWith(part, target)) {
        rt::messageBox("提示信息", existed ? "删除原文件失败, 该文件可能正在被使用 !" : "导出数据出错. 不能写入文件 !",
                       existed ? rt::Icon::Information : rt::Icon::Exclamation, rt::Buttons::OK);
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
    const fs::path target(path);
    std::error_code ec;
    if (fs::exists(target, ec) &&
        rt::messageBox("提示信息", "原文件已经存在, 是否覆盖 ?", rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;

    const std::vector<std::string> columns = excelExportColumns(dw);
    std::vector<std::string> headings;
    for (const std::string& n : columns) headings.push_back(dw.Describe(n + "_t.text"));
    // The grid's own workbook export: the headings atop every sheet, amounts as numbers in their columns'
    // formats, computed fields by their own expression.
    const fs::path part = partFile(target);
    if (dw.saveObjectsAsExcel(part.string(), columns, headings) != 1 || !replaceWith(part, target)) {
        fs::remove(part, ec);
        rt::messageBox("提示信息", "导出数据出错. 不能写入文件 !", rt::Icon::Exclamation, rt::Buttons::OK);
        return 0;
    }
    rt::messageBox("提示信息", "数据导出成功 !", rt::Icon::Exclamation, rt::Buttons::OK);
    return 1;
}

}  // namespace toolbar
