// Every grid definition the program registers: a column's heading is the header text named after it
// (name + "_t"), since that is how the print tool, the column chooser, the sort arrows and the spreadsheet
// export find it. A heading named after no object, or standing over a column whose name it does not carry,
// leaves the heading behind when the column moves and puts the database name in the spreadsheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "tests/definitions/every_definition.h"

namespace {

struct Box {
    std::string name;
    long x = 0, width = 0;
    long centre() const { return x + width / 2; }
    bool covers(long at) const { return at >= x && at <= x + width; }
};

std::vector<std::string> objectsOf(rt::dw::Engine& e) {
    std::vector<std::string> out;
    std::istringstream in(e.Describe("datawindow.Objects"));
    for (std::string name; std::getline(in, name, '\t');)
        if (!name.empty()) out.push_back(name);
    return out;
}

long number(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

TEST(DefinitionHeadings, EveryColumnsHeadingIsFoundByItsName) {
    const auto faults = testdefs::faultsOfEveryDefinition([](const std::string& name, rt::dw::DataStore& e,
                                                             std::vector<std::string>& faults) {
        const std::vector<std::string> objects = objectsOf(e);
        const std::set<std::string> known(objects.begin(), objects.end());
        std::vector<Box> headings, fields;
        for (const std::string& o : objects) {
            const std::string band = e.Describe(o + ".band");
            const std::string type = e.Describe(o + ".type");
            const Box box{o, number(e.Describe(o + ".x")), number(e.Describe(o + ".width"))};
            if (band.rfind("header", 0) == 0 && type == "text") headings.push_back(box);
            if (band == "detail" && (type == "column" || type == "compute")) fields.push_back(box);
        }
        // A heading named for a column names one that is there.
        for (const Box& h : headings)
            if (h.name.size() > 2 && h.name.compare(h.name.size() - 2, 2, "_t") == 0 &&
                !known.count(h.name.substr(0, h.name.size() - 2)))
                faults.push_back(name + ": heading " + h.name + " names no column");
        // A column under a heading carries its name (one kept hidden in another's place has none of its own).
        for (const Box& f : fields) {
            if (known.count(f.name + "_t") || e.Describe(f.name + ".visible") == "0") continue;
            for (const Box& h : headings)
                if (h.covers(f.centre()) && f.covers(h.centre()))
                    faults.push_back(name + ": column " + f.name + " stands under heading " + h.name);
        }
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s):" << testdefs::listed(faults);
}

// A total below the rows (a summary, group trailer or footer field summing one column) stands under the
// column it sums: its middle within that column's cells. A total under its neighbour reads as the sum of
// the quantities or the discounts.
TEST(DefinitionHeadings, EveryTotalStandsUnderTheColumnItSums) {
    static const std::regex sumOf(R"(^\s*sum\s*\(\s*([^\s()]+)\s+for\b)", std::regex::icase);
    const auto faults = testdefs::faultsOfEveryDefinition([](const std::string& name, rt::dw::DataStore& e,
                                                             std::vector<std::string>& faults) {
        for (const std::string& o : objectsOf(e)) {
            const std::string band = e.Describe(o + ".band");
            if (e.Describe(o + ".type") != "compute" || band == "detail" || band.rfind("header", 0) == 0) continue;
            std::smatch m;
            const std::string expression = e.Describe(o + ".expression");
            if (!std::regex_search(expression, m, sumOf)) continue;
            const std::string column = m[1].str();
            if (e.Describe(column + ".band") != "detail" || e.Describe(column + ".visible") == "0") continue;
            const Box total{o, number(e.Describe(o + ".x")), number(e.Describe(o + ".width"))};
            const Box cells{column, number(e.Describe(column + ".x")), number(e.Describe(column + ".width"))};
            if (total.width > 0 && !cells.covers(total.centre()))
                faults.push_back(name + ": " + o + " (" + expression + ") at x " + std::to_string(total.x) + "-" +
                                 std::to_string(total.x + total.width) + " stands beside " + column + " at " +
                                 std::to_string(cells.x) + "-" + std::to_string(cells.x + cells.width));
        }
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s):" << testdefs::listed(faults);
}

}  // namespace
