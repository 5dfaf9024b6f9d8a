/*
 * Saves a grid's pending edits in one unit of work. The checks on the grid run first, then the
 * unit opens, the caller's own refusal is asked, and the update and commit follow. Any failure
 * after the unit opens rolls it back and leaves the edits pending.
 */
#include "inventory/checked_list_save.h"

#include <utility>

#include "corefun/globals.h"
#include "corefun/list_read_again.h"
#include "runtime/core/system.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace inventory {

int saveCheckedList(rt::dw::DataWindow& dw, const CodeListTexts& t, std::string& dbError) {
    if (dw.AcceptText() != 1) return -1;  // the grid said why it refused the typed value
    if (dw.ModifiedCount() == 0 && dw.DeletedCount() == 0) return 0;
    const widgets::CodeTableMember checks{"", t.table, t.codeColumn, t.nameColumn, t.codeEmpty,
                                          t.nameEmpty, t.codeTaken, t.nameTaken, ""};
    if (!widgets::codeTableRowPasses(dw, checks) || !widgets::listedNamesPass(dw, t.listed)) return -1;
    dbError.clear();
    rt::sql::UnitOfWork unit(*corefun::SQLCA());
    // If the unit could not start, the callback is skipped and the reason stays empty; the next
    // test then handles that failure.
    if (const std::string why = unit.ok() && t.refused ? t.refused(dw) : std::string(); !why.empty()) {
        unit.rollback();
        rt::messageBox("注意", why, rt::Icon::Exclamation);
        return -1;
    }
    if (!unit.ok() || dw.Update(true, false) != 1 || unit.commit() != 0) {
        // Read before the rollback, so the busy hint judges the failed write.
        const long code = unit.transaction().SQLDBCode;
        unit.rollback();
        // The exchange empties dbError as it is shown, so a later save cannot repeat it.
        if (!dbError.empty()) rt::messageBox("数据库错误", std::exchange(dbError, {}), rt::Icon::Exclamation, rt::Buttons::OK);
        if (!t.failed.empty())
            rt::messageBox(t.failedTitle, rt::sql::withBusyHint(t.failed, code), rt::Icon::Information, rt::Buttons::OK);
        return -1;
    }
    dw.ResetUpdate();  // only once committed: a failed commit keeps the edits for another save
    corefun::readListAgain(dw);
    rt::messageBox(widgets::kCodeTableSavedTitle, widgets::kCodeTableSaved, rt::Icon::Information, rt::Buttons::OK);
    return 1;
}

}  // namespace inventory
