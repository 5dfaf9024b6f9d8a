// Adding consumption to a table's open bill: items picked by category or by pinyin initials / part of the
// name with a quantity, stock-controlled items checked against the goods stock, the picks appended to the
// table's bill lines and written with one update and one commit.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "tableservice/w_parent_xf.h"
#include "widgets/u_dw.h"

namespace rt::sql {
class Transaction;
}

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
    struct OpenBill {
        long long id = 0;
        std::string group;     // the group the bill belongs to, for the new lines
        std::string roomType;
    };
    void openWindow();
    // The table's open bill (an occupied table's); none when it has none. `failed` tells a failed read.
    std::optional<OpenBill> readOpenBill(rt::sql::Transaction& tx, bool* failed = nullptr) const;
    void stampGroup(long row, const OpenBill& bill);
    std::optional<OpenBill> openBill_;  // as read when the window opened
};

inline constexpr const char* kBillChangedSinceOpen = "该餐台已经结帐后重新开单,请重新打开增加消费.";
inline constexpr const char* kAddFailed = "增加消费项目失败!";

}  // namespace tableservice
