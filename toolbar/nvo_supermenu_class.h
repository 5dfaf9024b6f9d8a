// The menu painter: draws the frame's drop-down menu items itself, with an icon column, the item texts in
// the normal or embossed disabled look and a highlight in one of five styles (the frame uses 4, the
// gradient). It keeps a table of the frame's menu items in walk order and answers the two owner-draw
// requests: measure an item (MeasureItemStruct) and draw it (DrawItemStruct, with the canvas to draw on).
//
// The native menu under the menu objects: an item's command id is its object handle, -1 for an item that
// opens a sub-menu; below the menu bar every item with a text other than "-" is owner-drawn and carries the
// id the table gives it (commandIdOf). The front end raises the frame's "ue_measureitem" / "ue_drawitem"
// with a pointer to the record in EventArgs::extra.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/core/window.h"
#include "runtime/draw/canvas.h"

namespace toolbar {

constexpr unsigned kOdtMenu = 1;
constexpr unsigned kOdsSelected = 0x1;
constexpr unsigned kOdsNoAccel = 0x100;

struct MeasureItemStruct {
    unsigned CtlType = kOdtMenu;
    unsigned CtlID = 0;
    long itemID = 0;
    unsigned itemWidth = 0;
    unsigned itemHeight = 0;
    unsigned long itemData = 0;
};

struct DrawItemStruct {
    unsigned CtlType = kOdtMenu;
    unsigned CtlID = 0;
    long itemID = 0;
    unsigned itemAction = 0;
    unsigned itemState = 0;
    long hwndItem = 0;
    rt::draw::Canvas* hDC = nullptr;
    rt::draw::Rect rcItem;
    unsigned long itemData = 0;
};

struct str_painter_item {
    long command_id = 0;
    std::string text;
    std::string icon_file;
    rt::Ref<rt::Menu> menu_object;
    long icon = 0;
    std::string icon_path;     // the file the icon was read from
    bool owner_drawn = false;  // the native item draws through the painter
};

class nvo_supermenu_class : public rt::NonVisualObject {
public:
    nvo_supermenu_class();
    ~nvo_supermenu_class() override;

    int ii_style = 0;
    long il_hwnd = 0;
    std::vector<str_painter_item> istr_items;  // record k is istr_items[k - 1]
    // Substitute ids lie far above every object handle, so they never meet a runtime id.
    long ii_next_id = 0x3FFFFFFF;
    std::optional<rt::draw::Font> il_menu_font;

    void of_attach_frame(rt::Window& frame);
    int of_find_item_by_name(const std::string& name) const;
    void of_set_item_icon(const rt::Value& mode, const std::string& key, const std::string& file);
    void of_draw_select_box(rt::draw::Canvas& dc, rt::draw::Rect r);
    int of_find_item_by_id(long id) const;
    int of_find_item_by_text(const std::string& text) const;
    rt::draw::Font of_get_menu_font();
    void of_measure_item(MeasureItemStruct& record);
    void of_walk_menu(rt::Menu& menu, int level);
    void of_draw_gradient(rt::draw::Canvas& dc, rt::draw::Rect r, rt::draw::Color c1, rt::draw::Color c2);
    int of_add_item(long id, const std::string& text, rt::Menu* menu);
    void of_draw_item(DrawItemStruct& record);
    void of_draw_item_text(rt::draw::Canvas& dc, const std::string& text, rt::draw::Rect r, bool enabled);

    // The command id the table gave a menu item (0 when it is not in the table), and whether the native
    // item is owner-drawn.
    long commandIdOf(const rt::Menu* item) const;
    bool ownerDrawn(const rt::Menu* item) const;
    // The native command id of an item before the walk: its handle, or -1 when it opens a sub-menu.
    static long nativeId(const rt::Menu& item);

    // The frame window's device context for measuring and for the font (default: a recording canvas with
    // the fixed text metrics).
    using CanvasFactory = std::function<std::unique_ptr<rt::draw::Canvas>()>;
    static void setFrameCanvasFactory(CanvasFactory f);

private:
    bool frameAttached_ = false;
};

}  // namespace toolbar
