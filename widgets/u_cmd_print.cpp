/*
 * Names the object with the string registerClasses() lists it under.
 */
#include "widgets/u_cmd_print.h"

namespace widgets {

u_cmd_print::u_cmd_print() { declareClass("u_cmd_print"); }

}  // namespace widgets
