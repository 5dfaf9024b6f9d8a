/*
 * Measures and paints the entries of a window's menu, with pictures beside the texts and a
 * selection look chosen by ii_style. Attaching a frame walks its menu and records one row per
 * entry in istr_items; icons are then assigned to rows by name or text. Measure and draw requests
 * find their row by command id and do nothing for an id that was not recorded, so attaching has to
 * come first. The constructor also offers these methods as named events. Row numbers are 1-based
 * throughout, with 0 for not found.
 */
#include "toolbar/nvo_supermenu_class.h"

#include <cmath>

#include "runtime/draw/image.h"
#include "runtime/draw/recording_canvas.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace toolbar {

namespace draw = rt::draw;

namespace {

// Shared by all instances. The function-local static exists from the first use and stays empty
// until a factory is set.
nvo_supermenu_class::CanvasFactory& factory() {
    static nvo_supermenu_class::CanvasFactory f;
    return f;
}

std::unique_ptr<draw::Canvas> frameCanvas() {
    // The first call fetches the stored function and the second runs it. Without one, a 1 x 1
    // recording canvas serves for font metrics and text measuring.
    if (factory()) return factory()();
    return std::make_unique<draw::RecordingCanvas>(draw::Size{1, 1}, "frame");
}

draw::Color sysColor(int index) { return draw::systemColors().get(index); }

// Counts from 0x6001, so a handle is never 0, the value that marks a row without a picture.
// Painting uses the row's path; the handle only says that a picture was found.
long nextIconHandle() {
    static long h = 0x6000;
    return ++h;
}

// The operating-system type the runtime reports: the NT family.
constexpr int kOsType = 1;

}  // namespace

void nvo_supermenu_class::setFrameCanvasFactory(CanvasFactory f) { factory() = std::move(f); }

nvo_supermenu_class::nvo_supermenu_class() {
    declareClass("nvo_supermenu_class");
    auto attach = [this](rt::EventArgs& a) {
        auto* w = dynamic_cast<rt::Window*>(a.object.get());
        if (!w) rt::raiseNullObject("frame");
        // A null style argument leaves the present style in place.
        if (!a.arg(0).isNull()) ii_style = static_cast<int>(a.argLong(0));
        of_attach_frame(*w);
        return 0L;
    };
    on("of_attach_frame", attach);
    on("of_attach", attach);  // the frame's name for it, with the style as its argument
    on("of_set_item_icon", [this](rt::EventArgs& a) {
        of_set_item_icon(a.arg(0), a.argString(1), a.argString(2));
        return 0L;
    });
    on("of_measure_item", [this](rt::EventArgs& a) {
        // any_cast on a pointer gives null for another type, so an event with the wrong extra is
        // ignored. The record is reached through the sender's pointer, so the measured size goes
        // straight back to it.
        if (auto* r = std::any_cast<MeasureItemStruct*>(&a.extra); r && *r) of_measure_item(**r);
        return 0L;
    });
    on("of_draw_item", [this](rt::EventArgs& a) {
        if (auto* r = std::any_cast<DrawItemStruct*>(&a.extra); r && *r) of_draw_item(**r);
        return 0L;
    });
    on("of_find_item_by_name", [this](rt::EventArgs& a) { return static_cast<long>(of_find_item_by_name(a.argString(0))); });
    on("of_find_item_by_text", [this](rt::EventArgs& a) { return static_cast<long>(of_find_item_by_text(a.argString(0))); });
    on("of_find_item_by_id", [this](rt::EventArgs& a) { return static_cast<long>(of_find_item_by_id(static_cast<long>(a.argLong(0)))); });
    on("destructor", [this](rt::EventArgs&) {
        // Dropping the font makes a later of_get_menu_font read it afresh, and a zero handle stops
        // the row's picture from being drawn.
        il_menu_font.reset();
        for (auto& i : istr_items) i.icon = 0;
        return 0L;
    });
}

nvo_supermenu_class::~nvo_supermenu_class() = default;

// An entry with children has no command of its own and gives -1, as GetMenuItemID does on Windows.
long nvo_supermenu_class::nativeId(const rt::Menu& item) { return item.items().empty() ? item.handle() : -1; }

void nvo_supermenu_class::of_attach_frame(rt::Window& frame) {
    il_hwnd = frame.handle();
    rt::Menu* bar = frame.menu();
    if (!bar) rt::raiseNullObject("menu");
    of_walk_menu(*bar, 0);
}

