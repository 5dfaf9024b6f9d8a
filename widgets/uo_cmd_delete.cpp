/*
 * Constructs the delete button, whose one step here is declaring its class name.
 */
#include "widgets/uo_cmd_delete.h"

namespace widgets {

uo_cmd_delete::uo_cmd_delete() { declareClass("uo_cmd_delete"); }

}  // namespace widgets
