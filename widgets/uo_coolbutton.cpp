/*
 * Turns mouse, key and paint events into state flags and draws the button from them. Input
 * handlers change ib_pressed, ib_hover and the face colours, then call of_draw, which only asks
 * for a repaint; "ue_paint" leads to drawOn, which copies the cached face and puts border, picture
 * and caption over it. The face is painted from copies of the colours and style, so a change to
 * either shows only after of_refresh or of_build_face_buffer. A capture slot shared by the buttons
 * records which of them the pointer last entered.
 */
#include "widgets/uo_coolbutton.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <typeinfo>

#include "runtime/core/application.h"
#include "runtime/draw/image.h"

namespace widgets {

namespace draw = rt::draw;
using draw::Rect;

namespace {

// One slot for the whole process, so a button entering it displaces the previous holder. Code that
// clears it first checks that it still names this button, or it would drop another button's
// capture.
rt::Ref<rt::Control>& captureSlot() {
    static rt::Ref<rt::Control> c;
    return c;
}

long trunc(double v) { return static_cast<long>(std::trunc(v)); }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII file names can be where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Counts up from 1 across the buttons, which leaves 0 free to mean "no picture".
unsigned long nextPictureHandle() {
    static unsigned long h = 0;
    return ++h;
}

// Keeps the low 24 bits, so a value with flags in its top byte still gives a plain colour.
draw::Color colorOf(long c) { return static_cast<draw::Color>(c) & 0xFFFFFF; }

// Fills `rect` by the face style; a face without a step (too thin for its style) is solid.
void fillFace(draw::Canvas& dc, Rect rect, long from, long to, const rt::Value& styleValue, long solid) {
    // A null style becomes -1 and so ends in the solid branch below, like any number outside 0 to
    // 3.
    const int style = styleValue.isNull() ? -1 : static_cast<int>(styleValue.toLong());
    long n = 0;
    // n is the number of colour steps: one per pixel of width for style 0, one per pixel of height
    // for style 1, and one per pixel of half the height for styles 2 and 3.
    if (style == 0) n = rect.right - rect.left;
    else if (style == 1) n = rect.bottom - rect.top;
    else if (style == 2 || style == 3) n = trunc((rect.bottom - rect.top) * 0.5);
    if (style < 0 || style > 3 || n <= 0) {
        dc.fillRect(rect, draw::Brush::solid(colorOf(solid)));
        return;
    }
    // Styles 0 and 1 run from `from` to `to`. Styles 2 and 3 run the other way, so `to` lies at
    // the top edge and `from` is approached at the middle.
    const long B = style <= 1 ? from : to, T = style <= 1 ? to : from;
    int br, bg, bb, tr, tg, tb;
    uo_coolbutton::of_split_rgb(B, br, bg, bb);
    uo_coolbutton::of_split_rgb(T, tr, tg, tb);
    auto stepOf = [&](int b, int t) {
        // The step is a whole number per pixel, cut towards zero, so the gradient may stop short
        // of its end colour. Red going from 255 to 200 over 20 rows gives 55 / 20 = 2.75, a step
        // of -2, and row 20 has 255 - 40 = 215. Where the difference is smaller than n the step is
        // 0 and that channel stays flat.
        const long s = trunc(std::abs(t - b) / static_cast<double>(n));
        return t < b ? -s : s;
    };
    const long sr = stepOf(br, tr), sg = stepOf(bg, tg), sb = stepOf(bb, tb);
    auto C = [&](long i) { return draw::rgb(static_cast<int>(br + i * sr), static_cast<int>(bg + i * sg),
                                            static_cast<int>(bb + i * sb)); };
    dc.save();
    // The loops may paint past the rectangle: strip n + 1 of styles 0 and 1 starts on the far
    // edge, and the first band of style 3 ends one row below the bottom. The clip cuts these off.
    dc.intersectClip(rect);
    switch (style) {
        case 0:
            for (long i = 1; i <= n + 1; ++i)
                dc.fillRect({static_cast<int>(rect.left + i - 1), rect.top, static_cast<int>(rect.left + i), rect.bottom},
                            draw::Brush::solid(C(i)));
            break;
        case 1:
            for (long i = 1; i <= n + 1; ++i)
                dc.fillRect({rect.left, static_cast<int>(rect.top + i - 1), rect.right, static_cast<int>(rect.top + i)},
                            draw::Brush::solid(C(i)));
            break;
        // Only the upper half is stepped; the rest takes the last colour. With a height of 20,
        // rows 0 to 9 use C(1) to C(10) and rows 10 to 19 stay at C(10).
        case 2:
            for (long i = 1; i <= n; ++i)
                dc.fillRect({rect.left, static_cast<int>(rect.top + i - 1), rect.right, static_cast<int>(rect.top + i)},
                            draw::Brush::solid(C(i)));
            dc.fillRect({rect.left, static_cast<int>(rect.top + n), rect.right, rect.bottom}, draw::Brush::solid(C(n)));
            break;
        // Each band lies inside the one before and paints over its middle, so the order must run
        // from the outside in. With a height of 20, band 1 starts at row 0 and band 10 covers just
        // rows 9 to 11.
        case 3:
            for (long i = 1; i <= n; ++i)
                dc.fillRect({rect.left, static_cast<int>(rect.top + i - 1), rect.right, static_cast<int>(rect.bottom - i + 2)},
                            draw::Brush::solid(C(i)));
            break;
        default: break;
    }
    dc.restore();
}

}  // namespace

uo_coolbutton::uo_coolbutton() {
    declareClass("uo_coolbutton");
    setWidth(343);
    setHeight(100);
    setTabOrder(10);
    setFaceName("宋体");
    setTextSize(-9);

    // The normal colours are recorded here, after the settings are made, and exchange and restore
    // work from them alone. A face colour assigned later without updating them is overwritten at
    // the next press.
    on("constructor", [this](rt::EventArgs&) {
        of_refresh();
        if (exchangesColours_) {
            il_normal_color_from = il_face_color_from;
            il_normal_color_to = il_face_color_to;
        }
        setEnabled(enabled());
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        of_release_pictures();
        // Clears the slot so that it does not go on naming a button that is being destroyed.
        if (captureSlot().get() == this) captureSlot().reset();
        return 0L;
    });
    on("getfocus", [this](rt::EventArgs&) { return of_draw(), 0L; });
    on("ue_suppress", [](rt::EventArgs&) { return 1L; });
    on("ue_redraw", [this](rt::EventArgs&) { return of_draw(), 0L; });
    on("ue_keydown", [this](rt::EventArgs& a) { return keyDown(static_cast<long>(a.argLong(0))); });
    on("ue_keyup", [this](rt::EventArgs& a) { return keyUp(static_cast<long>(a.argLong(0))), 0L; });
    on("ue_lbuttondown", [this](rt::EventArgs&) { return lbuttonDown(), 1L; });
    on("ue_lbuttonup", [this](rt::EventArgs&) { return lbuttonUp(), 0L; });
    on("ue_mousemove", [this](rt::EventArgs& a) {
        mouseMove(static_cast<long>(a.argLong(0)), static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 0L;
    });
    on("ue_paint", [this](rt::EventArgs& a) {
        // The pointer form of any_cast yields null for a different content type, so an event
        // without a canvas draws nothing and is still answered with 1.
        if (auto* c = std::any_cast<draw::Canvas*>(&a.extra); c && *c) drawOn(**c);
        return 1L;
    });
    on("ue_tooltip", [this](rt::EventArgs& a) {
        auto* tip = std::any_cast<std::shared_ptr<rt::TipText>>(&a.extra);
        if (!tip || !*tip || (ii_tip_style != 1 && ii_tip_style != 2)) return 0L;
        // Searched from the back, so if this button has several entries the last one supplies the
        // text.
        for (auto it = iuo_tip.tools().rbegin(); it != iuo_tip.tools().rend(); ++it)
            if (it->control.get() == this) {
                (*tip)->text = it->text;
                return 1L;
            }
        return 0L;
    });
    // The pictures are released first because of_refresh skips empty names: a picture whose name
    // has since been cleared would otherwise stay.
    on("ue_reload", [this](rt::EventArgs&) {
        of_release_pictures();
        of_refresh();
        return 0L;
    });

    // What the platform reports, bound to the button's events. The release answers 1: the button posts
    // its own "clicked".
    on("lbuttondown", [this](rt::EventArgs& a) { return triggerEvent("ue_lbuttondown", a), 1L; });
    on("lbuttonup", [this](rt::EventArgs& a) { return triggerEvent("ue_lbuttonup", a), 1L; });
    on("mousemove", [this](rt::EventArgs& a) { return triggerEvent("ue_mousemove", a), 0L; });
    // The runtime reports a key once: its key-down, then (unless answered 1) the push button's own
    // handling of Space and Enter, a click, then its key-up.
    on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        // The reference is tested after "ue_keydown" because a script on that event can destroy
        // the button; from then on no member may be touched.
        rt::Ref<rt::Control> self(this);
        const rt::EventResult r = triggerEvent("ue_keydown", {key, a.argLong(1)});
        if (!self) return 1L;
        const bool action = key == rt::KeySpace || key == rt::KeyEnter;
        // An answer of 1 from "ue_keydown" suppresses the click, and a disabled button does not
        // click either.
        if (action && !(r.handled && r.value == 1) && enabled()) postEvent("clicked");
        triggerEvent("ue_keyup", {key, a.argLong(1)});
        return action ? 1L : 0L;
    });
}

