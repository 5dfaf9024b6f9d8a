#include "inventory/w_stock_document.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "corefun/server_time.h"
#include "inventory/goods_definitions.h"
#include "inventory/w_goods_list.h"
#include "runtime/core/application.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/system.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/grid_behaviour.h"

namespace inventory {

w_stock_document::w_stock_document(StockKind kind, const char* heading, const char* dataObject,
                                   const char* listWindow, const char* picker)
    : kind_(kind), listWindow_(listWindow), picker_(picker) {
    const bool in = kind == StockKind::In;
    numberColumn_ = in ? "进货编号" : "出库编号";
    dateColumn_ = in ? "入库时间" : "出库时间";
    amountColumn_ = in ? "进货金额" : "出库金额";
    registerGoodsDefinitions();
    setTitle(heading);
    setWindowType(rt::WindowType::Main);
    resize(3800, 900);

    pb_1 = add<rt::PictureButton>("pb_1");
    pb_1->setText("选择商品");
    pb_1->move(60, 620);
    pb_1->resize(420, 110);
    dw_1 = add<stock_document_grid>("dw_1");
    dw_1->move(40, 200);
    dw_1->resize(3720, 360);
    dw_1->setTabOrder(10);
    dw_1->SetDataObject(dataObject);
    // The amount is the quantity times the price and is stored as that: it takes no typing of its own.
    dw_1->Modify(amountColumn_ + ".Protect=1");
    corefun::giveMeaning(*dw_1, "商品数量", kQuantityMeaning, "商品数量");
    corefun::giveMeaning(*dw_1, "进货价格", kPriceMeaning, "进货价格");
    corefun::giveDateNotAfterToday(*dw_1, dateColumn_, dateField(kind_));
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存(F5)");
    cb_3->move(2800, 620);
    cb_3->resize(400, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("退出");
    cb_2->move(3300, 620);
    cb_2->resize(400, 110);
    r_1 = add<rt::Rectangle>("r_1");  // the heading band, under the heading
    r_1->resize(3800, 140);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(60, 30);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(2400, 100);
    p_1 = add<rt::Picture>("p_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(20, 150);
    gb_2->resize(3760, 430);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 590);
    gb_1->resize(3760, 170);

    on("open", [this, heading](rt::EventArgs&) {
        st_3->setText(heading);
        prepare();
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        if (key == rt::KeyEscape) {
            rt::close(*this);
            return 1L;
        }
        if (key == rt::KeyF5) {
            save();
            return 1L;
        }
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        if (auto* list = dynamic_cast<w_goods_list*>(rt::app().findWindow(listWindow_))) list->reload();
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        p_1->move(width() - p_1->width(), p_1->y());
        r_1->resize(width() - p_1->width() + 100, r_1->height());
        gb_2->resize(width(), gb_2->height());
        return 0L;
    });
    pb_1->on("clicked", [this](rt::EventArgs&) {
        rt::open(picker_);
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        closeAsking();
        return 0L;
    });
    // A refused or failed save keeps the document on screen.
    corefun::saveBeforeClosing(*this, {[this] {
                                           dw_1->AcceptText();
                                           return touched();
                                       },
                                       [this] { save(); }, kSaveQuestionTitle, kSaveQuestion, rt::Icon::Question});
    dw_1->on("itemchanged", [this](rt::EventArgs& a) {
        recomputeAmount(a.argString(1), a.argString(2));
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
}

rt::DateTime w_stock_document::clock() const {
    return kind_ == StockKind::In ? corefun::f_getdatetime() : corefun::recordClock();
}

std::string w_stock_document::wf_next_document_no() {
    return previewDocumentNo(*corefun::SQLCA(), kind_, clock());
}

// Every prepared document gets its number and its date, and counts as untouched until something is typed.
void w_stock_document::prepare() {
    dw_1->SetTransObject(corefun::SQLCA());
    dw_1->Reset();
    const long row = dw_1->InsertRow(0);
    dw_1->SetRow(row);
    dw_1->SetColumn("商品编号");
    const rt::DateTime now = clock();
    dw_1->SetItem(row, numberColumn_, rt::Value(previewDocumentNo(*corefun::SQLCA(), kind_, now)));
    presetDate_ = now.date;
    dw_1->SetItem(row, dateColumn_, rt::Value(rt::DateTime{presetDate_, rt::Time{}}));
    dw_1->ResetUpdate();
}

bool w_stock_document::touched() const {
    if (dw_1->RowCount() < 1) return false;
    for (const char* c : {"商品编号", "商品名称", "商品数量", "进货价格"}) {
        const rt::Value v = dw_1->GetItem(1, c);
        if (!v.isNull() && !v.toString().empty()) return true;
    }
    return false;
}

StockLine w_stock_document::typedLine(const rt::DateTime& now) const {
    StockLine l;
    l.goodsCode = dw_1->GetItemString(1, "商品编号");
    l.goodsName = dw_1->GetItemString(1, "商品名称");
    l.category = dw_1->GetItemString(1, "商品类别");
    l.unit = dw_1->GetItemString(1, "商品单位");
    if (kind_ == StockKind::Out) l.outKind = dw_1->GetItemString(1, "出库类型");
    l.quantity = dw_1->GetItem(1, "商品数量");
    l.price = dw_1->GetItem(1, "进货价格");
    const rt::Value date = dw_1->GetItem(1, dateColumn_);
    // A date typed is kept (a late entry); the one preset follows the save's day, as the number does.
    l.when = date.isNull() || date.toDate() == presetDate_ ? rt::DateTime{now.date, rt::Time{}} : date.toDateTime();
    return l;
}

// The amount follows the quantity and the price, whichever changes last.
void w_stock_document::recomputeAmount(const std::string& column, const std::string& text) {
    if (column != "商品数量" && column != "进货价格") return;
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    auto valueOf = [&](const char* c) -> rt::Value {
        if (column != c) return dw_1->GetItem(row, c);
        const auto d = rt::typedFigure(text);
        return d ? rt::Value(*d) : rt::Value::null(rt::Kind::Decimal);
    };
    dw_1->SetItem(row, amountColumn_, lineAmount(valueOf("商品数量"), valueOf("进货价格")));
}

bool w_stock_document::save() {
    if (dw_1->AcceptText() != 1) return false;
    if (dw_1->RowCount() < 1) prepare();
    // The save is of one instant: its day dates the document, numbers it and bounds the date typed.
    const rt::DateTime now = clock();
    StockLine line = typedLine(now);
    rt::sql::Transaction& tx = *corefun::SQLCA();
    const std::string refused = checkStockLine(tx, kind_, line, now);
    if (!refused.empty()) {
        rt::messageBox("提示", refused, rt::Icon::Information, rt::Buttons::OK);
        return false;
    }
    // The goods' own texts where none were typed.
    if (line.goodsName.empty() || line.category.empty() || line.unit.empty()) {
        rt::Value name = rt::Value::null(rt::Kind::String), cat = name, unit = name;
        if (tx.selectInto("select \"商品名称\", \"商品类别\", \"商品单位\" from goods where \"商品编号\" = ?",
                          {&name, &cat, &unit}, {rt::Value(line.goodsCode)}) == -1) {
            rt::messageBox(kSaveFailedTitle, std::string(kSaveFailed) + tx.SQLErrText, rt::Icon::Information,
                           rt::Buttons::OK);
            return false;
        }
        if (line.goodsName.empty() && !name.isNull()) line.goodsName = name.toString();
        if (line.category.empty() && !cat.isNull()) line.category = cat.toString();
        if (line.unit.empty() && !unit.isNull()) line.unit = unit.toString();
    }
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) return corefun::failUnit(unit, kSaveFailedTitle, kSaveFailed);
    // The number shown is the one saved, unless another save took it meanwhile; the grid then shows the
    // number given while the success is told.
    std::string number = dw_1->GetItemString(1, numberColumn_);
    if (!writeStockDocument(tx, kind_, line, now, number)) return corefun::failUnit(unit, kSaveFailedTitle, kSaveFailed);
    if (unit.commit() != 0) return corefun::failUnit(unit, kSaveFailedTitle, kSaveFailed);
    // The document as stored shows under the success: its number and the goods' texts it took.
    dw_1->SetItem(1, numberColumn_, rt::Value(number));
    dw_1->SetItem(1, dateColumn_, rt::Value(line.when));
    dw_1->SetItem(1, "商品名称", rt::Value(line.goodsName));
    dw_1->SetItem(1, "商品类别", rt::Value(line.category));
    dw_1->SetItem(1, "商品单位", rt::Value(line.unit));
    rt::messageBox(kSavedTitle, kSaved, rt::Icon::Information, rt::Buttons::OK);
    prepare();
    return true;
}

void w_stock_document::closeAsking() { rt::close(*this); }

}  // namespace inventory
