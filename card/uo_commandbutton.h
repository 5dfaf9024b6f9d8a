// The XP-style button under the class name the query and report dialogs place.
#pragma once

#include "card/uo_xpbutton.h"

namespace card {

class uo_commandbutton : public uo_xpbutton {
public:
    uo_commandbutton();
};

}  // namespace card
