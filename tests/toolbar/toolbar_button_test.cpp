// Toolbar buttons: geometry for each caption position, the three looks, the mouse states, toggling, and
// the drawn look of hover and press.
#include "drawing_fixture.h"
#include "runtime/draw/raster_canvas.h"
#include "runtime/draw/recording_canvas.h"
#include "toolbar/toolbar_canvas.h"
#include "toolbar/uo_toolbar_button.h"

namespace tbdraw {
namespace {

using toolbar::uo_toolbar_button;

// A button with a 64 x 64 icon, a caption 120 wide (4 bytes of 30) and a 30-wide arrow.
uo_toolbar_button& makeButton(tw_frame& w, const char* position, bool arrow, const char* caption = "abcd") {
    auto* b = static_cast<uo_toolbar_button*>(w.openUserObject("uo_toolbar_button"));
    b->ii_char_width = 30;
    // Zero minimums let the contents alone decide the size, so the expected numbers can be worked
    // out from icon, caption and arrow.
    b->ii_min_width = 0;
    b->ii_min_height = 0;
    b->uo_ico->resize(64, 64);
    b->uo_triangle->setWidth(30);
    b->is_caption = caption;
    b->is_caption_position = position;
    if (arrow) b->of_set_dropdown(true);
    // The Constructor event runs last because its layout has to see the icon size, caption and
    // position set above.
    b->triggerEvent("Constructor");
    return *b;
}

TEST_F(DrawingTest, ButtonGeometryForEachCaptionPosition) {
    struct Case {
        const char* position;
        bool arrow;
        const char* caption;
        int w, h, icoX, icoY, capX, capY, triX, triY;  // -1: not checked
    };
    // At Bottom the icon is centred: (154 - 64) / 2 = 45, and (164 - 64) / 2 = 50 with the arrow.
    // At Right the arrow adds its own 30 to the width, 239 to 269, and the caption is centred in
    // height: (84 - 48) / 2 = 18.
    const Case cases[] = {
        {"Bottom", false, "abcd", 154, 147, 45, 13, 22, 83, -1, -1},
        {"Bottom", true, "abcd", 164, 147, 50, 13, 27, 83, 122, 52},
        {"Bottom", true, "ab", 98, 147, -1, -1, -1, -1, -1, -1},  // caption 60 wide, narrower than the icon
        {"Right", false, "abcd", 239, 84, 22, 13, 94, 18, -1, -1},
        {"Right", true, "abcd", 269, 84, 25, 13, 97, 18, 222, 18},
        {"None", false, "abcd", 94, 94, 19, 20, -1, -1, -1, -1},
        {"None", true, "abcd", 154, 94, 30, 20, -1, -1, 109, 42},
    };
    tw_frame& w = openFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + (c.arrow ? " with arrow " : " ") + c.caption);
        uo_toolbar_button& b = makeButton(w, c.position, c.arrow, c.caption);
        EXPECT_EQ(b.width(), c.w);
        EXPECT_EQ(b.height(), c.h);
        if (c.icoX >= 0) {
            EXPECT_EQ(b.uo_ico->x(), c.icoX);
        }
        if (c.icoY >= 0) {
            EXPECT_EQ(b.uo_ico->y(), c.icoY);
        }
        if (c.capX >= 0) {
            EXPECT_EQ(b.st_caption->x(), c.capX);
        }
        if (c.capY >= 0) {
            EXPECT_EQ(b.st_caption->y(), c.capY);
        }
        if (c.triX >= 0) {
            EXPECT_EQ(b.uo_triangle->x(), c.triX);
        }
        if (c.triY >= 0) {
            EXPECT_EQ(b.uo_triangle->y(), c.triY);
        }
        EXPECT_EQ(b.st_caption->visible(), std::string(c.position) != "None");
        EXPECT_EQ(b.st_caption->height(), 48);
        // The pressed look shifts the contents by 5 units; the icon's x and the caption's y are
        // compared here, so both axes are covered.
        EXPECT_EQ(b.ii_down_ico_x, b.ii_ico_x + 5);
        EXPECT_EQ(b.ii_down_cap_y, b.ii_cap_y + 5);
    }
    // Edge lines of the first case.
    uo_toolbar_button& b = makeButton(w, "Bottom", false);
    // The button is 154 by 147 here: the top line ends at 154 - 3, the right line stands at 154 -
    // 4 and the bottom line at 147 - 4.
    EXPECT_EQ(b.ln_top->endX(), 151);
    EXPECT_EQ(b.ln_bottom->beginY(), 143);
    EXPECT_EQ(b.ln_left->endY(), 143);
    EXPECT_EQ(b.ln_right->beginX(), 150);
    EXPECT_EQ(b.ln_right->endY(), 147);
}

