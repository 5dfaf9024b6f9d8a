/*
 * Declares the derived class name; look and behaviour come from uo_xpbutton.
 */
#include "widgets/uo_commandbutton.h"

namespace widgets {

uo_commandbutton::uo_commandbutton() { declareClass("uo_commandbutton"); }

}  // namespace widgets
