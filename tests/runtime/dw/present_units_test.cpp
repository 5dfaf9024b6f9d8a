#include <gtest/gtest.h>

#include "runtime/dw/present_units.h"

using rt::dw::UnitScale;

TEST(PresentUnits, EachUnitToPixels) {
    struct Case {
        int units;
        double dpi, zoom, across, down;  // a length of 1000 units in pixels
    } cases[] = {
        {0, 96, 1.0, 218.75, 250.0},   // layout units: 32/7 across, 4 down per pixel
        {1, 96, 1.0, 1000, 1000},      // pixels
        {2, 96, 1.0, 96, 96},          // 1/1000 inch
        {3, 96, 1.0, 37.795, 37.795},  // 1/1000 cm
        {0, 300, 1.0, 683.59, 781.25},  // a 300-dpi printer
        {0, 96, 2.0, 437.5, 500.0},     // zoom 200 %
        {9, 96, 1.0, 218.75, 250.0},    // an unknown code is taken as layout units
    };
    for (const auto& c : cases) {
        const UnitScale s = UnitScale::of(c.units, c.dpi, c.dpi, c.zoom);
        EXPECT_NEAR(s.xf(1000), c.across, 0.01) << c.units << " " << c.dpi;
        EXPECT_NEAR(s.yf(1000), c.down, 0.01) << c.units << " " << c.dpi;
        EXPECT_NEAR(s.unitsX(s.xf(1234)), 1234, 1e-9);
        EXPECT_NEAR(s.unitsY(s.yf(1234)), 1234, 1e-9);
    }
    const UnitScale s = UnitScale::of(0);
    EXPECT_EQ(s.x(10), 2);   // 2.1875
    EXPECT_EQ(s.y(10), 3);   // 2.5 rounds up
    EXPECT_NEAR(s.inchesToUnitsY(11.69), 4488.96, 1e-6);
}

TEST(PresentUnits, FontHeights) {
    const UnitScale screen = UnitScale::of(0);
    EXPECT_EQ(screen.fontPixels(-9), -12);   // 9 points at 96 dpi
    EXPECT_EQ(screen.fontPixels(-12), -16);
    EXPECT_EQ(screen.fontPixels(0), -12);    // the default 9 points
    EXPECT_EQ(screen.fontPixels(64), -16);   // positive: layout units down
    EXPECT_EQ(UnitScale::of(0, 300, 300).fontPixels(-9), -38);
    EXPECT_EQ(UnitScale::of(0, 96, 96, 0.5).fontPixels(-9), -6);
}