uo_coolbutton::~uo_coolbutton() = default;

bool uo_coolbutton::held(int key) { return rt::app().keyDown(key); }

// ------------------------------------------------------------------------------------------- events

void uo_coolbutton::exchange() {
    il_face_color_from = il_normal_color_to;
    il_face_color_to = il_normal_color_from;
}

void uo_coolbutton::restore() {
    il_face_color_from = il_normal_color_from;
    il_face_color_to = il_normal_color_to;
}

// Returns 1, which stops the click in the "key" handler, only when Space is down together with the
// left mouse button on a button that keeps its colours. Otherwise the first Space or Enter sets
// the pressed look, and repeats of the same key do not redraw through this branch.
long uo_coolbutton::keyDown(long key) {
    const bool space = held(rt::KeySpace), enter = held(rt::KeyEnter);
    if (space || enter) {
        if (!ib_pressed) {
            ib_pressed = true;
            of_draw();
        } else if ((space && key != rt::KeySpace) || (enter && key != rt::KeyEnter)) {
            of_draw();
        }
    }
    if ((leftDown_ || held(1)) && held(rt::KeySpace)) {
        if (!exchangesColours_) return 1;
        of_draw();
    }
    return 0;
}

void uo_coolbutton::keyUp(long key) {
    ib_pressed = false;
    if (key == rt::KeySpace || key == rt::KeyEnter) of_draw();
}

