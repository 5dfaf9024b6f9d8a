/*
 * Declares the button's own class name once its uo_xpbutton base is built.
 */
#include "card/uo_commandbutton.h"

namespace card {

uo_commandbutton::uo_commandbutton() { declareClass("uo_commandbutton"); }

}  // namespace card
