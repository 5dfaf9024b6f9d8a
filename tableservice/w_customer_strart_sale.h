// Adding consumption to a table's open bill: items picked by category or by pinyin initials / part of the
// name with a quantity, stock-controlled items checked against the goods stock, the picks appended to the
// table's bill lines and written with one update and one commit.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "tableservice/w_parent_xf.h"
#include "widgets/u_dw.h"

namespace tableservice {

class w_customer_strart_sale : public w_parent_xf {
public:
    w_customer_strart_sale();

    widgets::u_dw* dw_1;  // items (read only)
    widgets::u_dw* dw_2;  // categories, "全部" on top
    widgets::u_dw* dw_3;  // the table's bill lines
    rt::SingleLineEdit* sle_1;  // search: pinyin initials or part of a name
    rt::EditMask* em_1;         // quantity
    rt::CommandButton* cb_1;    // save
    rt::CommandButton* cb_2;    // close
    rt::StaticText* st_1;
    rt::StaticText* st_6;       // the table number
    rt::StaticText* st_2;
    rt::StaticText* st_3;
    rt::StaticText* st_4;
    rt::StaticText* st_5;

    std::string is_table_no;

    // The steps the events run (public so that a caller can drive them as the user would).
    void categoryStep();
    void searchStep();
    void pickStep(long row);
    void save();

private:
    void openWindow();
    std::string groupMaster_;  // the group the table's bill belongs to, for the new lines
    std::string roomType_;
};

}  // namespace tableservice
