// Every grid the program saves with its update: a cell the user can type into is a column the update
// writes, or it takes no typing. Typing into a cell the save leaves out shows a value that the save reports
// as stored and the next read takes back. The grids are those the program's windows and user objects
// register when they are made; the few columns that take typing on purpose without being written by the
// update are named below with the reason.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/object.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"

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

// Columns of a saving grid that take typing (a tab sequence, not protected, not display-only) and that
// its update leaves out. A grid without an update table, or a read-only one, has none.
std::vector<std::string> typedButNotStored(const std::string& grid) {
    rt::dw::DataWindow dw;
    dw.SetDataObject(grid);
    const std::string table = dw.Describe("DataWindow.Table.Update");
    if (table.empty() || table == "?" || table == "!") return {};
    if (isYes(dw.Describe("DataWindow.ReadOnly"))) return {};
    std::vector<std::string> out;
    const long count = std::stol("0" + dw.Describe("DataWindow.Column.Count"));
    for (long i = 1; i <= count; ++i) {
        const std::string column = dw.Describe("#" + std::to_string(i) + ".Name");
        const std::string tab = dw.Describe(column + ".TabSequence");
        if (tab == "0" || tab == "!" || tab == "?") continue;
        if (dw.Describe(column + ".Protect") == "1") continue;
        if (isYes(dw.Describe(column + ".Edit.DisplayOnly"))) continue;
        if (isYes(dw.Describe(column + ".Update"))) continue;
        out.push_back(grid + "." + column);
    }
    return out;
}

TEST(SavedGrids, EveryCellThatTakesTypingIsStoredBySave) {
    rt::Application application;
    // Making every window and user object registers the grids they use.
    rt::registerBuiltInClasses();
    int made = 0;
    for (const std::string& cls : rt::ClassRegistry::global().names()) {
        const auto& registry = rt::ClassRegistry::global();
        if (rt::sameName(cls, "window") || rt::sameName(cls, "userobject")) continue;
        if (!registry.isA(cls, "window") && !registry.isA(cls, "userobject")) continue;
        if (rt::createObject(cls)) ++made;
    }
    ASSERT_GT(made, 100) << "the program's classes are not linked in";
    const std::vector<std::string> grids = rt::dw::definitionNames();
    ASSERT_GT(grids.size(), 100u);

    std::set<std::string> found;
    int saving = 0;
    for (const std::string& grid : grids) {
        rt::dw::DataWindow dw;
        dw.SetDataObject(grid);
        const std::string table = dw.Describe("DataWindow.Table.Update");
        if (!table.empty() && table != "?" && table != "!") ++saving;
        for (const std::string& c : typedButNotStored(grid)) found.insert(c);
    }
    EXPECT_GT(saving, 20);
    for (const std::string& c : found)
        EXPECT_TRUE(typedOnPurpose().count(c)) << c << " takes typing that the save does not store";
    // An exception whose column no longer takes typing (or is stored now) goes from the list.
    for (const auto& [c, why] : typedOnPurpose()) EXPECT_TRUE(found.count(c)) << c << " is no longer an exception";
}

}  // namespace
