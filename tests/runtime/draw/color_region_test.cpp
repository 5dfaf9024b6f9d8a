/*
 * Checks how colour codes turn into RGB values and which pixels a region contains, without drawing
 * anything. The colour tests pass codes through a table of system colours, either handed in or the
 * shared one that setSystemColors replaces. The region tests build shapes, combine or shift them
 * into new regions, and probe single pixels on both sides of an edge.
 */
#include <gtest/gtest.h>

#include "runtime/draw/color.h"
#include "runtime/draw/region.h"

using namespace rt::draw;

// The high byte picks the rule. 0x00 and 0x01 read the low bytes as RGB, while 0x08 reads them as
// a system index, so 134217741 (0x0800000D) is entry 13, the highlight. 80269524 is 0x04C8D0D4 and
// still gives the button face, because its low bytes are ignored.
TEST(Color, ResolvesRuntimeColourCodes) {
    const SystemColors sc = SystemColors::classic();
    struct Case {
        std::int64_t code;
        // Optional, because transparent has to differ from black, which is the valid colour 0.
        std::optional<Color> want;
    } cases[] = {
        {0, rgb(0, 0, 0)},
        {255, rgb(255, 0, 0)},
        {16777215, rgb(255, 255, 255)},
        {16777216, rgb(0, 0, 0)},                         // RGB flag with black
        {16777216 + 65280, rgb(0, 255, 0)},
        {33554432, sc.get(sys::WindowText)},
        {67108864, sc.get(sys::BtnFace)},
        {80269524, sc.get(sys::BtnFace)},                 // button face carrying an RGB hint
        {134217728, sc.get(sys::ScrollBar)},
        {134217741, sc.get(sys::Highlight)},
        {134217744, sc.get(sys::BtnShadow)},
        {134217856, rgb(0, 0, 0)},                        // link colour: no system index
        {268435456, sc.get(sys::AppWorkspace)},
        {276856960, sc.get(sys::AppWorkspace)},
        {536870912, std::nullopt},                        // transparent
        {1073741824, sc.get(sys::Window)},
        {1090519039, sc.get(sys::Window)},
        {-1, rgb(255, 255, 255)},                         // 0xFFFFFFFF: unknown high byte, low bytes as RGB
    };
    for (const auto& c : cases) EXPECT_EQ(resolveColor(c.code, sc), c.want) << c.code;
    EXPECT_EQ(resolveColorOr(536870912, rgb(1, 2, 3), sc), rgb(1, 2, 3));
}

TEST(Color, TableCanBeReplacedAndGreyLevels) {
    SystemColors dark = SystemColors::classic();
    dark.table[sys::Window] = rgb(30, 30, 30);
    // A copy rather than a reference, so the old values survive the replacement.
    const SystemColors before = systemColors();
    setSystemColors(dark);
    EXPECT_EQ(resolveColor(1073741824), rgb(30, 30, 30));
    // The table is shared by the whole process, so leaving the dark one in place would change the
    // result of later tests.
    setSystemColors(before);
    EXPECT_EQ(resolveColor(1073741824), rgb(255, 255, 255));
    EXPECT_EQ(dark.get(-1), 0u);
    EXPECT_EQ(dark.get(99), 0u);
    EXPECT_EQ(greyLevel(rgb(255, 255, 255)), 255);
    // The three results fit weights of 30, 59 and 11 percent with the fraction dropped: 76.5,
    // 150.45 and 28.05.
    EXPECT_EQ(greyLevel(rgb(255, 0, 0)), 76);
    EXPECT_EQ(greyLevel(rgb(0, 255, 0)), 150);
    EXPECT_EQ(greyLevel(rgb(0, 0, 255)), 28);
}

TEST(Region, ShapesContainTheirPixels) {
    const Region r = Region::rect({10, 10, 20, 20});
    EXPECT_TRUE(r.contains(10, 10));
    EXPECT_TRUE(r.contains(19, 19));
    EXPECT_FALSE(r.contains(20, 19));  // right and bottom edges are outside
    EXPECT_FALSE(r.contains(9, 10));

    // 20 and 20 are the full size of the corner ellipse, so each arc spans 10 pixels. With a
    // radius of 20, pixel (10, 0) would be cut.
    const Region rr = Region::roundRect({0, 0, 100, 50}, 20, 20);
    EXPECT_FALSE(rr.contains(0, 0));   // the rounded corner is cut
    EXPECT_TRUE(rr.contains(10, 0));   // the top edge past the corner arc
    EXPECT_TRUE(rr.contains(50, 25));
    EXPECT_FALSE(rr.contains(99, 49));

    const Region e = Region::ellipse({0, 0, 20, 10});
    EXPECT_TRUE(e.contains(10, 5));
    EXPECT_FALSE(e.contains(0, 0));
    EXPECT_FALSE(e.contains(19, 9));

    // the tab corner triangle: (0, h-6), (5, h), (0, h) with h = 20
    const Region tri = Region::polygon({{0, 14}, {5, 20}, {0, 20}});
    EXPECT_TRUE(tri.contains(0, 19));
    // At x = 4 the slanted side has come down to y = 18.8, so y = 15 lies above it.
    EXPECT_FALSE(tri.contains(4, 15));
    EXPECT_EQ(tri.bounds(), (Rect{0, 14, 5, 20}));
}

TEST(Region, PolygonFillModesDiffer) {
    // a pentagram: its centre is outside with the alternate rule and inside with winding
    const std::vector<Point> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // The outline winds twice round the centre: an even count is outside for Alternate, a nonzero
    // one is inside for Winding.
    EXPECT_FALSE(Region::polygon(star, PolyFillMode::Alternate).contains(50, 50));
    EXPECT_TRUE(Region::polygon(star, PolyFillMode::Winding).contains(50, 50));
}

TEST(Region, Combinations) {
    const Region a = Region::rect({0, 0, 10, 10});
    const Region b = Region::rect({5, 5, 15, 15});
    struct Case {
        RegionOp op;
        // (0,0) lies only in a, (7,7) in both and (12,12) only in b, so the three answers tell the
        // operations apart.
        bool at00, at77, at1212;
        Rect bounds;
    } cases[] = {
        {RegionOp::And, false, true, false, {5, 5, 10, 10}},
        {RegionOp::Or, true, true, true, {0, 0, 15, 15}},
        {RegionOp::Xor, true, false, true, {0, 0, 15, 15}},
        {RegionOp::Diff, true, false, false, {0, 0, 10, 10}},
        {RegionOp::Copy, true, true, false, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        const Region r = a.combined(b, c.op);
        EXPECT_EQ(r.contains(0, 0), c.at00) << static_cast<int>(c.op);
        EXPECT_EQ(r.contains(7, 7), c.at77) << static_cast<int>(c.op);
        EXPECT_EQ(r.contains(12, 12), c.at1212) << static_cast<int>(c.op);
        EXPECT_EQ(r.bounds(), c.bounds) << static_cast<int>(c.op);
    }
    EXPECT_TRUE(a.combined(a, RegionOp::Diff).isEmpty());
    EXPECT_FALSE(a.isEmpty());
    EXPECT_TRUE(Region().isEmpty());
    EXPECT_EQ(a.combined(b, RegionOp::And).describe(), "and(rect(0,0,10,10),rect(5,5,15,15))");
    // The square now covers x 3 to 12 and y 4 to 13, which makes (12, 13) its last pixel.
    EXPECT_TRUE(a.offset(3, 4).contains(12, 13));
    EXPECT_FALSE(a.offset(3, 4).contains(2, 2));
}
