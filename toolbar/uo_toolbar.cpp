/*
 * Builds a strip's row of buttons from a menu and keeps the strip sized around that row. The
 * constructor event looks up the window above the strip, since a build opens its buttons and
 * separators there. A build or a change of caption position walks the row from left to right and
 * leaves its width and tallest button in il_row_width and il_max_height. The layout step sizes the
 * strip from those two, and the bottom line is then placed from the new height, so that order
 * matters.
 */
#include "toolbar/uo_toolbar.h"

#include <cctype>

#include "runtime/sys/text.h"
#include "toolbar/toolbar_canvas.h"
#include "toolbar/toolbar_lines.h"

namespace toolbar {

namespace {

// Whole-tag "checked" and "radiogroup<n>" decide a button's style; other tags leave it.
bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Each byte goes through unsigned char because tolower is undefined for the negative values a
    // plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The prefix "radiogroup" is 10 characters long, so the number starts at position 11:
// "radiogroup3" gives 3 and "radiogroup -2" gives -2. No digits, a stray character or a value too
// large for an int gives 0, so such tags all share group 0.
int groupNumber(const std::string& tag) {
    const std::string rest = rt::trim(rt::mid(tag, 11));
    if (rest.empty()) return 0;
    size_t i = 0;
    if (rest[0] == '+' || rest[0] == '-') i = 1;
    if (i >= rest.size()) return 0;
    for (size_t k = i; k < rest.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(rest[k]))) return 0;
    try {
        return std::stoi(rest);
    } catch (...) {
        return 0;
    }
}

// Enabled as the operator can reach it: the item and every item above it enabled.
bool effectivelyEnabled(const rt::Menu& m) {
    for (const rt::Menu* p = &m; p; p = p->parentMenu())
        if (!p->enabled()) return false;
    return true;
}

}  // namespace

uo_toolbar::uo_toolbar() {
    declareClass("uo_toolbar");
    setWidth(3000);
    setHeight(180);
    uo_topline = add<uo_toolbar_edge>("uo_topline");
    uo_bottomline = add<uo_toolbar_edge>("uo_bottomline");
    // Two ridges (white over grey) at the strip's left end; the row of buttons leaves them 40 units.
    ln_4 = addLine(*this, "ln_4", 27, 16, 27, 156, kToolbarGrey);
    ln_1 = addLine(*this, "ln_1", 9, 16, 9, 156, kToolbarWhite);
    ln_2 = addLine(*this, "ln_2", 14, 16, 14, 156, kToolbarGrey);
    ln_3 = addLine(*this, "ln_3", 23, 16, 23, 156, kToolbarWhite);
    ln_5 = addLine(*this, "ln_5", 0, 0, 0, 0, kToolbarGrey);

    on("constructor", [this](rt::EventArgs&) {
        // The lookup comes first because the strip takes over its window's colour, and a build
        // that finds no window ends by hiding the strip.
        of_find_parent_window();
        if (rt::Window* w = iw_parent.get()) setBackColor(w->backColor());
        return 0L;
    });
    on("ue_paint", [this](rt::EventArgs& a) {
        ue_paint(canvasOf(a));
        return 0L;
    });
    on("of_build_from_menu", [this](rt::EventArgs& a) {
        // Anything but a live menu is passed on as nullptr, which makes the build hide the strip.
        rt::Menu* m = dynamic_cast<rt::Menu*>(a.object.get());
        of_build_from_menu(m && m->isValid() ? m : nullptr);
        return 0L;
    });
    on("of_set_caption_position", [this](rt::EventArgs& a) {
        of_set_caption_position(a.arg(0));
        return 0L;
    });
    on("of_set_icon_size", [this](rt::EventArgs& a) {
        of_set_icon_size(a.arg(0));
        return 0L;
    });
    on("of_enable_button", [this](rt::EventArgs& a) {
        // A null flag counts as false and so disables the button.
        of_enable_button(a.arg(0), !a.arg(1).isNull() && a.arg(1).toBool());
        return 0L;
    });
    on("of_enable_item", [this](rt::EventArgs& a) {
        of_enable_item(dynamic_cast<rt::Menu*>(a.object.get()), !a.arg(0).isNull() && a.arg(0).toBool());
        return 0L;
    });
    auto plain = [this](const char* name, void (uo_toolbar::*f)()) {
        // f is captured by value, as the handler is called long after this constructor's locals
        // are gone.
        on(name, [this, f](rt::EventArgs&) {
            (this->*f)();
            return 0L;
        });
    };
    plain("of_find_parent_window", &uo_toolbar::of_find_parent_window);
    plain("of_layout", &uo_toolbar::of_layout);
    plain("of_place_bottom_line", &uo_toolbar::of_place_bottom_line);
    plain("of_refresh_layout", &uo_toolbar::of_refresh_layout);
    plain("of_show_bottom_line", &uo_toolbar::of_show_bottom_line);
    plain("of_fit_width", &uo_toolbar::of_fit_width);
    plain("of_hide_bottom_line", &uo_toolbar::of_hide_bottom_line);
    plain("of_resize_layout", &uo_toolbar::of_resize_layout);
    // The names the frame has called these by.
    plain("of_refresh", &uo_toolbar::of_refresh_layout);
    plain("of_layout_buttons", &uo_toolbar::of_resize_layout);
}

