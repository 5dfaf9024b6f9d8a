#include "search/uo_gridsort.h"

#include <memory>

namespace search {

uo_gridsort::uo_gridsort() {
    declareClass("uo_gridsort");
    // The ancestor's handlers run first: a press it accepted names the pressed column, and a release that
    // completed the sort has emptied it again.
    auto pressed = std::make_shared<std::string>();
    on("ue_lbuttondown", [this, pressed](rt::EventArgs&) {
        *pressed = is_pressed_column;
        return 0L;
    });
    on("ue_lbuttonup", [this, pressed](rt::EventArgs&) {
        const bool sorted = !pressed->empty() && is_pressed_column.empty() && is_sorted_column == *pressed;
        pressed->clear();
        if (sorted) triggerEvent("rowfocuschanged", {rt::Value(GetRow())});
        return 0L;
    });
}

}  // namespace search
