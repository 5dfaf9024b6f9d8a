// The windows that exchange a card's points for redemption goods share this: the card number and Enter
// check the card (length, existence, state "启用") and show its points; lines name a goods and a
// quantity and cost its points per unit times the quantity; the redeem button refuses a quantity not above
// zero, re-reads the card's points, refuses a shortfall, and in one unit of work lowers the points (with a
// points line per line), stores the lines for that card and lowers the stock. The lines stored leave the grid, so nothing is redeemed twice.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "widgets/wfc_u_dw.h"

namespace card {

// The words and names in which the redemption windows differ.
struct RedemptionWords {
    const char* linesName;     // the control name of the lines grid
    const char* shortTitle;    // nullptr: the window's title
    const char* shortText;
    bool askBeforeDelete;
    bool tellSaved;            // "数据保存成功！" before the new points
};

// Built on the window ancestor of each window: the card look (w_card_window) for the desk's redemption,
// the auto-size window for the two that follow their size.
template <class Base>
class points_redemption_window : public Base {
public:
    rt::SingleLineEdit* sle_1;  // card number
    rt::EditMask* em_1;         // the card's points, display only

    std::string is_card_no;     // the card that passed the check ("" while none has)
    std::string is_card_state;

    void checkCard();
    void wf_add_line();
    void deleteLine();
    void redeem();
    rt::dw::DataWindow& lines() const { return *lines_; }

protected:
    using Words = RedemptionWords;
    explicit points_redemption_window(const Words& words);
    // Shows the accepted card (a panel of its own in some members); an empty number clears it.
    virtual void showCard(const std::string& card) {}

private:
    void linePoints();
    // Whether a line names goods or a quantity that no redemption has taken yet.
    bool linesEntered();
    Words words_;
    widgets::wfc_u_dw* lines_;
};

inline constexpr const char* kNoRedemptionLines = "请录入兑换产品 ...";
inline constexpr const char* kQuantityNotWhole = "兑换数量必须是大于零的整数，请重新输入 ...";

}  // namespace card
