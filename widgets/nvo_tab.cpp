/*
 * Paints the tabs of a tab control and turns mouse presses and moves on them into selection,
 * scrolling and highlighting. of_init binds the control and builds one record per page in
 * istr_tabinfo, and most of the rest works on those records by an index counted from 1. A paint
 * runs background, layout, tabs, scroll buttons, and then copies the whole to the target; layout
 * sets the rectangles and shown flags that hitTest and the single-tab redraws rely on, so they
 * need a paint before them. Between paints, single tabs are redrawn on the surface screen() keeps,
 * and "Painted" tells the control of it.
 */
#include "widgets/nvo_tab.h"

#include <cmath>
#include <typeinfo>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/draw/image.h"
#include "runtime/sys/text.h"

namespace widgets {

namespace draw = rt::draw;
using draw::Rect;

namespace {

int px(int u) { return rt::unitsToPixelsX(u); }
int py(int u) { return rt::unitsToPixelsY(u); }
int ux(long p) { return rt::pixelsToUnitsX(static_cast<int>(p)); }
int uy(long p) { return rt::pixelsToUnitsY(static_cast<int>(p)); }
long trunc(double v) { return static_cast<long>(std::trunc(v)); }
short s16(long v) { return static_cast<short>(v); }
// Drops whatever stands above the 24 colour bits.
draw::Color rgbOf(unsigned long c) { return static_cast<draw::Color>(c & 0xFFFFFF); }
draw::Color sysColor(long k) { return draw::systemColors().get(static_cast<int>(k)); }

// A strip of the page's default height when a page has no size of its own (pixels).
constexpr int kDefaultStrip = 30;

// Counts up from 1 across all controls, as 0 means a tab without an icon. The number only marks
// that there is one; drawing goes by the file name.
long nextIconHandle() {
    static long h = 0;
    return ++h;
}

}  // namespace

nvo_tab::nvo_tab() { declareClass("nvo_tab"); }

nvo_tab::~nvo_tab() { of_reset_pages(); }

Rect nvo_tab::clientRect() const {
    // Pixels with the origin at the control's corner; empty while no control is bound.
    if (!itab_control) return {};
    return {0, 0, px(itab_control->width()), py(itab_control->height())};
}

draw::Canvas& nvo_tab::screen() {
    const Rect c = clientRect();
    // The surface follows the control's size but is at least 1 x 1. A change of size replaces it,
    // so its picture is lost and references to the old one are dead.
    if (!screen_ || screen_->size().cx != std::max(1, c.right) || screen_->size().cy != std::max(1, c.bottom))
        screen_ = std::make_unique<draw::RasterCanvas>(std::max(1, c.right), std::max(1, c.bottom));
    return *screen_;
}

void nvo_tab::matchScreen(const draw::Canvas& target) {
    // Replacing the surface while it is itself the target would destroy the canvas being painted.
    if (&target == screen_.get()) return;
    const Rect c = clientRect();
    // Captions are measured on the kept surface, so it is made of the same kind as the target;
    // otherwise the tab widths could differ from the text as drawn. A surface of the right kind
    // and size is kept with its picture.
    if (screen_ && typeid(*screen_) == typeid(target) && screen_->size().cx == std::max(1, c.right) &&
        screen_->size().cy == std::max(1, c.bottom))
        return;
    screen_ = target.createCompatible(std::max(1, c.right), std::max(1, c.bottom));
}

// ---------------------------------------------------------------------------------------------- set-up

int nvo_tab::of_init(rt::Tab* control) {
    itab_control = rt::Ref<rt::Tab>(control);
    // Has to come before of_build_pages, which works out the caption height from it.
    il_logpixelsy = screen().dpiY();
    // Only the positions 0 (tabs above) and 3 (tabs below) have a tab layout, so others are set to
    // 0.
    if (control->tabPosition() != 0 && control->tabPosition() != 3) control->setTabPosition(0);
    of_build_pages();
    return 1;
}

// Makes the records anew from the pages, then measures the strip and fits the pages to it. Without
// pages it answers -1 and leaves the old records as they are, though the background colour and
// font height are already renewed.
int nvo_tab::of_build_pages() {
    rt::Tab& tab = *itab_control;
    iul_back_color = static_cast<unsigned long>(of_resolve_color(rt::Value(tab.backColor())).toLong());
    // The text size in points turned into pixels, cut toward zero: 10 at 96 dots per inch is
    // 13.33, so 13.
    il_font_height = trunc(static_cast<long>(tab.textSize()) * il_logpixelsy / 72.0);
    const auto pages = tab.pages();
    const long n = static_cast<long>(pages.size());
    if (n < 1) return -1;
    of_reset_pages();
    unsigned long w = 0, h = 0;
    auto resolved = [&](long v) { return static_cast<unsigned long>(of_resolve_color(rt::Value(v)).toLong()); };
    for (long i = 1; i <= n; ++i) {
        rt::TabPage& p = *pages[i - 1];
        str_tabinfo r;
        r.visible = p.visible();
        r.text = p.text();
        r.enabled = p.enabled();
        r.selected = i == tab.selectedTab();
        r.hot = false;
        r.tab_color = resolved(p.tabBackColor());
        r.back_color = resolved(p.backColor());
        r.text_color = resolved(p.tabTextColor());
        std::string s = p.pictureName();
        // A picture name of blanks alone counts as no picture.
        const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
        s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        if (s.empty()) {
            r.icon = 0;
            istr_tabinfo.push_back(r);
            continue;
        }
        // The record goes into the list first and is completed through a reference, which holds
        // only until the next push_back.
        istr_tabinfo.push_back(r);
        str_tabinfo& rec = istr_tabinfo.back();
        // When the picture cannot be loaded the icon is 0, but the width and height are 16 all the
        // same, so code that needs to know about an icon has to test icon.
        rec.icon = of_get_tab_icon(static_cast<int>(i), w, h, &rec.iconFile);
        rec.icon_width = w;
        rec.icon_height = h;
    }
    // The strip is what the first page's window leaves of the client area.
    const Rect c = clientRect();
    rt::TabPage& first = *pages.front();
    // Measured before fitPages changes the page's size. With a client height of 400 and a first
    // page of 370 the strip is 30; a page without a height is taken as 370, which gives 30 again.
    // A page without a width leaves a strip width of 0.
    const long pageH = first.height() > 0 ? py(first.height()) : c.bottom - kDefaultStrip;
    const long pageW = first.width() > 0 ? px(first.width()) : c.right;
    il_strip_height = c.bottom - pageH;
    il_strip_width = c.right - pageW;
    fitPages();
    tab.setRedraw(true);
    return 1;
}

void nvo_tab::of_resized() {
    // The pages are moved only when the client size differs from the one they were last fitted to;
    // the strip keeps its thickness in pixels.
    const Rect c = clientRect();
    if (c.right != fittedTo_.right || c.bottom != fittedTo_.bottom) fitPages();
}

void nvo_tab::fitPages() {
    // Every page takes what the strip leaves of the control, as a tab control gives its pages: a page
    // without a size of its own would show none of its controls, and one left at its size when a resize
    // script sizes the control keeps its controls in the old corner, cut.
    if (!itab_control) return;
    rt::Tab& tab = *itab_control;
    const Rect c = clientRect();
    fittedTo_ = c;
    const long H = il_strip_height, W = il_strip_width;
    for (rt::TabPage* page : tab.pages()) {
        // The strip lies below for 3, left for 1, right for 2 and above otherwise. With a client
        // of 600 x 400 and a strip of 30, position 0 puts the page at y 30 with a height of 370,
        // and position 3 puts it at y 0 with the same height. Both are turned back into layout
        // units.
        switch (tab.tabPosition()) {
            case 3: page->move(0, 0), page->resize(ux(c.right), uy(c.bottom - H)); break;
            case 1: page->move(ux(W), 0), page->resize(ux(c.right - W), uy(c.bottom)); break;
            case 2: page->move(0, 0), page->resize(ux(c.right - W), uy(c.bottom)); break;
            default: page->move(0, uy(H)), page->resize(ux(c.right), uy(c.bottom - H)); break;
        }
    }
}

unsigned long nvo_tab::of_get_tab_icon(int index, unsigned long& width, unsigned long& height, std::string* file) {
    // An index below 1 leaves width and height untouched, while one past the last page still sets
    // them to 16.
    if (index < 1 || !itab_control) return 0;
    const auto pages = itab_control->pages();
    // The control's image list: the pages' pictures, 16 x 16.
    width = 16;
    height = 16;
    if (index > static_cast<int>(pages.size())) return 0;
    const std::string name = pages[index - 1]->pictureName();
    // The load only tests that the picture can be read; the name goes back to the caller just when
    // it can.
    if (!draw::Image::load(name)) return 0;
    if (file) *file = name;
    return static_cast<unsigned long>(nextIconHandle());
}

// References into istr_tabinfo are dead after this.
void nvo_tab::of_reset_pages() { istr_tabinfo.clear(); }

int nvo_tab::of_text_extent(const rt::Value& text, const std::string& face, int size, bool bold, bool, bool,
                            bool rotated, int& height, int& width) {
    // Null text takes no room and still counts as success.
    if (text.isNull()) {
        height = width = 0;
        return 1;
    }
    draw::Font f;
    f.face = rt::left(face, 31);
    f.charSet = 134;
    // Uses the same formula as il_font_height, so a caption is measured at the height it is drawn
    // in. The two unnamed flags have no effect on the result.
    f.height = static_cast<int>(trunc(static_cast<long>(size) * il_logpixelsy / 72.0));
    f.escapement = rotated ? 900 : 0;
    f.weight = bold ? 700 : 400;
    draw::Canvas& dc = screen();
    // The surface is shared with the drawing code, so its font is put back after measuring.
    const draw::Font old = dc.setFont(f);
    const draw::Size s = dc.textExtent(text.toString());
    dc.setFont(old);
    height = static_cast<short>(s.cy);
    width = static_cast<short>(s.cx);
    return 1;
}

// ------------------------------------------------------------------------------------------- colours

rt::Value nvo_tab::of_resolve_color(const rt::Value& value) {
    if (value.isNull()) return value;
    const auto v = static_cast<std::uint32_t>(value.toLong());
    // Plain colours pass through. One with the bit just above the 24 colour bits set loses it:
    // 16777471 becomes 255.
    if (v < 33554431u) return rt::Value(static_cast<long>(v > 16777215u ? v - 16777216u : v));
    // The quotient tells the family of the code. Since the divisor is one less than 2 to the 24th,
    // a code of family 8 leaves a remainder 8 too large, which is taken off below. BUTTON_SHADOW,
    // 134217744, gives quotient 8 and remainder 24, so system colour 16; WINDOW_TEXT, 33554432,
    // gives quotient 2 and so system colour 8.
    const int q = static_cast<short>(std::floor(v / 16777215.0));
    long k;
    switch (q) {
        case 8: k = static_cast<long>(v % 16777215u) - 8; break;
        case 2: k = 8; break;
        case 4: k = 15; break;
        case 16: k = 12; break;
        case 64: k = 5; break;
        default:
            rt::messageBox("unknow color values:", std::to_string(v), rt::Icon::StopSign);
            k = q;
    }
    if (k > 30) return rt::Value(static_cast<long>(v % 16777215u) - 8);
    return rt::Value(static_cast<long>(sysColor(k)));
}

// An invalid index gives 0, which is also the value of black, so the answer alone does not tell
// the two apart.
unsigned long nvo_tab::of_get_page_back_color(int i) const { return valid(i) ? istr_tabinfo[i - 1].back_color : 0; }
unsigned long nvo_tab::of_get_page_tab_color(int i) const { return valid(i) ? istr_tabinfo[i - 1].tab_color : 0; }
unsigned long nvo_tab::of_get_page_text_color(int i) const { return valid(i) ? istr_tabinfo[i - 1].text_color : 0; }

void nvo_tab::of_set_page_back_color(const rt::Value& color, int index) {
    if (!valid(index)) return;
    istr_tabinfo[index - 1].back_color = static_cast<unsigned long>(of_resolve_color(color).toLong());
    of_draw_tab(screen(), index);
    // The old index 0 gets past the test for equal indexes in of_select_tab. As the tab is already
    // marked selected, that call only fills the page area with the new colour.
    if (istr_tabinfo[index - 1].selected) of_select_tab(0, index);
    itab_control->changed("Painted");
}

void nvo_tab::of_set_page_tab_color(const rt::Value& color, int index) {
    if (!valid(index)) return;
    istr_tabinfo[index - 1].tab_color = static_cast<unsigned long>(of_resolve_color(color).toLong());
    of_draw_tab(screen(), index);
    itab_control->changed("Painted");
}

// ------------------------------------------------------------------------------------------- pointer

long nvo_tab::hitTest(int x, int y) const {
    // The point comes in layout units, the tab rectangles are in pixels.
    const int X = px(x), Y = py(y);
    for (long i = ii_first_tab; i <= static_cast<long>(istr_tabinfo.size()); ++i) {
        const str_tabinfo& t = istr_tabinfo[i - 1];
        // Tabs scrolled off to the left are left out by the starting index, and the edges of a tab
        // do not count as hits. A disabled tab is passed over as if nothing were there.
        if (t.shown && t.enabled && t.rect.left < X && X < t.rect.right && t.rect.top < Y && Y < t.rect.bottom)
            return i;
    }
    return 0;
}

long nvo_tab::of_lbuttondown(unsigned long, int x, int y) {
    const long hit = hitTest(x, y);
    draw::Canvas& hdc = screen();
    if (hit > 0) {
        // The flags change before anything is drawn, because the drawing reads them: the old tab
        // is then drawn as unselected and the new one as selected.
        for (auto& t : istr_tabinfo) t.selected = false;
        istr_tabinfo[hit - 1].selected = true;
        const long old = itab_control->selectedTab();
        // A selected tab without a record (pages added behind the painter's back) is skipped.
        if (old > 0 && valid(old) && istr_tabinfo[old - 1].shown) of_draw_tab(hdc, old);
        if (istr_tabinfo[hit - 1].shown) of_draw_tab(hdc, hit);
        itab_control->selectTab(static_cast<int>(hit));
    }
    if (ib_scroll_buttons) {
        const int X = px(x), Y = py(y);
        auto inside = [&](const Rect& r) { return r.left < X && X < r.right && r.top < Y && Y < r.bottom; };
        // The rectangles come from the last of_draw_scroll_buttons. The two overlap by one column,
        // but the strict comparisons leave no point inside both, so one press moves the row by one
        // tab at most.
        if (ib_can_scroll_prev && inside(istr_prev_button)) {
            if (ii_first_tab > 1) --ii_first_tab;
            of_paint(hdc);
        }
        if (ib_can_scroll_next && inside(istr_next_button)) {
            // The repaint lays the tabs out from the new first tab and decides afresh which
            // buttons can be used.
            ++ii_first_tab;
            of_paint(hdc);
        }
    }
    if (itab_control) {
        itab_control->changed("Painted");
        // Raised for every press, with 0 when it hit no tab, as on a scroll button.
        itab_control->triggerEvent("clicked", {hit});
    }
    return 1;
}

long nvo_tab::of_lbuttondblclk(unsigned long, int x, int y) {
    itab_control->triggerEvent("doubleclicked", {hitTest(x, y)});
    return 1;
}

long nvo_tab::of_mousemove(unsigned long, int x, int y) {
    // Clearing and setting the flags comes first, so that the redraw of the tab just left shows it
    // without its highlight.
    for (auto& t : istr_tabinfo) t.hot = false;
    const long hit = hitTest(x, y);
    if (hit > 0) istr_tabinfo[hit - 1].hot = true;
    // Moves within the same tab draw nothing.
    if (hit != ii_hot_tab) {
        if (ii_hot_tab > 0 && valid(ii_hot_tab)) of_draw_tab(screen(), ii_hot_tab);
        if (hit > 0) of_draw_tab(screen(), hit);
        ii_hot_tab = static_cast<int>(hit);
        itab_control->changed("Painted");
    }
    return 0;
}

// -------------------------------------------------------------------------------------------- layout

void nvo_tab::of_layout_tabs(const Rect& rc) {
    const long n = static_cast<long>(istr_tabinfo.size());
    // Cleared for all records, so tabs before the first visible one, hidden pages and tabs in a
    // position without a layout count as not shown.
    for (auto& t : istr_tabinfo) t.shown = false;
    ib_scroll_buttons = false;
    ib_can_scroll_prev = false;
    ib_can_scroll_next = false;
    const int position = itab_control->tabPosition();
    if (position == 0) of_layout_tabs_top(rc, n);
    else if (position == 3) of_layout_tabs_bottom(rc, n);
    // The tabs a press selects (see hitTest), told to the control.
    std::vector<rt::Tab::HeaderArea> areas(istr_tabinfo.size());
    // hitTest leaves out the left and top edges, so these areas start one pixel further in. Tabs
    // that are not shown or are disabled keep an empty area, which keeps the list in step with the
    // page numbers.
    for (size_t i = 0; i < istr_tabinfo.size(); ++i)
        if (const str_tabinfo& t = istr_tabinfo[i]; t.shown && t.enabled)
            areas[i] = {t.rect.left + 1, t.rect.top + 1, t.rect.right, t.rect.bottom};
    itab_control->setHeaderAreas(std::move(areas));
}

void nvo_tab::of_layout_tabs_top(const Rect& rc, long count) {
    long x = static_cast<long>(iul_indent);
    rt::Tab& tab = *itab_control;
    // Leaving here keeps all tabs unshown and the scroll flags off.
    if (tab.suppressLayout()) return;
    if (ii_first_tab > 1) ib_can_scroll_prev = true;
    const bool bottom = tab.tabPosition() == 3;
    for (long i = ii_first_tab; i <= count; ++i) {
        str_tabinfo& p = istr_tabinfo[i - 1];
        if (!p.visible) continue;
        p.side = bottom ? 2 : 1;
        int th = 0, tw = 0;
        // Measured in bold whatever the tab's state, so a tab keeps its width when its caption
        // turns bold on selection.
        of_text_extent(rt::Value(p.text), tab.faceName(), tab.textSize(), true, false, false, false, th, tw);
        long L = tab.perpendicularText() ? th : tw;
        // A caption too long for the row is cut short. With a right edge of 400, x at 250 and a
        // text of 200, 150 pixels remain, so L becomes 65 and the tab without an icon ends at 327.
        // With less than 100 remaining L takes all of it, and the test below then hides the tab.
        if (x + L > rc.right) L = rc.right - x - 100 < 0 ? rc.right - x : rc.right - x - 85;
        p.rect.left = static_cast<int>(x);
        // The tab overlaps the page frame by one row. For a strip of 30 at the top it covers rows
        // 4 to 23, and the frame's upper line is row 23; a selected tab leaves that row open.
        p.rect.top = bottom ? static_cast<int>(rc.bottom - il_strip_height + 5) : 4;
        if (tab.perpendicularText()) p.rect.right = static_cast<int>(x + L + 6);
        else if (p.icon == 0) p.rect.right = static_cast<int>(x + L + 12);
        else p.rect.right = static_cast<int>(x + static_cast<long>(p.icon_width) + 5 + L + 12);
        p.rect.bottom = bottom ? rc.bottom - 4 : static_cast<int>(il_strip_height - 6);
        x = p.rect.right + 1;
        p.shown = true;
        // The last 40 pixels are kept for the scroll buttons. x has already moved past a hidden
        // tab, so the tabs after it fall beyond the limit too.
        if (p.rect.right > rc.right - 40) {
            p.shown = false;
            ib_can_scroll_next = true;
        }
    }
}

// The bottom row follows the same rules; only the vertical place and the side differ (chosen above by the
// control's tab position).
void nvo_tab::of_layout_tabs_bottom(const Rect& rc, long count) { of_layout_tabs_top(rc, count); }

// ------------------------------------------------------------------------------------------ painting

long nvo_tab::of_draw(draw::Canvas& canvas) {
    of_paint(canvas);
    return 1;
}

void nvo_tab::of_paint(draw::Canvas& target) {
    const long n = static_cast<long>(istr_tabinfo.size());
    if (n < 1) return;
    // Has to run before the layout, which measures the captions on the kept surface.
    matchScreen(target);
    const Rect rc = clientRect();
    const int w = rc.right + 1, h = rc.bottom + 1;
    // Everything is put together on a canvas of its own and copied in one go, so the target does
    // not show the stages.
    auto mem = target.createCompatible(w, h);
    of_draw_background(*mem, rc);
    // Comes after the background, which brings the selected flags in line with the control, and
    // before the tabs, which need their rectangles. It also sets the scroll flags tested further
    // down.
    of_layout_tabs(rc);
    for (long i = 1; i <= n; ++i)
        if (istr_tabinfo[i - 1].shown) of_draw_tab(*mem, i);
    if (ib_can_scroll_prev || ib_can_scroll_next) {
        ib_scroll_buttons = true;
        of_draw_scroll_buttons(*mem, rc);
    }
    target.bitBlt(0, 0, w, h, *mem, 0, 0, draw::rop::SrcCopy);
    // The selection fill of the background stage went to the control's surface before this copy; the page
    // area keeps the selected page's colour only when it is filled again after it.
    const long sel = itab_control->selectedTab();
    if (valid(sel)) target.fillRect(pageArea(rc), draw::Brush::solid(rgbOf(istr_tabinfo[sel - 1].back_color)));
    // Only a paint on the kept surface is reported; painting another canvas asks for no further
    // paint.
    if (&target == screen_.get()) itab_control->changed("Painted");
}

void nvo_tab::of_draw_tab(draw::Canvas& dc, long index) {
    if (!valid(index)) return;
    // The side is set by the layout; a record with neither 1 nor 2 draws nothing.
    switch (istr_tabinfo[index - 1].side) {
        case 1: of_draw_tab_top(dc, index); break;
        case 2: of_draw_tab_bottom(dc, index); break;
        default: break;
    }
}

void nvo_tab::of_draw_background(draw::Canvas& dc, const Rect& rc) {
    // Paired with the restore below, so the pen and brush set here do not reach the tabs drawn
    // next on the same canvas.
    dc.save();
    dc.setBrush(draw::Brush::solid(rgbOf(iul_back_color)));
    dc.setPen(draw::Pen::solid(rgbOf(iul_border_color), 1));
    dc.fillRect(rc, draw::Brush::solid(rgbOf(iul_back_color)));
    if (ib_draw_border) dc.rectangle({0, 0, rc.right, rc.bottom});
    const long H = il_strip_height, W = il_strip_width, R = rc.right, B = rc.bottom;
    auto rect = [&](long l, long t, long r, long b) { dc.rectangle({s16(l), s16(t), s16(r), s16(b)}); };
    switch (itab_control->tabPosition()) {
        // The page frame begins 7 pixels inside the strip, at row 23 for a strip of 30, and the
        // tabs drawn later reach onto that line.
        case 0: rect(0, H - 7, R, B); break;
        case 3: rect(0, 0, R, B - H + 6); break;
        case 1: rect(0, 0, W - 7, B); break;
        case 2: rect(R - W + 7, 0, R, B); break;
        case 4:
        case 6:
            rect(0, 0, trunc(W * 0.5 - 4), B);
            rect(trunc(R - W * 0.5 + 3), 0, R, B);
            break;
        case 5:
        case 7:
            rect(0, trunc(H * 0.5 - 4), R, B);
            rect(0, trunc(B - H * 0.5 + 3), R, B);
            break;
        default: break;
    }
    dc.restore();
    // The tabs are drawn as the control's selection stands: the flags follow it, nothing is drawn beside
    // this canvas and no other paint is asked for.
    const long sel = itab_control->selectedTab();
    for (long i = 1; i <= static_cast<long>(istr_tabinfo.size()); ++i) istr_tabinfo[i - 1].selected = i == sel;
}

Rect nvo_tab::pageArea(const Rect& client) const {
    Rect r = client;
    if (!itab_control) return r;
    const int H = static_cast<int>(il_strip_height), W = static_cast<int>(il_strip_width);
    switch (itab_control->tabPosition()) {
        // One pixel inside the frame drawn by of_draw_background, so that filling the page leaves
        // its border: for a strip of 30 the fill starts at row 24, below the line in row 23.
        case 0: return {r.left + 1, r.top + H - 6, r.right - 1, r.bottom - 1};
        case 3: return {r.left + 1, r.top + 1, r.right - 1, r.bottom - H + 5};
        case 1: return {r.left + W - 6, r.top + 1, r.right - 1, r.bottom - 1};
        default: return r;
    }
}

long nvo_tab::of_select_tab(int oldIndex, int newIndex) {
    const long n = static_cast<long>(istr_tabinfo.size());
    // Nothing is drawn when the index stays the same or is out of range; the answer is 0 in either
    // case.
    if (oldIndex == newIndex || newIndex < 1 || newIndex > n) return 0;
    const bool was = istr_tabinfo[newIndex - 1].selected;
    // Only the records and the picture change here; the control's own selection is left to the
    // caller.
    for (long i = 1; i <= n; ++i) istr_tabinfo[i - 1].selected = i == newIndex;
    draw::Canvas& hdc = screen();
    const Rect r = pageArea(clientRect());
    if (oldIndex > 0 && valid(oldIndex) && istr_tabinfo[oldIndex - 1].shown) of_draw_tab(hdc, oldIndex);
    // A tab that was already marked selected has its picture and is not drawn again.
    if (!was && istr_tabinfo[newIndex - 1].shown) of_draw_tab(hdc, newIndex);
    hdc.fillRect(r, draw::Brush::solid(rgbOf(istr_tabinfo[newIndex - 1].back_color)));
    if (itab_control) itab_control->changed("Painted");
    return 0;
}

void nvo_tab::of_split_rgb(unsigned long color, int& red, int& green, int& blue) {
    // Takes the bytes apart by division, blue being the highest: 8405024 gives blue 128, leaves
    // 16416, and so green 64 and red 32.
    blue = static_cast<int>(trunc(color * (1.0 / 65536)));
    green = static_cast<int>(trunc((color - blue * 65536.0) * (1.0 / 256)));
    red = static_cast<int>(color - green * 256.0 - blue * 65536.0);
}

void nvo_tab::of_gradient_fill(draw::Canvas& dc, const Rect& rc, const std::array<unsigned long, 4>& c) {
    // Vertex colours: each component as the high byte of a 16-bit channel, which keeps it unchanged.
    std::array<draw::Color, 4> v{};
    for (int k = 0; k < 4; ++k) {
        int r, g, b;
        of_split_rgb(c[k], r, g, b);
        v[k] = draw::rgb(((r * 256) & 0xFFFF) >> 8, ((g * 256) & 0xFFFF) >> 8, ((b * 256) & 0xFFFF) >> 8);
    }
    // The corners come as top left, top right, bottom left, bottom right. Equal left corners and
    // equal right corners mean a run from left to right; four equal colours end up here as well.
    if (c[0] == c[2] && c[1] == c[3]) {
        lastMode_ = 0;
        dc.gradientFillRect(rc, v[0], v[3], draw::GradientMode::Horizontal);
    } else if (c[0] == c[1] && c[2] == c[3]) {
        lastMode_ = 1;
        dc.gradientFillRect(rc, v[0], v[3], draw::GradientMode::Vertical);
    } else {
        lastMode_ = 2;
        const draw::GradientVertex tl{{rc.left, rc.top}, v[0]}, tr{{rc.right, rc.top}, v[1]},
            bl{{rc.left, rc.bottom}, v[2]}, br{{rc.right, rc.bottom}, v[3]};
        // The two triangles share the diagonal from top right to bottom left and together cover
        // the rectangle.
        dc.gradientFillTriangle(tl, tr, bl);
        dc.gradientFillTriangle(br, tr, bl);
    }
}

void nvo_tab::of_draw_icon(draw::Canvas& dc, const str_tabinfo& tab, int x, int y, int width, int height,
                           bool enabled) {
    if (tab.icon == 0 || tab.iconFile.empty()) return;  // no icon draws nothing
    // An enabled icon is drawn at 16 x 16 whatever size is passed; only the disabled one uses
    // width and height.
    if (enabled) dc.drawImageFile(tab.iconFile, Rect::xywh(x, y, 16, 16));
    else dc.drawImageFile(tab.iconFile, Rect::xywh(x, y, width, height), draw::ImageState::Disabled);
}

void nvo_tab::of_draw_scroll_buttons(draw::Canvas& dc, const Rect& rc) {
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    (void)L;
    std::vector<draw::Point> first, second;
    if (itab_control->tabPosition() == 3) {
        // These rectangles are kept for of_lbuttondown, so the picture and the place that reacts
        // stay the same. The buttons share one column, which gives them a single line between
        // them.
        istr_prev_button = {R - 36, B - 21, R - 20, B - 5};
        istr_next_button = {R - 21, B - 21, R - 5, B - 5};
        first = {{R - 26, B - 19}, {R - 26, B - 10}, {R - 30, B - 14}};
        second = {{R - 15, B - 18}, {R - 15, B - 10}, {R - 11, B - 14}};
    } else {
        istr_prev_button = {R - 36, T + 5, R - 20, T + 21};
        istr_next_button = {R - 21, T + 5, R - 5, T + 21};
        first = {{R - 26, T + 8}, {R - 26, T + 17}, {R - 30, T + 12}};
        second = {{R - 15, T + 8}, {R - 15, T + 16}, {R - 11, T + 12}};
    }
    dc.save();
    dc.setBrush(draw::Brush::solid(rgbOf(iul_back_color)));
    dc.setPen(draw::Pen::solid(rgbOf(iul_border_color), 1));
    for (const Rect& b : {istr_prev_button, istr_next_button})
        dc.rectangle({s16(b.left), s16(b.top), s16(b.right), s16(b.bottom)});
    dc.restore();
    // The arrow is black when there is something to scroll to, and otherwise in the border colour.
    dc.fillRegion(draw::Region::polygon(first), draw::Brush::solid(ib_can_scroll_prev ? 0 : rgbOf(iul_border_color)));
    dc.fillRegion(draw::Region::polygon(second), draw::Brush::solid(ib_can_scroll_next ? 0 : rgbOf(iul_border_color)));
}

draw::Font nvo_tab::captionFont(const str_tabinfo& t, int escapement) const {
    draw::Font f;
    f.face = rt::left(itab_control->faceName(), 31);
    f.charSet = 134;
    f.height = static_cast<int>(il_font_height);
    // The caller gives the turn that suits its side; it applies only when the control has its text
    // upright along the tab.
    f.escapement = itab_control->perpendicularText() ? escapement : 0;
    f.weight = t.selected && itab_control->boldSelectedText() ? 700 : 400;
    return f;
}

void nvo_tab::of_draw_tab_bottom(draw::Canvas& dc, long index) {
    if (!valid(index)) return;
    const str_tabinfo& t = istr_tabinfo[index - 1];
    const int w = t.rect.width(), h = t.rect.height();
    const Rect R{0, 0, w, h};
    auto mem = dc.createCompatible(w + 1, h + 1);
    draw::Canvas& m = *mem;
    // Runs from the page's colour at the top, where the tab meets the page, to the tab's colour at
    // the bottom.
    of_gradient_fill(m, R, {t.back_color, t.back_color, t.tab_color, t.tab_color});
    // The strip is given as (0, h, w, h - 4), top below bottom; the fill covers those four rows.
    const Rect strip{0, h - 4, w, h};
    if (t.selected) m.fillRect(strip, draw::Brush::solid(rgbOf(iul_selected_color)));
    // Drawn after the selection strip, so the highlight wins on a tab that is both.
    if (t.hot && t.enabled) m.fillRect(strip, draw::Brush::solid(rgbOf(iul_hot_color)));
    m.setPen(draw::Pen::solid(rgbOf(iul_border_color), 1));
    m.moveTo(0, 0);
    // A selected tab gets no line along the top, so it looks joined to its page.
    if (!t.selected) m.lineTo(w - 1, 0);
    else m.moveTo(w - 1, 0);
    m.lineTo(w - 1, h - 1);
    m.lineTo(5, h - 1);
    m.lineTo(0, h - 6);
    m.lineTo(0, 0);
    // Paints the corner cut off by the slanted line in the strip's colour, since the gradient
    // filled the full rectangle.
    m.fillRegion(draw::Region::polygon({{0, h - 6}, {5, h}, {0, h}}), draw::Brush::solid(rgbOf(iul_back_color)));
    m.setBkMode(draw::BkMode::Transparent);
    m.setFont(captionFont(t, 2700));
    const bool turned = itab_control->perpendicularText();
    const int x0 = t.icon ? static_cast<int>(t.icon_width) : 0, y0 = t.icon ? static_cast<int>(t.icon_height) : 0;
    const unsigned format = turned ? 288 : 32805;
    auto pass = [&](draw::Color c, Rect r) {
        m.setTextColor(c);
        m.drawText(t.text, r, format);
    };
    if (t.enabled) {
        pass(rgbOf(t.text_color), turned ? Rect{22, y0 + 7, w + 20, h - 10} : Rect{x0 + 5, 0, w - 2, h - 2});
    } else {
        // Disabled text is drawn twice, the second time one pixel up and left over the first, for
        // an engraved look. System colours 20 and 16 are what of_resolve_color looks up for
        // BUTTON_HIGHLIGHT and BUTTON_SHADOW.
        pass(sysColor(20), turned ? Rect{22, y0 + 7, w + 20, h - 10} : Rect{x0 + 5, 4, w - 2, h - 2});
        pass(sysColor(16), turned ? Rect{21, y0 + 6, w + 19, h - 11} : Rect{x0 + 4, 3, w - 3, h - 2});
    }
    const int ix = turned ? static_cast<int>(trunc((w - static_cast<long>(t.icon_width)) * 0.5)) : 5;
    of_draw_icon(m, t, ix, 3, static_cast<int>(t.icon_width), static_cast<int>(t.icon_height), t.enabled);
    dc.bitBlt(t.rect.left, t.rect.top, w, h, m, 0, 0, draw::rop::SrcCopy);
}

void nvo_tab::of_draw_tab_top(draw::Canvas& dc, long index) {
    if (!valid(index)) return;
    const str_tabinfo& t = istr_tabinfo[index - 1];
    const int w = t.rect.width(), h = t.rect.height();
    const Rect box{0, 0, w, h};
    auto mem = dc.createCompatible(w + 1, h + 1);
    draw::Canvas& m = *mem;
    // The reverse of the bottom tab: the tab's colour above, the page's colour below, where the
    // tab meets the page.
    of_gradient_fill(m, box, {t.tab_color, t.tab_color, t.back_color, t.back_color});
    const Rect strip{0, 0, w, 4};
    // As on the bottom tabs, the highlight takes the place of the selection strip.
    if (t.hot && t.enabled) m.fillRect(strip, draw::Brush::solid(rgbOf(iul_hot_color)));
    else if (t.selected) m.fillRect(strip, draw::Brush::solid(rgbOf(iul_selected_color)));
    m.setPen(draw::Pen::solid(rgbOf(iul_border_color), 1));
    m.moveTo(0, 0);
    m.lineTo(w - 6, 0);
    m.lineTo(w - 1, 5);
    m.lineTo(w - 1, h - 1);
    // The line along the bottom is left out for the selected tab, which then covers the page
    // frame's line and opens onto the page.
    if (t.selected) m.moveTo(0, h - 1);
    else m.lineTo(0, h - 1);
    m.lineTo(0, 0);
    m.fillRegion(draw::Region::polygon({{w - 5, 0}, {w, 0}, {w, 5}}), draw::Brush::solid(rgbOf(iul_back_color)));
    m.setBkMode(draw::BkMode::Transparent);
    m.setFont(captionFont(t, 900));
    const bool turned = itab_control->perpendicularText();
    const bool icon = t.icon != 0;
    const int iw = static_cast<int>(t.icon_width);
    const unsigned format = turned ? 40 : 32805;
    auto pass = [&](draw::Color c, Rect r) {
        m.setTextColor(c);
        m.drawText(t.text, r, format);
    };
    if (t.enabled) {
        Rect r = !turned ? Rect{icon ? iw + 5 : 5, 5, w - 2, h - 1} : Rect{5, 5, w - 2, icon ? h - 5 : h + 10};
        pass(rgbOf(t.text_color), r);
    } else {
        // The first copy lies one pixel right of and below the second, and has to be drawn first
        // to show only as its edge.
        Rect first = !turned ? Rect{icon ? iw + 6 : 6, 5, w - 2, h - 1} : Rect{6, 6, w - 1, icon ? h - 6 : h + 5};
        Rect second = !turned ? Rect{icon ? iw + 5 : 5, 4, w - 3, h - 2} : Rect{5, 5, w - 2, icon ? h - 5 : h + 10};
        pass(sysColor(20), first);
        pass(sysColor(16), second);
    }
    int ix, iy;
    if (turned) {
        // With upright text the icon is centred across the tab and stands 3 pixels above its lower
        // end, where the text begins. Otherwise it is centred in height and set one pixel lower: a
        // tab 20 high with a 16 pixel icon puts it at 3.
        ix = static_cast<int>(trunc((w - static_cast<long>(t.icon_width)) * 0.5));
        iy = h - static_cast<int>(t.icon_height) - 3;
    } else {
        ix = 5;
        iy = static_cast<int>(trunc((h - static_cast<long>(t.icon_height)) * 0.5)) + 1;
    }
    of_draw_icon(m, t, ix, iy, iw, static_cast<int>(t.icon_height), t.enabled);
    // Only w x h is copied; the extra row and column of the canvas stay behind.
    dc.bitBlt(t.rect.left, t.rect.top, w, h, m, 0, 0, draw::rop::SrcCopy);
}

}  // namespace widgets
