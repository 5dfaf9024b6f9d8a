#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/application.h"
#include "runtime/core/headless.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/files.h"

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

TEST(DwControl, EventsOfTheObjectModelDecide) {
    DataWindow dw;
    EXPECT_TRUE(dw.isA("datawindow"));
    ASSERT_EQ(dw.Create(dwtest::kItemSyntax), 1);
    std::vector<Value> seen;
    dw.on("dberror", [&](EventArgs& a) {
        seen = a.values;
        return 1L;
    });
    EXPECT_EQ(dw.Retrieve({Value("%")}), -1);  // no transaction
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].toLong(), -1);
    EXPECT_TRUE(dw.lastMessage().empty());  // the handler's 1 suppressed the message

    dw.InsertRow(0);
    dw.on("itemchanged", [&](EventArgs& a) { return a.argString(2) == "坏" ? 1L : 0L; });
    dw.SetColumn("项目名称");
    dw.SetText("坏");
    EXPECT_EQ(dw.AcceptText(), -1);
    dw.SetText("好");
    EXPECT_EQ(dw.AcceptText(), 1);
    EXPECT_EQ(dw.GetItemString(1, "项目名称"), "好");

    long changedTo = 0;
    dw.InsertRow(0);
    dw.on("rowfocuschanged", [&](EventArgs& a) { return changedTo = static_cast<long>(a.argLong(0)), 0L; });
    EXPECT_EQ(dw.SetRow(2), 1);
    EXPECT_EQ(changedTo, 2);
}

// The grid's own save dialog writes the list as it shows it, in every format: the shown columns under their
// headings, a code table's display text, each value one cell (a tab or a line break pasted into a name stays
// in its cell), no text a spreadsheet would run as a formula, and the file its owner's alone.
TEST(DwControl, SaveAsWithoutArgumentsWritesTheListAsItShows) {
    Application application;
    HeadlessDriver driver(application);
    DataWindow dw;
    ASSERT_EQ(dw.Create(dwtest::kItemSyntax), 1);
    long r = dw.InsertRow(0);
    dw.SetItem(r, "项目名称", Value("茶"));
    dw.SetItem(r, "单价", Value(rt::Decimal::parse("-5.5").value()));
    dw.SetItem(r, "数量", Value(2L));
    r = dw.InsertRow(0);
    dw.SetItem(r, "项目编号", Value("-1"));
    dw.SetItem(r, "项目名称", Value("=HYPERLINK(\"http://x.example\")\t第二格\r\n第二行\x1b@"));
    dw.SetItem(r, "数量", Value(3L));
    const std::string base = (std::filesystem::temp_directory_path() / ("md_dw_ctl_" + std::to_string(::getpid()))).string();
    struct Case {
        std::string ext, expected;
    };
    const Case cases[] = {
        {".csv", "项目编号,项目名称,单价,\r\n"
                 ",茶,-5.5,二\r\n"
                 "'-1,\"'=HYPERLINK(\"\"http://x.example\"\") 第二格 第二行@\",0,三\r\n"},
        {".txt", "项目编号\t项目名称\t单价\t\r\n"
                 "\t茶\t-5.5\t二\r\n"
                 "'-1\t'=HYPERLINK(\"http://x.example\") 第二格 第二行@\t0\t三\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        const std::string path = base + c.ext;
        driver.answerFileSave(path);
        EXPECT_EQ(dw.SaveAs(), 1);
        std::ifstream f(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), c.expected);
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::remove(path);
    }
    driver.cancelFileDialog();
    EXPECT_EQ(dw.SaveAs(), -1);
    // A file that cannot be written says why, in the user's words.
    driver.answerFileSave(base + "-none/list.csv");
    driver.answer("ok");
    EXPECT_EQ(dw.SaveAs(), -1);
    ASSERT_FALSE(driver.messages().empty());
    EXPECT_EQ(driver.messages().back().text, rt::writeTargetRefusal(base + "-none/list.csv"));
}
