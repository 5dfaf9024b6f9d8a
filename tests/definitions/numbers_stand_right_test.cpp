// Every list and form the program registers stands its figures at the right of their cells, where the places line
// up: amounts, quantities, counts and numbers alike. The scenarios' sweep checks the windows they open;
// this checks every definition, opened by a window or printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/dw/syntax.h"
#include "tests/definitions/every_definition.h"

namespace {

TEST(DefinitionNumbersStandRight, EveryNumberColumnOfAListOrFormStandsRight) {
    const auto faults = testdefs::faultsOfEveryDefinition([](const std::string& name, rt::dw::DataStore& e,
                                                             std::vector<std::string>& faults) {
        const std::string objects = e.Describe("datawindow.objects") + "\t";
        std::string left;
        for (std::size_t start = 0, tab; (tab = objects.find('\t', start)) != std::string::npos; start = tab + 1) {
            const std::string o = objects.substr(start, tab - start);
            if (o.empty() || e.Describe(o + ".type") != "column" || e.Describe(o + ".band") != "detail") continue;
            if (e.Describe(o + ".visible") == "0" || std::atol(e.Describe(o + ".width").c_str()) <= 0) continue;
            const rt::Kind k = rt::dw::kindOfType(e.Describe(o + ".coltype"));
            if (k != rt::Kind::Decimal && k != rt::Kind::Long && k != rt::Kind::Number) continue;
            if (e.Describe(o + ".alignment") != "1") left += " " + o;
        }
        if (!left.empty()) faults.push_back(name + ":" + left);
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " definition(s) stand numbers left:" << testdefs::listed(faults);
}

}  // namespace