// Records each entry before its children, so a parent's row precedes those of its submenu.
void nvo_supermenu_class::of_walk_menu(rt::Menu& menu, int level) {
    const auto children = menu.items();
    for (const auto& c : children) {
        if (!c) rt::raiseNullObject("menu item");
        long id = nativeId(*c);
        // Lookups by id return the first match, so a repeated id would hide the later row. The
        // first submenu keeps -1; the second finds -1 taken and gets a number from the counter
        // instead.
        if (of_find_item_by_id(id) != 0) id = ++ii_next_id;
        const std::string& text = c->text();
        const int k = of_add_item(id, text, c.get());
        // Entries on the bar itself (level 0), blank texts and "-" separators are not marked as
        // owner-drawn.
        if (level != 0 && !text.empty() && text != "-") istr_items[static_cast<size_t>(k - 1)].owner_drawn = true;
        of_walk_menu(*c, level + 1);
    }
}

int nvo_supermenu_class::of_add_item(long id, const std::string& text, rt::Menu* menu) {
    str_painter_item r;
    r.command_id = id;
    r.text = text;
    r.menu_object = menu;
    istr_items.push_back(std::move(r));
    // The new size is the 1-based number of the row just added.
    return static_cast<int>(istr_items.size());
}

int nvo_supermenu_class::of_find_item_by_name(const std::string& name) const {
    for (size_t k = 0; k < istr_items.size(); ++k) {
        const rt::Menu* m = istr_items[k].menu_object.get();
        // A row whose menu object is gone is passed over.
        if (m && m->name() == name) return static_cast<int>(k + 1);
    }
    return 0;
}

int nvo_supermenu_class::of_find_item_by_id(long id) const {
    for (size_t k = 0; k < istr_items.size(); ++k)
        if (istr_items[k].command_id == id) return static_cast<int>(k + 1);
    return 0;
}

// The text must match exactly, and of several equal texts the first recorded wins.
int nvo_supermenu_class::of_find_item_by_text(const std::string& text) const {
    for (size_t k = 0; k < istr_items.size(); ++k)
        if (istr_items[k].text == text) return static_cast<int>(k + 1);
    return 0;
}

// Testing item as well keeps a null argument from matching a row whose menu object is gone. An
// unknown entry gives 0.
long nvo_supermenu_class::commandIdOf(const rt::Menu* item) const {
    for (const auto& r : istr_items)
        if (r.menu_object.get() == item && item) return r.command_id;
    return 0;
}

bool nvo_supermenu_class::ownerDrawn(const rt::Menu* item) const {
    for (const auto& r : istr_items)
        if (r.menu_object.get() == item && item) return r.owner_drawn;
    return false;
}

void nvo_supermenu_class::of_set_item_icon(const rt::Value& mode, const std::string& key, const std::string& file) {
    int k = 0;
    const std::string m = mode.isNull() ? std::string() : rt::upper(mode.toString());
    // Both spellings look the key up as the menu object's name, not as a command id. A null or any
    // other mode looks it up as the displayed text.
    if (!mode.isNull() && (m == "BYID" || m == "ID"))
        k = of_find_item_by_name(key);
    else
        k = of_find_item_by_text(key);
    if (k == 0) return;
    str_painter_item& r = istr_items[static_cast<size_t>(k - 1)];
    // Stored even when no picture can be loaded; of_draw_item uses this name to decide how far the
    // highlight reaches.
    r.icon_file = file;
    // A row that already has a picture keeps it, and only the file name above changes.
    if (r.icon != 0) return;
    auto path = rt::findFile(file);
    // The picture is loaded here just to prove that it can be read. The result is dropped and
    // painting works from the path.
    if (path && draw::Image::load(*path)) {
        r.icon = nextIconHandle();
        r.icon_path = *path;
    }
}

// Built once from the frame canvas's face, weight and text height, then kept until the destructor
// event. Measuring every entry with the same font keeps their widths consistent.
draw::Font nvo_supermenu_class::of_get_menu_font() {
    if (il_menu_font) return *il_menu_font;
    auto dc = frameCanvas();
    const draw::TextMetrics tm = dc->textMetrics();
    draw::Font f;
    f.face = dc->font().face;
    f.height = tm.height;
    f.weight = dc->font().weight;
    f.charSet = 0;
    il_menu_font = f;
    return f;
}

