#include "inventory/w_goods_basic.h"

#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "inventory/checked_list_save.h"
#include "inventory/goods_definitions.h"
#include "runtime/core/system.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/dates.h"

namespace inventory {

namespace {

// The goods the stock documents and the sales name by their code stay while those records are kept: the
// stock is their sum.
std::string goodsKeptBy(rt::dw::DataWindow& list, long row, const char* refusal = kGoodsHeldBy) {
    const rt::Value code = list.GetItem(row, "商品编号", rt::dw::Buffer::Primary, true);
    if (code.isNull()) return {};
    rt::Value held = rt::Value(0LL);
    if (corefun::sqlca().selectInto("select (select count(*) from stock_in where \"商品编号\" = ?) + "
                                    "(select count(*) from stock_out where \"商品编号\" = ?) + "
                                    "(select count(*) from member_consumption_line where bianhao = ?)",
                                    {&held}, {code, code, code}) == -1)
        return kGoodsNotRead;
    if (held.isNull() || held.toLong() == 0) return {};
    return "<" + list.GetItemString(row, "商品名称", rt::dw::Buffer::Primary, true) + ">还有" +
           std::to_string(held.toLong()) + refusal;
}

// A stored goods code typed over, while records name the goods by it.
std::string goodsRenumbered(rt::dw::DataWindow& list) {
    for (long r = 1; r <= list.RowCount(); ++r) {
        if (list.GetItemStatus(r, 0) != rt::dw::RowStatus::DataModified) continue;
        const rt::Value stored = list.GetItem(r, "商品编号", rt::dw::Buffer::Primary, true);
        if (stored.isNull() || stored.toString() == list.GetItemString(r, "商品编号")) continue;
        if (std::string why = goodsKeptBy(list, r, kGoodsCodeHeldBy); !why.empty()) return why;
    }
    return {};
}

}  // namespace

w_goods_basic::w_goods_basic()
    : w_goods_basic("商品信息", "d_goods_basic",
                    {"goods", "商品编号", "商品名称", kGoodsNoCode, kGoodsNoName, kGoodsCodeTaken, kGoodsNameTaken,
                     "提醒!", kGoodsSaveFailed,
                     {{"商品类别", "goods_category", "分类名称", "商品类别"},
                      {"商品单位", "goods_unit", "产品单位名称", "商品单位"}},
                     goodsRenumbered},
                    "") {
    declareClass("w_goods_basic");
}

w_goods_basic::w_goods_basic(const char* title, const char* dataObject, CodeListTexts texts, std::string idColumn)
    : texts_(std::move(texts)), idColumn_(std::move(idColumn)) {
    setTitle(title);
    // A refusal of the database amid the save is said in the grid's own words once the save's unit is
    // rolled back, not while it is open.
    dw_1->on("dberror", [this](rt::EventArgs& a) {
        if (!holdingDbError_) return 0L;
        const long code = static_cast<long>(a.argLong(0));
        if (dbError_.empty()) dbError_ = rt::sql::withBusyHint("数据库错误 " + std::to_string(code) + "：" + a.argString(1), code);
        return 1L;
    });
    registerGoodsDefinitions();
    st_3->setText(title);
    cb_保存 = add<rt::CommandButton>("cb_保存");
    cb_保存->setText("保存");
    cb_插入 = add<rt::CommandButton>("cb_插入");
    cb_插入->setText("新增");
    cb_删除 = add<rt::CommandButton>("cb_删除");
    cb_删除->setText("删除");
    int x = 1000;
    for (rt::CommandButton* b : {cb_查询, cb_插入, cb_删除, cb_保存, cb_导入excel, cb_退出}) {
        b->move(x, 2040);
        b->resize(380, 100);
        x += 420;
    }
    dw_1->SetDataObject(dataObject);
    // The goods' own discount is a fraction of the price (1: none), as the sales points charge it.
    if (texts_.table == "goods") {
        corefun::giveMeaning(*dw_1, "进货价格", corefun::Figure::Money, "进货价格");
        corefun::giveMeaning(*dw_1, "预售价", corefun::Figure::Money, "预售价");
        corefun::giveMeaning(*dw_1, "折扣", corefun::Figure::Fraction, "折扣");
        // A new goods item shows the figures the table stores for it when none are typed.
        dw_1->Modify("进货价格.Initial=\"0\" 预售价.Initial=\"0\" 折扣.Initial=\"1\" 商品数量.Initial=\"0\"");
    }
    // A gift's stock is counted in whole gifts.
    if (texts_.table == "redemption_goods") corefun::giveMeaning(*dw_1, "商品数量", corefun::Figure::GiftStock, "库存数量");
    dw_1->lastEnterColumn = 9;

    cb_保存->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_插入->on("clicked", [this](rt::EventArgs&) {
        insertRow();
        return 0L;
    });
    cb_删除->on("clicked", [this](rt::EventArgs&) {
        deleteCurrentRow();
        return 0L;
    });
    corefun::saveListBeforeClosing(*this, *dw_1, [this] { save(); });
}

void w_goods_basic::insertRow() {
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn(texts_.codeColumn);
    dw_1->setFocus();
    if (!idColumn_.empty()) dw_1->SetItem(row, idColumn_, rt::Value(rt::nextClockId()));
}

void w_goods_basic::save() {
    if (!corefun::gridPasses(*dw_1)) return;
    holdingDbError_ = true;
    saveCheckedList(*dw_1, texts_, dbError_);
    holdingDbError_ = false;
}

void w_goods_basic::deleteCurrentRow() {
    if (texts_.table != "goods") {
        widgets::confirmedDelete(*dw_1);
        return;
    }
    auto keptBy = [this](long row) { return goodsKeptBy(*dw_1, row); };
    // Told before the question; the delete asks again inside its unit.
    const long row = dw_1->GetRow();
    if (row > 0 && row <= dw_1->RowCount()) {
        if (const std::string kept = keptBy(row); !kept.empty()) {
            rt::messageBox("注意", kept, rt::Icon::Exclamation);
            return;
        }
    }
    widgets::confirmedDelete(*dw_1, keptBy);
}

}  // namespace inventory
