// The list commands as a pop-up menu: each entry raises its event by name on the menu's target (a list or
// the window that offers the menu), which handles the events it declares; an entry whose event the target
// does not declare does nothing.
#pragma once

#include "runtime/core/menu.h"
#include "runtime/core/object.h"

namespace sysadmin {

class m_dw_popmenu : public rt::Menu {
public:
    m_dw_popmenu();

    rt::Ref<rt::Object> io_target;  // not owned

    rt::Menu* m_item;
    rt::Menu* m_addrow;
    rt::Menu* m_delrow;
    rt::Menu* m_1;
    rt::Menu* m_sort;
    rt::Menu* m_filter;
    rt::Menu* m_find;
    rt::Menu* m_replace;
    rt::Menu* m_count;
    rt::Menu* m_visible;
    rt::Menu* m_2;
    rt::Menu* m_preview;
    rt::Menu* m_print;
};

// Centres `w` on the whole screen (x or y 1 when it is as wide or as tall as the screen or more): 1 when
// moved, -1 for no window or no usable screen size.
int f_window_center(rt::Window* w);

}  // namespace sysadmin
