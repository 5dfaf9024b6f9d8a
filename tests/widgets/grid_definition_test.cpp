// The grid builder's layouts, read back as a window reads them: the cells a layout names stand left to right
// in its order and keep their columns' places in the rows, a column left out shows nothing, a summary object
// stands under its column, a column's own tab sequence wins, and a look without a header has no captions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/dw/datawindow.h"
#include "widgets/grid_definition.h"

namespace {

using widgets::GridColumn;

long at(rt::dw::DataStore& e, const std::string& property) { return std::atol(e.Describe(property).c_str()); }

TEST(GridDefinition, LayoutCellsTotalsTabsAndCaptions) {
    const std::vector<GridColumn> columns{
        {"id", "char(20)", "t.id", "", 0, true, true},
        {"name", "char(40)", "t.name", "名称", 400, true},
        {"jine", "decimal(2)", "t.jine", "金额", 300, true, false, "#,##0.00"},
        GridColumn("zk", "decimal(2)", "t.zk", "折扣", 200, true).withTab(32766)};
    rt::dw::DataStore e;
    std::string error;
    ASSERT_EQ(e.Create(widgets::gridDefinition(columns, "select id, name, jine, zk from t", {}, "t",
                                               widgets::GridUse::List, widgets::kCardListLook,
                                               {{"zk", "jine", "name"}, {{"jine", "c_jine"}, {"zk", "t_sum", "合计："}}}),
                       &error),
              1)
        << error;
    EXPECT_EQ(e.Describe("datawindow.objects"), "zk_t\tzk\tjine_t\tjine\tname_t\tname\tc_jine\tt_sum")
        << "a column left out has no cell and no caption";
    EXPECT_EQ(at(e, "zk.x"), 9);
    EXPECT_EQ(at(e, "jine.x"), 9 + 200 + 10);
    EXPECT_EQ(at(e, "name.x"), 9 + 200 + 10 + 300 + 10);
    EXPECT_EQ(at(e, "jine_t.x"), at(e, "jine.x"));
    EXPECT_EQ(e.Describe("jine.id"), "3") << "a cell keeps its column's place in the rows";
    EXPECT_EQ(at(e, "c_jine.x"), at(e, "jine.x"));
    EXPECT_EQ(at(e, "c_jine.width"), 300);
    EXPECT_EQ(e.Describe("c_jine.expression"), "sum(jine for all)");
    EXPECT_EQ(e.Describe("c_jine.band"), "summary");
    EXPECT_EQ(e.Describe("t_sum.text"), "合计：");
    EXPECT_EQ(at(e, "t_sum.x"), 9);
    EXPECT_EQ(e.Describe("jine.tabsequence"), "30") << "a saved column is typed in its place in the table";
    EXPECT_EQ(e.Describe("zk.tabsequence"), "32766") << "its own tab sequence wins";

    rt::dw::DataStore choice;
    ASSERT_EQ(choice.Create(widgets::gridDefinition({{"code", "char(20)", "code", "编号", 390}}, "select code from t", {},
                                                    {}, widgets::GridUse::List, widgets::kCardChoiceLook),
                            &error),
              1)
        << error;
    EXPECT_EQ(choice.Describe("datawindow.objects"), "code") << "a grid without a header has no captions";
    EXPECT_EQ(at(choice, "code.width"), 390);
}

}  // namespace
