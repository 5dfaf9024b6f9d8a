// The tab painter: takes over the look of one tab control. It keeps one record per page, lays out a
// single row of tabs along the top (tab position 0) or bottom (3) edge, paints the control off screen
// (background, page-area frame, gradient tabs with accent strips, cut corners, captions, icons, scroll
// buttons) and copies it in one step; it tracks the tab under the pointer and selects tabs on a press.
//
// The owner forwards the control's notifications: of_init at construction, of_draw with the canvas of a
// paint, the presses, double clicks and moves (layout units), of_selection_changed after its own handling,
// and of_resized after its resize script sized the control. Single tabs and the selection are redrawn
// straight onto the control's own surface (`screen()`, kept for the painter's life); the control is asked
// to repaint, which draws it whole through of_draw. A paint only draws.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/draw/canvas.h"
#include "runtime/draw/raster_canvas.h"
#include "runtime/sys/value.h"

namespace widgets {

struct str_tabinfo {
    std::string text;
    unsigned long icon = 0;
    unsigned long icon_width = 0, icon_height = 0;
    bool enabled = false, selected = false, hot = false;
    rt::draw::Rect rect;
    bool visible = false, shown = false;
    long side = 0;
    unsigned long text_color = 0, back_color = 0, tab_color = 0;
    std::string iconFile;  // the picture the icon comes from
};

class nvo_tab : public rt::NonVisualObject {
public:
    nvo_tab();
    ~nvo_tab() override;

    // ---- state
    rt::Ref<rt::Tab> itab_control;
    std::vector<str_tabinfo> istr_tabinfo;  // index 0 is record 1
    unsigned long iul_back_color = 0xC0C0C0;
    unsigned long iul_border_color = 0x808080;
    unsigned long iul_selected_color = 0x3C9BFF;  // orange accent
    unsigned long iul_hot_color = 0x00C8FF;       // yellow accent
    unsigned long iul_indent = 4;
    int ii_hot_tab = 0;
    int ii_first_tab = 1;
    bool ib_draw_border = false;
    bool ib_scroll_buttons = false;
    rt::draw::Rect istr_prev_button, istr_next_button;
    bool ib_can_scroll_prev = false, ib_can_scroll_next = false;
    long il_logpixelsy = 96;
    long il_font_height = 0;
    long il_strip_height = 0, il_strip_width = 0;

    // ---- public operations (the owner protocol)
    int of_init(rt::Tab* control);
    long of_draw(rt::draw::Canvas& canvas);
    long of_validate(unsigned long) { return 0; }
    long of_lbuttondown(unsigned long flags, int x, int y);
    long of_lbuttondblclk(unsigned long flags, int x, int y);
    long of_mousemove(unsigned long flags, int x, int y);
    long of_selection_changed(int oldIndex, int newIndex) { return of_select_tab(oldIndex, newIndex); }
    // After the owner sized the control (its resize script): the pages take what the strip leaves of it.
    // Done here, not in the paint: a paint that moved the pages would ask for the next paint.
    void of_resized();
    unsigned long of_get_page_back_color(int index) const;
    unsigned long of_get_page_tab_color(int index) const;
    unsigned long of_get_page_text_color(int index) const;
    void of_set_page_back_color(const rt::Value& color, int index);
    void of_set_page_tab_color(const rt::Value& color, int index);
    void of_set_back_color(unsigned long c) { iul_back_color = c; }
    void of_set_border_color(unsigned long c) { iul_border_color = c; }
    void of_set_selected_color(unsigned long c) { iul_selected_color = c; }
    void of_set_hot_color(unsigned long c) { iul_hot_color = c; }
    void of_set_indent(unsigned long indent) { iul_indent = indent; }

    // ---- layout, painting, records
    void of_layout_tabs(const rt::draw::Rect& rc);
    void of_layout_tabs_top(const rt::draw::Rect& rc, long count);
    void of_layout_tabs_bottom(const rt::draw::Rect& rc, long count);
    void of_paint(rt::draw::Canvas& target);
    void of_draw_tab(rt::draw::Canvas& dc, long index);
    void of_draw_background(rt::draw::Canvas& dc, const rt::draw::Rect& rc);
    long of_select_tab(int oldIndex, int newIndex);
    void of_gradient_fill(rt::draw::Canvas& dc, const rt::draw::Rect& rc, const std::array<unsigned long, 4>& colors);
    static void of_split_rgb(unsigned long color, int& red, int& green, int& blue);
    void of_draw_icon(rt::draw::Canvas& dc, const str_tabinfo& tab, int x, int y, int width, int height, bool enabled);
    void of_draw_scroll_buttons(rt::draw::Canvas& dc, const rt::draw::Rect& rc);
    void of_draw_tab_bottom(rt::draw::Canvas& dc, long index);
    void of_draw_tab_top(rt::draw::Canvas& dc, long index);
    rt::Value of_resolve_color(const rt::Value& v);
    int of_build_pages();
    unsigned long of_get_tab_icon(int index, unsigned long& width, unsigned long& height, std::string* file = nullptr);
    void of_reset_pages();
    int of_text_extent(const rt::Value& text, const std::string& face, int size, bool bold, bool, bool, bool rotated,
                       int& height, int& width);

    // The control's client rectangle (pixels) and its own surface: an image of the kind the control is
    // painted on (a raster image until the first paint).
    rt::draw::Rect clientRect() const;
    rt::draw::Canvas& screen();
    // The gradient mode of_gradient_fill chose last (0 left to right, 1 top to bottom, 2 two triangles).
    int lastGradientMode() const { return lastMode_; }

private:
    long hitTest(int x, int y) const;
    bool valid(long index) const { return index >= 1 && index <= static_cast<long>(istr_tabinfo.size()); }
    rt::draw::Rect pageArea(const rt::draw::Rect& client) const;
    // Gives every page what the strip leaves of the control as it is now.
    void fitPages();
    rt::draw::Rect fittedTo_;  // the control's client rectangle the pages were last fitted to
    rt::draw::Font captionFont(const str_tabinfo& t, int escapement) const;
    std::unique_ptr<rt::draw::Canvas> screen_;
    void matchScreen(const rt::draw::Canvas& target);
    int lastMode_ = -1;
};

}  // namespace widgets