TEST_F(DrawingTest, MinimumSizesApplyExceptWithoutCaption) {
    tw_frame& w = openFrame();
    // Built by hand instead of by makeButton, which would set the minimums to zero.
    auto* b = static_cast<uo_toolbar_button*>(w.openUserObject("uo_toolbar_button"));
    b->ii_char_width = 30;
    b->uo_ico->resize(64, 64);
    b->is_caption = "abcd";
    b->ii_min_width = 200;
    b->ii_min_height = 100;
    // Without a caption the minimum width of 200 is passed over and the width stays at the icon's
    // 64 plus 30.
    b->of_set_caption_position("None");
    EXPECT_EQ(b->width(), 94);
    b->of_set_caption_position("Right");
    // At Right the contents need 239 by 84, so the minimums leave the width alone and raise only
    // the height, to 100.
    EXPECT_EQ(b->width(), 239);
    EXPECT_EQ(b->height(), 100);
    // Width follows the bytes of the caption: four double-byte characters are eight bytes.
    b->of_set_caption("中文标题");
    b->is_caption = "中文标题";
    b->of_size();
    // Eight bytes of 30 units make 240. Counting the UTF-8 bytes, three for each of these
    // characters, would give 360.
    EXPECT_EQ(b->st_caption->width(), 240);
    // This spelling is accepted too and stored as Bottom, so later comparisons meet one form.
    b->of_set_caption_position("Buttom");
    EXPECT_EQ(b->is_caption_position, "Bottom");
}

TEST_F(DrawingTest, LooksColourTheEdgesAndMoveTheContents) {
    tw_frame& w = openFrame();
    uo_toolbar_button& b = makeButton(w, "Bottom", false);
    // The Flat look paints the edges in the back colour, which makes them vanish; a known colour
    // is needed for the check further down.
    b.of_set_back_color(rt::rgb(192, 192, 192));
    b.of_set_look("Down");
    // 8421504 is the grey 128, 128, 128 and 16777215 is white. Down has grey at the top and white
    // at the right; Up has white at the left and grey at the bottom.
    EXPECT_EQ(b.ln_top->lineColor(), 8421504);
    EXPECT_EQ(b.ln_right->lineColor(), 16777215);
    EXPECT_EQ(b.uo_ico->x(), b.ii_down_ico_x);
    b.of_set_look("Up");
    EXPECT_EQ(b.ln_left->lineColor(), 16777215);
    EXPECT_EQ(b.ln_bottom->lineColor(), 8421504);
    EXPECT_EQ(b.uo_ico->x(), b.ii_ico_x);
    b.of_set_look("down");  // case matters: nothing changes
    EXPECT_EQ(b.look(), "Up");
    b.of_set_look("Flat");
    EXPECT_EQ(b.ln_top->lineColor(), rt::rgb(192, 192, 192));
    // A checked button stays down whatever Up or Flat asks.
    b.of_set_style("Checked");
    b.of_toggle();
    b.of_set_look("Flat");
    EXPECT_EQ(b.look(), "Down");
    // Case matters for styles as well, but an unknown style falls back to Normal, whereas an
    // unknown look is ignored.
    b.of_set_style("checked");
    EXPECT_EQ(b.is_style, "Normal");
}

