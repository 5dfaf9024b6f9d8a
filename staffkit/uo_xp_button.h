// A push button drawn from bitmaps: a left cap, a middle piece stretched to the button's width, a right cap
// and a caption over the middle piece. It shows one of five picture sets ("pics\xp\xp_button_" + n +
// "_1/_2/_3.bmp"): 1 rest, 2 hover, 3 pressed, 4 disabled, 5 rest of a default button. The middle piece
// follows the pointer with the mouse capture and a release on it raises "ue_clicked" on the button.
//
// The front end reports the pointer to the button ("ue_mousemove", "ue_lbuttondown", "ue_lbuttonup"
// [flags, x, y] relative to the button); the button hands it to its middle piece in the piece's own
// coordinates, as the piece would receive it.
#pragma once

#include <string>

#include "runtime/core/controls.h"

namespace staffkit {

class uo_xp_button : public rt::UserObject {
public:
    uo_xp_button();

    rt::Picture* p_bkd;
    rt::Picture* p_right;
    rt::Picture* p_left;
    rt::StaticText* st_1;

    bool ib_default = false;
    // One flag for every picture button of the process: the button whose middle piece holds the capture.
    static bool sb_mouse_over;

    void of_set_pictures(const std::string& n);
    void of_show_hover() { of_set_pictures("2"); }
    void of_show_normal() { of_set_pictures(ib_default ? "5" : "1"); }
    void of_show_pressed() { of_set_pictures("3"); }
    void of_set_text(const std::string& text) { st_1->setText(text); }
    void of_set_enabled(bool enabled);
    void of_set_default(bool isDefault);

    // The middle piece's pointer handlers (positions relative to the piece).
    long pieceMouseMove(int x, int y);
    void pieceButtonDown();
    void pieceButtonUp();

    // The control holding the mouse capture, nullptr when none.
    static rt::Control* capture();

    void layout();
};

void registerXpButton();

}  // namespace staffkit
