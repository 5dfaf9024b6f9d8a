// The toolbar's separator and spacer: narrow vertical dividers of a grey line beside a white one. The
// toolbar opens them between buttons, reads their width and sets their place and height.
#pragma once

#include "runtime/core/controls.h"

namespace toolbar {

class uo_toolbar_menuseperator : public rt::UserObject {
public:
    uo_toolbar_menuseperator();
    rt::Line* ln_grey;
    rt::Line* ln_white;
};

class uo_toolbar_space : public rt::UserObject {
public:
    uo_toolbar_space();
    rt::Line* ln_1;
    rt::Line* ln_2;
};

}  // namespace toolbar
