// What the report windows offer around their grid: the zoom dialog, the exports (HTML table and workbook),
// the notice windows, the money totals and the two small text and bit functions.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/file_size_limit.h"
#include "report_fixture.h"
#include "runtime/core/user.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"
#include "toolbar/countrow.h"
#include "toolbar/gf_export_data4.h"
#include "toolbar/registration.h"
#include "toolbar/w_animate.h"
#include "toolbar/w_message.h"
#include "toolbar/w_set_zoom.h"

namespace {

namespace fs = std::filesystem;
using reporttest::at;

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, so a missing export shows up as a failed search.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A text as the workbook stores it (UTF-16, little-endian).
std::string utf16(const std::string& utf8) {
    std::string out;
    // Two bytes are written per code point, low byte first: 单 (U+5355) becomes 55 53. This holds
    // up to U+FFFF, which covers the texts searched for here.
    for (char32_t c : rt::toCodePoints(utf8)) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}

class ReportToolsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        // The tests open w_message and w_animate by class name, so the classes have to be
        // registered first.
        toolbar::registerClasses();
        seedCheckouts();
        report = &openReport();
        // The clock moves to 23:00 before F4 starts the retrieve, so the 18:30 check-out is inside
        // the period. The three rows of 5 March come back and the one of 4 March does not.
        now = at(2024, 3, 5, 23, 0, 0);
        rt::user::key(*report, rt::KeyF4);
        ASSERT_EQ(report->dw_1->RowCount(), 3);
    }
    // Not owned: the application holds the window, and after rt::close the pointer must not be
    // used.
    reporttest::w_test_checkouts* report = nullptr;
};

