// The tooltip object of the grid-drawn button: tools numbered from 1 (0 stays "no tip"), texts cut to 80
// bytes, the pointer's moves relayed to it so the tip follows the pointer. The toolbar's tooltip object
// does the same work; this is it with its own tool numbers.
#pragma once

#include "toolbar/nvo_tooltips.h"

namespace card {

class pfc_tooltip : public toolbar::nvo_tooltips {
public:
    pfc_tooltip();
    // The mouse message being processed (a move to x, y in layout units of the control) goes to the tip.
    void of_relay_msg(rt::Control* control, int x, int y) { of_relay_mouse_move(control, x, y); }
};

}  // namespace card
