#include "staffkit/w_anc_xe.h"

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

// The strip that shows the composed caption and takes the clicks on its buttons.
class uo_caption_strip : public rt::UserObject {
public:
    explicit uo_caption_strip(w_anc_xe& frame) : frame_(&frame) {
        declareClass("uo_caption_strip");
        setBackColor(rt::rgb(10, 36, 106));
        on("ue_paint", [this](rt::EventArgs& a) {
            auto* c = std::any_cast<draw::Canvas*>(&a.extra);
            if (!c || !*c || !frame_.isValid()) return 0L;
            const draw::Image& img = frame_->captionImage();
            if (img.isNull()) return 0L;
            // Row by row in runs of one colour: the screen canvas copies only from its own kind of surface.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width();) {
                    const draw::Color col = draw::Image::colorOf(img.at(x, y));
                    int end = x + 1;
                    while (end < img.width() && draw::Image::colorOf(img.at(end, y)) == col) ++end;
                    (*c)->fillRect({x, y, end, y + 1}, draw::Brush::solid(col));
                    x = end;
                }
            // The title's glyphs are drawn where the caption is shown, over the composed background.
            frame_->paintTitle(**c);
            const draw::Image& pressed = frame_->pressedImage();
            for (int y = 0; y < pressed.height(); ++y)
                for (int x = 0; x < pressed.width(); ++x)
                    (*c)->fillRect({frame_->pressedX() + x, y, frame_->pressedX() + x + 1, y + 1},
                                   draw::Brush::solid(draw::Image::colorOf(pressed.at(x, y))));
            return 0L;
        });
        // The strip is the frame's non-client caption: presses and moves go through its hit test.
        on("ue_lbuttondown", [this](rt::EventArgs& a) {
            if (!frame_.isValid()) return 0L;
            const int x = rt::unitsToPixelsX(static_cast<int>(a.argLong(1)));
            const int y = rt::unitsToPixelsY(static_cast<int>(a.argLong(2)));
            frame_->ue_nclbuttondown(static_cast<unsigned long>(frame_->ue_nchittest(x, y)), x, y);
            return 0L;
        });
        on("ue_mousemove", [this](rt::EventArgs& a) {
            if (frame_.isValid())
                frame_->ue_nchittest(rt::unitsToPixelsX(static_cast<int>(a.argLong(1))),
                                     rt::unitsToPixelsY(static_cast<int>(a.argLong(2))));
            return 0L;
        });
        on("ue_lbuttonup", [this](rt::EventArgs& a) {
            if (!frame_.isValid()) return 0L;
            const long hit = frame_->ue_nchittest(rt::unitsToPixelsX(static_cast<int>(a.argLong(1))),
                                                  rt::unitsToPixelsY(static_cast<int>(a.argLong(2))));
            frame_->ue_nclbuttonup(static_cast<unsigned long>(hit));
            return 0L;
        });
    }

private:
    rt::Ref<w_anc_xe> frame_;
};

}  // namespace

toolbar::SystemMetrics w_anc_xe::metrics() { return {}; }

int w_anc_xe::captionUnits() { return rt::pixelsToUnitsY(metrics().captionHeight + 9); }

w_anc_xe::w_anc_xe() {
    declareClass("w_anc_xe");
    uo_caption = add<uo_caption_strip>("uo_caption", *this);
    uo_caption->resize(width(), captionUnits());
    on("open", [this](rt::EventArgs&) {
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
        if (a.argLong(0) == 2 || !visible()) return 0L;  // minimised or hidden: nothing changes
        il_window_width = rt::unitsToPixelsX(width());
        if (il_skin_loaded) {
            region_ = toolbar::gdi32().of_set_window_region(windowPixelsW(), windowPixelsH(), istr_window_rect);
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
        if (visible() && windowState() != rt::WindowState::Minimized && il_skin_loaded) wf_compose_caption(true);
        return 0L;
    });
    on("deactivate", [this](rt::EventArgs&) {
        if (visible() && windowState() != rt::WindowState::Minimized && il_skin_loaded) wf_compose_caption(false);
        return 0L;
    });
}

w_anc_xe::~w_anc_xe() = default;

int w_anc_xe::windowPixelsW() const { return rt::unitsToPixelsX(width()); }
int w_anc_xe::windowPixelsH() const { return rt::unitsToPixelsY(height()); }

bool w_anc_xe::wf_is_sheet() const {
    Window* parent = frame().get();
    if (!parent) return false;
    for (Window* s = parent->firstSheet(); s; s = parent->nextSheet(s))
        if (s == this) return true;
    return false;
}

void w_anc_xe::wf_read_skin(const std::string& file, const std::string& section) {
    is_captionbar_file = rt::profileString(file, section, "captionbar", "");
    auto colour = [&](const char* key) { return static_cast<long>(rt::Value(rt::profileString(file, section, key, "")).toLong()); };
    il_border_color1 = colour("border1");
    il_border_color2 = colour("border2");
    il_border_color3 = colour("border3");
    il_border_color4 = colour("border4");
    const long long n = rt::profileInt(file, section, "Title_Align", 0);
    ii_title_align = n == 2 ? 1 : n == 3 ? 2 : 0;
    rt::setProfileString(file, "General", "skin", section);
}

void w_anc_xe::wf_load_skin() {
    wf_read_skin(kSkinFile, corefun::globals().gs_skin);
    il_hwnd = handle();
    auto picture = toolbar::gdi32().of_load_bitmap(is_captionbar_file);
    if (!picture) {
        // No skin: the system's own caption serves, no region is kept.
        il_skin_loaded = false;
        if (!wf_is_sheet()) setControlMenu(true);
        region_ = draw::Region();
        uo_caption->setVisible(false);
        return;
    }
    skin_ = std::make_unique<draw::RasterCanvas>(*picture);
    il_skin_loaded = true;
    ii_caption_height = metrics().captionHeight + 2;
    region_ = toolbar::gdi32().of_set_window_region(windowPixelsW(), windowPixelsH(), istr_window_rect);
    uo_caption->setVisible(true);
    wf_compose_caption(true);
}

void w_anc_xe::wf_release_skin() {
    // Every handle is dropped, so a release after a failed load frees nothing twice.
    skin_.reset();
    caption_ = draw::RasterCanvas(0, 0);
    il_skin_loaded = false;
}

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
    istr_rects[0] = {istr_rects[0].left + (drawn ? 24 : 4), istr_rects[0].top + 6, istr_rects[0].right + (drawn ? 24 : 4),
                     istr_rects[0].bottom + 6};
    ue_draw();
}

void w_anc_xe::ue_draw() {
    if (!visible() || windowState() == rt::WindowState::Minimized || !il_skin_loaded) return;
    const int W = windowPixelsW(), H = windowPixelsH();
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
    uo_caption->changed("Picture");
}

void w_anc_xe::paintTitle(draw::Canvas& c) const {
    if (!il_skin_loaded) return;
    toolbar::gdi32().of_draw_text(c, title(), ib_active ? kActiveTitle : kInactiveTitle, ii_title_align, istr_rects[0]);
}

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
    if (il_pressed_button > 0) {
        il_pressed_button = 0;
        pressed_ = rt::draw::Image();
        ue_draw();
    }
    return 0;
}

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
        wf_compose_caption(ib_active);
    } else if (hit == 20) {
        rt::close(*this);
    }
    return 0;
}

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
const bool registered = (rt::registerClass<w_anc_xe>("w_anc_xe", "window"), true);
}

}  // namespace staffkit
