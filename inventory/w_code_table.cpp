/*
 * Lays out an editable grid over one code table and wires its add, save, delete and close buttons.
 * The derived classes hold no logic: each passes a title, a grid definition and a set of texts
 * naming the table, its code and name columns and the messages. Those texts are kept in texts_ and
 * handed to saveCheckedList at every save, while retrieval waits for the open event.
 */
#include "inventory/w_code_table.h"

#include "corefun/globals.h"
#include "inventory/goods_definitions.h"
#include "runtime/core/system.h"

namespace inventory {

w_code_table::w_code_table(const char* title, const char* dataObject, CodeListTexts texts)
    : texts_(std::move(texts)) {
    registerGoodsDefinitions();
    setTitle(title);
    setWindowType(rt::WindowType::Main);
    resize(2200, 1900);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 180);
    dw_1->resize(2120, 1460);
    dw_1->setTabOrder(10);
    dw_1->SetDataObject(dataObject);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("新增");
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("保存");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("删除");
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("退出");
    int x = 440;
    // The buttons stand at 440, 860, 1280 and 1700, so the last ends at 2060 within the width of
    // 2200.
    for (rt::CommandButton* b : {cb_1, cb_4, cb_5, cb_6}) {
        b->move(x, 1700);
        b->resize(360, 100);
        x += 420;
    }
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    r_1 = add<rt::Rectangle>("r_1");  // the heading band, under the heading
    r_1->resize(2200, 140);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(title);
    st_3->move(60, 30);
    st_3->resize(1600, 100);
    p_1 = add<rt::Picture>("p_1");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(20, 150);
    gb_2->resize(2160, 1510);
    gb_4 = add<rt::GroupBox>("gb_4");

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->Retrieve();
        // The list opens at its last row; an empty table has no row to go to, hence the test.
        if (dw_1->RowCount() > 0) {
            dw_1->ScrollToRow(dw_1->RowCount());
            dw_1->SetRow(dw_1->RowCount());
        }
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        // The picture keeps to the right edge: at width 2200 with a picture 400 wide it moves to
        // 1800, and the band becomes 1900 wide.
        p_1->move(width() - p_1->width(), p_1->y());
        r_1->resize(width() - p_1->width() + 100, r_1->height());
        gb_2->resize(width(), gb_2->height());
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        // InsertRow(0) appends and returns the new row's number, which is then scrolled to and
        // made current. The save tests the current row, so a new row has to become it.
        const long row = dw_1->InsertRow(0);
        dw_1->ScrollToRow(row);
        dw_1->SetRow(row);
        dw_1->SetColumn(1);
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        saveCheckedList(*dw_1, texts_);
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        deleteAskedRow(*dw_1);
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

// The texts go by position: table, code column, name column, then the messages for an empty code,
// an empty name, a repeated code and a repeated name. Swapping two of them would still compile.
w_goods_basic_type::w_goods_basic_type()
    : w_code_table("商品类别", "d_goods_basic_type",
                   {"goods_category", "编号", "分类名称", "编号不能为空，请填写<编号>再保存!.....",
                    "分类名称不能为空，请填写<Is_分类名称>再保存!.....", "<编号 >数据重复，请重新输入!.....",
                    "请不要输入相同的商品名称!.....", "", ""}) {
    declareClass("w_goods_basic_type");
}

// The discount rate takes the name's place here, so it is checked as a name is: it may not be
// empty or repeat another row's rate.
w_goods_sales_zhekou::w_goods_sales_zhekou()
    : w_code_table("商品折扣率", "d_goods_sales_zhekou",
                   {"goods_discount", "商品折扣编号", "商品折扣率",
                    "商品折扣编号不能为空，请填写<商品折扣编号>再保存!.....",
                    "商品折扣率不能为空，请填写<Is_商品折扣率>再保存!.....",
                    "<商品折扣编号 >数据重复，请重新输入!.....", "请不要输入相同的商品折扣率!.....", "", ""}) {
    declareClass("w_goods_sales_zhekou");
}

}  // namespace inventory
