// Card withdrawal: lowers the card's balance (it may go below zero); no receipt.
#pragma once

#include "card/w_member_card_money.h"

namespace card {

class w_member_card_money_out : public w_member_card_money {
public:
    w_member_card_money_out();

protected:
    void saved(const std::string& card, const rt::Decimal& amount) override;
};

}  // namespace card
