/*
 * Replaces a window's system caption and border with ones painted from a skin. wf_load_skin reads
 * the settings and the picture; wf_compose_caption builds the caption off-screen and ends in
 * ue_draw, which paints caption and border on one frame picture and tells the strip and edges to
 * repaint. These child controls copy their part of the pictures to the screen, and the strip
 * passes pointer events back to the hit test and button methods. While il_skin_loaded is false,
 * the painting and pointer methods do nothing. istr_rects ties drawing to hit testing, so the
 * caption has to be composed before a click can land.
 */
#include "staffkit/w_anc_xe.h"

#include <algorithm>

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/text.h"

namespace staffkit {

namespace draw = rt::draw;

namespace {

constexpr const char* kSkinFile = "content.ini";
constexpr draw::Color kActiveTitle = 16777215;
constexpr draw::Color kInactiveTitle = 10985383;

// Copies the w x h part of `img` at (sx, sy) to (dx, dy) of the canvas, row by row in runs of one colour: the
// screen canvas copies only from its own kind of surface.
void paintRuns(draw::Canvas& c, const draw::Image& img, int sx, int sy, int w, int h, int dx, int dy) {
    // Clips the part to the image on the right and bottom; sx and sy must not be negative. If
    // nothing is left, w or h is zero or less and the loops do not run.
    w = std::min(w, img.width() - sx);
    h = std::min(h, img.height() - sy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const draw::Color col = draw::Image::colorOf(img.at(sx + x, sy + y));
            // A row of 4 red and 296 blue pixels becomes two rectangles one pixel high, 0 to 4 and
            // 4 to 300, the right edge being exclusive.
            int end = x + 1;
            while (end < w && draw::Image::colorOf(img.at(sx + end, sy + y)) == col) ++end;
            c.fillRect({dx + x, dy + y, dx + end, dy + y + 1}, draw::Brush::solid(col));
            x = end;
        }
}

// The strip that shows the composed caption and takes the clicks on its buttons.
class uo_caption_strip : public rt::UserObject {
public:
    explicit uo_caption_strip(w_anc_xe& frame) : frame_(&frame) {
        declareClass("uo_caption_strip");
        setBackColor(rt::rgb(10, 36, 106));
        on("ue_paint", [this](rt::EventArgs& a) {
            // The canvas travels as a pointer inside a std::any: a wrong type makes any_cast give
            // null, a null canvas fails the second test, and either way nothing is painted.
            auto* c = std::any_cast<draw::Canvas*>(&a.extra);
            if (!c || !*c || !frame_.isValid()) return 0L;
            const draw::Image& img = frame_->captionImage();
            if (img.isNull()) return 0L;
            paintRuns(**c, img, 0, 0, img.width(), img.height(), 0, 0);
            // The title's glyphs are drawn where the caption is shown, over the composed background.
            frame_->paintTitle(**c);
            // Painted last, so that the pressed picture covers the button's normal one in the
            // composed caption.
            const draw::Image& pressed = frame_->pressedImage();
            paintRuns(**c, pressed, 0, 0, pressed.width(), pressed.height(), frame_->pressedX(), 0);
            return 0L;
        });
        // The strip is the frame's non-client caption: presses and moves go through its hit test.
        on("ue_lbuttondown", [this](rt::EventArgs& a) {
            if (!frame_.isValid()) return 0L;
            // The event gives layout units while istr_rects is in window pixels, so the point is
            // converted before the hit test.
            const int x = rt::unitsToPixelsX(static_cast<int>(a.argLong(1)));
            const int y = rt::unitsToPixelsY(static_cast<int>(a.argLong(2)));
            // A press the frame leaves to the system (not on one of its buttons) moves the window with the
            // pointer, as a press on a caption does.
            const unsigned long hit = static_cast<unsigned long>(frame_->ue_nchittest(x, y));
            if (frame_->ue_nclbuttondown(hit, x, y) == 0 && !(hit == 8 || hit == 9 || hit == 20))
                frame_->moveWithPointer();
            return 0L;
        });
        // The answer is dropped: the call is made for its side effect, which takes back the
        // pressed look once the pointer has left the buttons.
        on("ue_mousemove", [this](rt::EventArgs& a) {
            if (frame_.isValid())
                frame_->ue_nchittest(rt::unitsToPixelsX(static_cast<int>(a.argLong(1))),
                                     rt::unitsToPixelsY(static_cast<int>(a.argLong(2))));
            return 0L;
        });
        on("ue_lbuttonup", [this](rt::EventArgs& a) {
            if (!frame_.isValid()) return 0L;
            // The hit test has to come before the release: off the buttons it clears
            // il_pressed_button, and ue_nclbuttonup then does nothing.
            const long hit = frame_->ue_nchittest(rt::unitsToPixelsX(static_cast<int>(a.argLong(1))),
                                                  rt::unitsToPixelsY(static_cast<int>(a.argLong(2))));
            frame_->ue_nclbuttonup(static_cast<unsigned long>(hit));
            return 0L;
        });
    }

private:
    rt::Ref<w_anc_xe> frame_;
};

// One edge of the frame's border (left, right or bottom): shows that part of the frame "ue_draw" painted.
class uo_border_edge : public rt::UserObject {
public:
    explicit uo_border_edge(w_anc_xe& frame) : frame_(&frame) {
        declareClass("uo_border_edge");
        on("ue_paint", [this](rt::EventArgs& a) {
            auto* c = std::any_cast<draw::Canvas*>(&a.extra);
            if (!c || !*c || !frame_.isValid()) return 0L;
            // Its place in window pixels is its place on the frame's picture.
            paintRuns(**c, frame_->frameImage(), rt::unitsToPixelsX(x()), rt::unitsToPixelsY(y()),
                      rt::unitsToPixelsX(width()), rt::unitsToPixelsY(height()), 0, 0);
            return 0L;
        });
    }

private:
    rt::Ref<w_anc_xe> frame_;
};

// The window's shape as rows of rectangles, each row's runs of pixels inside the region.
std::vector<rt::Window::ShapeRect> shapeOf(const draw::Region& region, int W, int H) {
    // Only the last rectangle is tried for merging. A first row from x 5, 290 wide, with 80 rows
    // below it from x 0, 300 wide, gives two rectangles: {5, 0, 290, 1} and {0, 1, 300, 80}.
    std::vector<rt::Window::ShapeRect> rows;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W;) {
            if (!region.contains(x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < W && region.contains(end, y)) ++end;
            // Rows alike are one rectangle.
            if (!rows.empty() && rows.back().x == x && rows.back().width == end - x &&
                rows.back().y + rows.back().height == y)
                ++rows.back().height;
            else
                rows.push_back({x, y, end - x, 1});
            x = end;
        }
    return rows;
}

}  // namespace

// A value-initialised structure, needing no window, so that captionUnits can be static too.
toolbar::SystemMetrics w_anc_xe::metrics() { return {}; }

// Nine pixels are added to the caption height before the conversion to layout units. The strip's
// height, the top of the side edges and the calendar's controls all rest on this one value.
int w_anc_xe::captionUnits() { return rt::pixelsToUnitsY(metrics().captionHeight + 9); }

// Creates the strip and three hidden edges, then wires the window's events to the methods.
// placeBorder addresses uo_border by index, so the names must stay in the order left, right,
// bottom.
w_anc_xe::w_anc_xe() {
    declareClass("w_anc_xe");
    uo_caption = add<uo_caption_strip>("uo_caption", *this);
    uo_caption->resize(width(), captionUnits());
    for (const char* name : {"uo_border_left", "uo_border_right", "uo_border_bottom"}) {
        auto* edge = add<uo_border_edge>(name, *this);
        edge->setVisible(false);
        uo_border.push_back(edge);
    }
    on("open", [this](rt::EventArgs&) {
        // A descendant's constructor may have resized the window since the strip was made, as the
        // calendar's does.
        uo_caption->resize(width(), captionUnits());
        wf_load_skin();
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        wf_release_skin();
        return 0L;
    });
    on("resize", [this](rt::EventArgs& a) {
        uo_caption->resize(width(), captionUnits());
        placeBorder();
        if (a.argLong(0) == 2 || !visible()) return 0L;  // minimised or hidden: nothing changes
        il_window_width = rt::unitsToPixelsX(width());
        if (il_skin_loaded) {
            // The region is worked out from the outer size, so a resize needs a new one, and the
            // caption is composed again for the same reason.
            setRegion(toolbar::gdi32().of_set_window_region(windowPixelsW(), windowPixelsH(), istr_window_rect));
            wf_compose_caption(true);
        }
        return 0L;
    });
    on("ue_draw", [this](rt::EventArgs&) {
        ue_draw();
        return 0L;
    });
    on("ue_ncpaint", [this](rt::EventArgs&) { return ue_ncpaint(); });
    on("ue_nchittest", [this](rt::EventArgs& a) {
        return ue_nchittest(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)));
    });
    on("ue_nclbuttondown", [this](rt::EventArgs& a) {
        return ue_nclbuttondown(static_cast<unsigned long>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                                static_cast<int>(a.argLong(2)));
    });
    on("ue_nclbuttonup", [this](rt::EventArgs& a) { return ue_nclbuttonup(static_cast<unsigned long>(a.argLong(0))); });
    on("activate", [this](rt::EventArgs&) {
        // The active state chooses the title colour and is handed to the bar and button drawing,
        // so a change of activation needs a new compose.
        if (visible() && windowState() != rt::WindowState::Minimized && il_skin_loaded) wf_compose_caption(true);
        return 0L;
    });
    on("deactivate", [this](rt::EventArgs&) {
        if (visible() && windowState() != rt::WindowState::Minimized && il_skin_loaded) wf_compose_caption(false);
        return 0L;
    });
}

