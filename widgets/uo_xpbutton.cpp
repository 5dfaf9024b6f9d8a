/*
 * Turns mouse, key and focus events into a requested look, and draws that look when a paint event
 * brings a canvas. The input handlers do not draw: they go through of_paint, which stores the look
 * and marks it pending until ue_paint takes it. Settings take another path: pictures are loaded,
 * then the picture and caption rectangles are derived from istr_client_rect, so takeClientRect has
 * to run before of_apply_settings. One capture slot, shared by these buttons, tells a pointer's
 * entry from a move within the button and lets a release outside still count.
 */
#include "widgets/uo_xpbutton.h"

#include <any>
#include <cmath>

#include "runtime/core/application.h"
#include "runtime/draw/image.h"

namespace widgets {

namespace draw = rt::draw;

namespace {

rt::Ref<rt::Control>& captureSlot() {
    static rt::Ref<rt::Control> c;
    return c;
}

// An OLE colour: a system colour index with the high bit set, otherwise RGB.
draw::Color oleColor(long c) {
    // Cutting to 32 bits makes the high-bit test independent of the width of long: 0x8000000F
    // gives system colour index 15.
    const auto u = static_cast<std::uint32_t>(c);
    if (u & 0x80000000u) return draw::systemColors().get(static_cast<int>(u & 0xFF));
    return u & 0xFFFFFF;
}

// Only the name is lowered, so ext must be given in lower case. The match may lie anywhere in the
// name.
bool contains(const std::string& name, const char* ext) {
    std::string lower = name;
    // tolower is undefined for negative values, which a plain char can hold for the bytes of a
    // non-ASCII path; hence the cast.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower.find(ext) != std::string::npos;
}

// Counts from 1 so that 0 can mean "none". The number only marks a picture as loaded; drawing goes
// by the stored path.
long nextHandle() {
    static long h = 0;
    return ++h;
}

}  // namespace

rt::Control* uo_xpbutton::capture() { return captureSlot().get(); }

// Rounds down for negative values too: floor16(-0.5) is -1, where a plain cast would give 0. The
// range is tested after the floor, so 32767.5 still gives 32767.
int uo_xpbutton::floor16(double v) {
    const double f = std::floor(v);
    return f < -32768 || f > 32767 ? 0 : static_cast<int>(f);
}

uo_xpbutton::uo_xpbutton() {
    declareClass("uo_xpbutton");
    setWidth(320);
    setHeight(88);
    setTabOrder(10);
    setFaceName("宋体");
    setTextSize(-9);

    on("constructor", [this](rt::EventArgs&) {
        takeClientRect();
        of_apply_settings();
        setRedraw(true);
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        of_release_images();
        // The slot outlives the button, so a button that goes away while holding the capture has
        // to give it up here.
        if (capture() == this) captureSlot().reset();
        return 0L;
    });
    on("getfocus", [this](rt::EventArgs&) {
        ib_has_focus = true;
        of_paint(0);
        return 0L;
    });
    on("losefocus", [this](rt::EventArgs&) {
        ib_has_focus = false;
        of_paint(0);
        return 0L;
    });
    on("ue_paint", [this](rt::EventArgs& a) {
        // A paint nobody asked a look for shows the normal look.
        const int look = pending_ ? look_ : 0;
        // Cleared before drawing, so a look asked for while the face is being drawn stays pending
        // for the next paint.
        pending_ = false;
        // Written back so that requestedLook() gives 0 after an unrequested repaint, even if the
        // last request was for 1 or 2.
        look_ = look;
        // The pointer form of any_cast gives null for a wrong type instead of throwing. Without a
        // canvas nothing is drawn, but the request is used up.
        if (auto* c = std::any_cast<draw::Canvas*>(&a.extra); c && *c) paintFace(**c, look);
        return 1L;
    });
    on("ue_keydown", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter && enabled()) of_paint(1);
        return 0L;
    });
    on("ue_keyup", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter && enabled()) of_paint(0);
        return 0L;
    });
    on("ue_button_click", [this](rt::EventArgs&) {
        press();
        return 1L;
    });
    on("ue_mousemove", [this](rt::EventArgs& a) {
        mouseMove(static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 0L;
    });
    on("ue_lbuttonup", [this](rt::EventArgs&) {
        release();
        return 0L;
    });
    on("ue_redraw", [this](rt::EventArgs&) {
        of_paint(0);
        return 0L;
    });
    // Takes the same steps as of_refresh except that it asks for no paint.
    on("ue_reload", [this](rt::EventArgs&) {
        of_release_images();
        takeClientRect();
        of_apply_settings();
        return 0L;
    });
    on("ue_tooltip", [this](rt::EventArgs& a) { return inv_tooltip.answerTip(this, a); });
    on("of_refresh", [this](rt::EventArgs&) {
        of_refresh();
        return 0L;
    });

    // What the platform reports, bound to the button's own events. The release answers 1: the button
    // posts its "clicked" itself, so the front end does not raise one of its own.
    on("lbuttondown", [this](rt::EventArgs& a) {
        triggerEvent("ue_button_click", a);
        return 1L;
    });
    on("lbuttonup", [this](rt::EventArgs& a) {
        // A release outside reaches the button only while it holds the capture (the front end hands it
        // every release of a press that began here).
        const int x = static_cast<int>(a.argLong(1)), y = static_cast<int>(a.argLong(2));
        // These are the same edges as in mouseMove, so a point that could take the capture also
        // counts as inside when the button is released.
        const bool outside = x < 0 || y < 0 || x >= width() || y > height();
        if (!outside || capture() == this) triggerEvent("ue_lbuttonup", a);
        return 1L;
    });
    on("mousemove", [this](rt::EventArgs& a) {
        triggerEvent("ue_mousemove", a);
        return 0L;
    });
    // Keyboard: Enter goes down and up through ue_keydown/ue_keyup, which show the hot look and then the
    // normal one. No key clicks the button, and every key goes on to the window's own key event (Enter
    // moves the focus on in the report dialogs).
    on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        if (key != rt::KeyEnter || !enabled()) return 0L;
        // The first event may run code that destroys the button, so the reference is tested before
        // the second one is raised.
        rt::Ref<rt::Control> self(this);
        triggerEvent("ue_keydown", {key, 0L});
        if (self) triggerEvent("ue_keyup", {key, 0L});
        return 0L;
    });
}

