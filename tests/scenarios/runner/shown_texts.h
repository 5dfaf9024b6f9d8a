// What a window shows of its texts: each caption, static text, button and check box caption, group box
// title, drop-down and field text (a pick box's longest entry too), grid column heading, the data of each
// grid field and cell (the widest over every row the grid holds), the items of list, tree and report views
// (those of closed branches too) and the title bar measured against the room the screen gives it, as the
// widgets draw them. The runner's expect-texts-whole lists what does not show whole.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;

namespace scn {

// The items of view `v` (named `name`) whose texts its cells cut, from column `fromColumn` on: the widest of
// them, and how many more.
std::vector<std::string> viewItemsCut(QAbstractItemView* v, const std::string& name, int fromColumn = 0);

// One line per text of top-level or sheet widget `top` (and its shown controls) that the screen cuts or
// that another control covers: "NAME \"TEXT\" cut (needs N px, has M)", "NAME (x,y wxh) overlaps OTHER (...)"
// (two texts drawn over each other) or "NAME (...) is covered by OTHER (...)" (a control stacked over it).
// `nameOf` names a control's widget ("" for a widget that is no control, such as a control's own parts);
// `title` is the window's title bar text and `titleRoom` the width its bar has (0: not checked, as for a
// sheet whose frame is the program's own). `offeredOf` gives the texts a field may be given besides the one
// it shows (a pick box: its list's entries), each judged against the field's room.
std::vector<std::string> textsNotWhole(QWidget* top, const std::function<std::string(const QWidget*)>& nameOf,
                                       const QString& title, int titleRoom,
                                       const std::function<std::vector<std::string>(const QWidget*)>& offeredOf = {});

}  // namespace scn