void nvo_supermenu_class::of_measure_item(MeasureItemStruct& rec) {
    if (rec.CtlType != kOdtMenu) return;
    const int k = of_find_item_by_id(rec.itemID);
    if (k == 0) return;
    const str_painter_item& item = istr_items[static_cast<size_t>(k - 1)];
    const rt::Menu* m = item.menu_object.get();
    // A hidden entry, or one whose menu object is gone, takes no height in the menu.
    if (!m || !m->visible()) {
        rec.itemHeight = 0;
        return;
    }
    // Adds to the height the caller put in the record: with kOsType at 1, an incoming 17 becomes
    // 23.
    rec.itemHeight += kOsType == 0 ? 10 : 6;
    auto dc = frameCanvas();
    const draw::Font old = dc->setFont(of_get_menu_font());
    draw::Rect r{0, 0, 0, 0};
    // CalcRect sizes the rectangle to the text without painting, so r starts empty and its width
    // is read below.
    dc->drawText(item.text, r, draw::dt::CalcRect | draw::dt::SingleLine | draw::dt::VCenter);
    dc->setFont(old);
    // Covers the 24 pixels that of_draw_item leaves before the text, plus one: a text 60 wide
    // gives 85.
    rec.itemWidth = static_cast<unsigned>(r.right - r.left + 25);
}

void nvo_supermenu_class::of_draw_item_text(draw::Canvas& dc, const std::string& text, draw::Rect r, bool enabled) {
    dc.setBkMode(draw::BkMode::Transparent);
    if (enabled) {
        dc.setTextColor(sysColor(draw::sys::MenuText));
        dc.drawText(text, r, 0);
        return;
    }
    // A disabled text looks engraved: a light copy one pixel right and down, then the dark text
    // over it. In the reverse order the light copy would cover the dark one.
    draw::Rect moved{r.left + 1, r.top + 1, r.right, r.bottom};
    dc.setTextColor(sysColor(draw::sys::BtnHighlight));
    dc.drawText(text, moved, draw::dt::VCenter);
    dc.setTextColor(sysColor(draw::sys::BtnShadow));
    dc.drawText(text, r, draw::dt::VCenter);
}

void nvo_supermenu_class::of_draw_select_box(draw::Canvas& dc, draw::Rect r) {
    const draw::Pen old = dc.setPen(draw::Pen::solid(draw::rgb(80, 80, 165), 0));
    dc.moveTo(r.left, r.top);
    dc.lineTo(r.right, r.top);
    dc.lineTo(r.right, r.bottom);
    dc.lineTo(r.left, r.bottom);
    dc.lineTo(r.left, r.top);
    dc.setPen(draw::Pen::solid(draw::rgb(195, 200, 225), 0));
    // Fills the inside column by column and leaves the outline's left and right columns alone:
    // edges at 0 and 10 give columns 1 to 9.
    for (int x = r.left + 1; x <= r.right - 1; ++x) {
        dc.moveTo(x, r.top + 1);
        dc.lineTo(x, r.bottom);
    }
    dc.setPen(old);
}

void nvo_supermenu_class::of_draw_gradient(draw::Canvas& dc, draw::Rect r, draw::Color c1, draw::Color c2) {
    // A colour holds red in its low byte, then green, then blue. The factors below are 1/256 and
    // 1/65536, so 0xA04020 splits into red 32, green 64 and blue 160.
    const long v1 = static_cast<long>(c1), v2 = static_cast<long>(c2);
    const int r1 = static_cast<int>(v1 % 256), g1 = static_cast<int>(std::trunc((v1 % 65536) * 0.00390625)),
              b1 = static_cast<int>(std::trunc(v1 * 1.52587890625e-05));
    const int r2 = static_cast<int>(v2 % 256), g2 = static_cast<int>(std::trunc((v2 % 65536) * 0.00390625)),
              b2 = static_cast<int>(std::trunc(v2 * 1.52587890625e-05));
    const draw::Pen old = dc.pen();
    // The right edge is included, so the band is one column wider than right minus left.
    for (int x = r.left; x <= r.right; ++x) {
        draw::Color c = c2;
        // The share is measured from x = 0 over the band's right edge; an edge at or left of 0 has no share
        // to take and paints the end colour.
        if (r.right > 0) {
            // With red going from 10 to 110 and a right edge of 200, column 50 gets 10 + 50 * 100
            // / 200 = 35. A band that starts right of 0 therefore begins part of the way towards
            // the end colour.
            c = draw::rgb(static_cast<int>(std::trunc(r1 + x * static_cast<double>(r2 - r1) / r.right)),
                          static_cast<int>(std::trunc(g1 + x * static_cast<double>(g2 - g1) / r.right)),
                          static_cast<int>(std::trunc(b1 + x * static_cast<double>(b2 - b1) / r.right)));
        }
        dc.setPen(draw::Pen::solid(c, 0));
        dc.moveTo(x, r.top);
        dc.lineTo(x, r.bottom);
    }
    dc.setPen(old);
}

