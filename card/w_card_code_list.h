// The card code lists of card types and states: the save writes what the list holds (the database
// refuses an empty or repeated text); the delete asks "警告" and never removes the last remaining row.
#pragma once

#include <string>
#include <vector>

#include "card/w_card_code_table.h"

namespace card {

class w_card_code_list : public w_card_code_table {
public:
    void deleteKeepingOne();

protected:
    w_card_code_list(widgets::CodeTableMember member, std::string cardColumn, std::string what,
                     std::vector<std::string> builtIn = {});
};

}  // namespace card