// The exchange has to come before of_refresh, which copies the colours for the new face.
void uo_coolbutton::lbuttonDown() {
    leftDown_ = true;
    if (exchangesColours_) {
        exchange();
        of_refresh();
    }
    ib_pressed = true;
    setFocus();
    of_draw();
}

void uo_coolbutton::lbuttonUp() {
    leftDown_ = false;
    if (exchangesColours_) {
        restore();
        of_refresh();
    }
    // mouseMove clears ib_pressed when the pointer leaves, so a press dragged off the button and
    // released there posts no click.
    if (ib_pressed) postEvent("clicked");
    ib_pressed = false;
    // Hover and capture are dropped as well, so the next move inside counts as a fresh entry and
    // brings the hover look back.
    ib_hover = false;
    if (captureSlot().get() == this) captureSlot().reset();
    of_draw();
}

// Repaints only on a change between inside and outside; further moves inside just reach the tip.
// Leaving with the left button held restores the colours, and coming back with it held presses the
// button again.
void uo_coolbutton::mouseMove(long flags, int x, int y) {
    const bool left = (flags & 1) != 0 || held(1);
    const bool outside = x < 0 || y < 0 || x >= width() || y > height();
    if (outside) {
        if (ib_hover) {
            ib_hover = false;
            ib_pressed = false;
            if (captureSlot().get() == this) captureSlot().reset();
            if (left && exchangesColours_) {
                restore();
                of_refresh();
            }
            of_draw();
        }
    } else if (captureSlot().get() != this) {
        // Holding the slot marks the entry as handled, so this branch is skipped until the slot is
        // cleared or another button takes it.
        captureSlot() = rt::Ref<rt::Control>(this);
        ib_hover = true;
        if (left) {
            if (!exchangesColours_) {
                ib_pressed = true;
            } else if (!ib_pressed) {
                // Guarded by ib_pressed, so a button already shown as pressed does not rebuild its
                // face again.
                ib_pressed = true;
                exchange();
                of_refresh();
            }
        }
        of_draw();
    }
    tip(x, y);
}

