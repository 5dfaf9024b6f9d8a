// Every grid definition the program registers prints in from the paper's edge, where a printer can print:
// the print tool, the preview and a plain print all take the report's own margins, and a definition
// without them prints its frame and first letters at the very edge, which a printer cuts off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/dw/present_units.h"
#include "tests/definitions/every_definition.h"

namespace {

// Less than this from the edge is lost on most printers.
constexpr double kLeastMarginMm = 5.0;

double decimalOf(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

TEST(DefinitionPrintMargins, EveryDefinitionPrintsWithinMarginsAPrinterCanPrint) {
    const auto faults = testdefs::faultsOfEveryDefinition([](const std::string& name, rt::dw::DataStore& e,
                                                             std::vector<std::string>& faults) {
        const rt::dw::UnitScale s = rt::dw::UnitScale::of(static_cast<int>(decimalOf(e.Describe("datawindow.units"))));
        const struct {
            const char* side;
            bool across;
        } sides[] = {{"left", true}, {"right", true}, {"top", false}, {"bottom", false}};
        std::string thin;
        for (const auto& side : sides) {
            const double units = decimalOf(e.Describe(std::string("datawindow.print.margin.") + side.side));
            const double mm = (side.across ? s.xf(units) : s.yf(units)) / 96.0 * 25.4;
            if (mm < kLeastMarginMm) thin += std::string(" ") + side.side + "=" + std::to_string(mm).substr(0, 4) + "mm";
        }
        if (!thin.empty()) faults.push_back(name + ":" + thin);
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " definition(s) print too near the paper's edge:"
                                << testdefs::listed(faults);
}

}  // namespace
