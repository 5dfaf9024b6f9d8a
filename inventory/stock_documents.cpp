#include "inventory/stock_documents.h"

#include <cstdio>

#include "card/card_account.h"
#include "card/consumption_records.h"

namespace inventory {

namespace {

const char* sequenceKind(StockKind k) { return k == StockKind::In ? "in" : "out"; }

std::string twoDigits(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}

std::string dayPrefix(const rt::DateTime& now) {
    return twoDigits(now.date.year) + twoDigits(now.date.month) + twoDigits(now.date.day);
}

// The day's sequence after `last` (a stored number of the day, or ""): three digits, more past 999.
std::string nextInNumber(const std::string& prefix, long long lastSeq) {
    char b[32];
    std::snprintf(b, sizeof b, "%03lld", lastSeq + 1);
    return prefix + b;
}

// The greatest sequence of the day among the numbers stored and the one the sequence row last gave.
// A read that fails clears `ok`: a number made without it could repeat one already given.
long long lastInSequence(rt::sql::Transaction& tx, const std::string& prefix, bool& ok) {
    rt::Value stored = rt::Value::null(rt::Kind::Long);
    if (tx.selectInto("select max(cast(substr(\"进货编号\", 7) as integer)) from stock_in "
                  "where substr(\"进货编号\", 1, 6) = ? and length(\"进货编号\") > 6",
                  {&stored}, {rt::Value(prefix)}) == -1)
        ok = false;
    rt::Value issued = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select last_no from stock_doc_sequence where kind = 'in'", {&issued}) == -1) ok = false;
    long long last = stored.isNull() ? 0 : stored.toLong();
    if (!issued.isNull()) {
        const std::string t = issued.toString();
        if (t.size() > 6 && t.compare(0, 6, prefix) == 0) {
            long long seq = 0;
            for (std::size_t i = 6; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) seq = seq * 10 + (t[i] - '0');
            if (seq > last) last = seq;
        }
    }
    return last;
}

std::string outStamp(const rt::DateTime& now) {
    return dayPrefix(now) + twoDigits(now.time.hour) + twoDigits(now.time.minute) + twoDigits(now.time.second) +
           twoDigits(now.time.microsecond / 10000);
}

// The greatest goods-out number stored or given out ("" for none); a failed read clears `ok`.
std::string lastOutNumber(rt::sql::Transaction& tx, bool& ok) {
    rt::Value issued = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select last_no from stock_doc_sequence where kind = 'out'", {&issued}) == -1) ok = false;
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select max(\"出库编号\") from stock_out where length(\"出库编号\") = 14", {&stored}) == -1)
        ok = false;
    std::string last = issued.isNull() ? std::string() : issued.toString();
    if (!stored.isNull() && stored.toString() > last) last = stored.toString();
    return last;
}

// A goods-out number: the clock's stamp, or one past the last issued when the clock has not passed it
// (two saves within one hundredth, or a clock set back), so numbers never repeat.
std::string nextOutNumber(rt::sql::Transaction& tx, const rt::DateTime& now, bool& ok) {
    std::string stamp = outStamp(now);
    const std::string last = lastOutNumber(tx, ok);
    if (last.size() == stamp.size() && last >= stamp) stamp = card::idAfter(last);
    return stamp;
}

rt::Value sumOf(rt::sql::Transaction& tx, const char* sql, const std::string& code) {
    rt::Value v = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto(sql, {&v}, {rt::Value(code)});
    return v;
}

}  // namespace

rt::Value lineAmount(const rt::Value& quantity, const rt::Value& price) {
    if (quantity.isNull() || price.isNull()) return rt::Value::null(rt::Kind::Decimal);
    return rt::Value(card::cents(quantity.toDecimal() * price.toDecimal()));
}

const char* dateField(StockKind kind) { return kind == StockKind::In ? "入库时间" : "出库时间"; }

std::string checkStockLine(rt::sql::Transaction& tx, StockKind kind, const StockLine& line, const rt::DateTime& now) {
    if (line.goodsCode.empty()) return kNoGoodsCodeIn;
    if (std::string refused = corefun::dateAfterTodayRefusal(rt::Value(line.when), now.date, dateField(kind));
        !refused.empty())
        return refused;
    if (kind == StockKind::Out && rt::trim(line.outKind).empty()) return kNoOutKind;
    if (line.quantity.isNull()) return kBadQuantity;
    if (!corefun::figureRefusal(kQuantityMeaning, line.quantity, "").empty()) return kBadQuantity;
    if (!corefun::figureRefusal(kPriceMeaning, line.price, "").empty()) return kBadPrice;
    rt::Value found = rt::Value::null(rt::Kind::Long);
    if (tx.selectInto("select count(*) from goods where \"商品编号\" = ?", {&found}, {rt::Value(line.goodsCode)}) != 0)
        return std::string(kSaveFailed) + tx.SQLErrText;
    if (found.isNull() || found.toLong() < 1) return kUnknownGoods;
    return {};
}