w_anc_xe::~w_anc_xe() = default;

// shapeOf tests the window pixel by pixel, so this is done on load and resize and not at each
// paint.
void w_anc_xe::setRegion(draw::Region region) {
    region_ = std::move(region);
    setShape(region_.isEmpty() ? std::vector<rt::Window::ShapeRect>{}
                               : shapeOf(region_, windowPixelsW(), windowPixelsH()));
}

// The side edges start under the caption strip, and their height is held at 0 or more for a window
// shorter than its caption. The bottom edge spans the full width and overlaps the lower ends of
// the sides; they show the same frame picture, so the overlap does not show.
void w_anc_xe::placeBorder() {
    const toolbar::SystemMetrics m = metrics();
    const int ex = rt::pixelsToUnitsX(m.frameX), ey = rt::pixelsToUnitsY(m.frameY), top = captionUnits();
    uo_border[0]->move(0, top);
    uo_border[0]->resize(ex, std::max(0, height() - top));
    uo_border[1]->move(width() - ex, top);
    uo_border[1]->resize(ex, std::max(0, height() - top));
    uo_border[2]->move(0, height() - ey);
    uo_border[2]->resize(width(), ey);
    for (rt::UserObject* edge : uo_border) edge->setVisible(il_skin_loaded);
}

int w_anc_xe::windowPixelsW() const { return rt::unitsToPixelsX(width()); }
int w_anc_xe::windowPixelsH() const { return rt::unitsToPixelsY(height()); }

