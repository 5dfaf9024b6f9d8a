// The cool button that keeps its face as built: no exchange of its face colours while pressed.
#pragma once

#include "widgets/uo_coolbutton.h"

namespace widgets {

class uo_gradientfillbutton : public uo_coolbutton {
public:
    uo_gradientfillbutton();
};

}  // namespace widgets
