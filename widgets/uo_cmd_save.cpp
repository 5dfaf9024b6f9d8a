/*
 * Constructs the save button, whose one step here is declaring its class name.
 */
#include "widgets/uo_cmd_save.h"

namespace widgets {

uo_cmd_save::uo_cmd_save() { declareClass("uo_cmd_save"); }

}  // namespace widgets
