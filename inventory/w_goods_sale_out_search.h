// The goods movement query ("销售商品进退货查询"): goods-out movements of a period narrowed to one
// goods-out kind and one item name ("全部": all), picked in two type-ahead pick lists.
#pragma once

#include <memory>

#include "card/uo_date_sec.h"
#include "inventory/type_ahead_pick.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace inventory {

inline constexpr const char* kMovementTitle = "销售商品进退货查询";

class w_goods_sale_out_search : public rt::Window {
public:
    w_goods_sale_out_search();

    rt::dw::DataWindow* dw_3;  // goods-out kinds
    rt::dw::DataWindow* dw_2;  // item names
    rt::SingleLineEdit* sle_收银员;  // the goods-out kind
    rt::SingleLineEdit* sle_商品类别;  // the item name
    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_3;  // print
    rt::CommandButton* cb_2;  // close
    rt::CommandButton* cb_1;  // query
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_3;
    rt::Rectangle* r_1;
    rt::PictureButton* pb_1;
    rt::PictureButton* pb_2;
    card::uo_date_sec* uo_1;
    rt::StaticText* st_3;
    rt::dw::DataWindow* dw_print;
    rt::Value idt_start, idt_end;

    void query();
    void print();

private:
    std::unique_ptr<TypeAheadPick> kinds_, items_;
};

}  // namespace inventory
