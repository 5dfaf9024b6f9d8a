/*
 * Turns off the inherited colour exchange once, when constructed.
 */
#include "widgets/uo_gradientfillbutton.h"

namespace widgets {

uo_gradientfillbutton::uo_gradientfillbutton() {
    declareClass("uo_gradientfillbutton");
    exchangesColours_ = false;
}

}  // namespace widgets
