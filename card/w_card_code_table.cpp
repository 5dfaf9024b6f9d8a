#include "card/card_code_tables.h"

#include <algorithm>
#include <vector>

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"

namespace card {

namespace {

// The card set-up's code lists open as pop-ups with their buttons in a column at the right.
constexpr int kWidth = 1900, kHeight = 1600;

}  // namespace

w_goods_unit::w_goods_unit()
    : widgets::w_code_table({(registerCardDefinitions(), kGoodsUnitsDataObject), "goods_unit", "产品单位编号",
                             "产品单位名称", "产品单位编号不能为空，请填写<产品单位编号>再保存!.....",
                             "产品单位名称不能为空，请填写<Is_产品单位名称>再保存!.....",
                             "<产品单位编号 >数据重复，请重新输入!.....", "请不要输入相同的产品单位名称!.....",
                             "商品单位设置"},
                            kWidth, kHeight, Buttons::Beside) {
    declareClass("w_goods_unit");
    setWindowType(rt::WindowType::Popup);
    // The goods hold their unit by name (the stock documents keep the name they were written with).
    heldBy({"goods", "商品单位", "种商品使用该单位"});
}

w_card_code_table::w_card_code_table(widgets::CodeTableMember member, std::string cardColumn, std::string what,
                                     std::vector<std::string> builtIn)
    : widgets::w_code_table(std::move(member), kWidth, kHeight, Buttons::Beside),
      cardColumn_(std::move(cardColumn)),
      what_(std::move(what)),
      builtIn_(std::move(builtIn)) {
    setWindowType(rt::WindowType::Popup);
}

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
        if (dw_1->GetItemStatus(r, 0) != rt::dw::RowStatus::DataModified) continue;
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

w_card_level_weihu::w_card_level_weihu()
    : w_card_code_table({(registerCardDefinitions(), kCardLevelsDataObject), "card_level", "编号", "会员卡级别",
                             "编号不能为空，请填写<编号>再保存!.....",
                             "会员卡级别不能为空，请填写<Is_会员卡级别>再保存!.....",
                             "<编号 >数据重复，请重新输入!.....", "请不要输入相同的会员卡级别!.....", "贵宾会员设置"},
                        "会员卡级别", "会员卡级别编号") {
    declareClass("w_card_level_weihu");
    // A level's discount is the percentage of the price its cards pay (100 or 0: none).
    corefun::giveMeaning(*dw_1, "折扣", corefun::Figure::Percent, "折扣");
}

w_card_code_list::w_card_code_list(widgets::CodeTableMember member, std::string cardColumn, std::string what,
                                   std::vector<std::string> builtIn)
    : w_card_code_table(std::move(member), std::move(cardColumn), std::move(what), std::move(builtIn)) {
    cb_4->overrideEvent("clicked", [this](rt::EventArgs&) {
        if (dw_1->AcceptText() != 1) return 0L;  // the grid said why
        writeInUnit();
        return 0L;
    });
    cb_5->overrideEvent("clicked", [this](rt::EventArgs&) {
        deleteKeepingOne();
        return 0L;
    });
}

void w_card_code_list::deleteKeepingOne() {
    const long rows = dw_1->RowCount();
    const long row = dw_1->GetRow();
    if (rt::messageBox("警告", "数据将要删除，请确定...", rt::Icon::Question, rt::Buttons::OKCancel, 2) != 1) return;
    if (rows <= 1 || row < 1) {
        rt::messageBox("提示", "最后一个数据不能删除！");
        return;
    }
    // Told before the row leaves the list; the save checks again in its unit.
    const std::string kept = keptBy(dw_1->GetItem(row, member().codeColumn, rt::dw::Buffer::Primary, true));
    if (!kept.empty()) {
        rt::messageBox("警告", kept, rt::Icon::Exclamation);
        return;
    }
    dw_1->DeleteRow(row);
    cb_4->triggerEvent("clicked");
}

w_card_type_weihu::w_card_type_weihu()
    : w_card_code_list({(registerCardDefinitions(), kCardTypesDataObject), "card_type", "卡类型", "卡类型", "", "", "",
                        "", "会员卡类型设置"},
                       "卡类型", "卡类型") {
    declareClass("w_card_type_weihu");
    // A type's discount rate is the fraction of the price its cards pay (1: none).
    corefun::giveMeaning(*dw_1, "折扣率", corefun::Figure::Fraction, "折扣率");
}

w_card_state_weihu::w_card_state_weihu()
    : w_card_code_list({(registerCardDefinitions(), kCardStatesDataObject), "card_state", "卡状态", "卡状态", "", "",
                        "", "", "会员卡状态设置"},
                       "卡状态", "卡状态", builtInCardStates()) {
    declareClass("w_card_state_weihu");
}

}  // namespace card
