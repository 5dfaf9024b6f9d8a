// The toolbar's embossed lines, drawn by the toolbar and its edges alike: a grey line beside a white one.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/graphic.h"

namespace toolbar {

inline constexpr long kToolbarGrey = 8421504;
inline constexpr long kToolbarWhite = 16777215;

// A line from (x1, y1) to (x2, y2) in `color`, added to `g` under `name`.
inline rt::Line* addLine(rt::GraphicObject& g, const char* name, int x1, int y1, int x2, int y2, long color) {
    auto* l = g.add<rt::Line>(name);
    l->setBeginX(x1);
    l->setBeginY(y1);
    l->setEndX(x2);
    l->setEndY(y2);
    l->setLineColor(color);
    return l;
}

}  // namespace toolbar
