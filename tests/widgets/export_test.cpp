// Export of a list to an Excel file: the visible columns and computed fields of the detail band are headed
// by their header texts; the file is read back by an independent reader.
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../common/file_size_limit.h"
#include "runtime/sys/files.h"
#include "widgets/uo_cmd_expert2excel.h"
#include "widgets/w_grid_list.h"
#include "widgets_fixture.h"

namespace {

namespace fs = std::filesystem;
using widgets::u_dw;
using widgets::uo_cmd_expert2excel;

// Cells of the first sheet, one "row,col=text" line each, read with Perl's Spreadsheet::ParseExcel.
std::string cellsOf(const fs::path& xls) {
    const fs::path script = xls.parent_path() / "cells.pl";
    std::ofstream(script) << "use strict; use Spreadsheet::ParseExcel; binmode STDOUT, ':utf8';\n"
                             "my $book = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or die 'unreadable';\n"
                             "my $sheet = ($book->worksheets)[0];\n"
                             "my ($rlo, $rhi) = $sheet->row_range; my ($clo, $chi) = $sheet->col_range;\n"
                             "for my $r ($rlo .. $rhi) { for my $c ($clo .. $chi) {\n"
                             "  my $cell = $sheet->get_cell($r, $c) or next; print \"$r,$c=\", $cell->value, \"\\n\"; } }\n";
    std::string out;
    FILE* p = ::popen(("perl '" + script.string() + "' '" + xls.string() + "' 2>&1").c_str(), "r");
    if (!p) return "perl not started";
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

class ExportTest : public wtest::WidgetsTest {
protected:
    void SetUp() override {
        seedRooms(2);
        w = &wtest::openGrid<u_dw>();
        ASSERT_EQ(w->dw_1->Retrieve(), 2);
    }
    wtest::GridWindow<u_dw>* w = nullptr;
    uo_cmd_expert2excel cb;
};

TEST_F(ExportTest, VisibleDetailColumnsAreHeadedByTheirHeaderTexts) {
    auto& dw = *w->dw_1;
    // a computed field of the detail band with a header of its own goes through the same relabelling (it has
    // no database name to take it, so nothing changes for it)
    ASSERT_EQ(dw.Modify("create compute(band=detail alignment=\"0\" expression=\"code + name\" border=\"0\" "
                        "color=\"0\" x=\"1240\" y=\"4\" height=\"72\" width=\"300\" name=both )"),
              "");
    ASSERT_EQ(dw.Modify("create text(band=header alignment=\"2\" text=\"编号名称\" border=\"0\" color=\"0\" "
                        "x=\"1240\" y=\"8\" height=\"64\" width=\"300\" name=both_t )"),
              "");
    const fs::path path = fs::current_path() / "房间类型.xls";
    driver.answerFileSave(path.string());
    driver.answer("ok");
    cb.of_export_to_excel(dw);
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->title, "提示");
    EXPECT_EQ(driver.lastMessage()->text, "数据导出成功！ ");
    EXPECT_EQ(driver.lastMessage()->icon, rt::Icon::Information);
    ASSERT_EQ(driver.dialogs().size(), 1u);

    const std::string cells = cellsOf(path);
    EXPECT_NE(cells.find("0,0=类型编号\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("0,1=餐厅类型\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("0,2=座位\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("1,0=01\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("2,1=类型02\n"), std::string::npos) << cells;
    EXPECT_EQ(dw.RowCount(), 2);
}

TEST_F(ExportTest, HiddenNarrowAndHeaderlessColumnsKeepTheirNames) {
    auto& dw = *w->dw_1;
    dw.Modify("seats.visible='0'");
    dw.Modify("name.width='0'");
    const std::string codeName = dw.Describe("code.dbname");
    dw.Modify("destroy code_t");
    // the seats column shown again in the summary band, with a header text of its own: not of the detail band
    ASSERT_EQ(dw.Modify("create column(band=summary id=3 alignment=\"1\" border=\"0\" color=\"0\" x=\"1030\" "
                        "y=\"4\" height=\"72\" width=\"200\" name=seats_sum )"),
              "");
    ASSERT_EQ(dw.Modify("create text(band=header alignment=\"2\" text=\"座位合计\" border=\"0\" color=\"0\" "
                        "x=\"1240\" y=\"8\" height=\"64\" width=\"200\" name=seats_sum_t )"),
              "");
    ASSERT_EQ(dw.Describe("seats_sum.band"), "summary");
    const fs::path path = fs::current_path() / "rooms.xls";
    driver.answerFileSave(path.string());
    driver.answer("ok");
    cb.of_export_to_excel(dw);
    EXPECT_EQ(dw.Describe("seats.dbname"), "seats");
    EXPECT_EQ(dw.Describe("name.dbname"), "room_type.餐厅类型");
    EXPECT_EQ(dw.Describe("code.dbname"), codeName);  // no header object: no "!" heading
    const std::string cells = cellsOf(path);
    EXPECT_EQ(dw.Describe("seats_sum.dbname"), "seats");
    EXPECT_EQ(cells.find("座位"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("!"), std::string::npos) << cells;
}

TEST_F(ExportTest, CancelWritesNothingButTheNamesAreChanged) {
    auto& dw = *w->dw_1;
    driver.cancelFileDialog();
    cb.of_export_to_excel(dw);
    EXPECT_EQ(driver.messages().size(), 0u);
    EXPECT_EQ(dw.Describe("name.dbname"), "餐厅类型");
    for (const auto& e : fs::directory_iterator(fs::current_path())) EXPECT_NE(e.path().extension(), ".xls");
}

// A file the export cannot be written at is refused in the dialog with what to do; a write that fails on the
// way (a disk that fills up, here a limit on the size of a file) says so in the user's words, with the
// exclamation icon, and leaves the file as it was. The button's export and every list's 导出Excel.
TEST_F(ExportTest, AFailingSaveSaysSoWithTheExclamationIcon) {
    const fs::path missing = fs::current_path() / "no_such_dir" / "x.xls";
    driver.answerFileSave(missing.string());
    driver.answer("ok");
    cb.of_export_to_excel(*w->dw_1);
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->text, rt::writeTargetRefusal(missing.string()));
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    const fs::path path = fs::current_path() / "export_limit.xls";
    std::ofstream(path) << "before";
    struct Case {
        const char* name;
        std::function<void()> exportList;
        std::string says;
    };
    const Case cases[] = {
        {"uo_cmd_expert2excel", [&] { cb.of_export_to_excel(*w->dw_1); },
         "数据导出失败，如果该文件已打开请先关闭此文件再试！ \r\n" + rt::writeFailure(path.string(), EFBIG)},
        {"exportExcel", [&] { widgets::exportExcel(*w->dw_1); },
         std::string(rt::dw::kSaveFailed) + "\r\n" + rt::writeFailure(path.string(), EFBIG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filesizelimit::run(1024,
                                     [&] {
                                         driver.answerFileSave(path.string());
                                         driver.answer("yes");
                                         driver.answer("ok");
                                         c.exportList();
                                         const auto* m = driver.lastMessage();
                                         return m && m->icon == rt::Icon::Exclamation ? m->text : "no warning";
                                     }),
                  c.says);
        std::ifstream in(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "before");
    }
    fs::remove(path);
    EXPECT_EQ(w->dw_1->RowCount(), 2);
}

}  // namespace

namespace {

// The plain buttons (and printer set-up) do nothing of their own; a placing window's handler runs after
// the ancestor's click.
TEST_F(ExportTest, PlainButtonsDoNothingOfTheirOwn) {
    const char* classes[] = {"u_cmd_first", "u_cmd_last", "u_cmd_next", "u_cmd_perid", "u_cmd_ok",
                             "u_cmd_print", "u_cmd_printargement", "u_cmd_reset", "u_cmd_saveas",
                             "uo_cmd_close", "uo_cmd_delete", "uo_cmd_find", "uo_cmd_insert",
                             "uo_cmd_printer", "uo_cmd_save", "uo_cmd_printersetup"};
    for (const char* cls : classes) {
        rt::Control* b = w->openUserObject(cls, std::string("cb_") + cls);
        ASSERT_NE(dynamic_cast<rt::CommandButton*>(b), nullptr) << cls;
        EXPECT_TRUE(rt::user::click(*b)) << cls;
        EXPECT_TRUE(w->isOpen()) << cls;
    }
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    EXPECT_TRUE(driver.messages().empty());
    EXPECT_TRUE(driver.dialogs().empty());
    // printer set-up: the placing window's extension runs after the ancestor's click
    int extended = 0;
    rt::Control* setup = w->control("cb_uo_cmd_printersetup");
    ASSERT_NE(setup, nullptr);
    // handing on to the plain button's click, which does nothing: the event answers 0
    EXPECT_EQ(setup->triggerEvent("clicked").value, 0);
    setup->on("clicked", [&extended](rt::EventArgs&) {
        ++extended;
        return 0L;
    });
    rt::user::click(*setup);
    EXPECT_EQ(extended, 1);
}

}  // namespace
