// The XP-style button under the class name the query and report dialogs place.
#pragma once

#include "widgets/uo_xpbutton.h"

namespace widgets {

class uo_commandbutton : public uo_xpbutton {
public:
    uo_commandbutton();
};

}  // namespace widgets
