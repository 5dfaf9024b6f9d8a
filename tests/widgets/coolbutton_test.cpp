// Cool and gradient-fill buttons: the face fills of each style, picture size and layout, the pointer and
// key sequences (colour exchange, capture, the posted click), the tip registration, and the painted
// looks on the raster canvas.
#include "runtime/core/user.h"
#include "runtime/draw/image.h"
#include "tests/common/owner_drawn.h"
#include "tests/common/program_dir.h"
#include "widgets/registration.h"
#include "widgets/uo_coolbutton.h"
#include "widgets/uo_gradientfillbutton.h"
#include "widgets/uo_tooltip.h"

namespace {

using rt::Value;
using widgets::uo_coolbutton;
using widgets::uo_gradientfillbutton;
namespace draw = rt::draw;
using R = draw::Rect;

class CoolButtonTest : public ownerdrawn::ControlsTest {
protected:
    void SetUp() override {
        dir = programdir::enter("md_coolbutton_", &previous);
        draw::Image icon(32, 32, draw::Image::pixel(draw::rgb(255, 0, 0)));
        ASSERT_TRUE(icon.writePng("open.ICO"));
        draw::Image hot(32, 32, draw::Image::pixel(draw::rgb(0, 0, 255)));
        ASSERT_TRUE(hot.writePng("open_hot.ico"));
        draw::Image bmp(16, 16, draw::Image::pixel(draw::rgb(0, 128, 0)));
        bmp.at(0, 0) = draw::Image::pixel(draw::rgb(255, 0, 255));
        bmp.at(5, 5) = draw::Image::pixel(draw::rgb(255, 0, 255));
        ASSERT_TRUE(bmp.writePng("disk.Bmp"));
        widgets::registerClasses();
        ControlsTest::SetUp();
    }
    void TearDown() override {
        ControlsTest::TearDown();
        programdir::leave(dir, previous);
    }
    // A button of w x h pixels as a window designs it: settings, then placed and constructed.
    template <class T>
    T& make(int w, int h, const std::function<void(T&)>& more = {}) {
        auto b = std::make_shared<T>();
        b->resize(rt::pixelsToUnitsX(w), rt::pixelsToUnitsY(h));
        b->setText("OK");
        if (more) more(*b);
        auto* placed = static_cast<T*>(host->adopt(b, "cb_" + std::to_string(++n)));
        placed->triggerEvent("constructor");
        return *placed;
    }
    void mouse(uo_coolbutton& b, const char* msg, int x, int y, long flags = 0) {
        app->deliver([&] {
            b.triggerEvent(msg, {flags, static_cast<long>(rt::pixelsToUnitsX(x)), static_cast<long>(rt::pixelsToUnitsY(y))});
        });
    }
    std::filesystem::path dir, previous;
    int n = 0;
};

TEST_F(CoolButtonTest, FaceFillsOfEachStyle) {
    uo_coolbutton& b = make<uo_coolbutton>(100, 60);
    auto fill = [&](int w, int h, long from, long to, Value style) {
        draw::RasterCanvas c(w, h);
        b.of_fill_face(c, {0, 0, w, h}, from, to, style);
        return c;
    };
    auto c0 = fill(100, 10, 0, 0xFFFFFF, Value(0L));
    EXPECT_EQ(c0.getPixel(0, 5), draw::rgb(2, 2, 2));
    EXPECT_EQ(c0.getPixel(99, 5), draw::rgb(200, 200, 200));
    auto flat = fill(60, 10, draw::rgb(200, 200, 200), draw::rgb(240, 240, 240), Value(0L));
    EXPECT_EQ(flat.getPixel(59, 5), draw::rgb(200, 200, 200));
    auto c1 = fill(10, 51, draw::rgb(0, 0, 255), 0, Value(1L));
    EXPECT_EQ(c1.getPixel(5, 0), draw::rgb(0, 0, 250));
    EXPECT_EQ(c1.getPixel(5, 50), draw::rgb(0, 0, 0));
    auto c2 = fill(10, 24, 0, 0xFFFFFF, Value(2L));
    EXPECT_EQ(c2.getPixel(5, 12), c2.getPixel(5, 11));
    EXPECT_EQ(c2.getPixel(5, 23), c2.getPixel(5, 11));
    EXPECT_NE(c2.getPixel(5, 0), c2.getPixel(5, 11));
    auto c3 = fill(10, 20, 0, 0xFFFFFF, Value(3L));  // h = 10: from colour_to (white) at the edges
    EXPECT_EQ(c3.getPixel(5, 0), draw::rgb(230, 230, 230));   // C(1): 255 - 25
    EXPECT_EQ(c3.getPixel(5, 19), draw::rgb(205, 205, 205));  // C(2)
    EXPECT_EQ(c3.getPixel(5, 10), draw::rgb(5, 5, 5));        // C(10)
    EXPECT_EQ(c3.getPixel(5, 9), c3.getPixel(5, 11));
    // Style 5, a null style and a face with no step: flat in the first face colour.
    b.il_face_color_from = draw::rgb(1, 2, 3);
    for (Value style : {Value(5L), Value::null(rt::Kind::Long)})
        EXPECT_EQ(fill(10, 10, 0, 0xFFFFFF, style).getPixel(5, 5), draw::rgb(1, 2, 3));
    EXPECT_EQ(fill(10, 1, 0, 0xFFFFFF, Value(2L)).getPixel(5, 0), draw::rgb(1, 2, 3));
}

TEST_F(CoolButtonTest, PictureSizeLayoutAndNames) {
    struct Size {
        int w, h, size;
    };
    for (const Size& s : {Size{75, 24, 16}, Size{100, 100, 88}, Size{40, 30, 24}, Size{50, 9, 8}, Size{50, 8, 0}}) {
        uo_coolbutton& b = make<uo_coolbutton>(s.w, s.h);
        EXPECT_EQ(b.ii_picture_size, s.size) << s.w << "x" << s.h;
    }
    uo_coolbutton& fixed = make<uo_coolbutton>(100, 24, [](uo_coolbutton& b) { b.ii_fixed_picture_size = Value(32L); });
    EXPECT_EQ(fixed.ii_picture_size, 32);
    EXPECT_EQ(fixed.height(), rt::pixelsToUnitsY(32) + 2);
    EXPECT_EQ(fixed.width(), rt::pixelsToUnitsX(100));

    R pic, text;
    uo_coolbutton::of_layout_rects(1, {0, 0, 80, 60}, pic, text, 32);
    EXPECT_EQ(pic, (R{0, 0, 80, 32}));
    EXPECT_EQ(text, (R{0, 33, 80, 60}));
    uo_coolbutton::of_layout_rects(2, {0, 0, 80, 60}, pic, text, 32);
    EXPECT_EQ(pic, (R{48, 0, 80, 60}));
    EXPECT_EQ(text, (R{0, 0, 47, 60}));
    uo_coolbutton::of_layout_rects(4, {0, 0, 80, 60}, pic, text, 32);
    EXPECT_EQ(pic, (R{0, 0, 80, 60}));

    int r, g, bl;
    uo_coolbutton::of_split_rgb(16777215, r, g, bl);
    EXPECT_EQ(std::make_tuple(r, g, bl), std::make_tuple(255, 255, 255));
    uo_coolbutton::of_split_rgb(32768, r, g, bl);
    EXPECT_EQ(std::make_tuple(r, g, bl), std::make_tuple(0, 128, 0));
    uo_coolbutton::of_split_rgb(-1, r, g, bl);
    EXPECT_EQ(std::make_tuple(r, g, bl), std::make_tuple(-1, 0, 0));

    uo_coolbutton& b = make<uo_coolbutton>(40, 40);
    EXPECT_NE(b.of_load_picture("open.ICO", 16), 0);
    EXPECT_NE(b.of_load_picture("disk.Bmp", 16), 0);
    EXPECT_EQ(b.of_load_picture("open.gif", 16), 0);
    EXPECT_EQ(b.of_load_picture("", 16), 0);
    EXPECT_EQ(b.of_load_picture("Save!", 16), 0);
    EXPECT_EQ(b.of_load_picture("missing.ico", 16), 0);
    int kind = 7;
    EXPECT_EQ(uo_coolbutton::of_get_stock_id("", kind), -1);
    EXPECT_EQ(kind, 7);
    b.of_release_pictures();
    b.of_release_pictures();
    EXPECT_EQ(b.iul_face_dc, -1);
}

TEST_F(CoolButtonTest, PointerSequences) {
    uo_coolbutton& b = make<uo_coolbutton>(100, 30, [](uo_coolbutton& x) {
        x.il_face_color_from = draw::rgb(255, 255, 255);
        x.il_face_color_to = draw::rgb(0, 0, 255);
    });
    const long from = b.il_face_color_from, to = b.il_face_color_to;
    int clicks = 0;
    b.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    // A plain click: exactly one "clicked", after the release was drawn.
    mouse(b, "mousemove", 10, 10);
    EXPECT_TRUE(b.ib_hover);
    mouse(b, "lbuttondown", 10, 10, 1);
    EXPECT_TRUE(b.ib_pressed);
    EXPECT_TRUE(b.hasFocus());
    EXPECT_EQ(b.il_face_color_from, to);  // exchanged while held
    mouse(b, "lbuttonup", 10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.ib_hover);
    EXPECT_EQ(b.il_face_color_from, from);
    // Press, out, release outside: no click; the designed colours as soon as the pointer leaves.
    mouse(b, "mousemove", 10, 10);
    mouse(b, "lbuttondown", 10, 10, 1);
    mouse(b, "mousemove", 100, 10, 1);  // x = width is outside
    EXPECT_FALSE(b.ib_pressed);
    EXPECT_EQ(b.il_face_color_from, from);
    mouse(b, "lbuttonup", 150, 10);
    EXPECT_EQ(clicks, 1);
    // Press, out, back in with the button held: pressed again, the release inside clicks.
    mouse(b, "mousemove", 10, 10);
    mouse(b, "lbuttondown", 10, 10, 1);
    mouse(b, "mousemove", -1, 10, 1);
    mouse(b, "mousemove", 50, 30, 1);  // y = height is inside
    EXPECT_TRUE(b.ib_pressed);
    EXPECT_EQ(b.il_face_color_from, to);
    mouse(b, "lbuttonup", 50, 30);
    EXPECT_EQ(clicks, 2);
    // A key released while the mouse holds it down clears the press: the release clicks no more.
    mouse(b, "mousemove", 10, 10);
    mouse(b, "lbuttondown", 10, 10, 1);
    b.triggerEvent("ue_keyup", {static_cast<long>(rt::KeyShift), 0L});
    mouse(b, "lbuttonup", 10, 10);
    EXPECT_EQ(clicks, 2);
    // Moves inside while holding the capture draw nothing.
    mouse(b, "mousemove", 10, 10);
    const int draws = b.draws();
    mouse(b, "mousemove", 12, 12);
    EXPECT_EQ(b.draws(), draws);

    // The gradient-fill button keeps its face: no exchange, no rebuild.
    uo_gradientfillbutton& g = make<uo_gradientfillbutton>(100, 30);
    const int builds = g.faceBuilds();
    int gclicks = 0;
    g.on("clicked", [&](rt::EventArgs&) { return ++gclicks, 0L; });
    const long gfrom = g.il_face_color_from;
    mouse(g, "mousemove", 10, 10);
    mouse(g, "lbuttondown", 10, 10, 1);
    EXPECT_EQ(g.il_face_color_from, gfrom);
    mouse(g, "mousemove", -1, 10, 1);
    EXPECT_FALSE(g.ib_pressed);
    mouse(g, "mousemove", 10, 10, 1);
    EXPECT_TRUE(g.ib_pressed);  // entering with the button held presses again
    mouse(g, "lbuttonup", 10, 10);
    EXPECT_EQ(gclicks, 1);
    EXPECT_EQ(g.faceBuilds(), builds);
}

TEST_F(CoolButtonTest, KeysPressAndClick) {
    uo_coolbutton& b = make<uo_coolbutton>(100, 30);
    int clicks = 0;
    std::vector<bool> pressedAtKeyDown;
    b.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    b.on("ue_keyup", [&](rt::EventArgs&) { return pressedAtKeyDown.push_back(b.ib_pressed), 0L; });
    const long from = b.il_face_color_from;
    ASSERT_TRUE(rt::user::key(b, rt::KeySpace));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.ib_pressed);
    EXPECT_EQ(b.il_face_color_from, from);  // keys never exchange the colours
    ASSERT_TRUE(rt::user::key(b, rt::KeyEnter));
    EXPECT_EQ(clicks, 2);
    rt::user::key(b, rt::KeyA);
    EXPECT_EQ(clicks, 2);
    // Space struck while the mouse holds the button: the gradient-fill button answers it itself (no
    // click of the push button's own), the cool button lets the push button click.
    uo_gradientfillbutton& g = make<uo_gradientfillbutton>(100, 30);
    int gclicks = 0;
    g.on("clicked", [&](rt::EventArgs&) { return ++gclicks, 0L; });
    mouse(g, "mousemove", 10, 10);
    mouse(g, "lbuttondown", 10, 10, 1);
    rt::user::key(g, rt::KeySpace);
    EXPECT_EQ(gclicks, 0);
    mouse(g, "lbuttonup", 10, 10);
    EXPECT_EQ(gclicks, 0);  // the key's release cleared the press
    mouse(b, "mousemove", 10, 10);
    mouse(b, "lbuttondown", 10, 10, 1);
    rt::user::key(b, rt::KeySpace);
    EXPECT_EQ(clicks, 3);
    mouse(b, "lbuttonup", 10, 10);
    EXPECT_EQ(clicks, 3);
    b.setEnabled(false);
    rt::user::key(b, rt::KeySpace);
    EXPECT_EQ(clicks, 3);
}