// Having a frame is not enough: the window has to be found in that frame's list of sheets.
bool w_anc_xe::wf_is_sheet() const {
    Window* parent = frame().get();
    if (!parent) return false;
    for (Window* s = parent->firstSheet(); s; s = parent->nextSheet(s))
        if (s == this) return true;
    return false;
}

// Besides reading the section, this writes its name back as the current skin, before the picture
// is known to load.
void w_anc_xe::wf_read_skin(const std::string& file, const std::string& section) {
    is_captionbar_file = rt::profileString(file, section, "captionbar", "");
    auto colour = [&](const char* key) { return static_cast<long>(rt::Value(rt::profileString(file, section, key, "")).toLong()); };
    il_border_color1 = colour("border1");
    il_border_color2 = colour("border2");
    il_border_color3 = colour("border3");
    il_border_color4 = colour("border4");
    const long long n = rt::profileInt(file, section, "Title_Align", 0);
    // Turns the file's numbering into one from 0: 1 gives 0, 2 gives 1, 3 gives 2, and a missing
    // or other value gives 0.
    ii_title_align = n == 2 ? 1 : n == 3 ? 2 : 0;
    rt::setProfileString(file, "General", "skin", section);
}

// Both outcomes set the region, the own-frame flag, the strip and the edges afresh, so it can be
// run again after wf_release_skin, which leaves those alone.
void w_anc_xe::wf_load_skin() {
    wf_read_skin(kSkinFile, corefun::globals().gs_skin);
    il_hwnd = handle();
    auto picture = toolbar::gdi32().of_load_bitmap(is_captionbar_file);
    if (!picture) {
        // No skin: the system's own caption serves, no region is kept.
        il_skin_loaded = false;
        if (!wf_is_sheet()) setControlMenu(true);
        setRegion(draw::Region());
        setOwnFrame(false);
        uo_caption->setVisible(false);
        placeBorder();
        return;
    }
    skin_ = std::make_unique<draw::RasterCanvas>(*picture);
    // Has to be set before placeBorder and wf_compose_caption: the first shows the edges by it,
    // the second returns at once without it.
    il_skin_loaded = true;
    ii_caption_height = metrics().captionHeight + 2;
    // The skin's caption and border take the place of the system's.
    setOwnFrame(true);
    setRegion(toolbar::gdi32().of_set_window_region(windowPixelsW(), windowPixelsH(), istr_window_rect));
    uo_caption->setVisible(true);
    placeBorder();
    wf_compose_caption(true);
}

