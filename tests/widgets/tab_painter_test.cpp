// The tab painter: colour names and values, page records, the strip layout, the painted control (frame,
// tabs of both rows, scroll buttons, the selection fill) on the raster canvas, and the pointer: hot
// tracking, selection by a press, scrolling and the tab events.
#include <algorithm>
#include <utility>

#include "runtime/draw/image.h"
#include "runtime/draw/recording_canvas.h"
#include "tests/common/owner_drawn.h"
#include "tests/common/program_dir.h"
#include "widgets/controls_registration.h"
#include "widgets/nvo_color.h"
#include "widgets/nvo_tab.h"

namespace {

const bool kTabPainterClasses = (widgets::registerControlClasses(), true);

using widgets::nvo_color;
using widgets::nvo_tab;
using rt::Value;
namespace draw = rt::draw;
using R = draw::Rect;

class TabPainterTest : public ownerdrawn::ControlsTest {
protected:
    void SetUp() override {
        dir = programdir::enter("md_tabpainter_", &previous);
        ASSERT_TRUE(draw::Image(16, 16, draw::Image::pixel(draw::rgb(255, 0, 0))).writePng("member.ico"));
        ControlsTest::SetUp();
    }
    void TearDown() override {
        ControlsTest::TearDown();
        programdir::leave(dir, previous);
    }
    // A tab control 300 x 200 pixels whose pages leave a strip 30 pixels high; captions of ASCII letters
    // measure 6 pixels a letter in the test font (9 points: 12 pixels high).
    rt::Tab& makeTab(const std::vector<std::string>& captions, int position = 0) {
        tab = host->add<rt::Tab>("tab_1");
        tab->resize(rt::pixelsToUnitsX(300), rt::pixelsToUnitsY(200));
        tab->setTabPosition(position);
        tab->setBackColor(draw::rgb(212, 208, 200));
        for (std::size_t i = 0; i < captions.size(); ++i) {
            auto* p = tab->addPage<rt::TabPage>("tabpage_" + std::to_string(i + 1), captions[i]);
            p->resize(rt::pixelsToUnitsX(300), rt::pixelsToUnitsY(170));
            p->setBackColor(draw::rgb(255, 255, 255));
            p->setTabBackColor(draw::rgb(200, 200, 255));
            p->setTabTextColor(0);
        }
        return *tab;
    }
    void move(nvo_tab& t, int x, int y) { t.of_mousemove(0, rt::pixelsToUnitsX(x), rt::pixelsToUnitsY(y)); }
    void press(nvo_tab& t, int x, int y) {
        app->deliver([&] { t.of_lbuttondown(0, rt::pixelsToUnitsX(x), rt::pixelsToUnitsY(y)); });
    }
    rt::Tab* tab = nullptr;
    std::filesystem::path dir, previous;
};

TEST_F(TabPainterTest, ColourNames) {
    const std::pair<const char*, long> table[] = {
        {"ACTIVE_BORDER", 134217738},         {"ACTIVE_TITLE_BAR", 134217730},
        {"ACTIVE_TITLE_BAR_TEXT", 134217737}, {"APPLICATION_WORKSPACE", 268435456},
        {"BUTTON_DARK_SHADOW", 134217749},    {"BUTTON_FACE", 67108864},
        {"BUTTON_HIGHLIGHT", 134217748},      {"BUTTON_LIGHT_SHADOW", 134217750},
        {"BUTTON_SHADOW", 134217744},         {"BUTTON_TEXT", 134217746},
        {"DESKTOP", 134217729},               {"DISABLED_TEXT", 134217745},
        {"HIGHLIGHT", 134217741},             {"HIGHLIGHT_TEXT", 134217742},
        {"INACTIVE_BORDER", 134217739},       {"INACTIVE_TITLE_BAR", 134217731},
        {"INACTIVE_TITLE_BAR_TEXT", 134217747}, {"LINK", 134217856},
        {"LINK_HOVER", 134217857},            {"LINK_ACTIVE", 134217858},
        {"LINK_VISITED", 134217859},          {"MENU_BAR", 134217732},
        {"MENU_TEXT", 134217735},             {"SCROLLBAR", 134217728},
        {"SCROLL_BAR", 134217728},            {"TRANSPARENT", 536870912},
        {"TOOLTIP", 134217752},               {"TOOLTIP_TEXT", 134217751},
        {"WINDOW_FRAME", 134217734},          {"WINDOW_TEXT", 33554432},
    };
    for (const auto& [name, value] : table) EXPECT_EQ(nvo_color::of_get_color(Value(name)), value) << name;
    // No name for the window background, although the painter resolves its value.
    EXPECT_EQ(nvo_color::of_get_color(Value("WINDOW_BACKGROUND")), -1);
    EXPECT_EQ(nvo_color::of_get_color(Value("window_text")), 33554432);
    EXPECT_EQ(nvo_color::of_get_color(Value("SCROLLBAR")), 134217728);
    EXPECT_EQ(nvo_color::of_get_color(Value("SCROLL_BAR")), 134217728);
    EXPECT_EQ(nvo_color::of_get_color(Value("Link_Visited")), 134217859);
    for (const char* bad : {" WINDOW_TEXT", "WINDOW_BACKGROUND", ""})
        EXPECT_EQ(nvo_color::of_get_color(Value(bad)), -1) << bad;
    EXPECT_EQ(nvo_color::of_get_color(Value::null(rt::Kind::String)), -1);
}

TEST_F(TabPainterTest, ColourValues) {
    nvo_tab t;
    const auto& sc = draw::systemColors();
    auto resolve = [&](long long v) { return t.of_resolve_color(Value(static_cast<long>(v))).toLong(); };
    EXPECT_EQ(resolve(16777215), 16777215);
    EXPECT_EQ(resolve(16777216), 0);
    EXPECT_EQ(resolve(33554431), sc.get(8));
    EXPECT_EQ(resolve(33554432), sc.get(8));
    EXPECT_EQ(resolve(67108864), sc.get(15));
    EXPECT_EQ(resolve(134217741), sc.get(13));
    EXPECT_EQ(resolve(134217728LL + 31), 31);
    EXPECT_EQ(resolve(134217856), 128);  // a link colour
    EXPECT_EQ(resolve(8LL * 16777215), 0);
    EXPECT_EQ(resolve(1073741824), sc.get(5));
    EXPECT_TRUE(t.of_resolve_color(Value::null(rt::Kind::Long)).isNull());
    // Values it cannot place: the message, then a colour all the same.
    driver->answer("ok");
    EXPECT_EQ(resolve(3LL * 16777216), sc.get(3));
    EXPECT_EQ(driver->lastMessage()->title, "unknow color values:");
    EXPECT_EQ(driver->lastMessage()->text, std::to_string(3LL * 16777216));
    driver->answer("ok");
    EXPECT_EQ(resolve(4294967295LL), 247);
    driver->answer("ok");
    EXPECT_EQ(resolve(536870912), 24);  // transparent
    int r, g, b;
    nvo_tab::of_split_rgb(51 * 65536 + 102 * 256 + 153, r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(153, 102, 51));
}

TEST_F(TabPainterTest, SetUpBuildsThePageRecords) {
    rt::Tab& c = makeTab({"Alpha", "Beta", "Gamma"}, 1);
    c.page(2)->setEnabled(false);
    c.page(3)->setPictureName("member.ico");
    c.page(1)->setPictureName("   ");
    c.selectTab(2);
    nvo_tab t;
    EXPECT_EQ(t.of_init(&c), 1);
    EXPECT_EQ(c.tabPosition(), 0);  // only the top and bottom rows are drawn
    ASSERT_EQ(t.istr_tabinfo.size(), 3u);
    EXPECT_EQ(t.istr_tabinfo[0].text, "Alpha");
    EXPECT_FALSE(t.istr_tabinfo[1].enabled);
    EXPECT_TRUE(t.istr_tabinfo[1].selected);
    EXPECT_FALSE(t.istr_tabinfo[0].selected);
    EXPECT_EQ(t.istr_tabinfo[0].icon, 0u);
    EXPECT_NE(t.istr_tabinfo[2].icon, 0u);
    EXPECT_EQ(t.istr_tabinfo[2].icon_width, 16u);
    EXPECT_EQ(t.istr_tabinfo[0].tab_color, draw::rgb(200, 200, 255));
    EXPECT_EQ(t.iul_back_color, draw::rgb(212, 208, 200));
    EXPECT_EQ(t.il_font_height, -12);  // 9 points at 96 pixels an inch
    EXPECT_EQ(t.il_strip_height, 200 - rt::unitsToPixelsY(rt::pixelsToUnitsY(170)));
    // Getters and setters by index; outside the records nothing.
    EXPECT_EQ(t.of_get_page_back_color(0), 0u);
    EXPECT_EQ(t.of_get_page_back_color(4), 0u);
    t.of_set_page_tab_color(Value(255L), 1);
    EXPECT_EQ(t.of_get_page_tab_color(1), 255u);
    t.of_set_page_tab_color(Value(255L), 9);
    // A page added after set-up gets no record.
    c.addPage<rt::TabPage>("tabpage_4", "Delta");
    EXPECT_EQ(t.istr_tabinfo.size(), 3u);
    // No pages: -1, records kept.
    rt::Tab* empty = host->add<rt::Tab>("tab_empty");
    nvo_tab e;
    e.itab_control = rt::Ref<rt::Tab>(empty);
    EXPECT_EQ(e.of_build_pages(), -1);
}

TEST_F(TabPainterTest, StripLayout) {
    rt::Tab& c = makeTab({"Alpha", "Beta", "Gamma", "Delta"});
    nvo_tab t;
    t.of_init(&c);
    const R client = t.clientRect();
    ASSERT_EQ(client, (R{0, 0, 300, 200}));
    const long H = t.il_strip_height;
    t.of_layout_tabs(client);
    // Tabs of 6 pixels a letter + 12, one pixel apart, from the indent.
    EXPECT_EQ(t.istr_tabinfo[0].rect, (R{4, 4, 4 + 30 + 12, static_cast<int>(H - 6)}));
    EXPECT_EQ(t.istr_tabinfo[1].rect.left, t.istr_tabinfo[0].rect.right + 1);
    EXPECT_EQ(t.istr_tabinfo[1].rect.width(), 24 + 12);
    EXPECT_TRUE(t.istr_tabinfo[3].shown);
    EXPECT_FALSE(t.ib_can_scroll_next);
    // An invisible page takes no room.
    t.istr_tabinfo[1].visible = false;
    t.of_layout_tabs(client);
    EXPECT_FALSE(t.istr_tabinfo[1].shown);
    EXPECT_EQ(t.istr_tabinfo[2].rect.left, t.istr_tabinfo[0].rect.right + 1);
    t.istr_tabinfo[1].visible = true;
    // Scrolled: the pages before the first are not shown, and there is something to scroll back to.
    t.ii_first_tab = 3;
    t.of_layout_tabs(client);
    EXPECT_FALSE(t.istr_tabinfo[0].shown);
    EXPECT_TRUE(t.ib_can_scroll_prev);
    EXPECT_EQ(t.istr_tabinfo[2].rect.left, 4);
    // The suppress-layout flag: nothing shown, no flag.
    c.setSuppressLayout(true);
    t.of_layout_tabs(client);
    EXPECT_FALSE(t.istr_tabinfo[2].shown);
    EXPECT_FALSE(t.ib_can_scroll_prev);
    c.setSuppressLayout(false);
    t.ii_first_tab = 1;
    // A long caption is cut by 85 pixels; tabs past right - 40 are not shown and ask for scrolling.
    t.istr_tabinfo[1].text = std::string(45, 'x');  // 270 pixels
    t.of_layout_tabs(client);
    const int x1 = t.istr_tabinfo[1].rect.left;
    EXPECT_EQ(t.istr_tabinfo[1].rect.right, x1 + (300 - x1 - 85) + 12);
    EXPECT_TRUE(t.istr_tabinfo[1].shown);
    EXPECT_FALSE(t.istr_tabinfo[2].shown);
    EXPECT_TRUE(t.ib_can_scroll_next);
    // The bottom row: the same widths, placed at the bottom edge.
    c.setTabPosition(3);
    t.of_layout_tabs(client);
    EXPECT_EQ(t.istr_tabinfo[0].side, 2);
    EXPECT_EQ(t.istr_tabinfo[0].rect.top, static_cast<int>(200 - H + 5));
    EXPECT_EQ(t.istr_tabinfo[0].rect.bottom, 196);
}

TEST_F(TabPainterTest, PaintedControl) {
    rt::Tab& c = makeTab({"Alpha", "Beta", "Gamma"});
    c.page(3)->setEnabled(false);
    c.selectTab(1);
    nvo_tab t;
    t.of_init(&c);
    const int H = static_cast<int>(t.il_strip_height);
    const auto& sc = draw::systemColors();
    draw::RasterCanvas canvas(300, 200);
    EXPECT_EQ(t.of_draw(canvas), 1);
    const draw::Color border = t.iul_border_color, back = t.iul_back_color;
    // Background, the page-area frame, the page area in the selected page's colour.
    EXPECT_EQ(canvas.getPixel(250, 10), back);
    EXPECT_EQ(canvas.getPixel(0, 100), border);
    EXPECT_EQ(canvas.getPixel(250, H - 7), border);
    EXPECT_EQ(canvas.getPixel(150, 100), draw::rgb(255, 255, 255));
    // The selected tab: accent strip under the top edge, the cut corner in the back colour, no bottom edge.
    const R r1 = t.istr_tabinfo[0].rect;
    EXPECT_EQ(canvas.getPixel(r1.left + 2, r1.top), border);
    EXPECT_EQ(canvas.getPixel(r1.left + 2, r1.top + 2), t.iul_selected_color);
    EXPECT_EQ(canvas.getPixel(r1.right - 1, r1.top + 1), back);
    EXPECT_NE(canvas.getPixel(r1.left + 10, r1.bottom - 1), border);
    // A plain tab: no strip (the body's top colour), a bottom edge, the caption centred in (5,5,w-2,h-1).
    const R r2 = t.istr_tabinfo[1].rect;
    const draw::Color body = canvas.getPixel(r2.left + 2, r2.top + 1);  // the gradient's first rows
    EXPECT_EQ(draw::blueOf(body), 255);
    EXPECT_LE(draw::redOf(body), 205);
    EXPECT_EQ(canvas.getPixel(r2.left + 10, r2.bottom - 1), border);
    const int cx = r2.left + (5 + r2.width() - 2) / 2, cy = r2.top + (5 + r2.height() - 1) / 2;
    EXPECT_EQ(canvas.getPixel(cx, cy), 0u);
    // The disabled tab: its caption embossed, the shadow pass on top.
    const R r3 = t.istr_tabinfo[2].rect;
    EXPECT_EQ(canvas.getPixel(r3.left + (5 + r3.width() - 3) / 2, r3.top + (4 + r3.height() - 2) / 2),
              sc.get(draw::sys::BtnShadow));
    expectGolden(canvas, "widgets", "tab_painter.png");

    // The bottom row: the strip along the tab's bottom edge, the frame above the strip.
    c.setTabPosition(3);
    draw::RasterCanvas bottom(300, 200);
    t.of_draw(bottom);
    const R b1 = t.istr_tabinfo[0].rect;
    EXPECT_EQ(b1.bottom, 196);
    EXPECT_EQ(bottom.getPixel(b1.left + 8, b1.bottom - 2), t.iul_selected_color);
    EXPECT_EQ(bottom.getPixel(150, 200 - H + 5), border);      // the frame's bottom edge
    EXPECT_EQ(bottom.getPixel(b1.left, b1.bottom - 1), back);  // the cut lower-left corner
}

TEST_F(TabPainterTest, GradientModes) {
    nvo_tab t;
    draw::RasterCanvas c(20, 20);
    const unsigned long A = 0xFF0000, B = 0x0000FF, C = 0x00FF00, D = 0x808080;
    struct Case {
        std::array<unsigned long, 4> colours;
        int mode;
    };
    const Case cases[] = {{{A, A, B, B}, 1}, {{A, B, A, B}, 0}, {{A, A, A, A}, 0}, {{A, A, A, B}, 2}, {{A, B, C, D}, 2}};
    for (const Case& k : cases) {
        t.of_gradient_fill(c, {0, 0, 20, 20}, k.colours);
        EXPECT_EQ(t.lastGradientMode(), k.mode);
    }
    // Top to bottom: the first row in the top colour.
    t.of_gradient_fill(c, {0, 0, 20, 20}, {A, A, B, B});
    EXPECT_EQ(c.getPixel(10, 0), A);
}

TEST_F(TabPainterTest, PointerHotTrackingSelectionAndScrolling) {
    rt::Tab& c = makeTab({"Alpha", "Beta", "Gamma"});
    c.page(3)->setEnabled(false);
    c.selectTab(1);
    nvo_tab t;
    t.of_init(&c);
    std::vector<long> clicked;
    c.on("clicked", [&](rt::EventArgs& a) { return clicked.push_back(a.argLong(0)), 0L; });
    c.on("selectionchanged", [&](rt::EventArgs& a) {
        // The owner forwards the change after its own handling.
        return t.of_selection_changed(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1))), 0L;
    });
    draw::RasterCanvas first(300, 200);
    t.of_draw(first);
    const R r2 = t.istr_tabinfo[1].rect, r3 = t.istr_tabinfo[2].rect;
    // Into tab 2: hot, its strip on the control's surface.
    move(t, r2.left + 5, r2.top + 8);
    EXPECT_EQ(t.ii_hot_tab, 2);
    EXPECT_TRUE(t.istr_tabinfo[1].hot);
    EXPECT_EQ(t.screen().getPixel(r2.left + 2, r2.top + 2), t.iul_hot_color);
    // Onto the disabled tab: nothing is hot; tab 2 drawn plain again.
    move(t, r3.left + 5, r3.top + 8);
    EXPECT_EQ(t.ii_hot_tab, 0);
    EXPECT_NE(t.screen().getPixel(r2.left + 2, r2.top + 2), t.iul_hot_color);
    // A press on tab 2 selects it in the control; the page area takes its colour.
    press(t, r2.left + 5, r2.top + 8);
    EXPECT_EQ(c.selectedTab(), 2);
    EXPECT_TRUE(t.istr_tabinfo[1].selected);
    EXPECT_FALSE(t.istr_tabinfo[0].selected);
    // On an edge, on the disabled tab, outside: tab-clicked with 0, nothing selected.
    press(t, r2.left, r2.top + 8);
    press(t, r3.left + 5, r3.top + 8);
    press(t, 250, 150);
    EXPECT_EQ(clicked, (std::vector<long>{2, 0, 0, 0}));
    EXPECT_EQ(c.selectedTab(), 2);
    std::vector<long> doubled;
    c.on("doubleclicked", [&](rt::EventArgs& a) { return doubled.push_back(a.argLong(0)), 0L; });
    t.of_lbuttondblclk(0, rt::pixelsToUnitsX(r2.left + 5), rt::pixelsToUnitsY(r2.top + 8));
    EXPECT_EQ(doubled, std::vector<long>{2});

    // Many tabs: the scroll buttons, pressed to scroll on and back.
    rt::Tab& many = *host->add<rt::Tab>("tab_many");
    many.resize(rt::pixelsToUnitsX(200), rt::pixelsToUnitsY(100));
    for (int i = 1; i <= 8; ++i) many.addPage<rt::TabPage>("p" + std::to_string(i), "Page" + std::to_string(i));
    nvo_tab m;
    m.of_init(&many);
    draw::RasterCanvas mc(200, 100);
    m.of_draw(mc);
    EXPECT_TRUE(m.ib_scroll_buttons);
    EXPECT_FALSE(m.ib_can_scroll_prev);
    EXPECT_EQ(m.istr_prev_button, (R{164, 5, 180, 21}));
    EXPECT_EQ(m.istr_next_button, (R{179, 5, 195, 21}));
    EXPECT_EQ(mc.getPixel(174 - 1, 12), m.iul_border_color);  // no scrolling back: arrow in the border colour
    EXPECT_EQ(mc.getPixel(186, 12), 0u);                     // scrolling on: black arrow
    press(m, 187, 12);
    EXPECT_EQ(m.ii_first_tab, 2);
    EXPECT_TRUE(m.ib_can_scroll_prev);
    press(m, 172, 12);
    EXPECT_EQ(m.ii_first_tab, 1);
    press(m, 172, 12);  // the back arrow is not active now: nothing
    EXPECT_EQ(m.ii_first_tab, 1);
    // The selected tab without a record (a page added behind the painter's back) is skipped, not an error.
    many.addPage<rt::TabPage>("p9", "Page9");
    many.selectTab(9);
    draw::RasterCanvas after(200, 100);
    m.of_draw(after);
    press(m, 20, 12);
    EXPECT_EQ(many.selectedTab(), 1);
}

