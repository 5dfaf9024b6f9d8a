#include "card/pfc_tooltip.h"

namespace card {

pfc_tooltip::pfc_tooltip() {
    declareClass("pfc_tooltip");
    il_next_tool_id = 1;
}

RT_REGISTER_CLASS(pfc_tooltip, "pfc_tooltip", "nonvisualobject");

}  // namespace card
