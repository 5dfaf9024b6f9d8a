/*
 * Draws a separator 1000 units wide from two horizontal lines, the grey at the top edge and the
 * white 4 units below it, and registers the class by name when the program is loaded.
 */
#include "commonfun/u_win_line.h"

namespace commonfun {

u_win_line::u_win_line() {
    declareClass("u_win_line");
    resize(1000, 8);
    setBackColor(0x20000000L);
    ln_1 = add<rt::Line>("ln_1");
    ln_1->setBeginX(0), ln_1->setBeginY(0), ln_1->setEndX(1000), ln_1->setEndY(0);
    ln_1->setLineColor(rt::rgb(128, 128, 128));
    ln_2 = add<rt::Line>("ln_2");
    ln_2->setBeginX(0), ln_2->setBeginY(4), ln_2->setEndX(1000), ln_2->setEndY(4);
    ln_2->setLineColor(rt::rgb(255, 255, 255));
}

namespace {
const bool registered = (rt::registerClass<u_win_line>("u_win_line", "userobject"), true);
}

}  // namespace commonfun
