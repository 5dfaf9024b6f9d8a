/*
 * Sets the class name that registerClasses() also uses for it.
 */
#include "widgets/u_cmd_saveas.h"

namespace widgets {

u_cmd_saveas::u_cmd_saveas() { declareClass("u_cmd_saveas"); }

}  // namespace widgets