uo_xpbutton::~uo_xpbutton() = default;

void uo_xpbutton::takeClientRect() {
    istr_client_rect = {0, 0, rt::unitsToPixelsX(width()), rt::unitsToPixelsY(height())};
}

// Several requests before one paint leave only the last look to be drawn; paintsAsked_ counts the
// requests, not the paints.
void uo_xpbutton::of_paint(int look) {
    ++paintsAsked_;
    look_ = look;
    pending_ = true;
    changed("Look");  // the front end repaints; its "ue_paint" draws this look
}

void uo_xpbutton::of_refresh() {
    // Dropped first because of_load_picture leaves a picture as it is when its file setting is
    // empty. Without this, a setting cleared since the last load would keep its old picture.
    of_release_images();
    // Settings applied again take the button's size as it is now (a button created by name is sized
    // after its constructor ran).
    takeClientRect();
    of_apply_settings();
    of_paint(0);
}

void uo_xpbutton::press() {
    // The focus comes first: if the change raises getfocus during this call, that handler asks for
    // look 0, and the request for look 2 below must be the later one.
    setFocus();
    of_paint(2);
}

void uo_xpbutton::release() {
    // Posted, not triggered, so the click runs once the capture is free and the normal look has
    // been asked for.
    postEvent("clicked");
    if (capture() == this) captureSlot().reset();
    of_paint(0);
}

void uo_xpbutton::mouseMove(int x, int y) {
    // x equal to the width is outside, y equal to the height inside.
    const bool outside = x < 0 || y < 0 || x >= width() || y > height();
    if (!outside) {
        // Only the move that takes the capture asks for the hot look. Later moves inside ask for
        // nothing, so a pressed look survives them; after a release has freed the capture, the
        // next move inside shows the hot look again.
        if (capture() != this) {
            captureSlot() = rt::Ref<rt::Control>(this);
            of_paint(1);
        }
        return;
    }
    if (capture() == this) captureSlot().reset();
    of_paint(0);
}

void uo_xpbutton::of_release_images() {
    il_icon = 0;
    il_hot_icon = 0;
    iconPath_.clear();
    hotIconPath_.clear();
    il_back_brush = 0;
    backPath_.clear();
}

void uo_xpbutton::of_apply_settings() {
    of_load_picture();
    of_layout();
    inv_tooltip.of_register_control(this, ii_tip_style, ii_tip_title, ii_tip_icon, ii_tip_width, il_tip_back_color,
                                    il_tip_text_color);
}

