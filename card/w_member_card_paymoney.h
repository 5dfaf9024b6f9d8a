// Card top-up: raises the card's balance; offers the receipt after the commit.
#pragma once

#include "card/w_member_card_money.h"

namespace card {

class w_member_card_paymoney : public w_member_card_money {
public:
    w_member_card_paymoney();

protected:
    void saved(const std::string& card, const rt::Decimal& amount) override;
};

}  // namespace card