TEST_F(ReportToolsTest, ZoomTriesOnTheSampleAndConfirmCarriesOver) {
    rt::dw::DataWindow& grid = *report->dw_1;
    // 120 matches none of the fixed percentages, so the dialog is expected to open with rb_5
    // checked and the number in em_1.
    grid.Modify("DataWindow.Zoom='120'");
    toolbar::gf_set_dw_zoom(grid);
    auto* zoom = dynamic_cast<toolbar::w_set_zoom*>(rt::app().findWindow("w_set_zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->cbx_1->checked());
    EXPECT_TRUE(zoom->rb_5->checked());
    EXPECT_EQ(zoom->em_1->text(), "120");
    EXPECT_EQ(zoom->dw_1->RowCount(), 3);  // the grid's own rows
    EXPECT_EQ(zoom->dw_1->Describe("DataWindow.Zoom"), "120");

    // Button and text follow each other in both directions: rb_2 writes 100 into em_1, and 75
    // typed below checks rb_3. Either way the dialog's own sample grid is changed, not the
    // caller's.
    rt::user::click(*zoom->rb_2);
    EXPECT_EQ(zoom->dw_1->Describe("DataWindow.Zoom"), "100");
    EXPECT_EQ(zoom->em_1->text(), "100");
    EXPECT_EQ(grid.Describe("DataWindow.Zoom"), "120");  // untouched until confirmed
    // A text that is no percentage is zoom 0, which the grid refuses: the sample keeps its zoom.
    rt::user::type(*zoom->em_1, "abc");
    EXPECT_EQ(zoom->em_1->text(), "0");
    EXPECT_TRUE(zoom->rb_5->checked());
    EXPECT_EQ(zoom->dw_1->Describe("DataWindow.Zoom"), "100");
    rt::user::type(*zoom->em_1, "75");
    EXPECT_TRUE(zoom->rb_3->checked());
    // With cbx_1 checked the percentage goes to the print preview's zoom instead: rb_4 sets that
    // to 50 while the normal zoom of the sample stays at the 75 typed before.
    rt::user::click(*zoom->cbx_1);
    rt::user::click(*zoom->rb_4);
    EXPECT_EQ(zoom->dw_1->Describe("DataWindow.Print.Preview.Zoom"), "50");
    EXPECT_EQ(zoom->dw_1->Describe("DataWindow.Zoom"), "75");
    rt::user::click(*zoom->cbx_2);

    // Answers are queued ahead of the click, since the confirm asks for the printer setup while
    // the click is still running.
    driver.answerPrintSetup(1);
    rt::user::click(*zoom->cb_1);
    EXPECT_EQ(rt::app().findWindow("w_set_zoom"), nullptr);
    EXPECT_EQ(grid.Describe("DataWindow.Print.Preview"), "yes");
    EXPECT_EQ(grid.Describe("DataWindow.Print.Preview.Zoom"), "50");
    EXPECT_EQ(grid.Describe("DataWindow.Print.Preview.Rulers"), "yes");
    // Confirmed in preview mode, the dialog carries over the preview settings alone; the 75 tried
    // on the sample does not reach the grid's normal zoom.
    EXPECT_EQ(grid.Describe("DataWindow.Zoom"), "120");
    EXPECT_EQ(grid.RowCount(), 3);

    // Closing without confirming leaves the grid as it was; a grid gone before the confirm is not written.
    toolbar::gf_set_dw_zoom(grid);
    zoom = dynamic_cast<toolbar::w_set_zoom*>(rt::app().findWindow("w_set_zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->cbx_1->checked());
    EXPECT_TRUE(zoom->rb_4->checked());
    EXPECT_TRUE(zoom->cbx_2->checked());  // the rulers confirmed before
    EXPECT_EQ(zoom->dw_1->Describe("DataWindow.Print.Preview.Rulers"), "yes");
    // rb_1 changes the sample, and cb_2 then closes without confirming, so the grid still has the
    // 50 of the earlier confirm.
    rt::user::click(*zoom->rb_1);
    rt::user::click(*zoom->cb_2);
    EXPECT_EQ(grid.Describe("DataWindow.Print.Preview.Zoom"), "50");
    toolbar::gf_set_dw_zoom(grid);
    zoom = dynamic_cast<toolbar::w_set_zoom*>(rt::app().findWindow("w_set_zoom"));
    // The grid goes away with its window while the dialog is open, so the reference named grid is
    // dead from here on. What counts is that the confirm runs through without reaching for it,
    // hence no check follows.
    rt::close(*report);
    driver.answerPrintSetup(1);
    rt::user::click(*zoom->cb_1);
}

TEST_F(ReportToolsTest, WorkbookExportHoldsHeadingsAndEveryRow) {
    const fs::path path = dir_ / "结帐.xls";
    // The driver needs its replies beforehand and in the order of the questions: first the file
    // name, then the button of the closing message.
    driver.answerFileSave(path.string());
    driver.answer(1);
    EXPECT_EQ(toolbar::f_outputtoexcel(*report->dw_1), 1);
    EXPECT_EQ(driver.lastMessage()->text, "数据导出成功 !");
    const std::string book = slurp(path);
    ASSERT_EQ(book.substr(0, 4), std::string("\xD0\xCF\x11\xE0", 4));
    // The last row's number shows that the rows were written to the end, and 现金 and 挂帐 show that
    // the displayed words are exported rather than the codes 1 and 2.
    for (const char* text : {"单号", "结账时间", "实收金额", "结账方式", "2403050003", "现金", "挂帐"})
        EXPECT_NE(book.find(utf16(text)), std::string::npos) << text;
    EXPECT_EQ(toolbar::excelExportColumns(*report->dw_1), (std::vector<std::string>{"dh", "jzsj", "ssje", "jzfs"}));

    // Cancelled: nothing written, nothing said.
    const std::size_t said = driver.messages().size();
    driver.cancelFileDialog();
    EXPECT_EQ(toolbar::f_outputtoexcel(*report->dw_1), 0);
    EXPECT_EQ(driver.messages().size(), said);

    // A name that cannot be replaced (a folder holding a file) and a folder that does not exist: refused in
    // the dialog with what to do, and what was there stays.
    fs::create_directories(dir_ / "old.xls");
    // The file inside keeps the folder from being empty, and reading it back later proves that the
    // refused export left the folder's contents alone.
    std::ofstream(dir_ / "old.xls" / "keep.txt") << "old";
    for (const fs::path& picked : {dir_ / "old.xls", dir_ / "nosuch" / "x.xls"}) {
        SCOPED_TRACE(picked);
        driver.answerFileSave(picked.string());
        driver.answer(1);
        EXPECT_EQ(toolbar::f_outputtoexcel(*report->dw_1), 0);
        EXPECT_EQ(driver.lastMessage()->text, rt::writeTargetRefusal(picked.string()));
    }
    EXPECT_EQ(slurp(dir_ / "old.xls" / "keep.txt"), "old");
    EXPECT_FALSE(fs::exists(dir_ / "nosuch"));
    // A write that fails on the way (a disk that fills up, here a limit on the size of a file): the export
    // says so in the user's words, and the workbook before it stays.
    const std::string before = slurp(path);
    // 1024 bytes are less than the workbook needs, so writing breaks off with EFBIG. The file
    // already exists, which is why "yes" to replacing it comes between the file name and the
    // message's button. The message text is returned from the callback and compared outside it.
    EXPECT_EQ(filesizelimit::run(1024,
                                 [&] {
                                     driver.answerFileSave(path.string());
                                     driver.answer("yes");
                                     driver.answer(1);
                                     toolbar::f_outputtoexcel(*report->dw_1);
                                     return driver.lastMessage()->text;
                                 }),
              "导出数据出错. 不能写入文件 !\r\n" + rt::writeFailure(path.string(), EFBIG));
    EXPECT_EQ(slurp(path), before);
}

TEST_F(ReportToolsTest, TableExportAsksBeforeReplacing) {
    const fs::path path = dir_ / "结帐.doc";
    driver.answerFileSave(path.string());
    driver.answer(1);
    EXPECT_TRUE(toolbar::gf_export_data4(*report->dw_1));
    // Guards the back() on the next line, which must not be called on an empty list.
    ASSERT_NE(driver.dialogs().empty(), true);
    EXPECT_EQ(driver.dialogs().back().title, "请选择导出文件");
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->title, "提示信息");
    EXPECT_EQ(driver.lastMessage()->text, "数据导出成功 !");
    EXPECT_EQ(driver.lastMessage()->icon, rt::Icon::Exclamation);
    EXPECT_EQ(driver.lastMessage()->buttons, rt::Buttons::OK);
    const std::string table = slurp(path);
    EXPECT_NE(table.find("<table>"), std::string::npos);
    EXPECT_NE(table.find("2403050003"), std::string::npos);

    // No keeps the file; Yes replaces it.
    std::ofstream(path) << "kept";
    driver.answerFileSave(path.string());
    // A refusal to replace ends the export with false and no closing message, so no further answer
    // is queued; the "yes" below needs one more for the success message.
    driver.answer("no");
    EXPECT_FALSE(toolbar::gf_export_data4(*report->dw_1));
    EXPECT_EQ(slurp(path), "kept");
    driver.answerFileSave(path.string());
    driver.answer("yes");
    driver.answer(1);
    EXPECT_TRUE(toolbar::gf_export_data4(*report->dw_1));
    EXPECT_NE(slurp(path).find("2403050001"), std::string::npos);

    // A name that cannot be replaced (a folder) and a folder that does not exist: refused in the dialog
    // with what to do, what was there intact.
    fs::create_directories(dir_ / "old.xls");
    std::ofstream(dir_ / "old.xls" / "keep.txt") << "old";
    for (const fs::path& picked : {dir_ / "old.xls", dir_ / "nosuch" / "x.doc"}) {
        SCOPED_TRACE(picked);
        driver.answerFileSave(picked.string());
        driver.answer(1);
        EXPECT_FALSE(toolbar::gf_export_data4(*report->dw_1));
        EXPECT_EQ(driver.lastMessage()->text, rt::writeTargetRefusal(picked.string()));
    }
    EXPECT_EQ(slurp(dir_ / "old.xls" / "keep.txt"), "old");
    EXPECT_FALSE(fs::exists(dir_ / "nosuch"));
}

TEST_F(ReportToolsTest, NoticeAndPictureWindows) {
    auto notice = rt::openWithParm("w_message", rt::Parm("正在备份数据"));
    auto* m = dynamic_cast<toolbar::w_message*>(notice.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->st_1->text(), "正在备份数据");
    // The window is centred across the screen: half of what the screen width leaves over, in units
    // and cut to a whole number.
    EXPECT_EQ(m->x(), static_cast<int>((rt::pixelsToUnitsX(rt::app().screenWidth) - m->width()) * 0.5));
    rt::close(*m);

    auto picture = rt::open("w_animate");
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture->width(), 1829 + 25);
    // The picture window closes itself by timer, somewhere after 2.4 and no later than 2.6
    // seconds. Time is advanced by hand, so the test does not wait, and the handle can still be
    // asked once the window is gone.
    rt::app().advanceTime(2.4);
    EXPECT_TRUE(picture.isValid());
    rt::app().advanceTime(0.2);
    EXPECT_FALSE(picture.isValid());
}

// These functions need no report window, so the test sets up its own application and driver
// instead of using the fixture. The driver refers to the application and is declared after it, so
// it is destroyed first.
TEST(SmallFunctions, MoneyTotalsBitsAndStrip) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    rt::dw::DataStore bills;
    // The totals find their columns by these names: the first three serve countrow, the last two
    // countrow_xsh.
    ASSERT_EQ(bills.Create(R"DW(release 9;
datawindow(units=0 processing=1 )
table(column=(type=decimal(2) name=jfdfk_endfk dbname="a" )
 column=(type=decimal(2) name=jfdfk_qfk dbname="b" )
 column=(type=decimal(2) name=totul dbname="c" )
 column=(type=decimal(2) name=xshdshk_endshk dbname="d" )
 column=(type=decimal(2) name=xshdshk_qshk dbname="e" ) )
)DW"), 1);
    rt::StaticText a, b, c;
    toolbar::countrow(bills, a, b, c);
    // An empty store totals zero, and the mask pads to two digits, which gives 00 and not a blank.
    EXPECT_EQ(a.text(), "￥00");
    // One inner list is one row in column order. The sums are 1234567.40, 4.99, 4.50, 5.1 and 3;
    // parsing them as decimals keeps the 4.50 exact, so the half is a true half.
    const char* rows[][5] = {{"1234567.10", "2.50", "0.30", "5", "1"}, {"0.30", "2.49", "4.20", "0.1", "2"}};
    for (auto& r : rows) {
        // Row 0 means append; the number of the new row comes back. Columns count from 1, hence k
        // + 1.
        const long n = bills.InsertRow(0);
        for (int k = 0; k < 5; ++k) bills.SetItem(n, k + 1, rt::Value(*rt::Decimal::parse(r[k])));
    }
    toolbar::countrow(bills, a, b, c);
    EXPECT_EQ(a.text(), "￥1,234,567");  // 1 234 567.40
    EXPECT_EQ(b.text(), "￥05");         // 4.99
    EXPECT_EQ(c.text(), "￥05");         // 4.50 rounds half away from zero
    // Takes the fourth and fifth column: 5 + 0.1 is shown as 05 and 1 + 2 as 03.
    toolbar::countrow_xsh(bills, a, b, c);
    EXPECT_EQ(a.text(), "￥05");
    EXPECT_EQ(b.text(), "￥03");
    // One null among the rows makes that column's total null and its text empty; the totals of the
    // other columns are not affected.
    bills.SetItem(2, "jfdfk_qfk", rt::Value::null(rt::Kind::Decimal));
    toolbar::countrow(bills, a, b, c);
    EXPECT_EQ(b.text(), "");
    EXPECT_EQ(a.text(), "￥1,234,567");
    // The half is rounded away from zero below zero too, and the sign stands before the currency
    // mark.
    EXPECT_EQ(toolbar::moneyMask(*rt::Decimal::parse("-1234.5")), "-￥1,235");

    EXPECT_EQ(toolbar::bitor_({1, 2, 4}), 7);
    // 101 or 011 in binary is 111. Adding would give 8 here, and 18 for the pair of nines below,
    // so these cases tell a bitwise or from a sum.
    EXPECT_EQ(toolbar::bitor_({5, 3}), 7);
    EXPECT_EQ(toolbar::bitor_({0, 0}), 0);
    EXPECT_EQ(toolbar::bitor_({9, 9}), 9);
    EXPECT_EQ(toolbar::bitor_({-8, 1}), -7);
    driver.answer(1);
    // Fewer than two values give -1 together with a message, which needs its answer queued first.
    EXPECT_EQ(toolbar::bitor_({1}), -1);
    EXPECT_EQ(driver.lastMessage()->text, "This function needs 2 values!");

    EXPECT_EQ(toolbar::f_strip(std::nullopt), std::nullopt);
    EXPECT_EQ(toolbar::f_strip(std::string("\t\r\n\" ")), std::string());
    // Tab and quotes turn into spaces before the ends are trimmed. The space after b and the one
    // from the opening quote both stay, so there are two between b and 中文.
    EXPECT_EQ(toolbar::f_strip(std::string(" a\tb \"中文\" ")), std::string("a b  中文"));
}

}  // namespace