TEST_F(CoolButtonTest, TipRegistration) {
    uo_coolbutton& none = make<uo_coolbutton>(100, 30, [](uo_coolbutton& b) { b.ii_tip_style = 0; });
    mouse(none, "mousemove", 5, 5);
    EXPECT_EQ(none.iuo_tip.il_tip_window, 0);
    uo_coolbutton& plain = make<uo_coolbutton>(100, 30, [](uo_coolbutton& b) { b.setTag("打开文件"); });
    mouse(plain, "mousemove", 5, 5);
    mouse(plain, "mousemove", 6, 6);
    mouse(plain, "mousemove", -1, 6);
    mouse(plain, "mousemove", 7, 7);
    EXPECT_FALSE(plain.iuo_tip.balloon());
    ASSERT_EQ(plain.iuo_tip.tools().size(), 1u);  // one tool, not one per move
    EXPECT_EQ(plain.iuo_tip.tools()[0].id, 1);
    EXPECT_TRUE(plain.iuo_tip.shown().visible);
    EXPECT_EQ(plain.iuo_tip.shown().text, "打开文件");
    plain.setTag(std::string(100, 'y'));
    mouse(plain, "mousemove", 8, 8);
    ASSERT_EQ(plain.iuo_tip.tools().size(), 2u);  // a new tag: registered again
    EXPECT_EQ(plain.iuo_tip.tools()[1].text.size(), 79u);
    uo_coolbutton& balloon = make<uo_coolbutton>(100, 30, [](uo_coolbutton& b) { b.ii_tip_style = 2; });
    mouse(balloon, "mousemove", 5, 5);
    EXPECT_TRUE(balloon.iuo_tip.balloon());
}

