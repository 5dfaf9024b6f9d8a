// The grid definitions of the card windows, registered once by name.
#pragma once

#include <string>

#include "widgets/grid_definition.h"

namespace card {

// A card's record (number, holder, type, state, balance, points), one retrieval argument: the card number.
inline constexpr const char* kMemberCardDataObject = "d_customer_member_card";
// The card's money history: its log lines, newest first; one retrieval argument, the card number.
inline constexpr const char* kCardLogDataObject = "d_member_card_log";
// The member record of the issuing window: every column of the card (the password masked, stored hashed);
// one retrieval argument, the card number.
inline constexpr const char* kMemberRecordDataObject = "d_member_make_card";
// Every card with its holder, for the member card list; deletes write back.
inline constexpr const char* kMemberListDataObject = "d_member_card_list";
// Member consumption: the goods lines (total compute_4) and the header of one purchase, by its id; the
// card's row as the consumption shows it (bianhao, name, car_jb), by card number.
inline constexpr const char* kConsumptionLinesDataObject = "d_out_lines";
inline constexpr const char* kConsumptionHeaderDataObject = "d_out_head";
inline constexpr const char* kConsumptionCardDataObject = "d_out_card";
// The lines of a points redemption (points_redemption rows; never retrieved: only new lines), total compute_2.
inline constexpr const char* kRedemptionLinesDataObject = "d_dj_oup_lines";
// The redemption goods without points per unit, and those with them.
inline constexpr const char* kGoodsWithoutPointsDataObject = "d_goods_points_none";
inline constexpr const char* kGoodsWithPointsDataObject = "d_goods_points_set";
// The print settings row, edited whole (receipt header lines, the receipt switch and printer, bill layout).
inline constexpr const char* kPrintSettingsDataObject = "d_b_print_setup";
// The code lists of the card set-up: goods units, card levels (with their discount), card types (with their
// rate) and card states.
inline constexpr const char* kGoodsUnitsDataObject = "d_goods_unit";
inline constexpr const char* kCardLevelsDataObject = "d_card_level";
inline constexpr const char* kCardTypesDataObject = "d_card_type";
inline constexpr const char* kCardStatesDataObject = "d_card_state";
// A receipt as lines of text (shown, and printed as a page without a receipt printer); the member
// consumptions of one day.
inline constexpr const char* kReceiptLinesDataObject = "d_receipt_lines";
inline constexpr const char* kDayConsumptionsDataObject = "d_print_brow";
// The member consumptions between two dates, both included.
inline constexpr const char* kPeriodConsumptionsDataObject = "d_out_ls";
// The three consumption logs: the member consumptions, the goods sold with their profit (sales less the
// purchase price of the quantity), the goods sold with their counts.
inline constexpr const char* kMemberLogDataObject = "d_member_xiaofei_log";
inline constexpr const char* kGoodsProfitLogDataObject = "d_goods_xiaofei_lirun_log";
inline constexpr const char* kGoodsCountLogDataObject = "d_goods_xiaofei_count_log";
// The customer register (editable list), the accident registration form, and the two pick lists of cards.
inline constexpr const char* kCustomerRegisterDataObject = "d_consumer_dengji";
inline constexpr const char* kAccidentDataObject = "d_shigu_dengji";
inline constexpr const char* kMemberSearchDataObject = "d_member_card_ziliao_search";
inline constexpr const char* kCustomerSearchDataObject = "d_consumer_ziliao_search";
// The goods of the goods picker (with their code also as `bianhao`, the name search's sort).
inline constexpr const char* kGoodsPickerDataObject = "d_find_cp";

// The tab sequence of a card list's cell that is saved but never typed in (outside the tab order).
inline constexpr int kUntabbed = widgets::kCardListLook.untabbed;

void registerCardDefinitions();

// `definition` with each format="points" replaced by how the card windows show points (pointsFormat).
std::string withPointsFormats(std::string definition);

}  // namespace card