void uo_xpbutton::of_load_picture() {
    // An empty name leaves the slot untouched, while a wrong extension or a failed load clears
    // handle and path together, so the two agree on whether there is a picture.
    auto load = [](const std::string& file, long& handle, std::string& path) {
        if (file.empty()) return;
        if (contains(file, ".ico") && draw::Image::load(file)) {
            handle = nextHandle();
            path = file;
        } else {
            handle = 0;
            path.clear();
        }
    };
    if (ii_show_picture == 1) {
        load(is_icon_file, il_icon, iconPath_);
        load(is_hot_icon_file, il_hot_icon, hotIconPath_);
    }
    // Loaded whatever ii_show_picture says, since the bitmap belongs to the face and not to the
    // picture area.
    if (!is_back_bitmap_file.empty()) {
        if (contains(is_back_bitmap_file, ".bmp") && draw::Image::load(is_back_bitmap_file)) {
            il_back_brush = nextHandle();
            backPath_ = is_back_bitmap_file;
        } else {
            il_back_brush = 0;
            backPath_.clear();
        }
    }
}

void uo_xpbutton::of_layout() {
    const draw::Rect& c = istr_client_rect;
    const int L = c.left, T = c.top, R = c.right, B = c.bottom;
    const int H = floor16(B * 0.5);
    if (ii_show_picture != 1) {
        istr_caption_rect = c;
        return;
    }
    // Beside the caption, the picture area is about as wide as the button is high. For a face of
    // 100 by 22 pixels, position 0 gives the picture {1, 1, 22, 21} and the caption {22, 1, 99,
    // 21}; position 2 gives {77, 1, 99, 21} and {1, 1, 77, 21}. Positions 1 and 3 split at H = 11.
    // An unknown position keeps the earlier rectangles.
    switch (ii_picture_position) {
        case 0: istr_picture_rect = {L + 1, T + 1, B, B - 1}, istr_caption_rect = {B, T + 1, R - 1, B - 1}; break;
        case 1: istr_picture_rect = {L + 1, T + 1, R - 1, H}, istr_caption_rect = {L + 1, H, R - 1, B - 1}; break;
        case 2:
            istr_picture_rect = {R - 1 - B, T + 1, R - 1, B - 1}, istr_caption_rect = {L + 1, T + 1, R - 1 - B, B - 1};
            break;
        case 3: istr_picture_rect = {L + 1, H, R - 1, B - 1}, istr_caption_rect = {L + 1, T + 1, R - 1, H}; break;
        case 4: istr_picture_rect = c, istr_caption_rect = c; break;
        default: break;
    }
}

// The parts share no bits, so adding them equals combining them: a centred single line is 0x24 +
// 0x1 + 0x810 = 0x835, a centred multi-line caption 0x811. In multi-line mode this also changes
// the button's own text.
long uo_xpbutton::of_caption_format() {
    long align = 0;
    if (ii_text_align == 1) align = il_format_align1;
    else if (ii_text_align == 0) align = il_format_align0;
    else if (ii_text_align == 2) align = il_format_align2;
    if (ib_multiline) {
        std::string t = text();
        for (std::size_t p; (p = t.find("~n")) != std::string::npos;) t.replace(p, 2, "\n");
        // Written back only when a "~n" was replaced, so later paints leave the text alone.
        if (t != text()) setText(t);
        return align + il_format_base;
    }
    return il_format_singleline + align + il_format_base;
}

draw::Font uo_xpbutton::captionFont() const {
    draw::Font f;
    f.face = faceName();
    const int size = textSize();
    // A negative size is in points and becomes pixels at 96 to the inch; the 36, half of 72,
    // rounds to the nearest. For -9: (864 + 36) / 72 = 12, so the height is -12. A positive size
    // is only negated.
    f.height = size < 0 ? -((-size * 96 + 36) / 72) : -size;
    f.weight = weight();
    f.italic = italic();
    f.underline = underline();
    f.charSet = 134;
    return f;
}

