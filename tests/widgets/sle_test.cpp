// The balloon-tip edit box: what it registers with its tooltip object, by its settings.
#include "runtime/core/user.h"
#include "tests/common/owner_drawn.h"
#include "widgets/controls_registration.h"
#include "widgets/uo_sle.h"

namespace {

const bool kSleClasses = (widgets::registerControlClasses(), true);

using widgets::uo_sle;

class SleTest : public ownerdrawn::ControlsTest {
protected:
    // An edit box as a window designs it: settings first, then placed and constructed.
    uo_sle& design(int style, int title, int icon, const std::string& tag) {
        auto box = std::make_shared<uo_sle>();
        box->ii_tip_style = style;
        box->ii_tip_title = title;
        box->ii_tip_icon = icon;
        box->ii_tip_width = 700;
        box->il_tip_back_color = 0x123456;
        box->setTag(tag);
        auto* placed = static_cast<uo_sle*>(host->adopt(box, "sle_" + std::to_string(++n)));
        placed->triggerEvent("constructor");
        return *placed;
    }
    int n = 0;
};

TEST_F(SleTest, RegistersItsTipBySettings) {
    struct Case {
        int style, title, icon;
        std::size_t tools;
        bool balloon;
        std::string expectTitle;
        int expectIcon;
    };
    const Case cases[] = {
        {0, 1, 1, 0, false, "", 0},    {1, 1, 1, 1, false, "错误", 3}, {5, 0, 1, 1, false, "", 3},
        {2, 1, 4, 1, true, "提示", 0}, {2, 1, 9, 1, true, "", 0},      {2, 0, 3, 1, true, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.title) + "/" + std::to_string(c.icon));
        uo_sle& box = design(c.style, c.title, c.icon, "请输入会员卡号");
        ASSERT_EQ(box.inv_tooltip.tools().size(), c.tools);
        if (!c.tools) continue;
        EXPECT_EQ(box.inv_tooltip.balloon(), c.balloon);
        EXPECT_EQ(box.inv_tooltip.title(), c.expectTitle);
        EXPECT_EQ(box.inv_tooltip.titleIcon(), c.expectIcon);
        EXPECT_EQ(box.inv_tooltip.backColor(), 0x123456);
        EXPECT_EQ(box.inv_tooltip.maxWidthPixels(), rt::unitsToPixelsX(700));
        EXPECT_EQ(box.inv_tooltip.tipFor(&box)->text, "请输入会员卡号");
    }
    // An empty tag is registered as it is; registering again adds a tool; the box edits as any other.
    uo_sle& box = design(1, 0, 0, "");
    EXPECT_EQ(box.inv_tooltip.tipFor(&box)->text, "");
    box.of_register_tip();
    EXPECT_EQ(box.inv_tooltip.tools().size(), 2u);
    EXPECT_EQ(box.inv_tooltip.tools().back().id, 2);
    ASSERT_TRUE(rt::user::type(box, "8001"));
    EXPECT_EQ(box.text(), "8001");
    // Placed by class name, it registers with its default settings.
    auto* byName = dynamic_cast<uo_sle*>(host->openUserObject("uo_sle", "sle_name"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->inv_tooltip.tools().size(), 1u);
}

TEST_F(SleTest, AControlThatIsGoneCannotBeATool) {
    widgets::n_tooltip tips;
    driver->answer("ok");
    EXPECT_EQ(tips.of_add_tip(nullptr, 1, "x", 0, "", 100, 0, 0), -1);
    ASSERT_NE(driver->lastMessage(), nullptr);
    EXPECT_EQ(driver->lastMessage()->title, "Error");
    EXPECT_EQ(driver->lastMessage()->text, "Cannot register object in the toolwindow control!");
    EXPECT_EQ(driver->lastMessage()->icon, rt::Icon::StopSign);
    // A text past the 120-byte buffer is cut, never inside a character.
    uo_sle& box = design(1, 0, 0, std::string(118, 'a') + "卡");
    EXPECT_EQ(box.inv_tooltip.tipFor(&box)->text, std::string(118, 'a'));
}

}  // namespace
