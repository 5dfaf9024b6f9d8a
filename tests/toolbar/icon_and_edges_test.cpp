// The button picture (icon files by their ending, stock pictures by name, bitmaps with their top-left colour
// transparent) and the drop-down mark's enabled and disabled looks.
#include "drawing_fixture.h"
#include "toolbar/uo_angle.h"
#include "toolbar/uo_toolbar_icon.h"
#include "toolbar/uo_toolbar_menuseperator.h"
#include "toolbar/uo_toolbar_space.h"

namespace tbdraw {
namespace {

using toolbar::uo_angle;
using toolbar::uo_toolbar_icon;

// Gives each test a new icon object and a small set of picture files whose names and formats
// exercise the lookup rules.
class IconTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        fs::create_directories("pics/stock");
        // Mixed case in the ending, and in the next file no dot before it: both must still count
        // as icon files.
        writePicture("pics/a.Ico", rt::draw::rgb(0, 0, 255));
        writePicture("pics/bico", rt::draw::rgb(0, 0, 255));
        writePicture("pics/stock/Save.bmp", rt::draw::rgb(10, 20, 30));
        // Save exists in both formats so that the order of preference shows, while Help exists
        // only as an icon.
        writePicture("pics/stock/Save.ico", rt::draw::rgb(10, 20, 30));
        writePicture("pics/stock/Help.ico", rt::draw::rgb(10, 20, 30));
        icon = std::make_shared<uo_toolbar_icon>();
    }
    std::shared_ptr<uo_toolbar_icon> icon;
};

TEST_F(IconTest, IconFilesAreKnownByTheirLastThreeLettersAndStockPicturesByName) {
    for (const char* name : {"pics/kt.ico", "pics/query.ICO", "pics/a.Ico", "pics/bico"}) {
        SCOPED_TRACE(name);
        icon->of_set_picture(name);
        EXPECT_NE(icon->il_icon, 0);
        // Icon files get no mask colour; only bitmaps take one from a pixel.
        EXPECT_FALSE(icon->maskColor().has_value());
    }
    // A bitmap path is a stock name, not a file: with no such stock picture the icon stays.
    const long before = icon->il_icon;
    icon->of_set_picture("pics/info.bmp");
    EXPECT_EQ(icon->il_icon, before);
    // An empty name is ignored too, and the icon loaded before stays in place.
    icon->of_set_picture("");
    EXPECT_EQ(icon->il_icon, before);
    // A missing icon file leaves none.
    icon->of_set_picture("pics/none.ico");
    EXPECT_EQ(icon->il_icon, 0);

    // Known as a bitmap and as an icon: the bitmap, its top-left pixel colour transparent (white here).
    icon->of_set_picture("Save!");
    EXPECT_NE(icon->il_icon, 0);
    ASSERT_TRUE(icon->maskColor().has_value());
    EXPECT_EQ(*icon->maskColor(), rt::draw::rgb(255, 255, 255));
    EXPECT_NE(icon->file().find("Save.bmp"), std::string::npos);
    // With no bitmap of that name the icon file is taken, and the mask colour left by the Save
    // bitmap must be gone.
    icon->of_set_picture("Help!");
    EXPECT_NE(icon->file().find("Help.ico"), std::string::npos);
    EXPECT_FALSE(icon->maskColor().has_value());
    // The start value is arbitrary, as only the results are checked: -1 for an empty name, 0 for a
    // name that is not found.
    int kind = 9;
    EXPECT_EQ(icon->of_get_resource_id("", kind), -1);
    EXPECT_EQ(icon->of_get_resource_id("Nothing!", kind), 0);
}

TEST_F(IconTest, AnIconIsDrawnAtItsEdgeNormallyOrGreyedAndNothingWithout) {
    // Without a picture, drawing must issue no canvas call at all.
    rt::draw::RecordingCanvas empty({40, 40});
    icon->of_draw(empty);
    EXPECT_TRUE(empty.lines().empty());
    icon->of_set_picture("pics/kt.ico");
    // The size set here has to reach the draw call, which starts at 0,0 and covers 24 by 24.
    icon->il_size = 24;
    rt::draw::RecordingCanvas c({40, 40});
    icon->of_draw(c);
    ASSERT_EQ(c.lines("drawImageFile").size(), 1u);
    EXPECT_NE(c.lines("drawImageFile")[0].find("0,0,24,24"), std::string::npos) << c.lines("drawImageFile")[0];
    // The flag takes effect at the next drawing, without loading the picture again. A second
    // canvas keeps the count of draw calls at one.
    icon->ib_enabled = false;
    rt::draw::RecordingCanvas d({40, 40});
    icon->of_draw(d);
    ASSERT_EQ(d.lines("drawImageFile").size(), 1u);
    EXPECT_NE(d.lines("drawImageFile")[0].find("disabled"), std::string::npos) << d.lines("drawImageFile")[0];
}

TEST_F(IconTest, TheDropDownMarkSwitchesBetweenBlackAndItsDisabledLook) {
    auto angle = std::make_shared<uo_angle>();
    std::vector<std::string> order;
    for (const auto& c : angle->controls()) order.push_back(c->name());
    // The order of the list matters here, and it is not the numeric order of the names.
    EXPECT_EQ(order, (std::vector<std::string>{"ln_2", "ln_4", "ln_1", "ln_3"}));
    // Reads the colours as ln_1 to ln_4, unlike the control order above, so the expected vectors
    // below go by number.
    auto colours = [&] {
        return std::vector<long>{angle->ln_1->lineColor(), angle->ln_2->lineColor(), angle->ln_3->lineColor(),
                                 angle->ln_4->lineColor()};
    };
    const std::vector<long> disabled = {uo_angle::kWhite, uo_angle::kBlack, uo_angle::kGrey, uo_angle::kGrey};
    const std::vector<long> black(4, uo_angle::kBlack);
    angle->setVisible(false);  // a hidden mark still follows
    // Null counts as not enabled and gives the same colours as false.
    angle->triggerEvent("ue_set_enabled", {rt::Value::null(rt::Kind::Boolean)});
    EXPECT_EQ(colours(), disabled);
    angle->triggerEvent("ue_set_enabled", {rt::Value(true)});
    EXPECT_EQ(colours(), black);
    angle->triggerEvent("ue_set_enabled", {rt::Value(false)});
    EXPECT_EQ(colours(), disabled);
    EXPECT_EQ(static_cast<rt::draw::Color>(uo_angle::kGrey), rt::draw::rgb(160, 160, 164));

    auto sep = std::make_shared<toolbar::uo_toolbar_menuseperator>();
    auto space = std::make_shared<toolbar::uo_toolbar_space>();
    // The count is asserted first because the next checks index into the list.
    ASSERT_EQ(sep->controls().size(), 2u);
    EXPECT_EQ(sep->controls()[0]->name(), "ln_grey");
    EXPECT_EQ(sep->controls()[1]->name(), "ln_white");
    ASSERT_EQ(space->controls().size(), 2u);
    EXPECT_EQ(space->controls()[0]->name(), "ln_1");
    EXPECT_GT(sep->width(), 0);
}

}  // namespace
}  // namespace tbdraw
