// Every grid the program saves with its update: a cell the user can type into is a column the update
// writes, or it takes no typing. Typing into a cell the save leaves out shows a value that the save reports
// as stored and the next read takes back. The grids are those the program's windows and user objects
// register when they are made; the few columns that take typing on purpose without being written by the
// update are named below with the reason. A grid that never saves is a list to read or pick from: it takes
// no typing, but for the few that hold what the user types on purpose (conditions, a document its window
// writes itself), named below too.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/object.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/dw/tab_order.h"

namespace {

// "grid.column" -> why the column takes typing that its grid's update does not write.
const std::map<std::string, std::string>& typedOnPurpose() {
    static const std::map<std::string, std::string> m = {
    };
    return m;
}

bool isYes(const std::string& v) {
    return v == "1" || v == "yes" || v == "Yes" || v == "YES" || v == "true" || v == "True" || v == "TRUE";
}

bool saves(rt::dw::DataWindow& dw) {
    const std::string table = dw.Describe("DataWindow.Table.Update");
    return !table.empty() && table != "?" && table != "!";
}

// The columns of a grid that take typing (a tab stop, not protected, not display-only; none in a read-only
// grid), as "grid.column"; `storedToo` false leaves out those its update writes.
std::vector<std::string> typedColumns(const std::string& grid, bool storedToo) {
    rt::dw::DataWindow dw;
    dw.SetDataObject(grid);
    if (isYes(dw.Describe("DataWindow.ReadOnly"))) return {};
    std::vector<std::string> out;
    const long count = std::stol("0" + dw.Describe("DataWindow.Column.Count"));
    for (long i = 1; i <= count; ++i) {
        const std::string column = dw.Describe("#" + std::to_string(i) + ".Name");
        if (!rt::dw::isTabStop(dw.Describe(column + ".TabSequence"))) continue;
        if (dw.Describe(column + ".Protect") == "1") continue;
        if (isYes(dw.Describe(column + ".Edit.DisplayOnly"))) continue;
        if (!storedToo && isYes(dw.Describe(column + ".Update"))) continue;
        out.push_back(grid + "." + column);
    }
    return out;
}

// Columns of a saving grid that take typing and that its update leaves out.
std::vector<std::string> typedButNotStored(const std::string& grid) {
    rt::dw::DataWindow dw;
    dw.SetDataObject(grid);
    return saves(dw) ? typedColumns(grid, false) : std::vector<std::string>{};
}

// The program's grids, as its windows and user objects register them when they are made.
std::vector<std::string> registeredGrids() {
    rt::registerBuiltInClasses();
    int made = 0;
    for (const std::string& cls : rt::ClassRegistry::global().names()) {
        const auto& registry = rt::ClassRegistry::global();
        if (rt::sameName(cls, "window") || rt::sameName(cls, "userobject")) continue;
        if (!registry.isA(cls, "window") && !registry.isA(cls, "userobject")) continue;
        if (rt::createObject(cls)) ++made;
    }
    EXPECT_GT(made, 100) << "the program's classes are not linked in";
    return rt::dw::definitionNames();
}

TEST(SavedGrids, EveryCellThatTakesTypingIsStoredBySave) {
    rt::Application application;
    const std::vector<std::string> grids = registeredGrids();
    ASSERT_GT(grids.size(), 100u);

    std::set<std::string> found;
    int saving = 0;
    for (const std::string& grid : grids) {
        rt::dw::DataWindow dw;
        dw.SetDataObject(grid);
        if (saves(dw)) ++saving;
        for (const std::string& c : typedButNotStored(grid)) found.insert(c);
    }
    EXPECT_GT(saving, 20);
    for (const std::string& c : found)
        EXPECT_TRUE(typedOnPurpose().count(c)) << c << " takes typing that the save does not store";
    // An exception whose column no longer takes typing (or is stored now) goes from the list.
    for (const auto& [c, why] : typedOnPurpose()) EXPECT_TRUE(found.count(c)) << c << " is no longer an exception";
}

// A list that never saves (a report, a pick list, a log, a panel of figures) takes no typing: a key typed
// into it changed what it shows (a category's code, a report's figure) and nothing could store it. The grids
// that never save and hold what the user types on purpose: "grid" -> why.
const std::map<std::string, std::string>& listsTypedOnPurpose() {
    static const std::map<std::string, std::string> m = {
        {"d_dw_filter", "the filter window's conditions, which it turns into the target's filter"},
        {"d_query_condition", "the query conditions, which the query turns into its where clause"},
        {"d_goods_sale_login", "the stock-in document being typed, which its window writes itself"},
        {"d_goods_sale_out", "the stock-out document being typed, which its window writes itself"},
    };
    return m;
}

TEST(SavedGrids, ListsThatNeverSaveTakeNoTyping) {
    rt::Application application;
    const std::vector<std::string> grids = registeredGrids();
    ASSERT_GT(grids.size(), 100u);
    std::set<std::string> typed;
    for (const std::string& grid : grids) {
        rt::dw::DataWindow dw;
        dw.SetDataObject(grid);
        if (saves(dw) || typedColumns(grid, true).empty()) continue;
        typed.insert(grid);
        EXPECT_TRUE(listsTypedOnPurpose().count(grid))
            << grid << " never saves but takes typing in " << typedColumns(grid, true).front();
    }
    for (const auto& [grid, why] : listsTypedOnPurpose()) EXPECT_TRUE(typed.count(grid)) << grid << " is no longer an exception";
}

}  // namespace