// The tooltip object on its own: the style is fixed when its window is made, a negative handle counts as no
// window, every registration takes the next id (a refused one uses its id up), a missing control is the
// null-object error and uses no id, and moves relayed before any window exists show nothing.
TEST_F(CoolButtonTest, TheTooltipObjectOnItsOwn) {
    uo_coolbutton& a = make<uo_coolbutton>(100, 30);
    uo_coolbutton& b = make<uo_coolbutton>(100, 30);
    widgets::uo_tooltip tip;
    tip.of_relay_event(&a, 5, 5);
    EXPECT_FALSE(tip.shown().visible) << "no window yet";
    EXPECT_EQ(tip.il_tip_window, 0);

    tip.ii_tip_style = 1;
    EXPECT_EQ(tip.of_add_tool(&a, "开台", 0), 1);
    const long window = tip.il_tip_window;
    EXPECT_GT(window, 0);
    EXPECT_TRUE(tip.balloon());
    tip.ii_tip_style = 0;  // read only when the window is made
    EXPECT_EQ(tip.of_add_tool(&a, "结帐", 0), 2) << "the same control again: the next id";
    EXPECT_EQ(tip.il_tip_window, window);
    EXPECT_TRUE(tip.balloon());
    EXPECT_EQ(tip.tools().size(), 2u);

    // A control that is gone is refused and its id used up; a missing one stops the script before any id.
    std::vector<int> errors;
    rt::setSystemErrorHandler([&] { errors.push_back(rt::errorObject().number); });
    int refused = 0;
    app->deliver([&] {
        host->closeUserObject(&b);
        refused = tip.of_add_tool(&b, "x", 0);
    });
    EXPECT_EQ(refused, -1);
    app->deliver([&] { tip.of_add_tool(nullptr, "x", 0); });
    app->deliver([&] { tip.of_relay_event(nullptr, 1, 1); });
    rt::setSystemErrorHandler(nullptr);
    EXPECT_EQ(errors, (std::vector<int>{rt::kErrNullObject, rt::kErrNullObject}));
    EXPECT_EQ(tip.of_add_tool(&a, "", 0), 4) << "two higher than the last success: the refusal used 3";
    EXPECT_EQ(tip.tools().size(), 3u);

    // A negative handle counts as no window: the next registration makes one with the style of that moment.
    widgets::uo_tooltip other;
    other.il_tip_window = -7;
    other.ii_tip_style = 0;
    EXPECT_EQ(other.of_add_tool(&a, std::string(100, 'z'), 0), 1);
    EXPECT_GT(other.il_tip_window, 0);
    EXPECT_FALSE(other.balloon());
    EXPECT_EQ(other.tools()[0].text, std::string(79, 'z'));
    other.of_relay_event(&a, rt::pixelsToUnitsX(5), rt::pixelsToUnitsY(5));
    EXPECT_TRUE(other.shown().visible);
    EXPECT_EQ(other.shown().text, std::string(79, 'z'));
    // The tool is the control's rectangle, its right and bottom edges outside it.
    const int W = rt::unitsToPixelsX(a.width()), H = rt::unitsToPixelsY(a.height());
    const struct {
        int px, py;
        bool shown;
    } moves[] = {{0, 0, true}, {W - 1, H - 1, true}, {W, 5, false}, {5, H, false}, {-1, 5, false}, {5, -1, false}};
    for (const auto& m : moves) {
        const int ux = rt::pixelsToUnitsX(m.px), uy = rt::pixelsToUnitsY(m.py);
        ASSERT_EQ(rt::unitsToPixelsX(ux), m.px);
        ASSERT_EQ(rt::unitsToPixelsY(uy), m.py);
        other.of_relay_event(&a, ux, uy);
        EXPECT_EQ(other.shown().visible, m.shown) << m.px << ", " << m.py;
    }
}

