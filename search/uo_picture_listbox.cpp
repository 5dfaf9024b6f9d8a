/*
 * Keeps a list of picture files and a list of items that point into it by an index from 1, and
 * paints the picture of the item on top. Choosing an item moves it to the top and reports a change
 * through redraw; the paint handler then asks shownPicture for the file and skips empty names and
 * names ending in "!".
 */
#include "search/uo_picture_listbox.h"

#include <any>

#include "runtime/draw/canvas.h"

namespace search {

namespace draw = rt::draw;

uo_picture_listbox::uo_picture_listbox() {
    declareClass("uo_picture_listbox");
    on("ue_paint", [this](rt::EventArgs& a) {
        auto* c = std::any_cast<draw::Canvas*>(&a.extra);
        if (!c || !*c) return 1L;
        const std::string file = shownPicture();
        if (!file.empty() && file.back() != '!')
            (*c)->drawImageFile(file, draw::Rect::xywh(0, 0, pictureWidth, pictureHeight), draw::ImageState::Normal,
                                static_cast<draw::Color>(maskColor) & 0xFFFFFF);
        return 1L;
    });
}

int uo_picture_listbox::addPicture(const std::string& file) {
    pictures_.push_back(file);
    return static_cast<int>(pictures_.size());
}

int uo_picture_listbox::addItem(const std::string& text, int pictureIndex) {
    items_.push_back({text, pictureIndex});
    return static_cast<int>(items_.size());
}

// Position 0 clears the selection but leaves top_ alone, so the last picture stays.
int uo_picture_listbox::selectItem(int position) {
    if (position < 0 || position > static_cast<int>(items_.size())) return -1;
    selected_ = position;
    if (position > 0) top_ = position;
    redraw();
    return position;
}

void uo_picture_listbox::setRedrawSuspended(bool suspended) {
    suspended_ = suspended;
    if (!suspended) redraw();
}

std::string uo_picture_listbox::shownPicture() const {
    if (top_ < 1 || top_ > static_cast<int>(items_.size())) return {};
    const int p = items_[top_ - 1].picture;
    // With two pictures, an item carrying index 3 gives an empty name and nothing is painted.
    return p >= 1 && p <= static_cast<int>(pictures_.size()) ? pictures_[p - 1] : std::string();
}

void uo_picture_listbox::redraw() {
    if (suspended_) return;
    ++redraws_;
    changed("Item");
}

}  // namespace search
