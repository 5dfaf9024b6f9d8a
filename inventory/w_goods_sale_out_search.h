// The movement report window: a date-range selector, two type-ahead pick lists (dw_3 under sle_收银员,
// dw_2 under sle_商品类别), the report dw_1 and query (F4), print (F5) and close buttons. Its first member,
// the goods movement query ("销售商品进退货查询"): goods-out movements of a period narrowed to one
// goods-out kind and one item name ("全部": all). Other members give their settings and may widen the
// query and the print.
#pragma once

#include <memory>
#include <string>

#include "inventory/type_ahead_pick.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "search/uo_date_sec.h"

namespace toolbar {
class pfc_n_cst_resize;
}

namespace inventory {

inline constexpr const char* kMovementTitle = "销售商品进退货查询";

struct MovementReportSettings {
    std::string title;
    std::string reportObject;
    std::string firstObject, firstColumn, firstCaption, firstText;     // dw_3 / sle_收银员
    std::string secondObject, secondColumn, secondCaption, secondText; // dw_2 / sle_商品类别
};

class w_goods_sale_out_search : public rt::Window {
public:
    w_goods_sale_out_search();
    ~w_goods_sale_out_search() override;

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
    search::uo_date_sec* uo_1;
    rt::StaticText* st_3;
    rt::dw::DataWindow* dw_print;
    rt::Value idt_start, idt_end;

    virtual void query();
    virtual void print();

    // Switches the resize service that lays the list and the buttons out on every resize on or off.
    int of_switch_resize(bool on);
    toolbar::pfc_n_cst_resize* resizeService() const { return resize_.get(); }

protected:
    explicit w_goods_sale_out_search(const MovementReportSettings& s);
    // The ancestor's part of the query: a preset period ends now; the period read, a start after the end
    // refused (false).
    bool readPeriod();

private:
    std::unique_ptr<TypeAheadPick> kinds_, items_;
    std::shared_ptr<toolbar::pfc_n_cst_resize> resize_;
};

}  // namespace inventory
