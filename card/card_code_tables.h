// The code lists of the card set-up on the code-table window: goods units and card levels with its checked
// save; card types and card states with a save that checks nothing and a delete that keeps the last row.
#pragma once

#include "widgets/w_code_table.h"

namespace card {

class w_goods_unit : public widgets::w_code_table {
public:
    w_goods_unit();
};

class w_card_level_weihu : public widgets::w_code_table {
public:
    w_card_level_weihu();
};

// Card types and states: the save writes what the list holds (the database refuses an empty or repeated
// text); the delete asks "警告" and never removes the last remaining row.
class w_card_code_list : public widgets::w_code_table {
public:
    void deleteKeepingOne();

protected:
    explicit w_card_code_list(widgets::CodeTableMember member);
};

class w_card_type_weihu : public w_card_code_list {
public:
    w_card_type_weihu();
};

class w_card_state_weihu : public w_card_code_list {
public:
    w_card_state_weihu();
};

}  // namespace card
