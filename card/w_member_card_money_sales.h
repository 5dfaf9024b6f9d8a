// Card rebate: money credited to the card as a gift; no receipt.
#pragma once

#include "card/w_member_card_money.h"

namespace card {

class w_member_card_money_sales : public w_member_card_money {
public:
    w_member_card_money_sales();

protected:
    void saved(const std::string& card, const rt::Decimal& amount) override;
};

}  // namespace card
