// The goods sales point: a walk-in customer or a member card holder, goods lines picked from the goods
// list (code, name or pinyin initials), totalled, settled against the money received, and saved as one
// unit of work: the lines, a goods-out document per line that lowers its stock, and for a card payment
// the card's password check (asked only of a card that has one), the charge and the points. A saved sale
// is cleared from the window and the next one starts as a walk-in sale, so a second press of save writes
// nothing again; the receipt is offered after the commit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "card/w_autosize_other.h"
#include "corefun/figure_meanings.h"
#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"
#include "widgets/wfc_u_dw.h"

namespace card {

inline constexpr const char* kPosTitle = "商品销售";
inline constexpr const char* kRemindTitle = "提醒";
inline constexpr const char* kNoteTitle = "注意";
inline constexpr const char* kNoGoodsChosen = "你没有选择商品";
inline constexpr const char* kNoQuantity = "你没有选择商品数量不能为空";
inline constexpr const char* kZeroAmount = "你消费的金额为零";
inline constexpr const char* kBalanceShort = "卡余额不足，不能消费！";
inline constexpr const char* kSaleSaveFailed = "消费保存失败！";
inline constexpr const char* kReceivedLess = "实收小于应收,结算错误 ...";
inline constexpr const char* kWalkInChosen = "请你选择的顾客类型为散客，请选择顾客类型为会员再回车";
inline constexpr const char* kCardNotEnabled = "卡号未正常启用，请检查状态后再试";
inline constexpr const char* kTypeCardFirst = "请先输入会员卡号，再新增产品 !!!";
inline constexpr const char* kAddGoodsFirst = "请先新增产品 !!!";
inline constexpr const char* kReceiptQuestionTitle = "消费成功";
inline constexpr const char* kReceiptQuestion = "消费成功,结帐打印小票（Y），结帐不打印（N）?";
// A line's figures mean what a price, a quantity and a discount factor mean everywhere.
inline const std::string kBadSalePrice = corefun::refusalText(corefun::Figure::Money, "单价");
inline const std::string kBadSaleQuantity = corefun::refusalText(corefun::Figure::Quantity, "数量");
inline const std::string kBadDiscount = corefun::refusalText(corefun::Figure::Fraction, "折扣");
inline constexpr const char* kWalkInName = "散客";
inline constexpr const char* kSaleOutKind = "销售";

class w_sales_pos : public w_autosize_other {
public:
    w_sales_pos();

    // In the order the layout follows them.
    rt::dw::DataWindow* dw_3;  // the header of the line being added (kept in the window only)
    rt::CommandButton* cb_3;   // total
    rt::RadioButton* rb_4;     // customer: member
    rt::RadioButton* rb_3;     // customer: walk-in
    rt::CommandButton* cb_1;   // save
    rt::RadioButton* rb_2;     // paid from the card
    rt::RadioButton* rb_1;     // paid in cash
    rt::StaticText* st_6;
    rt::SingleLineEdit* sle_4;  // change
    rt::SingleLineEdit* sle_3;  // received
    rt::StaticText* st_5;
    rt::StaticText* st_4;
    rt::SingleLineEdit* sle_2;  // due: the total of the lines
    rt::dw::DataWindow* dw_2;   // the accepted card
    rt::CommandButton* cb_2;    // accept the card
    rt::CommandButton* cb_8;    // close
    rt::CommandButton* cb_7;    // settle
    rt::CommandButton* cb_6;    // add a goods line
    rt::CommandButton* cb_5;    // delete the current line
    rt::Picture* p_1;
    rt::StaticText* st_3;
    rt::SingleLineEdit* sle_1;  // card number
    rt::StaticText* st_1;
    widgets::wfc_u_dw* dw_1;             // the goods lines
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_3;
    rt::GroupBox* gb_4;
    rt::Rectangle* r_1;
    rt::StaticText* st_7;
    rt::SingleLineEdit* sle_5;  // the card's password, for a sale paid from the card

    std::string is_card_no;     // the card accepted by the card check
    rt::Decimal id_points;      // the points the last card sale earned
    rt::Value gd_line_zk = rt::Value::null(rt::Kind::Decimal);  // the discount factor of the line being edited

    void wf_new_header();
    void wf_add_line();
    void wf_compute_line();
    // The card check (typed: started by Enter in a field, all checks) or the reload of the accepted card.
    void acceptCard(bool typed);
    void total();
    void settle();
    void receivedEntered();
    void save();

    // The amount due as the lines give it (null when a line has no amount).
    std::optional<rt::Decimal> linesTotal() const;
    // The lines of the receipt last printed.
    const std::vector<std::string>& receipt() const { return receipt_; }

private:
    bool linesAreSound();
    bool store(bool byCard, const rt::Decimal& due, std::vector<std::string>& ids);
    void printReceipt(const std::vector<std::string>& ids, bool byCard, const rt::Decimal& due);
    void clearSale();
    void startWalkIn();
    bool cardAsksPassword();

    std::vector<std::string> receipt_;
};

}  // namespace card
