/*
 * Gives entry forms their keyboard handling and numbers new rows before a save. The handlers keep
 * references to the window, form and button, so these must live as long as the handlers can run.
 */
#include "card/entry_form.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "widgets/grid_behaviour.h"

namespace card {

bool numberNewRows(rt::dw::DataWindow& list, const char* table, const char* key) {
    rt::Value last = rt::Value(0LL);
    if (corefun::sqlca().selectInto(std::string("select coalesce(max(\"") + key + "\"), 0) from " + table, {&last}) == -1)
        return false;
    long long next = last.toLong();
    for (long r = 1; r <= list.RowCount(); ++r) {
        const auto status = list.GetItemStatus(r, 0);
        // Skips new rows nobody has filled in and rows that already have a number. With 7 the
        // highest stored, two new rows get 8 and 9.
        if (status != rt::dw::RowStatus::NewModified || !list.GetItem(r, key).isNull()) continue;
        list.SetItem(r, key, rt::Value(++next));
    }
    return true;
}

void entryFormKeys(rt::Window& w, rt::dw::DataWindow& form, rt::CommandButton& save, int lastTabbedColumn) {
    w.on("key", [&w, &save](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEscape) rt::close(w);
        else if (a.argLong(0) == rt::KeyF5) save.triggerEvent("clicked");
        return 0L;
    });
    form.on("ue_enter_pressed", [&form, lastTabbedColumn](rt::EventArgs&) {
        // With 5 as the last tabbed column, Enter in column 5 still tabs on; from 6 it returns to
        // column 1.
        if (form.GetColumn() <= lastTabbedColumn) widgets::gridTab(form);
        else form.SetColumn(1);
        return 1L;
    });
    widgets::tellColumnFormatOnItemError(form);
}

}  // namespace card
