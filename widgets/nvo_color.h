// Colour names of the system ("BUTTON_FACE", "WINDOW_TEXT", ...) as the runtime's colour codes.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/sys/value.h"

namespace widgets {

class nvo_color : public rt::NonVisualObject {
public:
    nvo_color();
    // The code of a name (any letter case, nothing trimmed); -1 for null or an unknown name.
    static long of_get_color(const rt::Value& name);
};

}  // namespace widgets
