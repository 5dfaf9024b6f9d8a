/*
 * Constructs the close button, whose one step here is declaring its class name.
 */
#include "widgets/uo_cmd_close.h"

namespace widgets {

uo_cmd_close::uo_cmd_close() { declareClass("uo_cmd_close"); }

}  // namespace widgets
