/*
 * Constructs the find button, whose one step here is declaring its class name.
 */
#include "widgets/uo_cmd_find.h"

namespace widgets {

uo_cmd_find::uo_cmd_find() { declareClass("uo_cmd_find"); }

}  // namespace widgets
