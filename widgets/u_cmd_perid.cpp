/*
 * Sets the class name that registerClasses() also uses for it.
 */
#include "widgets/u_cmd_perid.h"

namespace widgets {

u_cmd_perid::u_cmd_perid() { declareClass("u_cmd_perid"); }

}  // namespace widgets