void w_anc_xe::wf_release_skin() {
    // Every handle is dropped, so a release after a failed load frees nothing twice.
    skin_.reset();
    caption_ = draw::RasterCanvas(0, 0);
    il_skin_loaded = false;
}

// Builds the caption in layers: the bar, the buttons over it, then the icon. The active flag is
// kept in ib_active for paintTitle and for the compose that follows a maximise or restore.
void w_anc_xe::wf_compose_caption(bool active) {
    if (!il_skin_loaded || !skin_) return;
    ib_active = active;
    toolbar::n_cst_gdi32& g = toolbar::gdi32();
    const int W = windowPixelsW(), H = windowPixelsH();
    g.of_get_caption_rect(W, H, metrics(), istr_rects[0]);
    g.of_draw_caption_bar(active, *skin_, caption_, istr_rects[0]);
    g.of_draw_caption_buttons(active, *skin_, caption_, istr_rects, W, H, metrics(),
                              windowState() == rt::WindowState::Maximized, false);
    const bool drawn = g.of_draw_icon_file(icon(), caption_, 4, 4) == 1;
    // Turns the caption box into the title box: both sides move by 24 if an icon was drawn and by
    // 4 if not, so 0 to 200 becomes 24 to 224 beside an icon. This comes after the bar, which is
    // drawn with the unshifted box.
    istr_rects[0] = {istr_rects[0].left + (drawn ? 24 : 4), istr_rects[0].top + 6, istr_rects[0].right + (drawn ? 24 : 4),
                     istr_rects[0].bottom + 6};
    ue_draw();
}

// Rebuilds the frame picture at the current pixel size: background, then the caption at the top
// left, then the border over both.
void w_anc_xe::ue_draw() {
    if (!visible() || windowState() == rt::WindowState::Minimized || !il_skin_loaded) return;
    const int W = windowPixelsW(), H = windowPixelsH();
    // The caption painted afresh covers a pressed button's picture.
    pressed_ = rt::draw::Image();
    frame_ = draw::RasterCanvas(W, H);
    draw::Canvas& c = frame_;
    c.fillRect({0, 0, W, H}, draw::Brush::solid(draw::resolveColorOr(backColor(), 0xFFFFFF)));
    const draw::Image& cap = caption_.image();
    c.bitBlt(0, 0, cap.width(), cap.height(), caption_, 0, 0);
    // A maximised frame has no border.
    if (windowState() != rt::WindowState::Maximized)
        toolbar::gdi32().of_draw_frame_border(W, H, metrics(), c, static_cast<draw::Color>(il_border_color1),
                                          static_cast<draw::Color>(il_border_color2),
                                          static_cast<draw::Color>(il_border_color3),
                                          static_cast<draw::Color>(il_border_color4));
    // The strip and the edges paint from the pictures made here, so each has to be told that they
    // changed.
    uo_caption->changed("Picture");
    for (rt::UserObject* edge : uo_border) edge->changed("Picture");
}

void w_anc_xe::paintTitle(draw::Canvas& c) const {
    if (!il_skin_loaded) return;
    toolbar::gdi32().of_draw_text(c, title(), ib_active ? kActiveTitle : kInactiveTitle, ii_title_align, istr_rects[0]);
}

