// The tooltip objects of the widgets library on the search library's grid-drawn buttons: the full object
// (window made by the first balloon registration) and its two lighter variants (window made at once, flags
// from the caller, 80-byte registration texts).
#include <memory>
#include <string>

#include "runtime/core/object.h"
#include "search/controls_registration.h"
#include "tests/common/owner_drawn.h"
#include "widgets/controls_registration.h"
#include "widgets/n_tooltip.h"
#include "widgets/pfc_tooltip.h"
#include "widgets/wfc_n_tooltip.h"

namespace {

const bool kTooltipClasses = (widgets::registerControlClasses(), search::registerControlClasses(), true);

class TooltipTest : public ownerdrawn::ControlsTest {
protected:
    rt::Control& button(int width = 400, int height = 100) {
        auto* c = host->openUserObject("pfc_button", "b" + std::to_string(++n), 0, 0);
        c->resize(width, height);
        return *c;
    }
    void expectRegistrationRefused() {
        ASSERT_NE(driver->lastMessage(), nullptr);
        EXPECT_EQ(driver->lastMessage()->title, "Error");
        EXPECT_EQ(driver->lastMessage()->text, "Cannot register object in the toolwindow control!");
    }
    int n = 0;
};

TEST_F(TooltipTest, FullObjectHasNoWindowBeforeItsFirstBalloonRegistration) {
    widgets::n_tooltip tips;
    rt::Control& b = button();
    driver->answer("ok");
    EXPECT_EQ(tips.of_add_tool(&b, "打开"), -1);
    expectRegistrationRefused();
    EXPECT_FALSE(tips.created());
    // The balloon registration makes the window; the id is one above the one the failed call used up.
    EXPECT_EQ(tips.of_add_balloon_tool(&b, rt::Value(0L), "打开", 1, "提示", 500, 0xE1FFFF, 0x000080), 2);
    EXPECT_TRUE(tips.balloon());
    EXPECT_EQ(tips.window()->style(), 0x44u);
    EXPECT_EQ(tips.of_add_tool(&b, "关闭"), 3);
    EXPECT_EQ(tips.tools().size(), 2u);
    // The tool covers the whole control, in pixels.
    const commonfun::TipTool* t = tips.window()->tool(b.handle(), 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rect.right, rt::unitsToPixelsX(400));
    EXPECT_EQ(t->rect.bottom, rt::unitsToPixelsY(100));
    EXPECT_EQ(t->flags, 0x10u);
}

TEST_F(TooltipTest, LaterBalloonRegistrationsKeepTheStyleButSetTheWholeWindowsLook) {
    widgets::n_tooltip tips;
    rt::Control& b = button();
    tips.of_add_balloon_tool(&b, rt::Value(0L), "a", 1, "第一", 500, 0x111111, 0x222222);
    tips.of_add_balloon_tool(&b, rt::Value(1L), "b", 3, "第二", 800, 0x333333, 0x444444);
    EXPECT_TRUE(tips.balloon());
    EXPECT_EQ(tips.title(), "第二");
    EXPECT_EQ(tips.titleIcon(), 3);
    EXPECT_EQ(tips.backColor(), 0x333333);
    EXPECT_EQ(tips.textColor(), 0x444444);
    EXPECT_EQ(tips.maxWidthPixels(), rt::unitsToPixelsX(800));
    // A first call with switch 1 or null makes a plain tip.
    for (const rt::Value& style : {rt::Value(1L), rt::Value::null(rt::Kind::Long)}) {
        widgets::n_tooltip plain;
        plain.of_add_balloon_tool(&b, style, "x", 0, "", 100, 0, 0);
        EXPECT_FALSE(plain.balloon());
        EXPECT_EQ(plain.window()->style(), 0x02u);
    }
}

TEST_F(TooltipTest, TextsAreCutAtRegistrationAndAtUpdate) {
    widgets::n_tooltip tips;
    rt::Control& b = button();
    const long id = tips.of_add_balloon_tool(&b, rt::Value(0L), std::string(130, 'x'), 0, "", 100, 0, 0);
    EXPECT_EQ(tips.tipFor(&b)->text.size(), 120u);
    tips.of_set_tip_text(&b, id, std::string(300, 'y'));
    EXPECT_EQ(tips.tipFor(&b)->text, std::string(255, 'y'));

    widgets::pfc_tooltip light;
    const int lid = light.of_add_tool(&b, std::string(100, 'z'), 0);
    EXPECT_EQ(light.tool(&b, lid)->text.size(), 80u);
    light.of_set_tip_text(&b, lid, std::string(100, 'z'));
    EXPECT_EQ(light.tool(&b, lid)->text.size(), 100u);
}

TEST_F(TooltipTest, RemovedTrackedAndRelayedTips) {
    widgets::n_tooltip tips;
    rt::Control& b = button();
    const long id = tips.of_add_balloon_tool(&b, rt::Value(1L), "余额", 0, "", 100, 0, 0);
    // Relayed: the message object's pointer over the control shows its tip, off it hides it.
    rt::message().longParm = 5 * 65536 + 5;
    tips.of_relay_mouse_move(&b);
    EXPECT_TRUE(tips.window()->shown().visible);
    EXPECT_EQ(tips.window()->shown().text, "余额");
    // Tracked: shown at the packed position; a null switch hides it.
    tips.of_set_track_position(10, 20);
    tips.of_track_activate(&b, id, rt::Value(true));
    EXPECT_EQ(tips.window()->shown().x, 10);
    EXPECT_EQ(tips.window()->shown().y, 20);
    tips.of_track_activate(&b, id, rt::Value::null(rt::Kind::Boolean));
    EXPECT_FALSE(tips.window()->shown().visible);
    // A new rectangle, then removal; removing an id never registered still answers 1.
    tips.of_set_tool_rect(&b, id, 1, 2, 3, 4);
    EXPECT_EQ(tips.window()->tool(b.handle(), id)->rect.right, 3);
    EXPECT_EQ(tips.of_remove_tool(&b, id), 1);
    EXPECT_FALSE(tips.tipFor(&b).has_value());
    EXPECT_EQ(tips.of_remove_tool(&b, 99), 1);
    tips.of_set_font(77);
    EXPECT_EQ(tips.of_get_font(), 77);
}

// What the XP-style buttons and the balloon-tip edit box ask of the full object with their tip settings: no
// tip for style 0, a balloon for style 2 and a plain tip for any other, the title and its icon by the tip
// kind (the title only when its switch is 1), the control's tag as the text in a buffer of 120 bytes with
// its terminating zero; the window made by the first registration keeps its style.
TEST_F(TooltipTest, TheHoldersTipSettingsGiveTheStyleTitleIconAndText) {
    rt::Control& b = button();
    b.setTag(std::string(130, 't'));
    const struct {
        int style, titleSwitch, kind;
        bool balloon;
        const char* title;
        int icon;
    } cases[] = {
        {2, 1, 0, true, "信息", 1}, {2, 1, 1, true, "错误", 3},  {1, 1, 2, false, "提示", 1},
        {5, 1, 3, false, "警告", 2}, {1, 1, 4, false, "提示", 0}, {1, 1, 9, false, "", 0},
        {1, 0, 3, false, "", 2},    {2, 0, 1, true, "", 3},      {2, 2, 0, true, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.titleSwitch) + "/" + std::to_string(c.kind));
        widgets::n_tooltip tips;
        EXPECT_EQ(tips.of_register_control(&b, c.style, c.titleSwitch, c.kind, 300, 0x111111, 0x222222), 1);
        EXPECT_EQ(tips.balloon(), c.balloon);
        EXPECT_EQ(tips.window()->style(), c.balloon ? 0x44u : 0x02u);
        EXPECT_EQ(tips.title(), c.title);
        EXPECT_EQ(tips.titleIcon(), c.icon);
        EXPECT_EQ(tips.maxWidthPixels(), rt::unitsToPixelsX(300));
        EXPECT_EQ(tips.backColor(), 0x111111);
        EXPECT_EQ(tips.textColor(), 0x222222);
        ASSERT_TRUE(tips.tipFor(&b).has_value());
        EXPECT_EQ(tips.tipFor(&b)->text, std::string(119, 't'));
    }
    widgets::n_tooltip none;
    none.of_register_control(&b, 0, 1, 0, 300, 0, 0);
    EXPECT_FALSE(none.created());
    EXPECT_TRUE(none.tools().empty());
    // A second registration adds a tool under the next number and keeps the plain window.
    widgets::n_tooltip twice;
    EXPECT_EQ(twice.of_add_tip(&b, 1, "一", 1, "提示", 300, 0, 0), 1);
    EXPECT_EQ(twice.of_add_tip(&b, 0, "二", 3, "错误", 400, 0, 0), 2);
    EXPECT_FALSE(twice.balloon());
    EXPECT_EQ(twice.title(), "错误");
    EXPECT_EQ(twice.titleIcon(), 3);
    EXPECT_EQ(twice.maxWidthPixels(), rt::unitsToPixelsX(400));
    EXPECT_EQ(twice.tools().size(), 2u);
}

