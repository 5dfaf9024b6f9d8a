/*
 * Names the object with the string registerClasses() lists it under.
 */
#include "widgets/u_cmd_reset.h"

namespace widgets {

u_cmd_reset::u_cmd_reset() { declareClass("u_cmd_reset"); }

}  // namespace widgets
