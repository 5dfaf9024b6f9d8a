// Goods-in and goods-out documents: one goods line each, written with its number and its stock change in
// the unit of work of the window that saves it. Stock on hand (goods.商品数量) is raised by goods-in and
// lowered by goods-out in SQL, never written as a figure of the window's own.
#pragma once

#include <optional>
#include <string>

#include "corefun/figure_meanings.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace inventory {

enum class StockKind { In, Out };

// One document as typed: the texts of the goods and the quantity and price as the grid holds them
// (null when not typed).
struct StockLine {
    std::string goodsCode;
    std::string goodsName, category, unit;
    std::string outKind;  // 出库类型 (goods-out only)
    rt::Value quantity = rt::Value::null(rt::Kind::Decimal);
    rt::Value price = rt::Value::null(rt::Kind::Decimal);
    rt::DateTime when;  // 入库时间 / 出库时间
};

inline constexpr const char* kNoGoodsCodeIn = "商品编号不能为空，请填写<商品编号>再登记!.....";
inline constexpr const char* kNoOutKind = "出库类型不能为空，请填写<出库类型>再登记!.....";
// A document's quantity and price mean what a quantity and a price mean everywhere.
inline constexpr corefun::Figure kQuantityMeaning = corefun::Figure::Quantity;
inline constexpr corefun::Figure kPriceMeaning = corefun::Figure::Money;
inline const std::string kBadQuantity = corefun::refusalText(kQuantityMeaning, "商品数量");
inline const std::string kBadPrice = corefun::refusalText(kPriceMeaning, "进货价格");
inline constexpr const char* kUnknownGoods = "没有这个商品编号，请用商品选择窗口选取商品!";
inline constexpr const char* kSaveFailedTitle = "数据";
inline constexpr const char* kSaveFailed = "数据保存失败！";
inline constexpr const char* kSavedTitle = "数据";
inline constexpr const char* kSaved = "数据保存成功！";

// The amount of a line: price x quantity in cents, rounded as every amount of money is (card::cents); null
// unless both are there. The window shows it and the document stores it, so both agree.
rt::Value lineAmount(const rt::Value& quantity, const rt::Value& price);

// The field the document's date is typed in, in the user's words: 入库时间 or 出库时间.
const char* dateField(StockKind kind);

// The message that refuses the line of a document of `kind` saved at `now`, or "" when it may be saved
// (reads the goods on tx). A goods-out says what kind of going out it is: the goods-out reports select by
// it. The stock moves at the save, so the document's date is no later than the day of `now`.
std::string checkStockLine(rt::sql::Transaction& tx, StockKind kind, const StockLine& line, const rt::DateTime& now);

// The next number of the kind, for showing on a prepared document (reads only). `now` is the clock the
// number is made of: the server's for goods-in ("yymmdd" + the day's sequence), the workstation's for
// goods-out ("yymmddhhmmssff").
std::string previewDocumentNo(rt::sql::Transaction& tx, StockKind kind, const rt::DateTime& now);

// Inside the caller's pending unit: writes the document under `number` (the one the document shows, ""
// for none) while that is a number of today past every one stored or given out, else under the next
// number (read and advanced in the sequence in this unit), and changes the goods' stock. False on a
// failed statement, a quantity that is none or a date after the day of `now` (tx keeps the reason); the
// caller then rolls the unit back.
// `number` is then the number written.
bool writeStockDocument(rt::sql::Transaction& tx, StockKind kind, const StockLine& line, const rt::DateTime& now,
                        std::string& number);

// The goods' stock as the stock documents tell it: goods-in less goods-out.
rt::Decimal ledgerStock(rt::sql::Transaction& tx, const std::string& goodsCode);

}  // namespace inventory