TEST_F(DrawingTest, MouseStatesFollowTheStateTable) {
    tw_frame& w = openFrame();
    uo_toolbar_button& b = makeButton(w, "Bottom", false);
    int clicks = 0;
    b.on("clicked", [&](rt::EventArgs&) {
        ++clicks;
        return 0L;
    });
    auto move = [&](int x, int y) { b.triggerEvent("ue_mousemove", {rt::Value(0), rt::Value(x), rt::Value(y)}); };
    auto up = [&](int x, int y) { b.triggerEvent("ue_lbuttonup", {rt::Value(0), rt::Value(x), rt::Value(y)}); };

    move(10, 10);  // Idle -> Hot
    EXPECT_EQ(b.look(), "Up");
    // The capture keeps mouse moves coming after the pointer has left the button; without it a
    // real move to -1 would not arrive and the button would stay raised.
    EXPECT_EQ(uo_toolbar_button::capture(), &b);
    move(-1, 10);  // Hot -> Idle
    EXPECT_EQ(b.look(), "Flat");
    EXPECT_EQ(uo_toolbar_button::capture(), nullptr);

    // Press, out, back in, release inside: Down, Flat, Down, click.
    move(10, 10);
    b.triggerEvent("ue_lbuttondown");
    EXPECT_EQ(b.look(), "Down");
    move(10, 10);
    move(b.width(), 10);  // x == Width is outside
    EXPECT_EQ(b.look(), "Flat");
    EXPECT_EQ(uo_toolbar_button::capture(), &b) << "a pressed button keeps the capture";
    move(10, b.height());  // y == Height is inside
    // Coming back during a press gives Down, not the Up of a plain hover, because the press is
    // still on.
    EXPECT_EQ(b.look(), "Down");
    up(10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.look(), "Flat");

    // Press, out, release outside: no click.
    move(10, 10);
    b.triggerEvent("ue_lbuttondown");
    move(10, 10);
    move(-5, -5);
    // A release outside ends the press without a click and also gives up the capture.
    up(-5, -5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.look(), "Flat");
    EXPECT_EQ(uo_toolbar_button::capture(), nullptr);

    // A release no press preceded is ignored.
    up(10, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DrawingTest, CheckedButtonCopiesItsStateToTheItemAndRadioGroupsReleaseEachOther) {
    auto bar = std::make_shared<rt::Menu>();
    rt::Menu* top = bar->addItem("m_top", "top");
    rt::Menu* check = top->addItem("m_check", "check");
    // The tag chooses the button's behaviour: checked toggles by itself, and items sharing
    // radiogroup1 form one group.
    check->setTag("checked");
    rt::Menu* r1 = top->addItem("m_r1", "r1");
    r1->setTag("radiogroup1");
    r1->setChecked(true);
    rt::Menu* r2 = top->addItem("m_r2", "r2");
    r2->setTag("radiogroup1");
    int checkRuns = 0;
    check->on("clicked", [&](rt::EventArgs&) {
        ++checkRuns;
        return 0L;
    });
    tw_frame& w = openFrame();
    w.uo_toolbar_driver->of_build_from_menu(bar.get());
    // Buttons come in menu order, so 0 is the check item and 1 and 2 are the radio items.
    auto bs = w.uo_toolbar_driver->buttons();
    ASSERT_EQ(bs.size(), 3u);
    auto click = [](uo_toolbar_button* b) {
        b->userMouseMove(5, 5);
        b->userMouseDown(5, 5);
        b->userMouseUp(5, 5);
    };
    click(bs[0]);
    EXPECT_TRUE(bs[0]->ib_checked);
    EXPECT_TRUE(check->checked());
    EXPECT_EQ(bs[0]->look(), "Down");
    click(bs[0]);
    EXPECT_FALSE(check->checked());
    EXPECT_EQ(bs[0]->look(), "Flat");
    EXPECT_EQ(checkRuns, 2);

    // The item r1 was checked before the build, and its button took that state over.
    EXPECT_TRUE(bs[1]->ib_checked);
    click(bs[2]);
    EXPECT_TRUE(bs[2]->ib_checked);
    EXPECT_FALSE(bs[1]->ib_checked);
    EXPECT_TRUE(r1->checked()) << "a radio button released through its group keeps its item's mark";
    click(bs[2]);
    EXPECT_TRUE(bs[2]->ib_checked) << "a checked radio button stays checked";
}

TEST_F(DrawingTest, HoverAndPressAreDrawnAsRaisedAndSunkenEdges) {
    auto bar = std::make_shared<rt::Menu>();
    rt::Menu* item = bar->addItem("m_top", "top")->addItem("m_add", "开台");
    item->setTag("pics\\kt.ico");
    item->setToolbarItemText("开台");
    tw_frame& w = openFrame();
    w.setBackColor(rt::rgb(192, 192, 192));
    w.uo_toolbar_driver->setBackColor(rt::rgb(192, 192, 192));
    w.uo_toolbar_driver->of_build_from_menu(bar.get());
    uo_toolbar_button& b = *w.uo_toolbar_driver->buttons()[0];
    // The canvas is in pixels and the controls in units, so button and line positions are
    // converted separately and then added.
    const int bx = rt::unitsToPixelsX(b.x()), by = rt::unitsToPixelsY(b.y());
    // Pixels on the top edge line and on the bottom edge line of the button.
    const int topX = bx + rt::unitsToPixelsX(b.ln_top->beginX()) + 4, topY = by + rt::unitsToPixelsY(b.ln_top->beginY());
    const int botY = by + rt::unitsToPixelsY(b.ln_bottom->beginY());
    auto paint = [&] {
        // Each state gets a new canvas filled with the bar's grey, so no edge drawn earlier is
        // left in the pixels read. The pair holds the top edge first, then the bottom edge.
        rt::draw::RasterCanvas c(700, 120);
        c.fillRect({0, 0, 700, 120}, rt::draw::Brush::solid(rt::draw::rgb(192, 192, 192)));
        toolbar::paintControls(c, w);
        return std::pair{c.getPixel(topX, topY), c.getPixel(topX, botY)};
    };
    const auto grey = rt::draw::rgb(128, 128, 128), white = rt::draw::rgb(255, 255, 255),
               face = rt::draw::rgb(192, 192, 192);
    EXPECT_EQ(paint(), std::pair(face, face)) << "flat: no edge";
    b.userMouseMove(20, 20);
    EXPECT_EQ(paint(), std::pair(white, grey)) << "hover: raised";
    b.userMouseDown(20, 20);
    EXPECT_EQ(paint(), std::pair(grey, white)) << "pressed: sunken";
    // The icon moves 5 units right and down when pressed: its red pixels start lower.
    rt::draw::RasterCanvas pressed(700, 120);
    toolbar::paintControls(pressed, w);
    const int ix = bx + rt::unitsToPixelsX(b.ii_down_ico_x) + 8, iy = by + rt::unitsToPixelsY(b.ii_down_ico_y) + 8;
    EXPECT_EQ(pressed.getPixel(ix, iy), rt::draw::rgb(255, 0, 0));
}

// The desktop's button shadow is about the tool-bar's own grey (Qt's palette gives 190 on 192): a disabled
// caption is embossed in white and the button's dark grey whatever the desktop's colours, so it reads.
TEST_F(DrawingTest, ADisabledCaptionReadsOnTheToolBarsGrey) {
    const rt::draw::SystemColors kept = rt::draw::systemColors();
    rt::draw::SystemColors pale = kept;
    // 190 and 191 hardly differ from the bar's 192. If the caption took its colours from this
    // table, they would turn up in the recording below.
    pale.table[rt::draw::sys::BtnShadow] = rt::draw::rgb(190, 190, 190);
    pale.table[rt::draw::sys::BtnHighlight] = rt::draw::rgb(191, 191, 191);
    rt::draw::setSystemColors(pale);
    auto bar = std::make_shared<rt::Menu>();
    rt::Menu* item = bar->addItem("m_top", "top")->addItem("m_add", "开台");
    item->setTag("pics\\kt.ico");
    item->setToolbarItemText("开台");
    tw_frame& w = openFrame();
    w.setBackColor(rt::rgb(192, 192, 192));
    w.uo_toolbar_driver->setBackColor(rt::rgb(192, 192, 192));
    w.uo_toolbar_driver->of_build_from_menu(bar.get());
    ASSERT_FALSE(w.uo_toolbar_driver->buttons().empty());
    uo_toolbar_button& b = *w.uo_toolbar_driver->buttons()[0];
    b.of_set_enabled(false);
    rt::draw::RecordingCanvas c({200, 40});
    b.of_draw_disabled_caption(c);
    // The system colours are shared beyond this test, so the saved ones are put back once the
    // drawing is done.
    rt::draw::setSystemColors(kept);
    // The caption's two passes: white one pixel down and right, then the dark grey over it.
    EXPECT_EQ(c.lines("setTextColor"), (std::vector<std::string>{"setTextColor(#FFFFFF)", "setTextColor(#808080)",
                                                                  "setTextColor(#000000)"}));
    // Three colours are set but only two texts drawn: nothing is written in the black set last.
    EXPECT_EQ(c.lines("drawText").size(), 2u);
}

}  // namespace
}  // namespace tbdraw
