/*
 * Names the object with the string registerClasses() lists it under.
 */
#include "widgets/u_cmd_ok.h"

namespace widgets {

u_cmd_ok::u_cmd_ok() { declareClass("u_cmd_ok"); }

}  // namespace widgets
