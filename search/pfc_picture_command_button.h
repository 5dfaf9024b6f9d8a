// A push button with a picture left of its caption: an ordinary command button filling the object and a
// picture list box over its left part. The picture moves 3 units right and down while the button is held
// (by the mouse or Space), the arrow keys move the focus as Tab and Shift+Tab do, Enter clicks at once,
// and every click of the button is reported as the object's own "clicked" (posted).
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "search/uo_picture_listbox.h"

namespace search {

class pfc_picture_command_button : public rt::UserObject {
public:
    pfc_picture_command_button();

    uo_picture_listbox* uo_bitmap;
    rt::CommandButton* command_button;

    rt::Value is_caption = rt::Value(std::string());
    rt::Value is_picture = rt::Value(std::string());
    bool ib_cancel = false;
    bool ib_default = false;
    rt::Value ii_pixel_width = rt::Value(0L), ii_pixel_height = rt::Value(0L);
    int ii_picture_x = 0, ii_picture_y = 0;
    bool ib_mouse_down = false;
    bool ib_space_down = false;

    void of_set_size(int widthPx, int heightPx);
    void of_refresh_face();
    void of_set_enabled(bool enabled) { command_button->setEnabled(enabled); }
    void of_clicked() { ++clickedCalls_; }
    // Whether a picture name is one the button shows: gif, bmp or jpg (exactly so) or a stock name ("!").
    static bool validPicture(const rt::Value& name);

    int clickedCalls() const { return clickedCalls_; }

private:
    void placePicture(int w, int h);
    void pressed(bool down);
    int clickedCalls_ = 0;
};

}  // namespace search
