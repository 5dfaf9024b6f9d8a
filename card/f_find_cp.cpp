/*
 * Looks up one goods record by the code held in the shared goods globals and puts the result back
 * into the same struct. The caller sets gs_goods_code, calls f_find_cp and then reads the other
 * fields; the defaults are written first, so a lookup without a result cannot show the previous
 * goods.
 */
#include "card/f_find_cp.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"

namespace card {

GoodsGlobals& goodsGlobals() {
    static GoodsGlobals g;
    return g;
}

void f_find_cp() {
    GoodsGlobals& g = goodsGlobals();
    g.gs_goods_name.clear();
    g.gs_goods_text_2.clear();
    g.gs_goods_text_3.clear();
    g.gdc_goods_price = rt::Decimal(0);
    g.gdc_goods_discount = rt::Decimal(100);
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return;
    // Copies of one typed null, so each receiver starts empty with the right kind.
    rt::Value code = rt::Value::null(rt::Kind::String), name = code, category = code, unit = code;
    rt::Value price = rt::Value::null(rt::Kind::Decimal), discount = price;
    // The goods master keeps the discount as a factor (1 = none); the lines work in percent.
    if (tx->selectInto("select \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", \"预售价\", "
                       "money(coalesce(\"折扣\", 10000) * 100) from goods where \"商品编号\" = ?",
                       {&code, &name, &category, &unit, &price, &discount}, {rt::Value(g.gs_goods_code)}) != 0)
        return;
    auto text = [](const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); };
    // The code is replaced by the one stored in the row that matched.
    g.gs_goods_code = text(code);
    g.gs_goods_name = text(name);
    g.gs_goods_text_2 = text(category);
    g.gs_goods_text_3 = text(unit);
    g.gdc_goods_price = price.isNull() ? rt::Decimal(0) : price.toDecimal();
    g.gdc_goods_discount = discount.isNull() ? rt::Decimal(100) : rt::toDec(discount.toString());
}

}  // namespace card