// Closed buttons are skipped, so a position in this result can be lower than the same button's
// position in iuo_buttons, by which of_enable_button counts.
std::vector<uo_toolbar_button*> uo_toolbar::buttons() const {
    std::vector<uo_toolbar_button*> out;
    for (const auto& b : iuo_buttons)
        if (b.isValid()) out.push_back(b.get());
    return out;
}

uo_toolbar_button* uo_toolbar::buttonOf(const rt::Menu* item) const {
    for (const auto& b : iuo_buttons)
        if (b.isValid() && b->of_get_item() == item) return b.get();
    return nullptr;
}

void uo_toolbar::ue_paint(rt::draw::Canvas* c) {
    // The loop runs over a copy, so a paint handler that changes the row cannot upset it. Enabled
    // buttons are passed over because a button's own ue_paint draws nothing but a disabled
    // caption.
    for (const auto& ref : std::vector<rt::Ref<uo_toolbar_button>>(iuo_buttons)) {
        uo_toolbar_button* b = ref.get();
        if (!b || b->enabled() || !c) continue;
        // The buttons lie on the window, not in the strip: their canvas is the window's at their place.
        c->save();
        const rt::draw::Point o = c->origin();
        const int dx = rt::unitsToPixelsX(b->x() - x()), dy = rt::unitsToPixelsY(b->y() - y());
        c->setOrigin({o.x + dx, o.y + dy});
        // The strip's clip is dropped because a button may reach past the strip; restore() brings
        // it back.
        c->setClip(std::nullopt);
        rt::EventArgs args = paintArgs(*c);
        b->triggerEvent("ue_paint", args);
        c->restore();
    }
}

void uo_toolbar::of_find_parent_window() {
    // The nearest window wins. With none above the strip, iw_parent keeps its old value.
    for (rt::GraphicObject* p = parentObject(); p; p = p->parentObject())
        if (auto* w = dynamic_cast<rt::Window*>(p)) {
            iw_parent = w;
            return;
        }
}

