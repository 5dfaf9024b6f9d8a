// A list box whose items each show a picture of the box's own picture list, drawn on the canvas. The buttons
// keep it one picture wide and high, so it shows the item scrolled into view: the
// last one selected. Pictures are drawn at the picture size with the mask colour left out; names ending
// in "!" are the runtime's stock pictures, which this box does not draw.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace search {

class uo_picture_listbox : public rt::UserObject {
public:
    uo_picture_listbox();

    int pictureWidth = 16, pictureHeight = 16;  // pixels
    long maskColor = 0xC0C0C0;
    long itemTextColor = 0;

    int resetItems() { items_.clear(), selected_ = 0, top_ = 0; return 1; }
    int addPicture(const std::string& file);                   // its index, from 1
    int addItem(const std::string& text, int pictureIndex);    // its position, from 1
    int selectItem(int position);                              // 0 selects none; scrolls a chosen item into view
    void setRedrawSuspended(bool suspended);
    int selectedItem() const { return selected_; }
    int topItem() const { return top_; }
    // The picture file the box shows now, "" when none.
    std::string shownPicture() const;
    int redraws() const { return redraws_; }

private:
    struct Item {
        std::string text;
        int picture = 0;
    };
    std::vector<std::string> pictures_;
    std::vector<Item> items_;
    int selected_ = 0, top_ = 0;
    bool suspended_ = false;
    int redraws_ = 0;
    void redraw();
};

}  // namespace search
