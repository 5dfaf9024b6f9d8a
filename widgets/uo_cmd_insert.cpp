/*
 * Constructs the insert button, whose one step here is declaring its class name.
 */
#include "widgets/uo_cmd_insert.h"

namespace widgets {

uo_cmd_insert::uo_cmd_insert() { declareClass("uo_cmd_insert"); }

}  // namespace widgets
