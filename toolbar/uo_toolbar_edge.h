#pragma once

#include "runtime/core/controls.h"

namespace toolbar {

// The edge line along the toolbar's top and bottom: a grey line over a white one.
class uo_toolbar_edge : public rt::UserObject {
public:
    uo_toolbar_edge();
    rt::Line* ln_dark;
    rt::Line* ln_light;
};

}  // namespace toolbar
