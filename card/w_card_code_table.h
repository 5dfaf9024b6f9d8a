// The code lists of the card set-up on the code-table window: goods units (w_goods_unit) and card levels
// (w_card_level_weihu) with its checked save; card types and card states (w_card_code_list) with a save
// that checks nothing and a delete that keeps the last row. A card level, type or state that cards hold,
// and a state the program writes itself, is neither deleted nor given another code.
#pragma once

#include <string>
#include <vector>

#include "runtime/sys/value.h"
#include "widgets/w_code_table.h"

namespace card {

// The card set-up's code lists open as pop-ups with their buttons in a column at the right.
inline constexpr int kCardCodeTableWidth = 1900, kCardCodeTableHeight = 1600;

// The code lists whose codes member cards hold (in `cardColumn` of member_card): every write of the list
// is refused, with the code named, while it would delete or recode a code a card holds or a built-in code.
class w_card_code_table : public widgets::w_code_table {
public:
    // Why `code` must stay ("" when it is not built in and no card holds it), read on the shared transaction.
    std::string keptBy(const rt::Value& code);

protected:
    // `builtIn`: the codes the program writes itself, which stay whether or not a card holds them.
    w_card_code_table(widgets::CodeTableMember member, std::string cardColumn, std::string what,
                      std::vector<std::string> builtIn = {});
    int writeList() override;

private:
    std::string cardColumn_;
    std::string what_;  // the code's name in the refusal
    std::vector<std::string> builtIn_;
};

}  // namespace card
