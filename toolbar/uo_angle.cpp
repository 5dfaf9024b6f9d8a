#include "toolbar/uo_angle.h"

namespace toolbar {

namespace {
rt::Line* addLine(rt::UserObject& u, const char* name, int x1, int y, int x2) {
    auto* l = u.add<rt::Line>(name);
    l->setBeginX(x1);
    l->setBeginY(y);
    l->setEndX(x2);
    l->setEndY(y);
    l->setLineThickness(4);
    return l;
}
}  // namespace

uo_angle::uo_angle() {
    declareClass("uo_angle");
    setWidth(37);
    setHeight(20);
    // Rows of 7, 5, 3 and 1 pixels, one pixel apart: a triangle pointing down. The list order is the
    // object's own (ln_2, ln_4, ln_1, ln_3).
    ln_2 = addLine(*this, "ln_2", 5, 4, 28);
    ln_4 = addLine(*this, "ln_4", 14, 12, 19);
    ln_1 = addLine(*this, "ln_1", 0, 0, 32);
    ln_3 = addLine(*this, "ln_3", 9, 8, 23);
    on("ue_set_enabled", [this](rt::EventArgs& a) {
        const rt::Value& v = a.arg(0);
        ue_set_enabled(!v.isNull() && v.toBool());
        return 0L;
    });
}

void uo_angle::ue_set_enabled(bool enabled) {
    if (enabled) {
        for (rt::Line* l : {ln_1, ln_2, ln_3, ln_4}) l->setLineColor(kBlack);
        return;
    }
    ln_1->setLineColor(kWhite);
    ln_2->setLineColor(kBlack);
    ln_3->setLineColor(kGrey);
    ln_4->setLineColor(kGrey);
}

}  // namespace toolbar