void uo_toolbar::of_build_from_menu(rt::Menu* menu) {
    long x = 0, tallest = 0;
    rt::Window* w = iw_parent.get();
    if (!menu || !menu->isValid() || !w) {
        hide();
        il_max_height = tallest;
        il_row_width = x - this->x();
        return;
    }
    // The old row belongs to the window and must be closed there before the references are
    // cleared, as they are the only record of what to close.
    for (const auto& b : iuo_buttons)
        if (b.isValid()) w->closeUserObject(b.get());
    for (const auto& s : iuo_separators)
        if (s.isValid()) w->closeUserObject(s.get());
    iuo_buttons.clear();
    iuo_separators.clear();
    x = this->x() + 30;

    auto handle = [&](rt::Menu& item, bool topLevel) {
        uo_toolbar_menuseperator* sep = nullptr;
        if (item.toolbarItemSpace() > 0) {
            sep = dynamic_cast<uo_toolbar_menuseperator*>(
                w->openUserObject("uo_toolbar_menuseperator", "", static_cast<int>(x), y() + 20));
            iuo_separators.emplace_back(sep);
            sep->setBackColor(w->backColor());
            x += sep->width() + il_gap;
        }
        const std::string picture = topLevel ? item.toolbarItemName() : item.tag();
        if (picture.empty() || (topLevel && !item.toolbarItemVisible())) return;
        auto* b = dynamic_cast<uo_toolbar_button*>(
            w->openUserObject("uo_toolbar_button", "", static_cast<int>(x), y() + (topLevel ? 6 : 8)));
        iuo_buttons.emplace_back(b);
        // These fields must be filled before the constructor event below, which reads them to size
        // the button. Its width and height are final only after that event, so x and tallest are
        // updated later.
        b->is_caption = rt::trim(item.toolbarItemText());
        b->is_caption_position = is_caption_position;
        b->is_tip_text = rt::trim(item.microHelp());
        b->setEnabled(effectivelyEnabled(item));
        b->is_picture = picture;
        b->ii_icon_size = ii_icon_size;
        b->setVisible(visible());
        b->of_set_toolbar(this);
        b->of_set_item(&item);
        b->of_set_back_color(backColor());
        if (!item.items().empty()) b->of_set_dropdown(true);
        b->triggerEvent("Constructor");
        x += b->width() + il_gap;
        if (b->height() > tallest) tallest = b->height();
        const std::string& tag = item.tag();
        // Toggling waits until after the constructor event, because pressing a button moves its
        // parts to positions which the button's layout has to compute first.
        if (iequal(tag, "checked")) {
            b->is_style = "Checked";
            if (item.checked()) b->of_toggle();
        } else if (iequal(rt::left(tag, 10), "radiogroup")) {
            b->is_style = "RadioButton";
            // The group goes in before the toggle, which releases another checked button of the
            // same group.
            b->of_set_group(groupNumber(tag));
            if (item.checked()) b->of_toggle();
        }
        if (sep) sep->setHeight(b->height() - 10);
    };

    // Copies of the item lists are walked, so the shared pointers keep the items alive while
    // handle triggers events. Sub-items follow straight after their top-level item.
    for (const auto& top : std::vector<std::shared_ptr<rt::Menu>>(menu->items())) {
        handle(*top, true);
        for (const auto& sub : std::vector<std::shared_ptr<rt::Menu>>(top->items())) handle(*sub, false);
    }
    il_max_height = tallest;
    // The width counts from the strip's left edge, with the 30-unit start and the gap after the
    // last button: two buttons 160 wide with a gap of 9 give 30 + 169 + 169 = 368.
    il_row_width = x - this->x();
    of_layout();
    of_place_bottom_line();
}

void uo_toolbar::of_set_caption_position(const rt::Value& position) {
    // Null skips this test and becomes "Bottom" below, as does an unknown name.
    if (!position.isNull() && position.toString() == is_caption_position) return;
    const std::string p = position.isNull() ? std::string() : position.toString();
    is_caption_position = (p == "Right" || p == "None") ? p : "Bottom";
    if (is_caption_position == "None") uo_bottomline->hide();
    long x = this->x() + 40;
    const auto row = buttons();
    if (!row.empty()) {
        // Restarting from 0 lets the tallest height shrink as well as grow when the buttons change
        // size.
        il_max_height = 0;
        il_row_width = 0;
        size_t k = 0;
        for (uo_toolbar_button* b : row) {
            b->of_set_caption_position(is_caption_position);
            b->setY(y() + 10);
            rt::Menu* item = b->of_get_item();
            if (item && item->toolbarItemSpace() > 0) {
                // Separators are matched by count: the k-th button whose item asks for a space
                // takes the k-th separator and is placed after it.
                ++k;
                if (k <= iuo_separators.size() && iuo_separators[k - 1].isValid()) {
                    uo_toolbar_menuseperator* s = iuo_separators[k - 1].get();
                    s->setX(static_cast<int>(x));
                    s->setY(y() + 15);
                    s->setHeight(b->height() - 15);
                    x += s->width() + il_gap;
                }
            }
            b->setX(static_cast<int>(x));
            x += b->width() + il_gap;
            if (b->height() > il_max_height) il_max_height = b->height();
        }
        il_row_width = x - this->x();
    }
    of_layout();
    of_place_bottom_line();
}

