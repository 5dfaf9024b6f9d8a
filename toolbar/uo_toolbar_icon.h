// The picture of a toolbar button. A name ending in "ICO" (any case) is an icon file; any other name is a
// stock picture looked up in the stock-picture folder (a setting), where a bitmap becomes a 16 x 16 icon
// whose top-left pixel colour is transparent. Drawn at its size, or greyed and embossed when disabled.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/draw/canvas.h"

namespace toolbar {

class uo_toolbar_icon : public rt::UserObject {
public:
    uo_toolbar_icon();
    ~uo_toolbar_icon() override;

    long il_icon = 0;     // a handle: non-zero while a picture is loaded
    long il_size = 16;    // drawing edge in pixels
    bool ib_enabled = true;

    // Loads the named picture; a name that loads nothing leaves 0 (icon file) or the earlier picture
    // (unknown stock name).
    void of_set_picture(const std::string& as_picture);
    // Stock look-up: the id (> 0) and kind (0 bitmap, 1 icon) of a stock picture, -1 for an empty name,
    // 0 when there is none.
    long of_get_resource_id(const std::string& as_name, int& ai_kind) const;
    // Colour of the image file's top-left pixel, -1 when it cannot be read.
    static long of_get_mask_color(const std::string& file);
    // Draws the picture at the top-left corner of the canvas (the control's client area).
    void of_draw(rt::draw::Canvas& c);
    // Sets the drawing edge (pixels) and, as at construction, the control's size.
    void setIconSize(long pixels);

    // The file behind the loaded picture ("" when none) and the transparent colour of a stock bitmap.
    const std::string& file() const { return file_; }
    std::optional<rt::draw::Color> maskColor() const { return mask_; }

    // The stock-picture folder (default "pics/stock"): stock name N is the file N.bmp or N.ico there,
    // a trailing "!" of the name left out.
    static void setStockFolder(std::string folder);
    static const std::string& stockFolder();

private:
    void release();
    std::string file_;
    std::optional<rt::draw::Color> mask_;
};

}  // namespace toolbar
