// XP-style buttons: the pointer and key sequences that drive the looks, the capture and the posted click;
// the picture and caption areas; the caption format; the tip registration; and the painted looks compared
// with the drawing steps (colours at chosen points, icon and shadow places, caption layers).
#include <filesystem>

#include "runtime/core/user.h"
#include "runtime/draw/image.h"
#include "runtime/draw/recording_canvas.h"
#include "tests/common/owner_drawn.h"
#include "tests/common/program_dir.h"
#include "widgets/controls_registration.h"
#include "widgets/uo_commandbutton.h"
#include "widgets/uo_xpbutton.h"

namespace {

const bool kXpbuttonClasses = (widgets::registerControlClasses(), true);

using widgets::uo_commandbutton;
using widgets::uo_xpbutton;
namespace draw = rt::draw;

class XpButtonTest : public ownerdrawn::ControlsTest {
protected:
    void SetUp() override {
        dir = programdir::enter("md_xpbutton_", &previous);
        // Pictures are read by their content: PNG content under icon and bitmap names.
        writePicture("save.ico", 32, draw::rgb(255, 0, 0));
        writePicture("hot.ICO", 32, draw::rgb(0, 0, 255));
        writePicture("face.bmp", 20, draw::rgb(0, 128, 0));
        ControlsTest::SetUp();
    }
    void TearDown() override {
        ControlsTest::TearDown();
        programdir::leave(dir, previous);
    }
    static void writePicture(const std::string& path, int size, draw::Color c) {
        ASSERT_TRUE(draw::Image(size, size, draw::Image::pixel(c)).writePng(path));
    }
    // A button of w x h pixels, placed by class name and its settings applied.
    uo_commandbutton& button(int w = 100, int h = 30) {
        auto& b = place<uo_commandbutton>("uo_commandbutton", 40, 40);
        b.resize(rt::pixelsToUnitsX(w), rt::pixelsToUnitsY(h));
        b.of_refresh();
        return b;
    }
    // Delivers a platform mouse message ("mousemove", "lbuttondown", "lbuttonup") at pixel (x, y).
    void mouse(uo_xpbutton& b, const char* msg, int x, int y) {
        rt::EventArgs a{rt::Value(1L), rt::Value(static_cast<long>(rt::pixelsToUnitsX(x))),
                        rt::Value(static_cast<long>(rt::pixelsToUnitsY(y)))};
        app->deliver([&] { b.triggerEvent(msg, std::move(a)); });
    }
    std::filesystem::path dir, previous;
};

TEST_F(XpButtonTest, PointerSequencesDriveLooksCaptureAndTheClick) {
    uo_commandbutton& b = button();
    int clicks = 0;
    b.on("clicked", [&](rt::EventArgs&) {
        // The click runs after the release: capture given up, the normal look asked for.
        EXPECT_EQ(uo_xpbutton::capture(), nullptr);
        EXPECT_EQ(b.requestedLook(), 0);
        return ++clicks, 0L;
    });
    struct Step {
        const char* msg;
        int x, y;
        int look;        // the look asked for last
        bool captured;
        int clicks;
    };
    const Step steps[] = {
        {"mousemove", 10, 10, 1, true, 0},    // enters: hot, capture taken
        {"lbuttondown", 10, 10, 2, true, 0},  // pressed, focus taken
        {"mousemove", 12, 12, 2, true, 0},    // moves inside keep the pressed look
        {"mousemove", 100, 10, 0, false, 0},  // x = width is outside: normal, capture released
        {"mousemove", 50, 30, 1, true, 0},    // y = height is inside: back, hot (not pressed)
        {"lbuttonup", 50, 30, 0, false, 1},   // released over it: clicked once
        {"mousemove", 20, 20, 1, true, 1},    // the next move takes the capture again
        {"lbuttondown", 20, 20, 2, true, 1},
        {"mousemove", -1, 5, 0, false, 1},    // dragged out
        {"lbuttonup", -1, 5, 0, false, 1},    // released outside without the capture: no click
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.msg) + " " + std::to_string(s.x) + "," + std::to_string(s.y));
        mouse(b, s.msg, s.x, s.y);
        EXPECT_EQ(b.requestedLook(), s.look);
        EXPECT_EQ(uo_xpbutton::capture() == &b, s.captured);
        EXPECT_EQ(clicks, s.clicks);
    }
    EXPECT_TRUE(b.hasFocus());
    EXPECT_TRUE(b.ib_has_focus);
    // Moves within the button while it holds the capture ask for no paint.
    mouse(b, "mousemove", 30, 10);
    const int asked = b.paintsAsked();
    mouse(b, "mousemove", 31, 11);
    mouse(b, "mousemove", 60, 12);
    EXPECT_EQ(b.paintsAsked(), asked);
    // Disabled: the platform gives it no input (the user cannot click it).
    b.setEnabled(false);
    EXPECT_FALSE(rt::user::click(b));
}