// Setting 1 is passed to the tooltip as style 0 and setting 2 as style 1; any other value means no
// tip.
void uo_coolbutton::tip(int x, int y) {
    if (ii_tip_style != 1 && ii_tip_style != 2) return;
    iuo_tip.ii_tip_style = ii_tip_style == 2 ? 1 : 0;
    // One tool per button, registered again only when its tag text changed.
    if (!tipRegistered_ || tipText_ != tag()) {
        // A result of -1 leaves the registration unrecorded, so the next mouse move tries again.
        if (iuo_tip.of_add_tool(this, tag(), 0) != -1) {
            tipRegistered_ = true;
            tipText_ = tag();
        }
    }
    iuo_tip.of_relay_event(this, x, y);
}

// ------------------------------------------------------------------------------------------ drawing

void uo_coolbutton::of_fill_face(draw::Canvas& dc, Rect rect, long from, long to, const rt::Value& style) {
    // Should the face come out solid, it takes the button's current il_face_color_from, not the
    // `from` argument.
    fillFace(dc, rect, from, to, style, il_face_color_from);
}

// The picture size comes first because of_get_picture_size can enlarge the control, and the client
// rectangle must be measured after that. Old handles are erased before loading; a failed load
// leaves the handle 0, which drawOn treats as no picture.
void uo_coolbutton::of_refresh() {
    ii_picture_size = of_get_picture_size();
    if (!is_picture_name.empty()) {
        pictures_.erase(iul_picture);
        iul_picture = static_cast<unsigned long>(of_load_picture(is_picture_name, ii_picture_size));
    }
    if (!is_hot_picture_name.empty()) {
        pictures_.erase(iul_hot_picture);
        iul_hot_picture = static_cast<unsigned long>(of_load_picture(is_hot_picture_name, ii_picture_size));
    }
    istr_client_rect = {0, 0, rt::unitsToPixelsX(width()), rt::unitsToPixelsY(height())};
    of_build_face_buffer();
    of_draw();
}

void uo_coolbutton::of_build_face_buffer() {
    ii_width_px = rt::unitsToPixelsX(width());
    ii_height_px = rt::unitsToPixelsY(height());
    // The buffer is rendered on the canvas kind that draws it, at the next draw, from the colours and the
    // style taken now.
    face_.reset();
    faceStale_ = true;
    faceFrom_ = il_face_color_from;
    faceTo_ = il_face_color_to;
    faceStyle_ = ii_face_style;
    // The build count serves as the handle: it starts at 1 and so differs from -1, the mark for
    // "no face" that of_paint_buffer tests.
    iul_face_dc = ++faceBuilds_;
}

// Counts repaint requests, not actual paints.
void uo_coolbutton::of_draw() {
    ++draws_;
    changed("Look");
}

void uo_coolbutton::of_paint_buffer(draw::Canvas& dc, const Rect& rect) {
    if (iul_face_dc == -1) return;
    // Rebuilt when there is no buffer, when the settings were taken anew, or when a different
    // canvas kind is drawing. The lower limit of 1 gives a button without width or height a buffer
    // of at least one pixel.
    if (!face_ || faceStale_ || typeid(*face_) != typeid(dc)) {
        face_ = dc.createCompatible(std::max(1, ii_width_px), std::max(1, ii_height_px));
        fillFace(*face_, istr_client_rect, faceFrom_, faceTo_, faceStyle_, faceFrom_);
        faceStale_ = false;
    }
    dc.bitBlt(0, 0, rect.right - rect.left, rect.bottom - rect.top, *face_, 0, 0, draw::rop::SrcCopy);
}

