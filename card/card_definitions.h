// The grid definitions of the card windows, registered once by name.
#pragma once

namespace card {

// A card's record (number, holder, type, state, balance, points), one retrieval argument: the card number.
inline constexpr const char* kMemberCardDataObject = "d_customer_member_card";
// The card's money history: its log lines, newest first; one retrieval argument, the card number.
inline constexpr const char* kCardLogDataObject = "d_member_card_log";

void registerCardDefinitions();

}  // namespace card
