// The two tip controllers: ids, texts cut without splitting a character, rectangles, relayed pointer moves
// and tracked tips, and the message when a control cannot be registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "commonfun/nvo_tooltip.h"
#include "commonfun/vok_nvo_tooltip.h"
#include "runtime/core/core.h"

namespace {

using commonfun::nvo_tooltip;
using commonfun::us_rect;
using commonfun::vok_nvo_tooltip;

TEST(BalloonTipTest, IdsTextsRectanglesAndRelayedMoves) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    vok_nvo_tooltip tip;
    ASSERT_NE(tip.control(), nullptr);
    EXPECT_TRUE(tip.control()->balloon());
    const long hwnd = 42;
    EXPECT_EQ(tip.of_add_tool(hwnd, {0, 0, 50, 20}, rt::Value::null(rt::Kind::String)), 0);
    EXPECT_EQ(tip.of_add_tool(hwnd, {0, 0, 50, 20}, rt::Value("   ")), 0);
    EXPECT_EQ(tip.of_add_tool(hwnd, {0, 0, 50, 20}, rt::Value("开台 & 结帐")), 1);
    EXPECT_EQ(tip.of_add_tool(0, {0, 0, 50, 20}, rt::Value("refused")), 0);   // no window: its id is used up
    EXPECT_EQ(tip.of_add_tool(hwnd, {60, 0, 90, 20}, rt::Value("二")), 3);
    EXPECT_EQ(tip.of_get_tip_text(hwnd, 1), "开台 & 结帐");

    // 80 bytes at most, a Chinese character that would be cut in two left out.
    const std::string long79 = std::string(79, 'a') + "中";
    EXPECT_EQ(tip.of_update_tip_text(hwnd, 3, long79), true);
    EXPECT_EQ(tip.of_get_tip_text(hwnd, 3), std::string(79, 'a'));
    tip.of_update_tip_text(hwnd, 3, std::string(80, 'b'));
    EXPECT_EQ(tip.of_get_tip_text(hwnd, 3).size(), 80u);

    // Relayed moves: x in the low word, y in the high word of the message's long parameter.
    rt::message().longParm = 10 * 65536 + 70;
    tip.of_relay_event(hwnd, true);
    EXPECT_TRUE(tip.control()->shown().visible);
    EXPECT_EQ(tip.control()->shown().id, 3);
    tip.of_relay_event(hwnd, false);  // at the client origin: the first tool
    EXPECT_EQ(tip.control()->shown().id, 1);
    tip.of_set_tool_rect(hwnd, 1, {100, 100, 120, 120});
    tip.of_relay_event(hwnd, false);
    EXPECT_FALSE(tip.control()->shown().visible);

    tip.of_track_position(10, 20);
    tip.of_track_activate(hwnd, 1, true);
    EXPECT_TRUE(tip.control()->shown().visible);
    EXPECT_EQ(tip.control()->shown().x, 10);
    tip.of_track_activate(hwnd, 1, false);
    EXPECT_FALSE(tip.control()->shown().visible);
    EXPECT_EQ(tip.of_delete_tool(hwnd, 1), 0);
    EXPECT_EQ(tip.of_delete_tool(hwnd, 1), 0);
    EXPECT_EQ(tip.of_get_tip_text(hwnd, 1), "");
}

TEST(ControlTipTest, WholeControlsFromIdZeroAndTheMessageForARefusal) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    auto win = std::make_shared<rt::Window>();
    auto* cb = win->add<rt::CommandButton>("cb_1");
    cb->move(500, 300);
    cb->resize(rt::pixelsToUnitsX(100), rt::pixelsToUnitsY(30));
    nvo_tooltip tip;
    EXPECT_FALSE(tip.control()->balloon());
    EXPECT_EQ(tip.of_add_tool(cb, "保存", -1), 0);
    const commonfun::TipTool* t = tip.control()->tool(cb->handle(), 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rect, (rt::draw::Rect{0, 0, 100, 30}));  // the whole control, wherever it stands
    EXPECT_EQ(t->flags, 0xFFFFFFFFu);
    driver.answer(1);
    EXPECT_EQ(tip.of_add_tool(nullptr, "x", 0), -1);
    EXPECT_EQ(driver.messages().back().title, "Error");
    EXPECT_EQ(driver.messages().back().text, "Cannot register object in the toolwindow control!");
    EXPECT_EQ(tip.of_add_tool(cb, "下一个", 0), 2);
    const std::string text255 = std::string(255, 'x');
    tip.of_set_tip_text(cb, 2, text255 + "yz");
    EXPECT_EQ(tip.control()->tool(cb->handle(), 2)->text, text255);
    // a new tool keeps the first 80 bytes of its text
    for (const std::size_t length : {79u, 80u, 81u, 200u}) {
        const int id = tip.of_add_tool(cb, std::string(length, 'a'), 0);
        ASSERT_GT(id, 2) << length;
        EXPECT_EQ(tip.control()->tool(cb->handle(), id)->text, std::string(std::min<std::size_t>(length, 80), 'a'))
            << length;
    }
    rt::message().longParm = 5 * 65536 + 5;
    tip.of_relay_event(cb);
    EXPECT_TRUE(tip.control()->shown().visible);
    EXPECT_EQ(tip.control()->shown().text, "保存");
}

}  // namespace