TEST_F(CoolButtonTest, PaintedLooks) {
    // Picture on the left, 120 x 40 pixels, 32-pixel pictures: the picture at (4, 4).
    uo_coolbutton& b = make<uo_coolbutton>(120, 40, [](uo_coolbutton& x) {
        x.is_picture_name = "open.ICO";
        x.is_hot_picture_name = "open_hot.ico";
        x.ii_fixed_picture_size = Value(32L);
        x.ii_face_style = Value(9L);  // flat
        x.il_face_color_from = draw::rgb(240, 240, 240);
    });
    ASSERT_EQ(b.ii_picture_size, 32);
    const auto& sc = draw::systemColors();
    struct Case {
        const char* state;
        bool hover, pressed, enabled, focus;
        draw::Color picture, caption;
        int shift;
    };
    const Case cases[] = {
        {"normal", false, false, true, false, draw::rgb(255, 0, 0), static_cast<draw::Color>(b.il_text_color), 0},
        {"hover", true, false, true, false, draw::rgb(0, 0, 255), static_cast<draw::Color>(b.il_hover_text_color), 0},
        {"pressed", true, true, true, false, draw::rgb(0, 0, 255), static_cast<draw::Color>(b.il_hover_text_color), 1},
        {"focused", false, false, true, true, draw::rgb(255, 0, 0), static_cast<draw::Color>(b.il_text_color), 0},
        {"disabled", false, false, false, false, 0, static_cast<draw::Color>(b.il_disabled_text_color), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        b.ib_hover = c.hover;
        b.ib_pressed = c.pressed;
        b.setEnabled(c.enabled);
        if (c.focus) b.setFocus();
        else host->setFocusTo(nullptr);
        auto canvas = paint(b);
        EXPECT_EQ(canvas.getPixel(110, 20), draw::rgb(240, 240, 240));  // the face
        if (c.enabled) {
            EXPECT_EQ(canvas.getPixel(6 + c.shift, 8 + c.shift), c.picture);
            EXPECT_EQ(canvas.getPixel(33 + c.shift, 33 + c.shift), c.picture);
            EXPECT_NE(canvas.getPixel(36 + c.shift, 20), c.picture);
            EXPECT_NE(canvas.getPixel(3 + c.shift, 20), c.picture);
        } else {
            EXPECT_NE(canvas.getPixel(10, 10), draw::rgb(255, 0, 0));  // embossed grey
        }
        // The caption centred in the text area (x 33..120).
        EXPECT_EQ(canvas.getPixel((33 + 120) / 2 + c.shift, 20 + c.shift), c.caption);
        // Border: sunken while pressed, raised while hovered, the frame otherwise.
        if (c.pressed) EXPECT_EQ(canvas.getPixel(0, 20), sc.get(draw::sys::BtnShadow));
        else if (c.hover) EXPECT_EQ(canvas.getPixel(0, 20), sc.get(draw::sys::BtnHighlight));
        else EXPECT_EQ(canvas.getPixel(0, 20), static_cast<draw::Color>(b.il_frame_color));
        // The focus rectangle 4 pixels in.
        if (c.focus) EXPECT_NE(canvas.getPixel(100, 4), draw::rgb(240, 240, 240));
        else EXPECT_EQ(canvas.getPixel(100, 4), draw::rgb(240, 240, 240));
    }
    b.ib_hover = b.ib_pressed = false;
    b.setEnabled(true);
    host->setFocusTo(nullptr);
    // A bitmap picture: its top-left colour is transparent.
    uo_coolbutton& bmp = make<uo_coolbutton>(60, 20, [](uo_coolbutton& x) {
        x.is_picture_name = "disk.Bmp";
        x.ii_fixed_picture_size = Value(16L);
        x.ii_face_style = Value(9L);
        x.il_face_color_from = draw::rgb(240, 240, 240);
        x.setText("");
    });
    auto bc = paint(bmp);
    EXPECT_EQ(bc.getPixel(2 + 5, 2 + 5), draw::rgb(240, 240, 240));  // magenta left out
    EXPECT_EQ(bc.getPixel(2 + 6, 2 + 6), draw::rgb(0, 128, 0));
    // The golden picture: a gradient face with its picture and caption.
    uo_coolbutton& g = make<uo_coolbutton>(100, 30, [](uo_coolbutton& x) {
        x.is_picture_name = "open.ICO";
        x.ii_fixed_picture_size = Value(16L);
        x.setText("导出");
    });
    expectGolden(paint(g), "widgets", "coolbutton.png");
}

}  // namespace
