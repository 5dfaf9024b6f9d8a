/*
 * Sets the class name that registerClasses() also uses for it.
 */
#include "widgets/u_cmd_next.h"

namespace widgets {

u_cmd_next::u_cmd_next() { declareClass("u_cmd_next"); }

}  // namespace widgets