namespace {

std::string nextNumber(rt::sql::Transaction& tx, StockKind kind, const rt::DateTime& now, bool& ok) {
    if (kind == StockKind::In) {
        const std::string prefix = dayPrefix(now);
        return nextInNumber(prefix, lastInSequence(tx, prefix, ok));
    }
    return nextOutNumber(tx, now, ok);
}

}  // namespace

std::string previewDocumentNo(rt::sql::Transaction& tx, StockKind kind, const rt::DateTime& now) {
    bool ok = true;
    return nextNumber(tx, kind, now, ok);
}

namespace {

bool allDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the number a document shows can be written as it is: a number of today in the kind's form,
// past every number stored or given out, so no two documents ever share one (nor a document a number
// another had before it was deleted).
bool stillAhead(rt::sql::Transaction& tx, StockKind kind, const std::string& shown, const rt::DateTime& now,
                bool& ok) {
    const std::string prefix = dayPrefix(now);
    if (!allDigits(shown) || shown.compare(0, prefix.size(), prefix) != 0) return false;
    if (kind == StockKind::In) {
        if (shown.size() < 9 || shown.size() > 18) return false;
        return std::stoll(shown.substr(prefix.size())) > lastInSequence(tx, prefix, ok);
    }
    if (shown.size() != 14) return false;
    const std::string last = lastOutNumber(tx, ok);
    return last.size() != shown.size() || shown > last;
}

}  // namespace

bool writeStockDocument(rt::sql::Transaction& tx, StockKind kind, const StockLine& line, const rt::DateTime& now,
                        std::string& number) {
    // The quantity every caller had typed, checked where it is stored: nothing moves the stock by a figure
    // that is no quantity.
    if (const std::string refused = corefun::figureRefusal(kQuantityMeaning, line.quantity, "商品数量");
        line.quantity.isNull() || !refused.empty()) {
        tx.SQLErrText = line.quantity.isNull() ? kBadQuantity : refused;
        return false;
    }
    // Nor one dated after the day it moves: no period holding that day would show it.
    if (std::string refused = corefun::dateAfterTodayRefusal(rt::Value(line.when), now.date, dateField(kind));
        !refused.empty()) {
        tx.SQLErrText = refused;
        return false;
    }
    bool ok = true;
    if (!stillAhead(tx, kind, number, now, ok)) number = nextNumber(tx, kind, now, ok);
    // A goods-out number is also the id of the sales point's line and sale: never one a member purchase holds.
    if (ok && kind == StockKind::Out) {
        number = card::freeConsumptionId(tx, number);
        ok = !number.empty();
    }
    if (!ok) return false;
    if (tx.execute("insert into stock_doc_sequence (kind, last_no) values (?, ?) "
                   "on conflict(kind) do update set last_no = excluded.last_no",
                   {rt::Value(sequenceKind(kind)), rt::Value(number)}) == -1)
        return false;
    // Bound as decimals whatever kind the grid handed over (a whole number bound as such is taken as units).
    auto asDecimal = [](const rt::Value& v) {
        return v.isNull() ? rt::Value::null(rt::Kind::Decimal) : rt::Value(v.toDecimal());
    };
    const rt::Value quantity = asDecimal(line.quantity), price = asDecimal(line.price);
    const rt::Value amount = lineAmount(quantity, price);
    const rt::Value when(line.when);
    if (kind == StockKind::In) {
        if (tx.execute("insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", "
                       "\"商品单位\", \"商品数量\", \"进货价格\", \"进货金额\") values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {rt::Value(number), when, rt::Value(line.goodsCode), rt::Value(line.goodsName),
                        rt::Value(line.category), rt::Value(line.unit), quantity, price, amount}) == -1)
            return false;
        return tx.execute("update goods set \"商品数量\" = coalesce(\"商品数量\", 0) + ? where \"商品编号\" = ?",
                          {quantity, rt::Value(line.goodsCode)}) != -1;
    }
    if (tx.execute("insert into stock_out (\"出库编号\", \"出库时间\", \"出库类型\", \"商品编号\", \"商品名称\", "
                   "\"商品类别\", \"商品单位\", \"商品数量\", \"进货价格\", \"出库金额\") "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {rt::Value(number), when, rt::Value(line.outKind), rt::Value(line.goodsCode),
                    rt::Value(line.goodsName), rt::Value(line.category), rt::Value(line.unit), quantity, price,
                    amount}) == -1)
        return false;
    return tx.execute("update goods set \"商品数量\" = coalesce(\"商品数量\", 0) - ? where \"商品编号\" = ?",
                      {quantity, rt::Value(line.goodsCode)}) != -1;
}

rt::Decimal ledgerStock(rt::sql::Transaction& tx, const std::string& goodsCode) {
    const rt::Value in = sumOf(tx, "select money(coalesce(sum(\"商品数量\"), 0)) from stock_in where \"商品编号\" = ?",
                               goodsCode);
    const rt::Value out = sumOf(
        tx, "select money(coalesce(sum(\"商品数量\"), 0)) from stock_out where \"商品编号\" = ?", goodsCode);
    return in.toDecimal() - out.toDecimal();
}

}  // namespace inventory