// Scans from the close button down to the title box, so a button wins where the two overlap. The
// result is the index plus one: istr_rects[3], the close button, gives 4.
int w_anc_xe::rectAt(int x, int y) const {
    for (int i = 4; i >= 1; --i) {
        const tagrect& r = istr_rects[static_cast<std::size_t>(i - 1)];
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return i;
    }
    return 0;
}

long w_anc_xe::ue_nchittest(int x, int y) {
    if (windowState() == rt::WindowState::Minimized || !il_skin_loaded) return 0;
    const int i = rectAt(x, y);
    if (i == 2) return 8;
    if (i == 3) return 9;
    if (i == 4) return 20;
    // The pointer is off the buttons, so a held press is dropped and the frame repainted. The
    // number is cleared first, so later moves find nothing to do.
    if (il_pressed_button > 0) {
        il_pressed_button = 0;
        pressed_ = rt::draw::Image();
        ue_draw();
    }
    return 0;
}

// Records the box under the point and, if that button may act, cuts out its pressed picture. The
// answer depends on hit alone and the picture on x and y, so the caller should take both from the
// same point.
long w_anc_xe::ue_nclbuttondown(unsigned long hit, int x, int y) {
    il_pressed_button = 0;
    pressed_ = rt::draw::Image();
    if (windowState() == rt::WindowState::Minimized || !il_skin_loaded || !skin_) return 0;
    il_pressed_button = rectAt(x, y);
    // The pressed picture lies 400 pixels right of the button's normal one in the skin.
    long offset = -1;
    int dest = 0;
    if (il_pressed_button == 2 && minBox()) {
        offset = il_button_offset[3];
        dest = static_cast<int>(istr_rects[1].left);
    } else if (il_pressed_button == 3 && maxBox() && windowState() == rt::WindowState::Maximized) {
        offset = il_button_offset[1];
        dest = static_cast<int>(istr_rects[2].left);
    } else if (il_pressed_button == 3 && maxBox() && windowState() == rt::WindowState::Normal) {
        offset = il_button_offset[2];
        dest = static_cast<int>(istr_rects[2].left);
    } else if (il_pressed_button == 4) {
        offset = il_button_offset[0];
        dest = static_cast<int>(istr_rects[3].left);
    }
    // The offset is still -1 for the title box and for a button whose minBox or maxBox is off. For
    // the close button it is 480, so 22 pixels are copied from x 880 of the skin and shown at
    // istr_rects[3].left.
    if (offset >= 0) {
        rt::draw::RasterCanvas img(22, ii_caption_height);
        static_cast<rt::draw::Canvas&>(img).bitBlt(0, 0, 22, ii_caption_height, *skin_, static_cast<int>(offset) + 400, 0);
        pressed_ = img.image();
        pressedX_ = dest;
        uo_caption->changed("Picture");
    }
    return hit == 8 || hit == 9 || hit == 20 ? 1 : 0;
}

long w_anc_xe::ue_nclbuttonup(unsigned long hit) {
    if (windowState() == rt::WindowState::Minimized || !il_skin_loaded) return 0;
    if (il_pressed_button <= 0) return 0;
    if (hit == 8) {
        if (minBox()) wf_set_windowstate(rt::WindowState::Minimized);
    } else if (hit == 9) {
        if (maxBox() && windowState() == rt::WindowState::Maximized) {
            wf_set_windowstate(rt::WindowState::Normal);
        } else if (maxBox() && windowState() == rt::WindowState::Normal) {
            wf_set_windowstate(rt::WindowState::Maximized);
        }
        // The middle button's picture depends on whether the window is maximised, so the caption
        // is composed again after the state has changed.
        wf_compose_caption(ib_active);
    } else if (hit == 20) {
        // Nothing of the window is used after this call.
        rt::close(*this);
    }
    return 0;
}

// Draws at once; from the second call on it also posts ue_draw, which paints once more when the
// posted event is handled.
long w_anc_xe::ue_ncpaint() {
    ue_draw();
    if (!ib_first_paint_done) {
        ib_first_paint_done = true;
        return 1;
    }
    postEvent("ue_draw");
    return 0;
}

namespace {
// C++ does not fix the order in which the initialisers of different source files run, so
// registerCalendar registers this ancestor itself and does not count on this line.
const bool registered = (rt::registerClass<w_anc_xe>("w_anc_xe", "window"), true);
}

}  // namespace staffkit