// Pressed outranks hovered, and hovered outranks the plain frame. With picture position 4 neither
// edge is drawn, and the frame shows only at rest.
void uo_coolbutton::of_draw_border(draw::Canvas& dc, const Rect& rect) {
    Rect r = rect;
    if (ib_pressed) {
        if (ii_picture_position != 4) dc.drawEdge(r, draw::edge::SunkenOuter, draw::bf::Rect);
    } else if (ib_hover) {
        if (ii_picture_position != 4) dc.drawEdge(r, draw::edge::RaisedInner, draw::bf::Rect);
    } else if (ib_show_frame) {
        dc.frameRect(rect, draw::Brush::solid(colorOf(il_frame_color)));
    }
}

void uo_coolbutton::drawOn(draw::Canvas& c) {
    c.save();
    Rect picture{}, text = istr_client_rect;
    if (iul_picture != 0) of_layout_rects(ii_picture_position, istr_client_rect, picture, text, ii_picture_size);
    int x = 0, y = 0;
    const int size = ii_picture_size;
    // Centres the picture across its strip and uses the same margin from the outer edge. For a
    // face of 100 by 30 pixels and a size of 24 the margin is (30 - 24) / 2 = 3: position 0 draws
    // at 3,3, and position 2, whose strip starts at 76, draws at 73,3.
    switch (ii_picture_position) {
        case 0: x = y = static_cast<int>(trunc((picture.bottom - picture.top - size) * 0.5)); break;
        case 2: {
            const int m = static_cast<int>(trunc((picture.bottom - picture.top - size) * 0.5));
            x = picture.left - m;
            y = m;
            break;
        }
        case 1: x = y = static_cast<int>(trunc((picture.right - picture.left - size) * 0.5)); break;
        case 3: {
            const int m = static_cast<int>(trunc((picture.right - picture.left - size) * 0.5));
            x = m;
            y = picture.top - m;
            break;
        }
        default: break;
    }
    // Picture and caption move by one pixel together, which makes the button look pushed in.
    if (ib_pressed) {
        ++x, ++y;
        text = text.offset(1, 1);
    }
    // The face is copied over the whole client area, so it must be painted before border, picture
    // and caption.
    of_paint_buffer(c, istr_client_rect);
    of_draw_border(c, istr_client_rect);
    auto drawPicture = [&](unsigned long handle, draw::ImageState state, bool ownSize) {
        auto it = pictures_.find(handle);
        if (it == pictures_.end()) return;
        c.drawImageFile(it->second.file, Rect::xywh(x, y, ownSize ? it->second.size : size, ownSize ? it->second.size : size),
                        state, it->second.key);
    };
    // The hot picture wins while hovered or pressed, if one is loaded. Otherwise the normal
    // picture is used, and a disabled button draws it in the disabled state at the size stored
    // when it was loaded.
    if ((ib_hover || ib_pressed) && iul_hot_picture != 0) drawPicture(iul_hot_picture, draw::ImageState::Normal, false);
    else if (enabled() && iul_picture != 0) drawPicture(iul_picture, draw::ImageState::Normal, false);
    else if (!enabled()) drawPicture(iul_picture, draw::ImageState::Disabled, true);
    c.setBkMode(draw::BkMode::Transparent);
    draw::Font f;
    f.face = faceName();
    // A negative text size is in points and is converted at 96 pixels per inch with rounding: -9
    // gives (9 * 96 + 36) / 72 = 12, so the height is -12.
    f.height = textSize() < 0 ? -((-textSize() * 96 + 36) / 72) : -textSize();
    f.weight = weight();
    f.charSet = 134;
    c.setFont(f);
    // Hover is tested first, so its colour also outranks the disabled one.
    c.setTextColor(colorOf(ib_hover ? il_hover_text_color : enabled() ? il_text_color : il_disabled_text_color));
    Rect t = text;
    c.drawText(this->text(), t, draw::dt::Center | draw::dt::VCenter | draw::dt::SingleLine);
    if (hasFocus() && ib_show_focus)
        c.drawFocusRect({istr_client_rect.left + 4, istr_client_rect.top + 4, istr_client_rect.right - 4,
                         istr_client_rect.bottom - 4});
    c.restore();
}

// ---------------------------------------------------------------------------- pictures and layout

