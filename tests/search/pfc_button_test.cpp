// The grid-drawn button: its generated caption grid, the placement of picture and caption, the raised and
// pressed edges, the pictures of each look, enabling, and the pointer, key and focus sequences with the
// click posted exactly when a click completes.
#include "runtime/core/user.h"
#include "runtime/draw/image.h"
#include "search/controls_registration.h"
#include "search/pfc_button.h"
#include "tests/common/owner_drawn.h"
#include "tests/common/program_dir.h"

namespace {

const bool kPfcButtonClasses = (search::registerControlClasses(), true);

using search::pfc_button;
using rt::Value;

class PfcButtonTest : public ownerdrawn::ControlsTest {
protected:
    void SetUp() override {
        dir = programdir::enter("md_pfcbutton_", &previous);
        ASSERT_TRUE(rt::draw::Image(20, 18, rt::draw::Image::pixel(rt::draw::rgb(255, 0, 0))).writePng("open.bmp"));
        ASSERT_TRUE(rt::draw::Image(20, 18, rt::draw::Image::pixel(rt::draw::rgb(0, 0, 255))).writePng("open_hot.bmp"));
        ControlsTest::SetUp();
    }
    void TearDown() override {
        ControlsTest::TearDown();
        programdir::leave(dir, previous);
    }
    // As a window places it: settings first, then constructed.
    pfc_button& make(const std::string& text, const std::string& picture, const std::string& hot = "",
                     const std::function<void(pfc_button&)>& more = {}) {
        auto b = std::make_shared<pfc_button>();
        b->is_text = Value(text);
        b->is_picture = Value(picture);
        b->is_hot_picture = Value(hot);
        b->is_tip_text = Value("打开");
        if (more) more(*b);
        auto* placed = static_cast<pfc_button*>(host->adopt(b, "pb_" + std::to_string(++n)));
        placed->triggerEvent("constructor");
        return *placed;
    }
    void mouse(pfc_button& b, const char* msg, int x, int y, long flags = 0) {
        app->deliver([&] { b.triggerEvent(msg, {flags, static_cast<long>(x), static_cast<long>(y)}); });
    }
    std::filesystem::path dir, previous;
    int n = 0;
};

TEST_F(PfcButtonTest, ConstructionBuildsCaptionGridPicturesAndEdges) {
    pfc_button& b = make("打开文件", "open.bmp", "open_hot.bmp");
    // The generated grid: one row, the caption and the enabled flag; the caption control 28 units a byte.
    ASSERT_EQ(b.dw_command_button_text->RowCount(), 1);
    EXPECT_EQ(b.dw_command_button_text->GetItemString(1, "button_text"), "打开文件");
    EXPECT_EQ(b.dw_command_button_text->GetItemString(1, "button_disabled"), "N");
    EXPECT_EQ(b.dw_command_button_text->width(), 28 * 8);
    EXPECT_EQ(b.dw_command_button_text->Describe("button_text_1.color"), "1090519039");
    EXPECT_EQ(b.captionColor(), 0);
    // The picture measured from its file (20 x 18 pixels); three items, hot and disabled by their names.
    EXPECT_EQ(b.uo_bitmap->pictureWidth, 20);
    EXPECT_EQ(b.uo_bitmap->pictureHeight, 18);
    EXPECT_EQ(b.uo_bitmap->shownPicture(), "open.bmp");
    // Size from the placed size (80 x 24 pixels); picture centred vertically; edges at the last pixel.
    EXPECT_EQ(b.ii_pixel_width, 80);
    EXPECT_EQ(b.ii_pixel_height, 24);
    EXPECT_EQ(b.uo_bitmap->y(), (b.height() - rt::pixelsToUnitsY(18)) / 2);
    EXPECT_EQ(b.ln_bottom->beginY(), rt::pixelsToUnitsY(23));
    EXPECT_EQ(b.ln_right->beginX(), rt::pixelsToUnitsX(79));
    EXPECT_EQ(b.ln_bottom->endX(), b.ln_right->endX() + rt::pixelsToUnitsX(1));
    EXPECT_EQ(b.ln_top->lineColor(), 16777215);
    EXPECT_EQ(b.ln_bottom->lineColor(), 8421504);
    EXPECT_EQ(b.ii_tool_id, 1);  // tool numbers start at 1
    // Normal look: the caption at its place (the design offset of 10 gone).
    EXPECT_EQ(b.dw_command_button_text->y(), b.il_text_y);
    EXPECT_EQ(b.ii_state, 0);
}

TEST_F(PfcButtonTest, PlacementCases) {
    // No caption: the picture centred across; the caption 0 wide.
    pfc_button& empty = make("", "open.bmp");
    EXPECT_EQ(empty.dw_command_button_text->width(), 0);
    EXPECT_EQ(empty.uo_bitmap->x(), (empty.width() - rt::pixelsToUnitsX(20)) / 2);
    // Ten Chinese characters: 560 units, whatever the button's width.
    pfc_button& wide = make(std::string("一二三四五六七八九十"), "open.bmp");
    EXPECT_EQ(wide.dw_command_button_text->width(), 560);
    // A stock picture is 16 x 16 without a file.
    pfc_button& stock = make("保存", "Save!");
    EXPECT_EQ(stock.uo_bitmap->pictureWidth, 16);
    EXPECT_EQ(stock.uo_bitmap->pictureHeight, 16);
    // No picture: the box hidden and 0 x 0.
    pfc_button& none = make("保存", "");
    EXPECT_FALSE(none.uo_bitmap->visible());
    EXPECT_EQ(none.uo_bitmap->width(), 0);
    // A picture given later shows it again.
    none.is_picture = Value("open.bmp");
    none.of_set_pictures(0);
    EXPECT_TRUE(none.uo_bitmap->visible());
    // One size given, the other 0: both from the placed size.
    pfc_button& sized = make("x", "open.bmp", "", [](pfc_button& b) {
        b.ii_pixel_width = 0;
        b.ii_pixel_height = 30;
    });
    EXPECT_EQ(sized.ii_pixel_height, 24);
    EXPECT_EQ(pfc_button::of_pos_from_end("abcdef", "de"), 2);
    EXPECT_EQ(pfc_button::of_pos_from_end("abcdef", "xy"), 0);
}

TEST_F(PfcButtonTest, BordersAndKeptBorders) {
    pfc_button& b = make("打开", "open.bmp");
    const int dx = rt::pixelsToUnitsX(1), dy = rt::pixelsToUnitsY(1);
    b.of_draw_border(2);
    EXPECT_EQ(b.ln_top->lineColor(), 8421504);
    EXPECT_EQ(b.ln_bottom->lineColor(), 16777215);
    EXPECT_EQ(b.uo_bitmap->x(), b.il_picture_x + dx);
    EXPECT_EQ(b.dw_command_button_text->y(), b.il_text_y + dy);
    b.of_draw_border(3);  // nothing
    EXPECT_EQ(b.ln_top->lineColor(), 8421504);
    b.of_draw_border(1);
    EXPECT_EQ(b.ln_top->lineColor(), 16777215);
    EXPECT_EQ(b.uo_bitmap->x(), b.il_picture_x);
    // Kept borders: after a press the edge stays sunken through the hot and normal looks.
    pfc_button& k = make("打开", "open.bmp", "", [](pfc_button& x) { x.ib_keep_border = true; });
    k.triggerEvent("ue_show_pressed");
    k.triggerEvent("ue_show_hot");
    k.triggerEvent("ue_show_normal");
    k.triggerEvent("ue_show_raised");
    EXPECT_EQ(k.ln_top->lineColor(), 8421504);
    EXPECT_EQ(k.uo_bitmap->x(), k.il_picture_x + dx);
    k.of_draw_border(1);
    EXPECT_EQ(k.uo_bitmap->x(), k.il_picture_x);
}

TEST_F(PfcButtonTest, PointerSequencesAndTheClick) {
    pfc_button& b = make("打开", "open.bmp", "open_hot.bmp");
    int clicks = 0;
    b.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    const int W = b.width(), H = b.height();
    struct Step {
        const char* msg;
        int x, y;
        long flags;
        int state;
        bool captured, heldOutside;
        const char* picture;
        int clicks;
    };
    const Step steps[] = {
        {"mousemove", 5, 5, 0, 1, true, false, "open_hot.bmp", 0},  // hovering
        {"lbuttondown", 5, 5, 1, 2, true, false, "open_hot.bmp", 0},
        {"mousemove", W + 10, 5, 1, 1, true, true, "open_hot.bmp", 0},  // held outside: raised
        {"mousemove", W + 20, 5, 1, 1, true, true, "open_hot.bmp", 0},
        {"mousemove", W, H, 1, 2, true, false, "open_hot.bmp", 0},  // the edge is inside: pressed again
        {"lbuttonup", W, H, 0, 1, false, false, "open_hot.bmp", 1},  // released hot, clicked
        {"mousemove", 6, 6, 0, 1, true, false, "open_hot.bmp", 1},
        {"mousemove", -1, 6, 0, 0, false, false, "open.bmp", 1},    // left: normal
        {"mousemove", 6, 6, 0, 1, true, false, "open_hot.bmp", 1},
        {"lbuttondown", 6, 6, 1, 2, true, false, "open_hot.bmp", 1},
        {"mousemove", -1, 6, 1, 1, true, true, "open_hot.bmp", 1},
        {"lbuttonup", -1, 6, 0, 0, false, false, "open.bmp", 1},    // released outside: no click
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.msg) + " " + std::to_string(s.x) + "," + std::to_string(s.y));
        mouse(b, s.msg, s.x, s.y, s.flags);
        EXPECT_EQ(b.ii_state, s.state);
        EXPECT_EQ(b.of_is_captured(), s.captured);
        EXPECT_EQ(b.of_is_held_outside(), s.heldOutside);
        EXPECT_EQ(b.uo_bitmap->shownPicture(), s.picture);
        EXPECT_EQ(clicks, s.clicks);
    }
    EXPECT_FALSE(b.ib_mouse_down);
    EXPECT_EQ(b.of_capture(), 1);
    EXPECT_EQ(b.of_capture(), -1);
    EXPECT_EQ(b.of_release_capture(), 1);
    EXPECT_EQ(b.of_release_capture(), -1);
    // Moving onto the caption control of an idle button shows the hot look.
    mouse(b, "mousemove", -5, 6);
    app->deliver([&] { b.dw_command_button_text->triggerEvent("mousemove", {0L, 3L, 3L}); });
    EXPECT_EQ(b.ii_state, 1);
}