TEST_F(XpButtonTest, WindowsExtendTheButtonClickAndPressFromCode) {
    uo_commandbutton& b = button();
    auto& other = button();
    other.setFocus();
    std::vector<std::string> seen;
    b.on("ue_button_click", [&](rt::EventArgs& a) {
        // The extension runs after the button's own part: focus taken, pressed look.
        seen.push_back(std::string("action ") + (b.hasFocus() ? "focused " : "") + std::to_string(b.requestedLook()) +
                       " ancestor " + std::to_string(a.ancestorReturn));
        return 1L;
    });
    const rt::EventResult r = b.triggerEvent("ue_button_click", {0L, 0L, 0L});
    EXPECT_EQ(r.value, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "action focused 2 ancestor 1");
    // No move came first: no capture.
    EXPECT_EQ(uo_xpbutton::capture(), nullptr);
    // A platform paint shows the normal look after the pressed one was drawn.
    paint(b);
    EXPECT_EQ(b.requestedLook(), 2);
    paint(b);
    EXPECT_EQ(b.requestedLook(), 0);
}

TEST_F(XpButtonTest, EnterShowsTheHotLookAndNoKeyClicks) {
    uo_commandbutton& b = button();
    // Every key goes on to the window's key event: a report dialog moves the focus on with Enter.
    std::vector<long> windowKeys;
    host->on("key", [&](rt::EventArgs& a) { return windowKeys.push_back(a.argLong(0)), 0L; });
    int clicks = 0, actions = 0;
    b.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    b.on("ue_button_click", [&](rt::EventArgs&) { return ++actions, 1L; });
    std::vector<int> looks;
    b.on("ue_keydown", [&](rt::EventArgs&) { return looks.push_back(b.requestedLook()), 0L; });
    ASSERT_TRUE(rt::user::key(b, rt::KeyEnter));
    EXPECT_EQ(looks, std::vector<int>{1});  // Enter down shows the hot look
    EXPECT_EQ(b.requestedLook(), 0);        // and Enter up the normal one
    const int asked = b.paintsAsked();
    ASSERT_TRUE(rt::user::key(b, rt::KeySpace));
    EXPECT_EQ(b.paintsAsked(), asked);  // Space paints nothing
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(windowKeys, (std::vector<long>{rt::KeyEnter, rt::KeySpace}));
    // Other keys do nothing; a disabled button takes no keys.
    rt::user::key(b, rt::KeyA);
    b.setEnabled(false);
    const int disabled = b.paintsAsked();
    rt::user::key(b, rt::KeyEnter);
    b.triggerEvent("ue_keydown", {static_cast<long>(rt::KeyEnter), 0L});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.paintsAsked(), disabled);
}

