/*
 * Gives a code table its own save and delete buttons. Saving accepts the pending text and writes
 * the list in a unit; deleting asks first, keeps the last row and any code that must stay, then
 * removes the row and saves at once through the save button's handler.
 */
#include "card/w_card_code_list.h"

#include "runtime/core/system.h"

namespace card {

w_card_code_list::w_card_code_list(widgets::CodeTableMember member, std::string cardColumn, std::string what,
                                   std::vector<std::string> builtIn)
    : w_card_code_table(std::move(member), std::move(cardColumn), std::move(what), std::move(builtIn)) {
    cb_4->overrideEvent("clicked", [this](rt::EventArgs&) {
        if (dw_1->AcceptText() != 1) return 0L;  // the grid said why
        writeInUnit();
        return 0L;
    });
    cb_5->overrideEvent("clicked", [this](rt::EventArgs&) {
        deleteKeepingOne();
        return 0L;
    });
}

void w_card_code_list::deleteKeepingOne() {
    const long rows = dw_1->RowCount();
    const long row = dw_1->GetRow();
    if (rt::messageBox("警告", "数据将要删除，请确定...", rt::Icon::Question, rt::Buttons::OKCancel, 2) != 1) return;
    if (rows <= 1 || row < 1) {
        rt::messageBox("提示", "最后一个数据不能删除！");
        return;
    }
    // Told before the row leaves the list; the save checks again in its unit.
    const std::string kept = keptBy(dw_1->GetItem(row, member().codeColumn, rt::dw::Buffer::Primary, true));
    if (!kept.empty()) {
        rt::messageBox("警告", kept, rt::Icon::Exclamation);
        return;
    }
    dw_1->DeleteRow(row);
    // This saves the whole list, so edits pending in other rows are written along with the
    // deletion.
    cb_4->triggerEvent("clicked");
}

}  // namespace card
