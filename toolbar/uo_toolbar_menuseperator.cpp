#include "toolbar/uo_toolbar_menuseperator.h"

namespace toolbar {

// The lines run longer than any toolbar is high: the object's own height cuts them, so a separator the
// toolbar stretches still shows its divider from top to bottom.
rt::Line* toolbarDivider(rt::UserObject& u, const char* name, int x, long color) {
    auto* l = u.add<rt::Line>(name);
    l->setBeginX(x);
    l->setEndX(x);
    l->setBeginY(0);
    l->setEndY(2000);
    l->setLineColor(color);
    return l;
}

uo_toolbar_menuseperator::uo_toolbar_menuseperator() {
    declareClass("uo_toolbar_menuseperator");
    setWidth(23);
    setHeight(100);
    ln_grey = toolbarDivider(*this, "ln_grey", 9, kDividerGrey);
    ln_white = toolbarDivider(*this, "ln_white", 14, kDividerWhite);
}

}  // namespace toolbar
