/*
 * Constructs the printer button, whose one step here is declaring its class name.
 */
#include "widgets/uo_cmd_printer.h"

namespace widgets {

uo_cmd_printer::uo_cmd_printer() { declareClass("uo_cmd_printer"); }

}  // namespace widgets
