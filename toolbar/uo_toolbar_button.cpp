/*
 * Shows and drives one toolbar button, made of an icon, a caption, a drop-down triangle and four
 * border lines and tied to a menu item. The constructor event sizes the button, lays out its parts
 * and stores two sets of positions, at rest and pressed; the look function then switches between
 * them and recolours the border. Mouse events work through ib_pressed, ib_tracking and ib_hot. A
 * release inside the button updates its checked state before raising "clicked", which runs the
 * item or opens its popup. Radio buttons reach their siblings through the toolbar they were given.
 */
#include "toolbar/uo_toolbar_button.h"

#include <cmath>

#include "runtime/core/application.h"
#include "runtime/sys/text.h"
#include "toolbar/nvo_tooltips.h"
#include "toolbar/toolbar_canvas.h"
#include "toolbar/uo_toolbar.h"

namespace toolbar {

namespace {

constexpr long kGrey = 8421504;
constexpr long kWhite = 16777215;

// The application's mouse capture: the front end keeps reporting the pointer to the holder as it leaves.
void setCapture(rt::Control* c) { rt::app().setMouseCapture(c); }
void releaseCapture() { rt::app().setMouseCapture(nullptr); }

// Fractions are cut toward zero, so 43.5 becomes 43 and -3.5 becomes -3. The value must fit a
// 16-bit short, as converting a larger double is undefined.
int trunc16(double v) { return static_cast<int>(static_cast<short>(std::trunc(v))); }

void setLine(rt::Line& l, int x1, int y1, int x2, int y2) {
    l.setBeginX(x1);
    l.setBeginY(y1);
    l.setEndX(x2);
    l.setEndY(y2);
}

// The item and every item above it enabled: only then does the menu itself let the operator choose it.
bool itemReachable(const rt::Menu* m) {
    for (; m; m = m->parentMenu())
        if (!m->isValid() || !m->enabled()) return false;
    return true;
}

}  // namespace

nvo_tooltips& uo_toolbar_button::tooltips() { return nvo_tooltips::shared(); }

rt::Control* uo_toolbar_button::capture() { return rt::app().mouseCapture(); }

uo_toolbar_button::uo_toolbar_button() {
    declareClass("uo_toolbar_button");
    tooltips();  // the shared tooltip object exists before the first button is constructed
    uo_ico = add<uo_toolbar_icon>("uo_ico");
    uo_triangle = add<uo_angle>("uo_triangle");
    ln_bottom = add<rt::Line>("ln_bottom");
    ln_top = add<rt::Line>("ln_top");
    ln_left = add<rt::Line>("ln_left");
    ln_right = add<rt::Line>("ln_right");
    st_caption = add<rt::StaticText>("st_caption");
    st_caption->setAlignment(rt::Alignment::Center);
    st_caption->setFaceName("宋体");
    st_caption->setTextSize(-9);
    setWidth(160);
    setHeight(147);

    on("constructor", [this](rt::EventArgs&) {
        constructorSequence();
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        im_item.reset();
        iuo_toolbar.reset();
        // Without this the application would go on holding a destroyed control as its mouse
        // capture.
        if (capture() == this) releaseCapture();
        return 0L;
    });
    on("ue_lbuttondown", [this](rt::EventArgs&) {
        lbuttonDown();
        return 0L;
    });
    // The button decides on its release whether it was clicked (and raises "clicked" itself): 1 tells the
    // front end not to raise a second one, which would run the item's command twice.
    on("ue_lbuttonup", [this](rt::EventArgs& a) {
        // x and y are arguments 1 and 2; argument 0 is not used.
        lbuttonUp(static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 1L;
    });
    on("ue_mousemove", [this](rt::EventArgs& a) {
        mouseMove(static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 0L;
    });
    on("clicked", [this](rt::EventArgs&) {
        clickedItem();
        return 0L;
    });
    on("ue_paint", [this](rt::EventArgs& a) {
        rt::draw::Canvas* c = canvasOf(a);
        if (!c || enabled() || !st_caption->visible()) return 0L;
        // The caption control's area of this button's canvas.
        c->save();
        const int x = rt::unitsToPixelsX(st_caption->x()), y = rt::unitsToPixelsY(st_caption->y());
        // The clip is given in the button's coordinates, so it must be set before the origin moves
        // to the caption's corner.
        c->intersectClip(rt::draw::Rect::xywh(x, y, rt::unitsToPixelsX(st_caption->width()),
                                              rt::unitsToPixelsY(st_caption->height())));
        const rt::draw::Point o = c->origin();
        c->setOrigin({o.x + x, o.y + y});
        of_draw_disabled_caption(*c);
        c->restore();
        return 0L;
    });

    // The functions by name, for callers that only know the class name.
    on("of_set_caption_position", [this](rt::EventArgs& a) {
        of_set_caption_position(a.argString(0));
        return 0L;
    });
    on("of_set_enabled", [this](rt::EventArgs& a) {
        of_set_enabled(!a.arg(0).isNull() && a.arg(0).toBool());
        return 0L;
    });
    on("of_toggle", [this](rt::EventArgs&) {
        of_toggle();
        return 0L;
    });
    on("of_set_look", [this](rt::EventArgs& a) {
        of_set_look(a.argString(0));
        return 0L;
    });
}

uo_toolbar_button::~uo_toolbar_button() = default;

// The order matters. The caption text and the triangle's visibility decide the size, the layout
// centres the parts within that size, and the look moves them to positions stored by the layout.
// of_set_enabled comes last to bring the caption, triangle and icon in line with the control's own
// flag.
void uo_toolbar_button::constructorSequence() {
    if (ii_icon_size == 16 || ii_icon_size == 24) uo_ico->setIconSize(ii_icon_size);
    // With no caption the tag is shown instead, and of_set_caption stores it in is_caption, from
    // which the width is measured.
    of_set_caption(is_caption.empty() ? tag() : is_caption);
    if (!ib_dropdown) uo_triangle->hide();
    of_size();
    of_layout();
    of_set_tip_text(is_tip_text);
    of_set_picture(is_picture);
    of_set_look("Flat");
    of_set_enabled(enabled());
}

void uo_toolbar_button::of_set_caption(const std::string& text) {
    st_caption->setText(text);
    is_caption = text;
}

void uo_toolbar_button::of_set_style(const std::string& style) {
    // An unknown style becomes "Normal", which of_toggle ignores.
    is_style = (style == "Checked" || style == "RadioButton") ? style : "Normal";
}

void uo_toolbar_button::of_set_tip_text(const std::string& text) {
    is_tip_text = text;
    tooltips().of_add_tool(this, text, 0);
}

void uo_toolbar_button::of_set_picture(const std::string& name) {
    // An empty name keeps the current picture.
    if (name.empty()) return;
    is_picture = name;
    uo_ico->of_set_picture(name);
}

// The size is only stored; the icon receives it when the constructor event runs.
void uo_toolbar_button::of_set_icon_size(int size) { ii_icon_size = size == 24 ? 24 : 16; }

void uo_toolbar_button::of_set_caption_position(const std::string& position) {
    if (position == is_caption_position) return;
    is_caption_position = (position == "None" || position == "Right") ? position : "Bottom";
    of_size();
    of_layout();
    // The layout has just put the parts back at their resting places, so a checked button must be
    // pressed down again.
    if (ib_checked) of_set_look("Down");
}

// The caption width is an estimate, text length times ii_char_width, not a measurement of the
// font. For "Bottom", a caption 126 wide and 48 high over an icon 73 wide and 64 high gives a
// width of 126 + 34 = 160 and a height of 48 + 64 + 35 = 147, before the minimums are applied.
void uo_toolbar_button::of_size() {
    st_caption->setHeight(48);
    st_caption->setWidth(static_cast<int>(rt::len(is_caption)) * ii_char_width);
    const int capW = st_caption->width(), capH = st_caption->height();
    const int icoW = uo_ico->width(), icoH = uo_ico->height();
    const int triW = uo_triangle->width();
    const bool arrow = uo_triangle->visible();
    int w = width(), h = height();
    if (is_caption_position == "Bottom") {
        h = capH + icoH + 35;
        w = capW >= icoW ? capW + 34 : icoW + 34;
        // The triangle sits beside the icon, so extra room is added only when the caption sets the
        // width: 160 becomes 170.
        if (arrow && capW >= icoW) w += 10;
    } else if (is_caption_position == "Right") {
        h = capH >= icoH ? capH + 20 : icoH + 20;
        w = capW + icoW + 55 + (arrow ? triW : 0);
    } else if (is_caption_position == "None") {
        h = icoH + 30;
        w = arrow ? icoW + triW + 60 : icoW + 30;
    }
    // A button without a caption may be smaller than the minimum size.
    if (is_caption_position != "None") {
        if (w < ii_min_width) w = ii_min_width;
        if (h < ii_min_height) h = ii_min_height;
    }
    setWidth(w);
    setHeight(h);
}

// Places the parts inside the size set by of_size, so it must run after it. Hiding or showing the
// caption here also decides whether ue_paint has a disabled caption to draw.
void uo_toolbar_button::of_layout() {
    const double W = width(), H = height();
    const int capW = st_caption->width(), capH = st_caption->height();
    const int icoW = uo_ico->width(), icoH = uo_ico->height();
    const int triW = uo_triangle->width();
    const bool arrow = uo_triangle->visible();
    if (is_caption_position == "None") {
        st_caption->hide();
        uo_ico->setX(arrow ? trunc16((W - icoW - triW) * 0.5) : trunc16((W - icoW) * 0.5 + 4));
        uo_ico->setY(trunc16((H - icoH) * 0.5 + 5));
        if (arrow) {
            uo_triangle->setX(uo_ico->x() + icoW + 15);
            uo_triangle->setY(trunc16(uo_ico->y() + icoH * 0.5 - 10));
        }
    } else if (is_caption_position == "Bottom") {
        st_caption->show();
        // The icon and the caption are centred as one block with 8 units taken off for spacing. In
        // a button 160 by 147 with an icon 73 by 64 and a caption 126 by 48, the icon lands at 43,
        // 13 and the caption at 22, 83.
        uo_ico->setX(trunc16((W - icoW) * 0.5));
        uo_ico->setY(trunc16((H - icoH - capH - 8) * 0.5));
        st_caption->setX(trunc16((W - capW) * 0.5 + 5));
        st_caption->setY(uo_ico->y() + icoH + 6);
        if (arrow) {
            uo_triangle->setX(uo_ico->x() + icoW + 8);
            uo_triangle->setY(uo_ico->y() + icoH - 25);
        }
    } else if (is_caption_position == "Right") {
        st_caption->show();
        // Unless the minimum width applies, the caption and triangle widths cancel out against the
        // button's width, so the icon starts at 22 without a triangle and at 25 with one, however
        // long the caption is.
        uo_ico->setX(arrow ? trunc16((W - icoW) * 0.5 - capW * 0.5 - triW * 0.5 - 2)
                           : trunc16((W - icoW) * 0.5 - capW * 0.5 - 5));
        uo_ico->setY(trunc16((H - icoH) * 0.5 + 3));
        st_caption->setX(uo_ico->x() + icoW + 8);
        st_caption->setY(trunc16((H - capH) * 0.5));
        if (arrow) {
            uo_triangle->setX(st_caption->x() + capW + 5);
            uo_triangle->setY(st_caption->y());
        }
    }
    // The resting positions are recorded here and the pressed ones lie 5 units right and down.
    // Looks move the parts between these fixed pairs and not relative to where they are, so
    // repeated presses cannot make them drift.
    ii_ico_x = uo_ico->x();
    ii_ico_y = uo_ico->y();
    ii_cap_x = st_caption->x();
    ii_cap_y = st_caption->y();
    ii_tri_x = uo_triangle->x();
    ii_tri_y = uo_triangle->y();
    ii_down_ico_x = ii_ico_x + 5;
    ii_down_ico_y = ii_ico_y + 5;
    ii_down_cap_x = ii_cap_x + 5;
    ii_down_cap_y = ii_cap_y + 5;
    ii_down_tri_x = ii_tri_x + 5;
    ii_down_tri_y = ii_tri_y + 5;
    const int w = width(), h = height();
    // The top line goes first because the others take their coordinates from it, the right one by
    // way of the left.
    setLine(*ln_top, 3, 2, w - 3, 2);
    setLine(*ln_bottom, ln_top->beginX(), h - 4, w - 3, h - 4);
    setLine(*ln_left, ln_top->beginX(), ln_top->beginY(), ln_top->beginX(), h - 4);
    setLine(*ln_right, w - 4, ln_left->beginY(), w - 4, h);
}

void uo_toolbar_button::of_set_look(const std::string& state) {
    // A checked button without a drop-down ignores "Up" and "Flat", so moving the pointer over it
    // or releasing the mouse leaves it down. To raise it, ib_checked must be cleared before the
    // look is set.
    const bool held = ib_checked && !ib_dropdown;
    long topLeft = 0, bottomRight = 0;
    bool down = false;
    if (state == "Down") {
        topLeft = kGrey;
        bottomRight = kWhite;
        down = true;
    } else if (state == "Up" && !held) {
        topLeft = kWhite;
        bottomRight = kGrey;
    } else if (state == "Flat" && !held) {
        // Drawn in the background colour, the border disappears.
        topLeft = bottomRight = backColor();
    } else {
        return;
    }
    ln_top->setLineColor(topLeft);
    ln_left->setLineColor(topLeft);
    ln_bottom->setLineColor(bottomRight);
    ln_right->setLineColor(bottomRight);
    uo_ico->move(down ? ii_down_ico_x : ii_ico_x, down ? ii_down_ico_y : ii_ico_y);
    st_caption->move(down ? ii_down_cap_x : ii_cap_x, down ? ii_down_cap_y : ii_cap_y);
    uo_triangle->move(down ? ii_down_tri_x : ii_tri_x, down ? ii_down_tri_y : ii_tri_y);
    // Reached only when a look was applied; an ignored or unknown state has returned above.
    look_ = state;
}

void uo_toolbar_button::of_toggle() {
    if (is_style == "Checked") {
        ib_checked = !ib_checked;
        of_set_look(ib_checked ? "Down" : "Flat");
    } else if (is_style == "RadioButton") {
        // This branch is also the one that the recursive call below reaches in the sibling being
        // released, so the recursion ends after one step.
        if (ib_checked) {
            ib_checked = false;
            of_set_look("Flat");
            return;
        }
        ib_checked = true;
        of_set_look("Down");
        uo_toolbar* bar = iuo_toolbar.get();
        if (!bar) return;
        // The loop uses a copy of the row. Handles are compared so that the button does not
        // release itself.
        const auto buttons = bar->iuo_buttons;
        for (const auto& ref : buttons) {
            uo_toolbar_button* b = ref.get();
            if (!b || b->handle() == handle()) continue;
            // When A is checked in group 2 and B of the same group is pressed, B goes down first
            // and A is then toggled up. The search stops at the first match, because every check
            // made this way has already released the one before it.
            if (b->ii_group == ii_group && b->ib_checked) {
                b->of_toggle();
                break;
            }
        }
    }
}

// The icon's and the caption's look follow here, once, and ask for one paint: a paint only draws.
void uo_toolbar_button::of_set_enabled(bool on) {
    setEnabled(on);
    st_caption->setTextColor(on ? 0 : kGrey);
    uo_triangle->ue_set_enabled(on);
    uo_ico->ib_enabled = on;
    uo_ico->changed("Redraw");
    changed("Redraw");
}

void uo_toolbar_button::of_draw_disabled_caption(rt::draw::Canvas& c) {
    namespace draw = rt::draw;
    draw::Rect rect{0, 0, rt::unitsToPixelsX(st_caption->width()), rt::unitsToPixelsY(st_caption->height())};
    const draw::Font oldFont = c.setFont(fontOf(*st_caption));
    // The white copy lies one pixel right and down and must be drawn first, so that the grey text
    // covers it and leaves only a light edge. Both rectangles start at the caption's corner, where
    // ue_paint has moved the origin.
    draw::Rect rect2 = rect.offset(1, 1);
    const draw::BkMode oldMode = c.setBkMode(draw::BkMode::Transparent);
    const draw::Color oldBk = c.setBkColor(colorOf(st_caption->backColor(), 0xFFFFFF));
    // Embossed in white and the button's dark grey: the desktop's shadow colour is nearly the tool-bar's
    // own grey and would leave the caption unreadable.
    const draw::Color oldText = c.setTextColor(static_cast<draw::Color>(kWhite));
    c.drawText(is_caption, rect2, draw::dt::Center);
    c.setTextColor(static_cast<draw::Color>(kGrey));
    c.drawText(is_caption, rect, draw::dt::Center);
    c.setTextColor(oldText);
    c.setBkColor(oldBk);
    c.setBkMode(oldMode);
    c.setFont(oldFont);
}

void uo_toolbar_button::of_set_toolbar(uo_toolbar* toolbar) { iuo_toolbar = toolbar; }

void uo_toolbar_button::of_set_dropdown(bool dropdown) {
    ib_dropdown = dropdown;
    // A visible triangle makes of_size reserve room for it, so this has to come before the button
    // is sized.
    if (dropdown) uo_triangle->show();
}

// Changes the menu item alone; of_set_enabled changes the button alone. A caller that wants both
// in step calls both.
void uo_toolbar_button::of_set_item_enabled(bool on) {
    if (rt::Menu* m = im_item.get()) m->setEnabled(on);
}

// The border lines are not coloured here. They pick up the new colour from backColor() at the next
// "Flat" look.
void uo_toolbar_button::of_set_back_color(long color) {
    setBackColor(color);
    uo_ico->setBackColor(color);
    st_caption->setBackColor(color);
    uo_triangle->setBackColor(color);
}

// The right edge is excluded and the bottom edge included: in a button 160 by 147, the point 159,
// 147 is inside and 160, 0 is not.
bool uo_toolbar_button::inside(int x, int y) const { return !(x < 0 || y < 0 || x >= width() || y > height()); }

void uo_toolbar_button::lbuttonDown() {
    if (ib_pressed) return;
    ib_pressed = true;
    // Clearing the flag makes the next move take the mouse capture again.
    ib_tracking = false;
    of_set_look("Down");
}

void uo_toolbar_button::mouseMove(int x, int y) {
    // The first move starts the tracking: it takes the capture, which later reports the pointer
    // leaving, and raises the button unless it is pressed.
    if (!ib_tracking) {
        setCapture(this);
        ib_tracking = true;
        ib_hot = true;
        if (!ib_pressed) of_set_look("Up");
        tooltips().of_relay_mouse_move(this, x, y);
        return;
    }
    if (!inside(x, y)) {
        // While the button is pressed the capture is kept outside it, so the release still arrives
        // here. Otherwise leaving ends the tracking and the tooltip.
        if (!ib_pressed) {
            ib_tracking = false;
            releaseCapture();
            tooltips().of_relay_mouse_leave(this);
        }
        if (ib_hot) {
            of_set_look("Flat");
            ib_hot = false;
        }
        return;
    }
    // Coming back with the mouse still pressed puts the button down again.
    if (!ib_hot) {
        ib_hot = true;
        of_set_look(ib_pressed ? "Down" : "Flat");
    }
    tooltips().of_relay_mouse_move(this, x, y);
}

void uo_toolbar_button::lbuttonUp(int x, int y) {
    // A release without a press on this button is ignored.
    if (!ib_pressed) return;
    ib_pressed = false;
    ib_tracking = false;
    // Letting go outside cancels the press: nothing is toggled and "clicked" is not raised.
    if (!inside(x, y)) {
        releaseCapture();
        of_set_look("Flat");
        return;
    }
    // The toggle must come before "clicked", whose handler copies ib_checked to the menu item.
    if (is_style == "Checked") of_toggle();
    // A click on a radio button that is already checked does not release it; only another one in
    // its group does.
    if (is_style == "RadioButton" && !ib_checked) of_toggle();
    // A button that has just been checked ignores this and stays down. One with a drop-down stays
    // down until its popup has been handled in clickedItem.
    if (!ib_dropdown) of_set_look("Flat");
    // This stays last because the item's command may rebuild the toolbar and close this button.
    triggerEvent("clicked");
}

void uo_toolbar_button::clickedItem() {
    rt::Menu* item = im_item.get();
    if (!item) return;
    // The item gets its new state before its own "clicked" runs, so the command can read it.
    if (is_style == "Checked") item->setChecked(ib_checked);
    if (!ib_dropdown) {
        // A button never runs an item the menu itself would not let the operator choose.
        if (itemReachable(item)) item->triggerEvent("clicked");
        return;
    }
    item->popMenu(x() + 25, y() + height() + 90);
    // A command chosen from the popup may have closed this button, hence the check before its look
    // is changed.
    if (isValid()) of_set_look("Flat");
}

// Points outside are accepted here and in userMouseUp, since a button holding the capture must
// learn that the pointer has left; only userMouseDown requires a point inside.
bool uo_toolbar_button::userMouseMove(int x, int y) {
    if (!isValid() || !enabled() || !visible()) return false;
    rt::Ref<uo_toolbar_button> self(this);
    return rt::app().deliver([&] { self->triggerEvent("ue_mousemove", {rt::Value(0), rt::Value(x), rt::Value(y)}); });
}

bool uo_toolbar_button::userMouseDown(int x, int y) {
    if (!isValid() || !enabled() || !visible()) return false;
    if (!inside(x, y)) return false;
    rt::Ref<uo_toolbar_button> self(this);
    return rt::app().deliver([&] { self->triggerEvent("ue_lbuttondown"); });
}

bool uo_toolbar_button::userMouseUp(int x, int y) {
    if (!isValid() || !enabled() || !visible()) return false;
    rt::Ref<uo_toolbar_button> self(this);
    return rt::app().deliver([&] { self->triggerEvent("ue_lbuttonup", {rt::Value(0), rt::Value(x), rt::Value(y)}); });
}

}  // namespace toolbar