void uo_xpbutton::of_draw_caption(draw::Canvas& c, int look) {
    c.setBkMode(draw::BkMode::Transparent);
    if (text().empty()) return;
    const long stateColor = look == 1 ? il_text_color_hot : look == 2 ? il_text_color_pressed : il_text_color_normal;
    // Has to come before the first drawText, because it may rewrite the text that is drawn.
    const unsigned format = static_cast<unsigned>(of_caption_format());
    const draw::Font oldFont = c.setFont(captionFont());
    const draw::Color oldColor = c.setTextColor(static_cast<draw::Color>(il_shadow_color) & 0xFFFFFF);
    if (ii_text_shadow == 1 && enabled() && ii_shadow_depth > 0) {
        // The left edge moves by i + 1 and the right by i - 1, so centred text shifts by i: for i
        // = 1 the edges move by 2 and 0, the centre by 1. The layers go down before the caption,
        // which then covers them.
        for (int i = 1; i <= ii_shadow_depth; ++i) {
            draw::Rect r{istr_caption_rect.left + i + 1, istr_caption_rect.top + i + 1, istr_caption_rect.right + i - 1,
                         istr_caption_rect.bottom + i - 1};
            c.drawText(text(), r, format);
        }
    }
    // Text colours keep just their low 24 bits, so unlike the face colours they cannot name a
    // system colour.
    c.setTextColor(enabled() ? static_cast<draw::Color>(stateColor) & 0xFFFFFF : 8421504);
    draw::Rect r = istr_caption_rect;
    c.drawText(text(), r, format);
    c.setTextColor(oldColor);
    c.setFont(oldFont);
}

// A disabled button is drawn in look 0 whatever was asked. The order is background, icon, edge,
// caption, focus rectangle, each over the one before.
void uo_xpbutton::paintFace(draw::Canvas& c, int look) {
    const bool on = enabled();
    if (!on) look = 0;
    c.save();
    auto fill = [&](const draw::Rect& r, long color) { c.fillRect(r, draw::Brush::solid(oleColor(color))); };
    auto frame = [&](const draw::Rect& r, long color) { c.frameRect(r, draw::Brush::solid(oleColor(color))); };
    // A back bitmap replaces the fills and the frame. Otherwise the frame covers the outer ring
    // that of_layout leaves beside a picture; the normal look without a border paints it in the
    // back colour.
    auto background = [&](long back, long picture, long border, bool normal) {
        if (il_back_brush != 0) {
            c.drawImageFile(backPath_, istr_client_rect);  // the bitmap stretched to the face
            return;
        }
        fill(istr_caption_rect, back);
        if (ii_show_picture == 1) fill(istr_picture_rect, picture);
        if (ii_draw_border == 1) frame(istr_client_rect, border);
        else if (normal) frame(istr_client_rect, il_back_color_normal);
    };
    // Centres the icon in the picture area and shifts it by k both ways. In an area from 1 to 22 a
    // 16-pixel icon starts at 1 + floor(2.5) = 3; k = 1 gives 4 and k = -1 gives 2.
    auto iconAt = [&](const std::string& path, int k, draw::ImageState state) {
        if (path.empty()) return;
        const draw::Rect& p = istr_picture_rect;
        const int x = p.left + floor16((p.right - p.left - ii_icon_width) * 0.5 + k);
        const int y = p.top + floor16((p.bottom - p.top - ii_icon_height) * 0.5 + k);
        c.drawImageFile(path, draw::Rect::xywh(x, y, ii_icon_width, ii_icon_height), state);
    };
    switch (look) {
        case 0:
            background(il_back_color_normal, il_picture_color_normal, il_border_color_normal, true);
            iconAt(iconPath_, 0, on ? draw::ImageState::Normal : draw::ImageState::Disabled);
            break;
        case 1:
            background(il_back_color_hot, il_picture_color_hot, il_border_color_hot, false);
            if (il_hot_icon != 0) {
                iconAt(hotIconPath_, 0, draw::ImageState::Normal);
            } else if (il_back_brush == 0) {
                // The shadow must go first, so that the raised icon, two pixels up and left of it,
                // lies on top.
                iconAt(iconPath_, 1, draw::ImageState::Disabled);  // the shadow
                iconAt(iconPath_, -1, draw::ImageState::Normal);   // the raised icon
            }
            if (ii_draw_edge == 1) {
                draw::Rect r = istr_client_rect;
                c.drawEdge(r, draw::edge::RaisedInner, draw::bf::Rect);
            }
            break;
        case 2:
            background(il_back_color_pressed, il_picture_color_pressed, il_border_color_pressed, false);
            iconAt(iconPath_, 0, draw::ImageState::Normal);
            if (ii_draw_edge == 1) {
                draw::Rect r = istr_client_rect;
                c.drawEdge(r, draw::edge::SunkenOuter, draw::bf::Rect);
            }
            break;
        default: break;
    }
    of_draw_caption(c, look);
    if (ib_has_focus && ib_show_focus && on)
        c.drawFocusRect({2, 2, istr_client_rect.right - 2, istr_client_rect.bottom - 2});
    c.restore();
}

}  // namespace widgets
