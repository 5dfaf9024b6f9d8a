// The grid definitions of the goods sales point, registered once.
#pragma once

namespace card {

inline constexpr const char* kSaleLinesDataObject = "d_sales_pos_lines";
inline constexpr const char* kSaleCardDataObject = "d_sales_pos_card";
inline constexpr const char* kSaleHeadDataObject = "d_sales_pos_head";

void registerSalesPosDefinitions();

}  // namespace card