TEST_F(XpButtonTest, PictureAndCaptionAreas) {
    using R = draw::Rect;
    struct Case {
        int position, h;
        R picture, caption;
    };
    const Case cases[] = {
        {0, 30, {1, 1, 30, 29}, {30, 1, 99, 29}},
        {2, 30, {69, 1, 99, 29}, {1, 1, 69, 29}},
        {1, 30, {1, 1, 99, 15}, {1, 15, 99, 29}},
        {3, 30, {1, 15, 99, 29}, {1, 1, 99, 15}},
        {1, 31, {1, 1, 99, 15}, {1, 15, 99, 30}},
        {4, 30, {0, 0, 100, 30}, {0, 0, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        uo_commandbutton& b = button(100, c.h);
        b.ii_picture_position = c.position;
        b.of_refresh();
        EXPECT_EQ(b.istr_client_rect, (R{0, 0, 100, c.h}));
        EXPECT_EQ(b.istr_picture_rect, c.picture);
        EXPECT_EQ(b.istr_caption_rect, c.caption);
    }
    // Position 5 leaves both as the last layout left them; no picture area: the caption is the face.
    uo_commandbutton& b = button(100, 30);
    b.ii_picture_position = 5;
    b.of_refresh();
    EXPECT_EQ(b.istr_picture_rect, (R{1, 1, 30, 29}));
    b.ii_show_picture = 0;
    b.of_refresh();
    EXPECT_EQ(b.istr_caption_rect, (R{0, 0, 100, 30}));
    // Resizing alone changes nothing laid out; the hover test follows the new size at once.
    b.resize(rt::pixelsToUnitsX(200), rt::pixelsToUnitsY(30));
    EXPECT_EQ(b.istr_client_rect, (R{0, 0, 100, 30}));
    mouse(b, "mousemove", 150, 10);
    EXPECT_EQ(uo_xpbutton::capture(), &b);
    EXPECT_EQ(uo_xpbutton::floor16(-2.5), -3);
    EXPECT_EQ(uo_xpbutton::floor16(4.5), 4);
    EXPECT_EQ(uo_xpbutton::floor16(40000.0), 0);
}

TEST_F(XpButtonTest, PicturesLoadByTheirNames) {
    uo_commandbutton& b = button();
    struct Case {
        const char* file;
        bool loaded;
    };
    const Case cases[] = {{"save.ico", true}, {"hot.ICO", true}, {"face.bmp", false}, {"missing.ico", false}};
    for (const Case& c : cases) {
        b.is_icon_file = c.file;
        b.of_refresh();
        EXPECT_EQ(b.il_icon != 0, c.loaded) << c.file;
    }
    // An empty name leaves the icon as it was; without a picture area no icon is loaded at all.
    b.is_icon_file = "save.ico";
    b.of_load_picture();
    b.is_icon_file.clear();
    b.of_load_picture();
    EXPECT_NE(b.il_icon, 0);
    b.ii_show_picture = 0;
    b.is_icon_file = "save.ico";
    b.is_back_bitmap_file = "face.bmp";
    b.of_refresh();
    EXPECT_EQ(b.il_icon, 0);
    EXPECT_NE(b.il_back_brush, 0);  // the background still loads
    b.of_release_images();
    b.of_release_images();
    EXPECT_EQ(b.il_back_brush, 0);
}

TEST_F(XpButtonTest, CaptionFormatAndTips) {
    uo_commandbutton& b = button();
    b.setText("上午~n下午~n");
    b.ib_multiline = false;
    EXPECT_EQ(b.of_caption_format(), 0x24 + 0x1 + 0x810);
    EXPECT_EQ(b.text(), "上午~n下午~n");
    b.ib_multiline = true;
    b.ii_text_align = 3;
    EXPECT_EQ(b.of_caption_format(), 0x810);
    EXPECT_EQ(b.text(), "上午\n下午\n");

    struct Case {
        int style, icon, title;
        long expectTools;
        bool balloon;
        std::string expectTitle;
        int expectIcon;
    };
    const Case cases[] = {
        {0, 0, 1, 0, false, "", 0},
        {2, 3, 0, 1, false, "", 2},  // the tip window stays as its first registration made it
        {5, 1, 1, 1, false, "错误", 3},
        {1, 0, 1, 1, false, "信息", 1},
        {1, 4, 1, 1, false, "提示", 0},
        {1, 9, 1, 1, false, "", 0},
    };
    for (const Case& c : cases) {
        uo_commandbutton& t = button();
        t.setTag("保存数据");
        t.ii_tip_style = c.style;
        t.ii_tip_icon = c.icon;
        t.ii_tip_title = c.title;
        const std::size_t before = t.inv_tooltip.tools().size();
        t.of_apply_settings();
        EXPECT_EQ(t.inv_tooltip.tools().size() - before, static_cast<std::size_t>(c.expectTools)) << c.style;
        if (!c.expectTools) continue;
        EXPECT_EQ(t.inv_tooltip.balloon(), c.balloon);
        EXPECT_EQ(t.inv_tooltip.title(), c.expectTitle);
        EXPECT_EQ(t.inv_tooltip.titleIcon(), c.expectIcon);
        EXPECT_EQ(t.inv_tooltip.tipFor(&t)->text, "保存数据");
    }
    // A button designed with the balloon style makes a balloon tip window.
    auto designed = std::make_shared<uo_xpbutton>();
    designed->ii_tip_style = 2;
    designed->setTag("余额");
    auto* placed = static_cast<uo_xpbutton*>(host->adopt(designed, "uo_balloon"));
    placed->triggerEvent("constructor");
    EXPECT_TRUE(placed->inv_tooltip.balloon());
    EXPECT_EQ(placed->inv_tooltip.tipFor(placed)->text, "余额");
    // Each apply registers one more tool; the newest is the tip shown; numbers start at 1.
    uo_commandbutton& t = button();
    const std::size_t n = t.inv_tooltip.tools().size();
    t.setTag(std::string(200, 'x'));
    t.of_refresh();
    EXPECT_EQ(t.inv_tooltip.tools().size(), n + 1);
    EXPECT_EQ(t.inv_tooltip.tools().front().id, 1);
    EXPECT_EQ(t.inv_tooltip.tipFor(&t)->text.size(), 119u);
}

// The looks on the raster canvas, against the drawing steps.
TEST_F(XpButtonTest, PaintedLooks) {
    uo_commandbutton& b = button(100, 40);
    b.setText("OK");
    b.ii_picture_position = 0;  // picture strip (1,1)-(40,39): 39 wide, 38 high
    b.is_icon_file = "save.ico";
    b.ii_icon_width = b.ii_icon_height = 32;
    b.ii_draw_edge = 1;
    b.of_refresh();
    const draw::Rect p = b.istr_picture_rect, cap = b.istr_caption_rect;
    ASSERT_EQ(p, (draw::Rect{1, 1, 40, 39}));
    const draw::Color red = draw::rgb(255, 0, 0);
    const int cx = p.left + 3, cy = p.top + 3;  // centred icon: floor(7 * 0.5) = 3 on both axes
    const auto& sc = draw::systemColors();
    struct Case {
        const char* state;
        int look;
        bool enabled, focus;
        long back, picture, border;
        long text;
    };
    const Case cases[] = {
        {"normal", 0, true, false, b.il_back_color_normal, b.il_picture_color_normal, b.il_border_color_normal,
         b.il_text_color_normal},
        {"hot", 1, true, false, b.il_back_color_hot, b.il_picture_color_hot, b.il_border_color_hot, b.il_text_color_hot},
        {"pressed", 2, true, false, b.il_back_color_pressed, b.il_picture_color_pressed, b.il_border_color_pressed,
         b.il_text_color_pressed},
        {"focused", 0, true, true, b.il_back_color_normal, b.il_picture_color_normal, b.il_border_color_normal,
         b.il_text_color_normal},
        {"disabled hot", 1, false, true, b.il_back_color_normal, b.il_picture_color_normal, b.il_border_color_normal,
         8421504},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        b.setEnabled(c.enabled);
        b.ib_has_focus = c.focus;
        draw::RasterCanvas canvas(100, 40);
        b.paintFace(canvas, c.look);
        // Border at the corner, unless the edge of the hot/pressed look covers it.
        if (c.look == 0 || !c.enabled) {
            EXPECT_EQ(canvas.getPixel(0, 0), static_cast<draw::Color>(c.border));
        }
        EXPECT_EQ(canvas.getPixel(cap.right - 3, cap.top + 2), static_cast<draw::Color>(c.back));
        EXPECT_EQ(canvas.getPixel(p.left + 1, p.bottom - 2), static_cast<draw::Color>(c.picture));
        // The caption: a box of its text colour centred in the caption area.
        const int mx = (cap.left + cap.right) / 2, my = (cap.top + cap.bottom) / 2;
        EXPECT_EQ(canvas.getPixel(mx, my), static_cast<draw::Color>(c.text));
        // The icon: centred; in the hot look raised by one pixel over its shadow one pixel lower.
        if (c.look == 1 && c.enabled) {
            EXPECT_EQ(canvas.getPixel(cx - 1, cy - 1), red);
            EXPECT_NE(canvas.getPixel(cx + 32, cy + 32), static_cast<draw::Color>(c.picture));  // shadow
            EXPECT_EQ(canvas.getPixel(cx + 32, cy - 1), static_cast<draw::Color>(c.picture));
            // The raised inner edge: highlight top-left, shadow bottom-right.
            EXPECT_EQ(canvas.getPixel(0, 20), sc.get(draw::sys::BtnHighlight));
            EXPECT_EQ(canvas.getPixel(99, 20), sc.get(draw::sys::BtnShadow));
        } else if (c.enabled) {
            EXPECT_EQ(canvas.getPixel(cx, cy), red);
            EXPECT_EQ(canvas.getPixel(cx - 1, cy), static_cast<draw::Color>(c.picture));
            EXPECT_EQ(canvas.getPixel(cx + 31, cy + 31), red);
        } else {
            EXPECT_NE(canvas.getPixel(cx + 5, cy + 5), red);  // the disabled look
        }
        if (c.look == 2) {
            EXPECT_EQ(canvas.getPixel(0, 20), sc.get(draw::sys::BtnShadow));  // sunken outer
        }
        // The focus rectangle (dotted, inverting) two pixels inside: only for an enabled focused button.
        const draw::Color at = canvas.getPixel(2, 2);
        if (c.focus && c.enabled) EXPECT_NE(at, static_cast<draw::Color>(c.picture));
        else EXPECT_EQ(at, static_cast<draw::Color>(c.picture));
    }
    // State 3 leaves the background as it was and draws the caption in the normal colour.
    b.setEnabled(true);
    b.ib_has_focus = false;
    draw::RasterCanvas blank(100, 40);
    b.paintFace(blank, 3);
    EXPECT_EQ(blank.getPixel(cap.right - 3, cap.top + 2), draw::rgb(255, 255, 255));
    EXPECT_EQ(blank.getPixel((cap.left + cap.right) / 2, (cap.top + cap.bottom) / 2),
              static_cast<draw::Color>(b.il_text_color_normal));
    // Shadow layers: three of them, the deepest offset 3 pixels.
    b.ii_text_shadow = 1;
    b.ii_shadow_depth = 3;
    b.il_shadow_color = draw::rgb(0, 200, 0);
    draw::RecordingCanvas rec(draw::Size{100, 40});
    b.paintFace(rec, 0);
    const auto texts = rec.lines("drawText");
    ASSERT_EQ(texts.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const std::string at = "drawText(\"OK\"," + std::to_string(cap.left + i + 2) + "," +
                               std::to_string(cap.top + i + 2) + "," + std::to_string(cap.right + i) + ",";
        EXPECT_EQ(texts[i].rfind(at, 0), 0u) << texts[i];
    }
    EXPECT_EQ(texts[3].rfind("drawText(\"OK\"," + std::to_string(cap.left) + ",", 0), 0u) << texts[3];
    // A background bitmap covers the face in every look: no picture colour, no border.
    b.ii_text_shadow = 0;
    b.is_back_bitmap_file = "face.bmp";
    b.of_refresh();
    for (int look = 0; look < 3; ++look) {
        draw::RasterCanvas canvas(100, 40);
        b.paintFace(canvas, look);
        EXPECT_EQ(canvas.getPixel(cap.right - 3, cap.top + 2), draw::rgb(0, 128, 0)) << look;
        EXPECT_EQ(canvas.getPixel(p.left + 1, p.bottom - 2), draw::rgb(0, 128, 0)) << look;
    }
}

TEST_F(XpButtonTest, GoldenPicture) {
    uo_commandbutton& b = button(100, 30);
    b.setText("查询");
    b.is_icon_file = "save.ico";
    b.ii_icon_width = b.ii_icon_height = 16;
    b.ii_draw_edge = 1;
    b.of_refresh();
    draw::RasterCanvas canvas(100, 90);
    for (int look = 0; look < 3; ++look) {
        canvas.setOrigin({0, look * 30});
        b.paintFace(canvas, look);
    }
    expectGolden(canvas, "widgets", "xpbutton.png");
}

}  // namespace