TEST_F(TooltipTest, TheLightVariantsRegisterAtOnceAndAnswerAlike) {
    rt::Control& b = button();
    widgets::pfc_tooltip pfc;
    widgets::wfc_n_tooltip wfc;
    for (widgets::pfc_tooltip* t : {&pfc, static_cast<widgets::pfc_tooltip*>(&wfc)}) {
        EXPECT_FALSE(t->window()->balloon());
        EXPECT_EQ(t->window()->style(), 0x02u);
        EXPECT_EQ(t->of_add_tool(&b, "打开", 16), 1);
        EXPECT_EQ(t->of_add_tool(&b, "关闭", 0), 2);
        EXPECT_EQ(t->tool(&b, 1)->flags, 16);
        EXPECT_EQ(t->tool(&b, 2)->flags, 0);
        // A refused registration uses its id up; the next one takes the id after it.
        driver->answer("ok");
        EXPECT_EQ(t->of_add_tool(nullptr, "x", 0), -1);
        expectRegistrationRefused();
        EXPECT_EQ(t->of_add_tool(&b, "再来", 0), 4);
        rt::message().longParm = 5 * 65536 + 5;
        t->of_relay_mouse_move(&b);
        EXPECT_TRUE(t->shown().visible);
    }
    EXPECT_EQ(pfc.shown().text, wfc.shown().text);
    EXPECT_EQ(wfc.className(), "wfc_n_tooltip");
    EXPECT_NE(rt::createObject("wfc_n_tooltip"), nullptr);
}

}  // namespace
