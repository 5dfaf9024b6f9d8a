// The card-money windows (top-up, withdrawal, rebate) share this shape: the card number and Enter run the
// card check (length, existence, state "启用"); the amount and Enter, or the save button, write the log
// line and change the balance in one unit of work, committed before the outcome is told. The amount is an
// amount field as the cash desk's (cents, typed as a cash desk types) and must be above zero.
//
// Opened with a card number as text parameter, the window shows that card from the start (modify mode);
// it otherwise behaves the same.
#pragma once

#include <string>

#include "card/w_card_window.h"
#include "runtime/core/number_edit.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"

namespace card {

class w_member_card_money : public w_card_window {
public:
    rt::dw::DataWindow* dw_2;  // the card's money history
    rt::NumberEdit* sle_2;      // amount: takes only what an amount holds (cents)
    rt::StaticText* st_2;
    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;  // card number
    rt::dw::DataWindow* dw_1;   // the card's record, read only
    rt::dw::DataWindow* dw_print;
    rt::CommandButton* cb_3;    // save
    rt::CommandButton* cb_2;    // close
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_3;

    std::string is_open_parm;
    std::string is_card_no;
    std::string is_card_state;

    void checkCard();
    void save();

protected:
    struct Words {
        const char* addCaption;
        const char* modifyCaption;
        const char* logKind;
        int sign;              // +1 raises the balance, -1 lowers it
        const char* failed;    // "注意" box when the save fails
        bool presetZero;       // the amount edit starts with "0.00"
    };
    explicit w_member_card_money(const Words& words);
    // After the commit: the success message (and what follows it) of the member.
    virtual void saved(const std::string& card, const rt::Decimal& amount) = 0;

private:
    void refresh();
    Words words_;
};

}  // namespace card
