#include "toolbar/uo_toolbar_menuseperator.h"

namespace toolbar {

namespace {
// The lines run longer than any toolbar is high: the object's own height cuts them, so a separator the
// toolbar stretches still shows its divider from top to bottom.
rt::Line* divider(rt::UserObject& u, const char* name, int x, long color) {
    auto* l = u.add<rt::Line>(name);
    l->setBeginX(x);
    l->setEndX(x);
    l->setBeginY(0);
    l->setEndY(2000);
    l->setLineColor(color);
    return l;
}
constexpr long kGrey = 8421504;
constexpr long kWhite = 16777215;
}  // namespace

uo_toolbar_menuseperator::uo_toolbar_menuseperator() {
    declareClass("uo_toolbar_menuseperator");
    setWidth(23);
    setHeight(100);
    ln_grey = divider(*this, "ln_grey", 9, kGrey);
    ln_white = divider(*this, "ln_white", 14, kWhite);
}

uo_toolbar_space::uo_toolbar_space() {
    declareClass("uo_toolbar_space");
    setWidth(23);
    setHeight(100);
    ln_1 = divider(*this, "ln_1", 9, kGrey);
    ln_2 = divider(*this, "ln_2", 14, kWhite);
}

}  // namespace toolbar