void nvo_supermenu_class::of_draw_item(DrawItemStruct& rec) {
    if (rec.CtlType != kOdtMenu || !rec.hDC) return;
    draw::Canvas& dc = *rec.hDC;
    const draw::Rect R = rec.rcItem;
    const int k = of_find_item_by_id(rec.itemID);
    if (k == 0) return;
    const str_painter_item item = istr_items[static_cast<size_t>(k - 1)];
    const rt::Menu* m = item.menu_object.get();
    if (!m || !m->visible()) return;
    // The text starts 24 pixels in, clear of the 16-pixel picture drawn at 3.
    const draw::Rect T{R.left + 24, R.top + 4, R.right, R.bottom};
    const bool enabled = m->enabled();
    // The state is compared as a whole, so a selected flag combined with any flag other than
    // NoAccel is painted as not selected. A disabled entry never counts as selected.
    const bool selected = enabled && (rec.itemState == kOdsSelected || rec.itemState == (kOdsSelected | kOdsNoAccel));
    auto icon = [&](int x, int y, draw::ImageState state) {
        if (item.icon != 0) dc.drawImageFile(item.icon_path, draw::Rect::xywh(x, y, 16, 16), state);
    };
    if (!selected && enabled) {
        dc.fillRect(R, draw::Brush::solid(sysColor(draw::sys::Menu)));
        of_draw_item_text(dc, item.text, T, true);
        icon(R.left + 3, R.top + 3, draw::ImageState::Normal);
        return;
    }
    if (!selected) {
        // A disabled item on the menu's own ground, as its neighbours, not on whatever the band held.
        dc.fillRect(R, draw::Brush::solid(sysColor(draw::sys::Menu)));
        of_draw_item_text(dc, item.text, T, false);
        icon(R.left + 3, R.top + 3, draw::ImageState::Disabled);
        return;
    }
    draw::Rect t = T;
    switch (ii_style) {
        case 1:
            dc.setBkMode(draw::BkMode::Transparent);
            dc.fillRect(R, draw::Brush::solid(sysColor(draw::sys::Highlight)));
            icon(R.left + 3, R.top + 3, draw::ImageState::Normal);
            dc.setTextColor(sysColor(draw::sys::HighlightText));
            dc.drawText(item.text, t, draw::dt::VCenter);
            return;
        case 2:
        case 3:
        case 4: {
            // The box spans 21 x 21 pixels and leaves a margin around the 16 x 16 picture; the
            // highlight H begins one pixel right of its edge.
            draw::Rect B{R.left + 1, R.top + 1, R.left + 22, R.top + 22};
            dc.drawEdge(B, draw::edge::RaisedInner, draw::bf::Rect);
            // The picture stays in its raised box while the item is selected.
            icon(R.left + 3, R.top + 3, draw::ImageState::Normal);
            draw::Rect H{R.left + 23, R.top + 1, R.right - 1, R.top + 22};
            // Without an assigned file the highlight starts at x 0 and covers the box just drawn.
            // The test is on the file name, so a row whose picture failed to load still shows the
            // empty box.
            if (item.icon_file.empty()) H.left = 0;
            dc.setBkMode(draw::BkMode::Transparent);
            if (ii_style == 4)
                of_draw_gradient(dc, H, sysColor(draw::sys::Highlight), sysColor(draw::sys::Menu));
            else
                dc.fillRect(H, draw::Brush::solid(sysColor(draw::sys::Highlight)));
            dc.setTextColor(sysColor(draw::sys::HighlightText));
            dc.drawText(item.text, t, draw::dt::VCenter);
            return;
        }
        case 5: {
            dc.setBkColor(draw::rgb(255, 255, 0));
            dc.setBkMode(draw::BkMode::Transparent);
            // of_draw_select_box draws on its right and bottom coordinates, so both are pulled in
            // by one to stay inside the entry.
            of_draw_select_box(dc, {R.left, R.top, R.right - 1, R.bottom - 1});
            icon(R.left + 2, R.top + 2, draw::ImageState::Normal);
            dc.setTextColor(draw::rgb(20, 20, 20));
            dc.drawText(item.text, t, draw::dt::VCenter);
            return;
        }
        // With any other style a selected entry is not painted at all, and its area keeps what it
        // held.
        default:
            return;
    }
}

}  // namespace toolbar
