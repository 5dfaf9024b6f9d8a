// Every number the user can type says what it means: each number field of every window and user object
// (an edit mask of a numeric mask, a number edit) refuses to be left with a figure its meaning (or its
// window's own bound) does not take, and each number cell of a grid that saves what is typed has its column's meaning. The few that keep
// a range of their own are named below with the one place that bounds them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "corefun/figure_meanings.h"
#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/object.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/library.h"

namespace figures_everywhere {

// "class.control" or "class.grid.column" -> where its range is kept instead.
const std::map<std::string, std::string>& boundElsewhere() {
    static const std::map<std::string, std::string> m = {
        // The amounts of a goods line are worked out from its price, quantity and rate.
        {"w_out.dw_1.jine", "worked out"},
        {"w_out.dw_1.zk_jine", "worked out"},
        {"w_sales_pos.dw_1.jine", "worked out"},
        {"w_sales_pos.dw_1.zk_jine", "worked out"},
        // Redemption lines: the points worked out from the goods.
        {"w_dj_oup.dw_1.jf", "worked out"},
        {"w_dj_oup1.dw_1.jf", "worked out"},
        {"w_member_card_goods_duixian.dw_2.jf", "worked out"},
        // Record numbers the saves give, and a grid of a card's figures read only once opened.
        {"w_shigu_dengji.dw_1.登记编号", "numberNewRows"},
        {"w_shixiao_shijie.dw_1.登记编号", "numberNewRows"},
        {"w_consumer_dengji_list.dw_1.登记编号", "numberNewRows"},
        // A card's balance has its meaning only while the card is issued (it grows past one deposit later).
        {"w_member_make_card_start.dw_1.卡余额", "given as the card is issued"},
        {"w_member_make_card_view.dw_1.卡余额", "read only once opened"},
        {"w_member_make_card_view.dw_1.卡积分", "read only once opened"},
        {"w_member_make_card_view.dw_1.累计消费金额", "read only once opened"},
        {"w_member_list.dw_1.卡余额", "read only once opened"},
        {"w_member_list.dw_1.卡积分", "read only once opened"},
        {"w_member_list.dw_1.累计消费金额", "read only once opened"},
        {"w_out.dw_3.jine", "read only once opened"},
        {"w_out.dw_3.zk", "read only once opened"},
        {"w_out.dw_3.zk_jine", "read only once opened"},
        {"w_out_ls.dw_2.jia", "read only once opened"},
        {"w_out_ls.dw_2.jine", "read only once opened"},
        {"w_out_ls.dw_2.shu", "read only once opened"},
        {"w_out_ls.dw_2.zk", "read only once opened"},
        {"w_out_ls.dw_2.zk_jine", "read only once opened"},
        {"w_customer_due_manage.dw_1.预定自编号", "read only once opened"},
        {"w_customer_due_remind.dw_1.预定自编号", "read only once opened"},
        {"w_customer_due_remind_list.dw_1.预定自编号", "read only once opened"},
    };
    return m;
}

bool isYes(const std::string& v) { return v == "1" || v == "yes" || v == "Yes" || v == "true"; }

bool numberType(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* k : {"decimal", "number", "long", "int", "real", "ulong"})
        if (t.rfind(k, 0) == 0) return true;
    return false;
}

// What of `g` takes a typed number without a meaning: fields, and cells of grids that save.
void collect(rt::GraphicObject& g, const std::string& cls, std::set<std::string>& out) {
    for (const auto& child : g.controls()) {
        rt::Control* c = child.get();
        if (!c || !c->isValid()) continue;
        if (auto* e = dynamic_cast<rt::EditControl*>(c); e && !e->displayOnly() && !rt::numberMaskOf(*e).empty() &&
                                                          !e->hasLeaveCheck())
            out.insert(cls + "." + c->name());
        if (auto* dw = dynamic_cast<rt::dw::DataWindow*>(c)) {
            const std::string table = dw->Describe("DataWindow.Table.Update");
            if (!table.empty() && table != "?" && table != "!" && !dw->readOnly()) {
                const long count = std::atol(dw->Describe("DataWindow.Column.Count").c_str());
                for (long i = 1; i <= count; ++i) {
                    const std::string col = dw->Describe("#" + std::to_string(i) + ".Name");
                    const std::string tab = dw->Describe(col + ".TabSequence");
                    if (tab == "0" || tab == "!" || tab == "?" || dw->Describe(col + ".Protect") == "1") continue;
                    if (isYes(dw->Describe(col + ".Edit.DisplayOnly")) || !numberType(dw->Describe(col + ".ColType")))
                        continue;
                    if (!corefun::meaningOf(*dw, col)) out.insert(cls + "." + c->name() + "." + col);
                }
            }
        }
        collect(*c, cls, out);
    }
}

TEST(FigureMeaningsEverywhere, EveryNumberTypedHasTheRangeOfWhatItMeans) {
    rt::Application application;
    rt::registerBuiltInClasses();
    const auto& registry = rt::ClassRegistry::global();
    std::set<std::string> found;
    int made = 0;
    for (const std::string& cls : registry.names()) {
        if (rt::sameName(cls, "window") || rt::sameName(cls, "userobject")) continue;
        if (!registry.isA(cls, "window") && !registry.isA(cls, "userobject")) continue;
        auto o = rt::createObject(cls);
        auto* g = dynamic_cast<rt::GraphicObject*>(o.get());
        if (!g) continue;
        ++made;
        collect(*g, cls, found);
    }
    ASSERT_GT(made, 100) << "the program's classes are not linked in";
    for (const std::string& c : found)
        EXPECT_TRUE(boundElsewhere().count(c)) << c << " takes a typed number without the range of what it means";
    // An entry that now has its meaning (or takes no typing) leaves the list.
    for (const auto& [c, where] : boundElsewhere()) EXPECT_TRUE(found.count(c)) << c << " is no longer an exception";
}

}  // namespace figures_everywhere
