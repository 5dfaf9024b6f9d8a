// A grid keeps its columns side by side when one changes its width (a column narrowed to nothing leaves no
// gap, on the screen and in a report made from the grid's definition); the heading row of an export names
// the columns by their database names, or by their heading texts when asked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

namespace {

struct XCase {
    const char* modify;
    std::vector<std::pair<const char*, const char*>> x;  // object, x afterwards
};

TEST(DwGridColumns, AColumnsNewWidthMovesWhatLiesRightOfItInEveryBand) {
    const std::vector<XCase> cases = {
        // 项目名称 (x 306, 480 wide) narrowed to nothing: the columns right of it and the footer's sum come 480
        // to the left; its own heading stays, and so do the columns left of it.
        {"项目名称.width=0",
         {{"项目编号", "9"}, {"项目名称", "306"}, {"项目名称_t", "306"}, {"单价", "315"}, {"单价_t", "315"},
          {"数量", "524"}, {"c_sum", "315"}}},
        // back to its width: everything where it was
        {"项目名称.width=0 项目名称.width=480",
         {{"单价", "795"}, {"单价_t", "795"}, {"数量", "1004"}, {"c_sum", "795"}}},
        // two neighbours hidden, the first shown again: the second (same x now) moves with the rest
        {"项目名称.width=0 单价.width=0 项目名称.width=480",
         {{"项目名称", "306"}, {"单价", "795"}, {"单价_t", "795"}, {"数量", "804"}}},
        // wider: the rest moves right by the difference
        {"项目编号.width=388", {{"项目编号_t", "9"}, {"项目名称", "406"}, {"项目名称_t", "406"}, {"数量", "1104"}}},
        // a heading's width is the heading's own business
        {"单价_t.width=0", {{"单价", "795"}, {"数量", "1004"}}},
    };
    for (const XCase& c : cases) {
        DataStore ds;
        dwtest::makeItems(ds);
        ds.Modify(c.modify);
        for (const auto& [object, x] : c.x)
            EXPECT_EQ(ds.Describe(std::string(object) + ".x"), x) << c.modify << ": " << object;
        EXPECT_EQ(ds.Describe("l_1.x1"), "0") << "a line keeps its ends";
    }
}

TEST(DwGridColumns, AFreeFormReportKeepsItsPlacesAndAnExpressionWidthMovesNothing) {
    std::string freeform = dwtest::kItemSyntax;
    freeform.replace(freeform.find("processing=1"), 12, "processing=0");
    DataStore ds;
    ASSERT_EQ(ds.Create(freeform), 1);
    ds.Modify("项目名称.width=0");
    EXPECT_EQ(ds.Describe("单价.x"), "795");
    EXPECT_EQ(ds.Describe("数量.x"), "1004");

    DataStore grid;
    dwtest::makeItems(grid);
    grid.Modify("项目名称.width='480~tif(1=1, 0, 480)'");
    EXPECT_EQ(grid.Describe("单价.x"), "795");
}

TEST(DwGridColumns, TheHeadingRowNamesColumnsByDatabaseNamesOrByHeadingTexts) {
    DataStore ds;
    dwtest::makeItems(ds);
    const long r = ds.InsertRow(0);
    ds.SetItem(r, "项目编号", Value("X1"));
    auto heading = [&] {
        const std::string t = ds.exportText(SaveAsType::Text, true);
        return t.substr(0, t.find("\r\n"));
    };
    EXPECT_EQ(heading(),
              "consumption_item.xmbm\tconsumption_item.xmmc\tconsumption_item.dj\tconsumption_item.sl\tconsumption_item.djsj");
    ds.setHeadingsFromHeaderTexts(true);
    // Columns without a heading text keep their database names.
    EXPECT_EQ(heading(), "项目编号\t项目名称\t单价\tconsumption_item.sl\tconsumption_item.djsj");
    const std::string csv = ds.exportText(SaveAsType::CSV, true);
    EXPECT_EQ(csv.rfind("项目编号,项目名称,单价,", 0), 0u) << csv;
}

}  // namespace