void uo_coolbutton::of_split_rgb(long colour, int& red, int& green, int& blue) {
    blue = static_cast<int>(colour / 65536);
    green = static_cast<int>((colour - blue * 65536L) / 256);
    red = static_cast<int>(colour - green * 256L - blue * 65536L);
}

// Resets the handles to 0 and the face to -1, so of_paint_buffer draws nothing until
// of_build_face_buffer has run again.
void uo_coolbutton::of_release_pictures() {
    pictures_.erase(iul_picture);
    pictures_.erase(iul_hot_picture);
    iul_picture = 0;
    iul_hot_picture = 0;
    if (iul_face_dc != -1) {
        face_.reset();
        iul_face_dc = -1;
    }
}

// Returns a new handle, or 0 if nothing could be loaded. The type is found by looking for the
// extension anywhere in the lower-cased name. The image is loaded here only to check it and to
// read a bitmap's transparent colour; the record keeps the file name, which drawOn passes to the
// canvas.
long uo_coolbutton::of_load_picture(const std::string& name, int size) {
    const std::string l = lower(name);
    if (l.find(".ico") != std::string::npos) {
        if (!draw::Image::load(name)) return 0;
        const unsigned long h = nextPictureHandle();
        pictures_[h] = {name, size, std::nullopt};
        return static_cast<long>(h);
    }
    if (l.find(".bmp") != std::string::npos) {
        auto img = draw::Image::load(name);
        if (!img || img->isNull()) return 0;
        // The top-left pixel's colour is transparent.
        const unsigned long h = nextPictureHandle();
        pictures_[h] = {name, size, draw::Image::colorOf(img->at(0, 0))};
        return static_cast<long>(h);
    }
    if (name.find('!') != std::string::npos) {
        // The runtime's stock pictures: this runtime has none, so every lookup finds nothing.
        int kind = 0;
        const long id = of_get_stock_id(name, kind);
        (void)id;
        return 0;
    }
    return 0;
}

// An empty name gives -1 and leaves `kind` untouched.
long uo_coolbutton::of_get_stock_id(const std::string& name, int& kind) {
    if (name.empty()) return -1;
    // Neither table holds a picture: the bitmap lookup finds nothing (0), so the icon lookup answers.
    kind = 1;
    return 0;
}

// Without a fixed size, takes 90 percent of the shorter side, rounded down to a multiple of 8: 30
// pixels give 27 and then 24, and a side under 9 pixels gives 0. A fixed size is returned as it
// is, and the control grows if it is too small for it.
int uo_coolbutton::of_get_picture_size() {
    const int w = rt::unitsToPixelsX(width()), h = rt::unitsToPixelsY(height());
    const long fixed = ii_fixed_picture_size.isNull() ? 0 : ii_fixed_picture_size.toLong();
    if (fixed < 1) {
        const long s = trunc(std::min(w, h) * 0.9);
        return static_cast<int>(s / 8 * 8);
    }
    if (w < fixed) setWidth(rt::pixelsToUnitsX(static_cast<int>(fixed)) + 2);
    if (h < fixed) setHeight(rt::pixelsToUnitsY(static_cast<int>(fixed)) + 2);
    return static_cast<int>(fixed);
}

// Splits the area into a picture strip and the text beside it, one pixel apart: for a width of 100
// and size 24, position 0 gives the picture 0 to 24 and the text 25 to 100. Positions outside 0 to
// 3 leave both at the whole area, so the caption lies over the picture.
void uo_coolbutton::of_layout_rects(int position, const Rect& whole, Rect& picture, Rect& text, int size) {
    text = whole;
    picture = whole;
    switch (position) {
        case 0: picture.right = whole.left + size, text.left = whole.left + size + 1; break;
        case 1: picture.bottom = whole.top + size, text.top = whole.top + size + 1; break;
        case 2: picture.left = whole.right - size, text.right = whole.right - size - 1; break;
        case 3: picture.top = whole.bottom - size, text.bottom = whole.bottom - size - 1; break;
        default: break;
    }
}

std::string uo_coolbutton::pictureFile(unsigned long handle) const {
    auto it = pictures_.find(handle);
    return it == pictures_.end() ? std::string() : it->second.file;
}

}  // namespace widgets
