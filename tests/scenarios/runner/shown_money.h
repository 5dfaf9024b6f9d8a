// Money as a window shows it. A figure of money reads with two decimal places and a digit before the point
// ("0.00", "1,299.50"), and in a list (a grid-style definition) it stands at the right of its cell, where
// the points line up. What holds money is read from the definitions: a grid column of the database's money
// type (decimal with two places) shown through a two-place or the general format, a computed field whose
// decimal value shows through such a format, and a masked field whose decimal mask always shows two places.
// Every figure of a list (amount, quantity, count) stands right, and so does every number field (an edit
// mask or number edit of a numeric mask); a decimal mask shows all the places after its point. A message
// shows each amount it names (after "￥", before "元") with two places. The runner's expect-texts-whole
// lists what does not; every message box is read as it opens.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace rt {
class Object;
namespace dw {
class Engine;
}
}

namespace scn {

// Whether grid column object `object` of `dw` holds money: a decimal(2) column shown with two places or
// through the general format (a whole-number format says it counts something else).
bool holdsMoney(rt::dw::Engine& dw, const std::string& object);

// One line per money object of `top` (and its shown controls) not shown as money: "NAME row N \"TEXT\" is
// no amount of two places" (the first such row of each object) or "NAME stands left (alignment A)".
// `objectOf` gives a widget's program object (nullptr for a widget that is no control).
std::vector<std::string> moneyNotShown(QWidget* top, const std::function<rt::Object*(const QWidget*)>& objectOf,
                                       const std::function<std::string(const QWidget*)>& nameOf);

// The amounts of a message's text not written with two places ("￥26", "244元"); empty when all are.
std::vector<std::string> amountsNotShownInText(const std::string& text);

}  // namespace scn
