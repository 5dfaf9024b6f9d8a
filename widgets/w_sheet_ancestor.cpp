/*
 * Gives sheet windows a common base that only declares its class.
 */
#include "widgets/w_sheet_ancestor.h"

namespace widgets {

w_sheet_ancestor::w_sheet_ancestor() { declareClass("w_sheet_ancestor"); }

}  // namespace widgets