TEST_F(PfcButtonTest, KeysFocusAndDisabling) {
    pfc_button& b = make("确定", "open.bmp", "", [](pfc_button& x) { x.ib_default = true; });
    pfc_button& c = make("取消", "open.bmp", "", [](pfc_button& x) { x.ib_cancel = true; });
    int clicks = 0, cancels = 0;
    b.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    c.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    c.on("ue_cancel", [&](rt::EventArgs&) { return ++cancels, 0L; });
    // Focus turns the caption blue, its loss back and the look normal.
    ASSERT_TRUE(rt::user::focus(*b.dw_command_button_text));
    EXPECT_TRUE(b.ib_has_focus);
    EXPECT_EQ(b.captionColor(), 16711680);
    rt::user::key(*b.dw_command_button_text, rt::KeySpace);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.ii_state, 1);
    rt::user::key(*b.dw_command_button_text, rt::KeyEnter);
    EXPECT_EQ(clicks, 2);
    rt::user::key(*b.dw_command_button_text, rt::KeyEscape);  // not a cancel button
    EXPECT_EQ(cancels, 0);
    ASSERT_TRUE(rt::user::focus(*c.dw_command_button_text));
    EXPECT_FALSE(b.ib_has_focus);
    EXPECT_EQ(b.captionColor(), 0);
    EXPECT_EQ(b.ii_state, 0);
    rt::user::key(*c.dw_command_button_text, rt::KeyEnter);  // not a default button
    EXPECT_EQ(clicks, 2);
    rt::user::key(*c.dw_command_button_text, rt::KeyEscape);
    EXPECT_EQ(cancels, 1);
    // Disabled: grey engraved caption and the disabled picture; the pointer does nothing, keys still act.
    c.of_enable(Value(false));
    EXPECT_EQ(c.dw_command_button_text->GetItemString(1, "button_disabled"), "Y");
    EXPECT_EQ(c.captionColor(), 276856960);
    mouse(c, "mousemove", 3, 3);
    EXPECT_FALSE(c.of_is_captured());
    EXPECT_TRUE(c.inv_tooltip.shown().visible);  // the tip still follows the pointer
    EXPECT_EQ(c.inv_tooltip.shown().text, "打开");
    rt::user::key(*c.dw_command_button_text, rt::KeySpace);
    EXPECT_EQ(clicks, 3);
    c.of_enable(Value(true));
    EXPECT_EQ(c.dw_command_button_text->GetItemString(1, "button_disabled"), "N");
    EXPECT_EQ(c.uo_bitmap->shownPicture(), "open.bmp");
    // The tip: follows the pointer; a new text replaces the registered one.
    c.of_set_tip_text("关闭窗口");
    EXPECT_EQ(c.inv_tooltip.tool(&c, c.ii_tool_id)->text, "关闭窗口");
    pfc_button& noTip = make("x", "", "", [](pfc_button& x) { x.is_tip_text = Value(""); });
    EXPECT_EQ(noTip.ii_tool_id, 0);
    noTip.of_set_tip_text("y");
    EXPECT_TRUE(noTip.inv_tooltip.tools().empty());
}

}  // namespace
