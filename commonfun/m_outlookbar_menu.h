// The outlook bar's pop-up menu: switches the bar's item list between large and small icons. It knows its
// bar only through `iuo_owner`, which the bar sets, and calls the bar's functions by name.
#pragma once

#include "runtime/core/menu.h"

namespace commonfun {

class m_outlookbar_menu : public rt::Menu {
public:
    m_outlookbar_menu();

    rt::Ref<rt::Object> iuo_owner;  // the outlook bar that owns this menu; empty until it is set

    rt::Menu* m_outlook;
    rt::Menu* m_largeicons;
    rt::Menu* m_separator;  // object name "m_-"
    rt::Menu* m_smallicons;
    rt::Menu* m_1;
};

}  // namespace commonfun
