// The toolbar's separator: a narrow vertical divider of a grey line beside a white one (as is the spacer,
// uo_toolbar_space). The toolbar opens them between buttons, reads their width and sets their place and
// height.
#pragma once

#include "runtime/core/controls.h"

namespace toolbar {

inline constexpr long kDividerGrey = 8421504;
inline constexpr long kDividerWhite = 16777215;
// One line of a divider on `u`, at x, from top to bottom whatever the height.
rt::Line* toolbarDivider(rt::UserObject& u, const char* name, int x, long color);

class uo_toolbar_menuseperator : public rt::UserObject {
public:
    uo_toolbar_menuseperator();
    rt::Line* ln_grey;
    rt::Line* ln_white;
};

}  // namespace toolbar