TEST_F(TabPainterTest, OneTabDrawnByTheSteps) {
    rt::Tab& c = makeTab({"Alpha"}, 3);
    c.page(1)->setPictureName("member.ico");
    nvo_tab t;
    t.of_init(&c);
    widgets::str_tabinfo& tab = t.istr_tabinfo[0];
    tab.enabled = true;
    // The drawing calls of one tab in its own buffer, and where the buffer is copied.
    auto draw = [&] {
        draw::RecordingCanvas rec(draw::Size{300, 200});
        t.of_draw_tab(rec, 1);
        std::vector<std::string> out;
        for (const auto& l : rec.allLines())
            if (l.rfind("[buffer1] ", 0) == 0) out.push_back(l.substr(10));
            else out.push_back(l);
        return out;
    };
    auto has = [](const std::vector<std::string>& lines, const std::vector<std::string>& seq) {
        auto it = lines.begin();
        for (const auto& want : seq) {
            it = std::find(it, lines.end(), want);
            if (it == lines.end()) return false;
            ++it;
        }
        return true;
    };
    // A bottom tab, not selected: the top edge drawn, no strip, the cut lower-left corner.
    tab.rect = {100, 150, 180, 174};
    tab.side = 2;
    tab.selected = false;
    auto lines = draw();
    EXPECT_TRUE(has(lines, {"createCompatible(81,25 -> buffer1)", "moveTo(0,0)", "lineTo(79,0)", "lineTo(79,23)",
                            "lineTo(5,23)", "lineTo(0,18)", "lineTo(0,0)", "fillRegion(polygon(0,18 5,24 0,24),solid #D4D0C8)",
                            "drawText(\"Alpha\",21,0,78,22,0x8025)", "drawImageFile(\"member.ico\",5,3,21,19,normal)",
                            "bitBlt(100,150,80,24,buffer1,0,0,srccopy)"}));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("fillRect", 0) == 0; }), 0);
    // Selected: the top left open, the strip along the bottom edge in the selected colour.
    tab.selected = true;
    lines = draw();
    EXPECT_TRUE(has(lines, {"fillRect(0,20,80,24,solid #FF9B3C)", "moveTo(0,0)", "moveTo(79,0)", "lineTo(79,23)"}));
    // A top tab: the cut upper-right corner, the caption below the strip, the icon centred down the tab.
    tab.rect = {100, 2, 180, 26};
    tab.side = 1;
    tab.selected = false;
    lines = draw();
    EXPECT_TRUE(has(lines, {"moveTo(0,0)", "lineTo(74,0)", "lineTo(79,5)", "lineTo(79,23)", "lineTo(0,23)", "lineTo(0,0)",
                            "fillRegion(polygon(75,0 80,0 80,5),solid #D4D0C8)", "drawText(\"Alpha\",21,5,78,23,0x8025)",
                            "drawImageFile(\"member.ico\",5,5,21,21,normal)", "bitBlt(100,2,80,24,buffer1,0,0,srccopy)"}));
    // Disabled, without an icon: the caption twice, highlight then shadow, the second one pixel up and left.
    tab.enabled = false;
    tab.icon = 0;
    lines = draw();
    EXPECT_TRUE(has(lines, {"setTextColor(#FFFFFF)", "drawText(\"Alpha\",6,5,78,23,0x8025)", "setTextColor(#808080)",
                            "drawText(\"Alpha\",5,4,77,22,0x8025)"}));
}
}  // namespace
