// The cash form the hand-in, hand-out and shift hand-over windows share: the operator on duty and his
// password, the other user (or the successor) and his password, the cash on hand, the amount and the cash
// after it (recomputed when the amount box is left), a remark, confirm and close. Amounts are exact decimals.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/window.h"
#include "runtime/sys/decimal.h"

namespace rt::sql {
class UnitOfWork;
}

namespace sysmanager {

class w_cash_form : public rt::Window {
public:
    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;  // operator on duty
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_2;  // his password
    rt::StaticText* st_3;
    rt::StaticText* st_4;
    rt::DropDownListBox* ddlb_1;  // the other user
    rt::SingleLineEdit* sle_3;    // his password
    rt::StaticText* st_5;
    rt::StaticText* st_6;
    rt::SingleLineEdit* sle_4;  // cash on hand
    rt::NumberEdit* sle_5;      // amount: takes only what an amount holds (cents)
    rt::StaticText* st_7;
    rt::MultiLineEdit* mle_1;   // remark
    rt::CommandButton* cb_1;    // confirm
    rt::CommandButton* cb_2;    // close
    rt::StaticText* st_8;
    rt::SingleLineEdit* sle_6;  // cash after

    // The amount box left: an amount whose whole part passes the cash on hand's becomes the cash on hand
    // (one below zero is refused as the box is left); the cash after follows.
    void amountLeft();
    // The operator's cash on hand read again into its box, and the cash after the amount with it.
    void showCashOnHand();
    // After a recorded operation: the amount box emptied for the next one, the cash on hand read again.
    void startNextAmount();
    // A write refused because the cash on hand moved after the window showed it (`now`): the unit rolled
    // back, the cash shown as it is and said, the amount box focused for another look.
    void refuseChangedCash(rt::sql::UnitOfWork& unit, const rt::Decimal& now);

protected:
    // `adds`: the amount joins the cash (hand-out) instead of leaving it.
    w_cash_form(const std::string& title, bool adds);
    // A text of a box as an amount: nothing for an empty or unreadable text.
    static std::optional<rt::Decimal> amountOf(const std::string& text);
    // The amount's caption (st_6), by which its refusal names it.
    void nameAmount(const std::string& caption);
    // The amount box's own check again (nothing below zero): told, and the box focused, when it fails.
    bool amountPasses();
    // The amount typed: nothing while the box is empty.
    std::optional<rt::Decimal> amountTyped() const;
    rt::Decimal cashShown() const;
    // The one limit of every amount of the form, whether it leaves the cash or joins it: above zero and not
    // above the cash on hand shown.
    bool amountWithinCash(const rt::Decimal& amount) const;
    // The cash on hand as its box shows it: to the cent, so exactly what is held can be handed in.
    static std::string cashText(const rt::Decimal& cash) { return cash.rescaled(2).toString(); }
    // Whether the other user's list offers `user` (every user the cash can go to, unless a form asks more).
    virtual bool offers(const std::string& user) const { return true; }
    bool adds_;
};

}  // namespace sysmanager
