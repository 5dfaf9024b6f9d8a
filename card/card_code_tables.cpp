/*
 * Builds the four pop-up windows that maintain goods units, card levels, card types and card
 * states. Each constructor hands w_code_table a data object, a table, captions and messages, and
 * the comma expression registers the card definitions before the base constructor receives the
 * data object's name. Types and states share w_card_code_list, which replaces the save and delete
 * clicks; its delete ends by firing the save click.
 */
#include "card/card_code_tables.h"

#include "card/card_definitions.h"
#include "runtime/core/system.h"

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

w_card_level_weihu::w_card_level_weihu()
    : widgets::w_code_table({(registerCardDefinitions(), kCardLevelsDataObject), "card_level", "编号", "会员卡级别",
                             "编号不能为空，请填写<编号>再保存!.....",
                             "会员卡级别不能为空，请填写<Is_会员卡级别>再保存!.....",
                             "<编号 >数据重复，请重新输入!.....", "请不要输入相同的会员卡级别!.....", "贵宾会员设置"},
                            kWidth, kHeight, Buttons::Beside) {
    declareClass("w_card_level_weihu");
    setWindowType(rt::WindowType::Popup);
}

w_card_code_list::w_card_code_list(widgets::CodeTableMember member)
    : widgets::w_code_table(std::move(member), kWidth, kHeight, Buttons::Beside) {
    setWindowType(rt::WindowType::Popup);
    cb_4->overrideEvent("clicked", [this](rt::EventArgs&) {
        // AcceptText moves the text still in the edit control into the row; without it a cell
        // typed just before the click would not be written.
        dw_1->AcceptText();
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
    // An empty list or no current row ends here too, and the notice comes only after the question
    // was answered with OK (1).
    if (rows <= 1 || row < 1) {
        rt::messageBox("提示", "最后一个数据不能删除！");
        return;
    }
    // DeleteRow only takes the row out of the list, so the save click follows to write it; that
    // click also saves other pending edits.
    dw_1->DeleteRow(row);
    cb_4->triggerEvent("clicked");
}

w_card_type_weihu::w_card_type_weihu()
    : w_card_code_list({(registerCardDefinitions(), kCardTypesDataObject), "card_type", "卡类型", "卡类型", "", "", "",
                        "", "会员卡类型设置"}) {
    declareClass("w_card_type_weihu");
}

w_card_state_weihu::w_card_state_weihu()
    : w_card_code_list({(registerCardDefinitions(), kCardStatesDataObject), "card_state", "卡状态", "卡状态", "", "",
                        "", "", "会员卡状态设置"}) {
    declareClass("w_card_state_weihu");
}

}  // namespace card