// The width only grows here; of_fit_width can also shrink it. With a tallest button of 147 the
// height becomes 167, and the ridges end at 143 for a lineGap of 24 or at 147 for 20.
void uo_toolbar::layout(int lineGap, bool separators) {
    if (width() < il_row_width) setWidth(static_cast<int>(il_row_width));
    if (is_caption_position == "Bottom" || is_caption_position == "Right") {
        setHeight(static_cast<int>(il_max_height + 20));
        uo_bottomline->show();
    } else if (is_caption_position == "None") {
        setHeight(static_cast<int>(il_max_height + 20));
    }
    for (rt::Line* l : {ln_1, ln_2, ln_3, ln_4}) l->setEndY(height() - lineGap);
    // A separator ends 20 units above the strip's lower edge wherever it starts: one placed 20
    // units down a strip 167 high gets 167 - 20 - 20 = 127.
    if (separators)
        for (const auto& s : iuo_separators)
            if (s.isValid()) s->setHeight(y() + height() - 20 - s->y());
    uo_topline->setWidth(width());
    uo_bottomline->setWidth(width());
}

void uo_toolbar::of_layout() { layout(24, true); }

void uo_toolbar::of_resize_layout() { layout(20, false); }

// This reads the current height, so it must follow the layout that sets it. A height of 167 puts
// the line at 157.
void uo_toolbar::of_place_bottom_line() { uo_bottomline->setY(height() - 10); }

void uo_toolbar::of_refresh_layout() {
    of_set_caption_position(rt::Value(is_caption_position));
    of_layout();
    of_place_bottom_line();
}

void uo_toolbar::of_show_bottom_line() {
    of_layout();
    of_place_bottom_line();
    // The layout shows the line for "Bottom" and "Right" but leaves it alone for "None", so it is
    // shown explicitly here.
    uo_bottomline->show();
}

void uo_toolbar::of_fit_width() { setWidth(static_cast<int>(il_row_width)); }

void uo_toolbar::of_hide_bottom_line() { uo_bottomline->hide(); }

void uo_toolbar::of_set_icon_size(const rt::Value& size) {
    // The size is only stored, and buttons receive it in the next build. Anything but 24, null
    // included, becomes 16.
    ii_icon_size = (!size.isNull() && size.toLong() == 24) ? 24 : 16;
}

void uo_toolbar::of_enable_button(const rt::Value& index, bool enabled) {
    // The index counts from 1, so index 1 is iuo_buttons[0].
    if (index.isNull() || index.toLong() < 1) return;
    const size_t i = static_cast<size_t>(index.toLong());
    // An index past the row is the caller's fault; it changes nothing rather than reading past the list.
    if (i > iuo_buttons.size() || !iuo_buttons[i - 1].isValid()) return;
    uo_toolbar_button* b = iuo_buttons[i - 1].get();
    // Button and menu item change together, so the toolbar and the menu agree.
    b->of_set_enabled(enabled);
    b->of_set_item_enabled(enabled);
}

void uo_toolbar::of_enable_item(rt::Menu* item, bool enabled) {
    if (!item || !item->isValid()) return;
    // An item already in the wanted state ends the call, and its button is not redrawn either.
    if (item->enabled() == enabled) return;
    item->setEnabled(enabled);
    if (uo_toolbar_button* b = buttonOf(item)) b->of_set_enabled(enabled);
}

}  // namespace toolbar
