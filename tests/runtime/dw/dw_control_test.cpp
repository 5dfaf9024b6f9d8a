#include <gtest/gtest.h>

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
