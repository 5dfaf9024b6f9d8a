// The check-out dialog of a member consumption: the level's discount, the amount due (rounded to cents),
// the amount saved; a stored-value card pays from its balance with its password, a discount card and
// plain pricing pay in cash with the change shown.
//
// The consumption window opens it with itself as the object parameter; the dialog takes a copy of the
// purchase then (its header, its goods lines, the card shown) and settles exactly that copy, whatever the
// window does meanwhile. The settlement stores the lines and the header, charges the card, awards the
// points, counts the use, lowers the stock and commits once; the receipt follows the commit; the dialog
// then closes and clears the consumption window when that still shows the purchase. The consumption window
// closes the dialog when its purchase changes or the window closes.
#pragma once

#include <string>
#include <vector>

#include "card/w_autosize_other.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace card {

class w_out;

class w_out_sk : public w_autosize_other {
public:
    w_out_sk();

    rt::SingleLineEdit* sle_1;  // member name
    rt::StaticText* st_zk;      // level and discount
    rt::EditMask* em_y_jine;    // amount due
    rt::EditMask* em_s_jine;    // amount received
    rt::EditMask* em_z_jine;    // change
    rt::StaticText* st_yf;      // amount saved
    rt::SingleLineEdit* sle_car_pass;
    rt::SingleLineEdit* sle_4;  // remark
    rt::RadioButton* rb_1;      // card pricing
    rt::RadioButton* rb_2;      // plain pricing
    rt::CommandButton* cb_1;    // close
    rt::CommandButton* cb_2;    // settle
    rt::dw::DataWindow* dw_print;
    rt::StaticText *st_6, *st_8;

    rt::Decimal idec_discount = rt::Decimal(100);
    rt::Decimal idec_points = rt::Decimal(0);

    // The purchase the dialog settles, as it was handed over: the header's id and the card.
    const std::string& purchaseId() const { return purchaseId_; }
    const std::string& cardNo() const { return card_.no; }

    void wf_show_due();
    void wf_check_received();
    void settle();
    void cardPricing();
    void plainPricing();

private:
    struct Card {
        std::string no, name, type, level;
        std::string countLimited;  // "t": each purchase uses one of the card's uses
        rt::Decimal balance = rt::Decimal(0);
    };
    // Copies the purchase the consumption window shows; false when it shows none.
    bool takePurchase(w_out& out);
    // The purchase total: the sum of the copied lines' amounts.
    rt::Decimal total() const;
    // Stores the purchase in one unit of work; false after the failure message (rolled back).
    bool store(bool cardPricing, bool chargeBalance, const rt::Decimal& due);
    bool takeFreeIds(rt::sql::Transaction& tx);

    rt::dw::DataStore head_;   // the header row, to be inserted
    rt::dw::DataStore lines_;  // the goods lines, to be inserted
    std::string purchaseId_;
    Card card_;
    rt::Ref<w_out> out_;       // only to clear it after the settlement, while it shows this purchase
};

inline constexpr const char* kSettleSaveFailed = "收款数据保存错误 ...";
inline constexpr const char* kReceivedShort = "实收小于应收,结算错误 ...";

// The receipt of a stored purchase: the header lines of the print settings, the card, each goods line,
// the amount saved, the purchase date and the amount paid.
// The check-out shows the amount saved as money ("0.00"); the reprint shows the stored number as it stands
// ("0", "95.5"), so `savedAsStored` picks the reprint's form.
std::vector<std::string> consumptionReceiptLines(const std::string& consumptionId, bool savedAsStored = false);

}  // namespace card
