/*
 * Answers a click with the ancestor's return value, or with 0 when there is none.
 */
#include "widgets/uo_cmd_printersetup.h"

namespace widgets {

uo_cmd_printersetup::uo_cmd_printersetup() {
    declareClass("uo_cmd_printersetup");
    on("clicked", [](rt::EventArgs& a) { return a.hasAncestorReturn ? a.ancestorReturn : 0L; });
}

}  // namespace widgets
