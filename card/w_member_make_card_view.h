// The member card list: every card with its holder; a new card or the current one in the member record
// window, the condition query, a confirmed delete (never of a card that holds money or points or has
// records) and the export to an Excel file with headings.
#pragma once

#include "widgets/w_grid_list.h"

namespace card {

class w_member_make_card_view : public widgets::w_grid_list {
public:
    w_member_make_card_view();

    void deleteCard();
};

// Every member card list open now reads its cards again: a window that changed a card (its record, its
// balance) shows the change in the list at once.
void retrieveMemberCardLists();

}  // namespace card
