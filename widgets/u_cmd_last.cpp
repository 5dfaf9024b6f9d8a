/*
 * Names the object with the string registerClasses() lists it under.
 */
#include "widgets/u_cmd_last.h"

namespace widgets {

u_cmd_last::u_cmd_last() { declareClass("u_cmd_last"); }

}  // namespace widgets
