/*
 * Defines the stock-on-hand query for goods and the grids and settings it shares with the
 * redemption goods query. Both windows work by configuration: the constructor passes its pick
 * list, report and column names through stockPickSettings, and the w_pick_report base is built
 * from the result. Static initialization also registers the grids and the window classes,
 * including the sales summary w_xshz_sp.
 */
#include "stocklists/w_goods_basic_kucun_duihuan_search.h"
#include "stocklists/w_goods_basic_kucun_search.h"

#include "stocklists/w_xshz_sp.h"

#include "runtime/core/object.h"
#include "widgets/grid_definition.h"

namespace stocklists {

namespace {

// Runs at static initialization and again for each stock window built, so it relies on
// ensureDefinition accepting a name it already has.
void registerDefinitions() {
    using widgets::ensureDefinition;
    using widgets::gridDefinition;
    ensureDefinition("d_kucun_goods_name",
                     gridDefinition({widgets::GridColumn{"商品名称", "char(60)", "商品名称", "商品名称", 900}.fittingTexts()},
                                    "select \"商品名称\" from goods order by \"商品名称\""));
    ensureDefinition("d_goods_basic_kucun_search",
                     gridDefinition({{"商品编号", "char(30)", "商品编号", "商品编号", 300},
                                     widgets::GridColumn{"商品名称", "char(60)", "商品名称", "商品名称", 420}.fittingTexts(),
                                     {"商品类别", "char(40)", "商品类别", "商品类别", 300},
                                     {"商品单位", "char(20)", "商品单位", "商品单位", 240},
                                     {"商品数量", "decimal(2)", "商品数量", "库存数量", 300, false, false, "0.00"}},
                                    "select \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", \"商品数量\" "
                                    "from goods where \"商品名称\" = :as_name",
                                    "((\"as_name\", string))"));
    // "全部" heads the redemption goods' names.
    ensureDefinition("d_kucun_duihuan_name",
                     gridDefinition({widgets::GridColumn{"name", "char(60)", "name", "兑换商品", 900}.fittingTexts()},
                                    "select '全部' as name, 0 as k union all select name, 1 from redemption_goods "
                                    "order by k, name"));
    // A null as_name makes the first test true for every row, so picking "全部", which reportValue
    // turns into null, lists all redemption goods; any other pick keeps only the rows with exactly
    // that name.
    ensureDefinition("d_goods_basic_kucun_duihuan_search",
                     gridDefinition({{"bianhao", "char(30)", "bianhao", "商品编号", 300},
                                     widgets::GridColumn{"name", "char(60)", "name", "商品名称", 420}.fittingTexts(),
                                     {"商品数量", "decimal(2)", "商品数量", "库存数量", 300, false, false, "0"}},
                                    "select bianhao, name, \"商品数量\" from redemption_goods "
                                    "where :as_name is null or name = :as_name order by bianhao",
                                    "((\"as_name\", string))"));
}

}  // namespace

inventory::PickReportSettings stockPickSettings(const char* pick, const char* report, const char* column, const char* title) {
    registerDefinitions();
    auto s = inventory::PickReportSettings::of(pick, report, column, title);
    // The stock reports declare as_name as their sole argument, so there is no place for a start
    // and end time in the retrieval.
    s.periodArguments = false;
    return s;
}

w_goods_basic_kucun_search::w_goods_basic_kucun_search()
    : w_pick_report(stockPickSettings("d_kucun_goods_name", "d_goods_basic_kucun_search", "商品名称", "商品库存查询")) {
    declareClass("w_goods_basic_kucun_search");
    setTitle("商品库存查询");
}

void registerClasses() {
    registerDefinitions();
    rt::registerClass<w_goods_basic_kucun_search>("w_goods_basic_kucun_search", "window");
    rt::registerClass<w_goods_basic_kucun_duihuan_search>("w_goods_basic_kucun_duihuan_search", "window");
    // The grids of this window are not registered here; its own settings() does that when a window
    // is built.
    rt::registerClass<w_xshz_sp>("w_xshz_sp", "window");
}

namespace {
// The comma expression exists to run registerClasses during static initialization; the value true
// is just what the constant needs.
const bool registered = (registerClasses(), true);
}

}  // namespace stocklists
