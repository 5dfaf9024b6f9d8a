/*
 * Sets the class name that registerClasses() also uses for it.
 */
#include "widgets/u_cmd_first.h"

namespace widgets {

u_cmd_first::u_cmd_first() { declareClass("u_cmd_first"); }

}  // namespace widgets
