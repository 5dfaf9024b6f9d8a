/*
 * Guards a code table against losing codes that are still needed. writeList() collects the stored
 * codes that the pending changes would remove, asks keptBy() about each one and passes the write
 * to the base class only when none has to stay. One such code refuses the whole write.
 */
#include "card/w_card_code_table.h"

#include <algorithm>
#include <vector>

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"

namespace card {

w_card_code_table::w_card_code_table(widgets::CodeTableMember member, std::string cardColumn, std::string what,
                                     std::vector<std::string> builtIn)
    : widgets::w_code_table(std::move(member), kCardCodeTableWidth, kCardCodeTableHeight, Buttons::Beside),
      cardColumn_(std::move(cardColumn)),
      what_(std::move(what)),
      builtIn_(std::move(builtIn)) {
    setWindowType(rt::WindowType::Popup);
}

// Built-in codes are answered without a query. A failed count also returns a refusal, so a code is
// let go only when the database has confirmed that no card holds it.
std::string w_card_code_table::keptBy(const rt::Value& code) {
    if (code.isNull()) return {};
    if (std::find(builtIn_.begin(), builtIn_.end(), code.toString()) != builtIn_.end())
        return what_ + "“" + code.toString() + "”是系统使用的" + what_ + "，不能删除或修改！";
    rt::Value cards = rt::Value(0LL);
    if (corefun::sqlca().selectInto("select count(*) from member_card where \"" + cardColumn_ + "\" = ?", {&cards},
                                    {code}) == -1)
        return "读取会员卡失败，" + what_ + "“" + code.toString() + "”不能删除或修改！";
    if (cards.toLong() == 0) return {};
    return what_ + "“" + code.toString() + "”已有会员卡使用，不能删除或修改！";
}

int w_card_code_table::writeList() {
    // Every code the list's changes take away: deleted rows' and recoded rows' stored codes.
    const std::string column = member().listCode.empty() ? member().codeColumn : member().listCode;
    std::vector<rt::Value> leaving;
    for (long r = 1; r <= dw_1->DeletedCount(); ++r)
        leaving.push_back(dw_1->GetItem(r, column, rt::dw::Buffer::Delete, true));
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        // New rows are skipped because they have no stored code to lose.
        if (dw_1->GetItemStatus(r, 0) != rt::dw::RowStatus::DataModified) continue;
        // The final true asks for the value as retrieved, not as edited. A row changed from code 3
        // to 5 adds 3 to the list; a row where only the name changed adds nothing.
        const rt::Value stored = dw_1->GetItem(r, column, rt::dw::Buffer::Primary, true);
        if (!stored.isNull() && stored.toString() != dw_1->GetItem(r, column).toString()) leaving.push_back(stored);
    }
    // Read inside the save's unit, which holds the write lock: no card takes the code meanwhile.
    for (const rt::Value& code : leaving) {
        dbError_ = keptBy(code);
        if (!dbError_.empty()) return -1;
    }
    return w_code_table::writeList();
}

}  // namespace card
