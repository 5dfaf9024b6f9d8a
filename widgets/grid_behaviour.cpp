#include "widgets/grid_behaviour.h"

#include <algorithm>
#include <vector>

#include "runtime/core/number_edit.h"
#include "runtime/core/system.h"
#include "runtime/dw/grid_actions.h"
#include "runtime/dw/present_paging.h"
#include "runtime/dw/present_view.h"
#include "runtime/dw/tab_order.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace widgets {

namespace {

// Asks the presentation the grid is shown through, so the pointer meets the rows at that presentation's
// scroll position and client size. A grid shown nowhere is asked through a presentation at its on-screen
// size that takes the scroll position the grid's properties hold; the paging source attached before comes
// back.
template <class F>
std::string hitTest(rt::dw::DataWindow& dw, int x, int y, F ask) {
    rt::dw::PagingSource* previous = rt::dw::pagingOf(&dw);
    if (auto* shown = dynamic_cast<rt::dw::Presenter*>(previous); shown && &shown->engine() == &dw)
        return ask(*shown, rt::draw::Point{x, y});
    std::string answer;
    {
        rt::dw::Presenter p(dw);
        p.setClientSize({rt::unitsToPixelsX(dw.width()), rt::unitsToPixelsY(dw.height())});
        answer = ask(p, rt::draw::Point{x, y});
    }
    if (previous) rt::dw::attachPaging(&dw, previous);
    return answer;
}

}  // namespace

bool gridTab(rt::dw::DataWindow& dw, bool backwards) {
    if (!rt::dw::tabToColumn(dw, backwards)) dw.AcceptText();
    return true;
}

bool gridKey(rt::dw::DataWindow& dw, int key, int flags) {
    if (key == rt::KeyEnter) {
        rt::Ref<rt::Object> alive(&dw);
        rt::EventResult r = dw.triggerEvent("ue_enter_pressed");
        if (r.handled && r.value == 1) return true;
        return alive.isValid() ? gridEnter(dw) : true;  // the event may have closed the window
    }
    if (key == rt::KeyTab) return gridTab(dw, (flags & rt::KeyFlagShift) != 0);
    return false;
}

bool gridEnter(rt::dw::DataWindow& dw) {
    if (dw.AcceptText() < 0) return true;
    const long row = dw.GetRow();
    if (row >= 1 && row < dw.RowCount()) {
        const int col = dw.GetColumn();
        if (dw.SetRow(row + 1) == 1) {
            dw.ScrollToRow(row + 1);
            if (col > 0) dw.SetColumn(col);
        }
    }
    return true;
}

std::string bandAtPointer(rt::dw::DataWindow& dw, int x, int y) {
    return hitTest(dw, x, y, [](rt::dw::Presenter& p, rt::draw::Point pt) { return p.bandAtPoint(pt); });
}

std::string objectAtPointer(rt::dw::DataWindow& dw, int x, int y) {
    return hitTest(dw, x, y, [](rt::dw::Presenter& p, rt::draw::Point pt) { return p.objectAtPoint(pt); });
}

std::string columnFormatRefusal(rt::dw::DataWindow& dw, const std::string& column) {
    // The column by its number, as the lists have always said it, and by the heading the user reads.
    std::string heading = rt::dw::columnHeading(dw, column);
    if (heading.empty()) heading = column;
    return "请在数据窗口第" + std::to_string(dw.columnNumber(column)) + "列(" + heading + ")输入正确的格式!";
}

void tellColumnFormatOnItemError(rt::dw::DataWindow& dw) {
    dw.on("itemerror", [&dw](rt::EventArgs& a) {
        // A value of the column's kind that the column's rule refuses: the grid tells the rule's own words.
        const std::string column = a.argString(1);
        // A figure with places its column does not keep: the grid's words name the column and the places.
        if (!rt::dw::figurePlacesRefusal(dw, column, a.argString(2)).empty()) return 0L;
        const std::string rule = dw.Describe(column + ".ValidationMsg");
        const int col = dw.columnNumber(column);
        if (col > 0 && !rule.empty() && rule != "?" && rule != "!") {
            const rt::Kind kind = dw.definition().columns[col - 1].kind();
            const bool number = kind == rt::Kind::Decimal || kind == rt::Kind::Number || kind == rt::Kind::Long;
            if (!number || rt::typedFigure(a.argString(2)).has_value()) return 0L;
        }
        rt::messageBox("数据类型不匹配", columnFormatRefusal(dw, column), rt::Icon::Information, rt::Buttons::OK, 1);
        return 1L;
    });
}

}  // namespace widgets
