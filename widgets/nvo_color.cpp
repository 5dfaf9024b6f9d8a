/*
 * Looks a system colour name up in a fixed table and gives the runtime's code for it. The name is
 * put in capitals first, since the table holds capitals only and the comparison is exact.
 */
#include "widgets/nvo_color.h"

#include <cctype>
#include <utility>

#include "runtime/core/controls.h"

namespace widgets {

nvo_color::nvo_color() { declareClass("nvo_color"); }

long nvo_color::of_get_color(const rt::Value& name) {
    // Built on the first call and kept. SCROLLBAR and SCROLL_BAR are two spellings of one code.
    static const std::pair<const char*, long> table[] = {
        {"ACTIVE_BORDER", 134217738},        {"ACTIVE_TITLE_BAR", 134217730},
        {"ACTIVE_TITLE_BAR_TEXT", 134217737}, {"APPLICATION_WORKSPACE", 268435456},
        {"BUTTON_DARK_SHADOW", 134217749},   {"BUTTON_FACE", 67108864},
        {"BUTTON_HIGHLIGHT", 134217748},     {"BUTTON_LIGHT_SHADOW", 134217750},
        {"BUTTON_SHADOW", 134217744},        {"BUTTON_TEXT", 134217746},
        {"DESKTOP", 134217729},              {"DISABLED_TEXT", 134217745},
        {"HIGHLIGHT", 134217741},            {"HIGHLIGHT_TEXT", 134217742},
        {"INACTIVE_BORDER", 134217739},      {"INACTIVE_TITLE_BAR", 134217731},
        {"INACTIVE_TITLE_BAR_TEXT", 134217747}, {"LINK", 134217856},
        {"LINK_HOVER", 134217857},           {"LINK_ACTIVE", 134217858},
        {"LINK_VISITED", 134217859},         {"MENU_BAR", 134217732},
        {"MENU_TEXT", 134217735},            {"SCROLLBAR", 134217728},
        {"SCROLL_BAR", 134217728},           {"TRANSPARENT", 536870912},
        {"TOOLTIP", 134217752},              {"TOOLTIP_TEXT", 134217751},
        {"WINDOW_FRAME", 134217734},         {"WINDOW_TEXT", 33554432},
    };
    // Null is answered before the text is taken from the value.
    if (name.isNull()) return -1;
    std::string upper = name.toString();
    // toupper needs a value in the unsigned char range; a plain char may be negative for bytes
    // above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An empty name matches no entry and ends at -1 too.
    for (const auto& [n, v] : table)
        if (upper == n) return v;
    return -1;
}

}  // namespace widgets
