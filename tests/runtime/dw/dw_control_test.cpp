#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/application.h"
#include "runtime/core/headless.h"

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

TEST(DwControl, SaveAsWithoutArgumentsAsksTheUiDriver) {
    Application application;
    HeadlessDriver driver(application);
    DataWindow dw;
    ASSERT_EQ(dw.Create(dwtest::kItemSyntax), 1);
    long r = dw.InsertRow(0);
    dw.SetItem(r, "项目名称", Value("茶"));
    std::string path = (std::filesystem::temp_directory_path() / ("md_dw_ctl_" + std::to_string(::getpid()) + ".csv")).string();
    driver.answerFileSave(path);
    EXPECT_EQ(dw.SaveAs(), 1);
    std::ifstream f(path);
    std::string first;
    std::getline(f, first);
    EXPECT_EQ(first.rfind("consumption_item.xmbm,consumption_item.xmmc", 0), 0u);
    driver.cancelFileDialog();
    EXPECT_EQ(dw.SaveAs(), -1);
    std::filesystem::remove(path);
}
