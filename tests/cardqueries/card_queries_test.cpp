// The member-card and goods queries over a generated month, opened as the operator does (login, then the
// menu item): each report's rows and totals equal the test's own query of the stored records, a period
// includes both of its ends, an empty period gives an empty report with its notice, and the pick boxes
// and refusals behave as the windows promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cardqueries/card_query_definitions.h"
#include "cardqueries/registration.h"
#include "cardqueries/w_customer_goods_xiaofei_search.h"
#include "cardqueries/w_goods_basic_login_out_search.h"
#include "cardqueries/w_goods_basic_member_duihuan_search.h"
#include "cardqueries/w_goods_sales_lirui_search.h"
#include "cardqueries/w_goods_xiaofei_total_search.h"
#include "cardqueries/w_member_card_loginmoney_search.h"
#include "cardqueries/w_member_card_outmoney_search.h"
#include "cardqueries/w_member_card_salesthing_search.h"
#include "cardqueries/w_member_card_search_birthday.h"
#include "cardqueries/w_member_card_search_start.h"
#include "cardqueries/w_member_card_states_search.h"
#include "cardqueries/w_member_goods_xiaofei_search.h"
#include "printing/registration.h"
#include "printing/w_printtool.h"
#include "runtime/core/user.h"
#include "runtime/sql/password.h"
#include "runtime/sys/format.h"
#include "search/uo_date_sec.h"
#include "tests/common/goods_sales_month.h"
#include "tests/toolbar/toolbar_fixture.h"
#include "toolbar/toolbar_drawing_registration.h"

namespace {

using rt::DateTime;

// Leaving out the time gives midnight at the start of the day, so a period that should cover its
// last day needs the time spelled out, as in at(2024, 3, 31, 23, 59, 59).
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime{rt::Date{y, mo, d}, rt::Time{h, mi, s, 0}};
}

// A grid row as "a|b|c": decimals without trailing zeros, null as <null>.
std::string cell(const rt::Value& v) {
    // The text for null matches the '<null>' that the expected queries put in with ifnull, so a
    // null in the grid and a null in the database compare equal as strings.
    if (v.isNull()) return "<null>";
    // Normalizing turns 12.50 into 12.5. Grid rows and database rows are compared as text, so
    // equal amounts have to be spelled alike on both sides.
    if (v.kind() == rt::Kind::Decimal) return v.toDecimal().normalized().toString();
    return v.toString();
}

// Fixture for the report tests. SetUp fills the database and fixes the clock, fromMenu logs in and
// opens a window, and the line and total helpers bring grid and database to the same text or
// decimal form. Expected values come from SQL run on the stored rows rather than from constants,
// so a change to the seed mostly carries through; a few checks, such as the 122 redemptions and
// the first and last cards, rely on exact seed rows.
class CardQueriesTest : public tbtest::ToolbarTest {
protected:
    void SetUp() override {
        // The base class goes first because the registrations, the user and the seed below build
        // on what it sets up; TearDown undoes things in the opposite order.
        ToolbarTest::SetUp();
        toolbar::registerToolbarDrawingClasses();  // the frame's toolbar and status bar
        cardqueries::registerClasses();
        printing::registerPrintToolClasses();
        expectFailures = true;  // the notices are read from the driver's record
        // The lambda reads `now` through this at each call, so a test can move the date after
        // SetUp. It also means the clock refers to this fixture object, which is why TearDown has
        // to replace it before the object is gone.
        search::uo_date_sec::clock() = [this] { return now; };
        addUser("op1", rt::Value(rt::hashPassword("1")), rt::Value("1"));
        grantAll("op1");
        seedMonth();
    }
    void TearDown() override {
        search::uo_date_sec::clock() = [] { return DateTime::now(); };
        ToolbarTest::TearDown();
    }

    // March 2024 of a card desk and a goods counter, odd cents throughout, with records on both ends of the
    // month and just outside them.
    void seedMonth() {
        exec("insert into card_level (\"编号\", \"会员卡级别\") values ('1', '普通卡'), ('2', '金卡'), ('3', '金卡VIP')");
        // Cards K001 to K090 cycle through the three level codes. Amounts are integers scaled by
        // 10000, so the factor 100 gives whole cents. Issue dates run from 20 February over 50
        // days into April, which leaves cards on both sides of March for the joining report to
        // sort out.
        exec("insert into member_card (\"会员卡号\", \"会员姓名\", \"会员卡级别\", \"卡类型\", \"卡状态\", \"会员生日\", "
             "\"发卡日期\", \"卡余额\", \"联系电话\") "
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 90) "
             "select printf('K%03d', i), '会员' || i, (i % 3) + 1, '普通', '启用', "
             "date('1980-01-01', '+' || (i * 37 % 366) || ' days', '+' || (i % 20) || ' years'), "
             "datetime('2024-02-20 08:00:00', '+' || (i * 7 % 50) || ' days', '+' || (i * 11 % 600) || ' minutes'), "
             "(i * 12347 % 900000 + 1) * 100, '1390000' || i from n");
        // All four cards have level '2', so in the joining report it is the period alone that
        // separates E1 and E2, on the ends of March, from E3 and E4, one second outside. E3's
        // birthday also guarantees a member born on 29 February.
        exec("insert into member_card (\"会员卡号\", \"会员姓名\", \"会员卡级别\", \"会员生日\", \"发卡日期\", \"卡余额\") values "
             "('E1', '首日', '2', '1990-03-01', '2024-03-01 00:00:00', 10100), "
             "('E2', '末秒', '2', '1991-03-31', '2024-03-31 23:59:59', 20200), "
             "('E3', '前一秒', '2', '1992-02-29', '2024-02-29 23:59:59', 30300), "
             "('E4', '后一秒', '2', '1993-04-01', '2024-04-01 00:00:00', 40400)");
        // 44640 is the number of minutes in 31 days, so the remainder keeps each time within
        // March, and up to 59 extra seconds still end at 23:59:59 at the latest. The six-step
        // cycle gives two deposits, one withdrawal and one rebate, then two state changes whose
        // amount is null.
        exec("insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作金额\", \"操作时间\", \"操作员\") "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 399) "
             "select printf('K%03d', i % 90 + 1), "
             "case i % 6 when 0 then '充值' when 1 then '取款' when 2 then '返点' when 3 then '充值' when 4 then '挂失' "
             "else '启用' end, case when i % 6 in (4, 5) then null else (i * 7919 % 500000 + 1) * 100 end, "
             "datetime('2024-03-01 00:00:00', '+' || (i * 149 % 44640) || ' minutes', '+' || (i % 60) || ' seconds'), "
             "case i % 2 when 0 then 'op1' else 'admin' end from n");
        exec("insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作金额\", \"操作时间\", \"操作员\") values "
             "('E1', '充值', 11100, '2024-03-01 00:00:00', 'op1'), ('E2', '充值', 22200, '2024-03-31 23:59:59', 'op1'), "
             "('E3', '充值', 33300, '2024-02-29 23:59:59', 'op1'), ('E4', '充值', 44400, '2024-04-01 00:00:00', 'op1'), "
             "('E1', '挂失', null, '2024-03-31 23:59:59', 'op1'), ('E1', '挂失', null, '2024-04-01 00:00:00', 'op1')");
        // These 120 rows stay inside March: the largest offset is 119 * 373 = 44387 minutes, below
        // 44640. Together with RX1 and RX2 from the next insert they make the 122 rows that the
        // redemption test expects.
        exec("insert into points_redemption (id, bianhao, name, shu, jf, riqi) "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 119) "
             "select printf('R%04d', i), printf('K%03d', i % 90 + 1), '兑换品' || (i % 7), (1 + i % 3) * 10000, "
             "(i * 331 % 9000 + 1) * 100, datetime('2024-03-01 00:00:00', '+' || (i * 373 % 44640) || ' minutes') from n");
        exec("insert into points_redemption (id, bianhao, name, shu, jf, riqi) values "
             "('RX1', 'E1', '杯子', 10000, 500000, '2024-03-01 00:00:00'), ('RX2', 'E2', '杯子', 10000, 500000, '2024-03-31 23:59:59'), "
             "('RX3', 'E3', '杯子', 10000, 500000, '2024-02-29 23:59:59'), ('RX4', 'E4', '杯子', 10000, 500000, '2024-04-01 00:00:00')");
        {
            // The inner block ends the unit of work before the connection is closed. A failing
            // ASSERT leaves seedMonth at once; as this runs within SetUp, the test body is then
            // skipped instead of running on half the data.
            auto t = connection();
            {
                rt::sql::UnitOfWork unit(*t);
                for (const char* s : salesmonth::kStatements) ASSERT_EQ(t->execute(s), 0) << s << t->SQLErrText;
                ASSERT_EQ(unit.commit(), 0);
            }
            t->disconnect();
        }
        // Purchase prices for all goods but the last (a goods item of no known cost).
        exec("update goods set \"进货价格\" = cast(substr(\"商品编号\", 2) as integer) * 3700 + 1100 where \"商品编号\" <> 'G12'");
        // Quantity and price are both scaled by 10000, so their product is divided by 10000 once.
        // For i = 3 the quantity is 47500 (4.75), the price 14800 (1.48) and the amount 47500 *
        // 14800 / 10000 = 70300, that is 7.03. Multiplying before dividing keeps the integer
        // division from cutting off digits early.
        exec("insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", "
             "\"商品数量\", \"进货价格\", \"进货金额\") "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 59) "
             "select printf('I%04d', i), datetime('2024-03-01 00:00:00', '+' || (i * 733 % 44640) || ' minutes'), "
             "printf('G%02d', i % 12 + 1), '商品' || (i % 12 + 1), '饮料', '瓶', (i % 9 + 1) * 10000 + (i % 4) * 2500, "
             "(i % 12 + 1) * 3700, ((i % 9 + 1) * 10000 + (i % 4) * 2500) * (i % 12 + 1) * 3700 / 10000 from n");
        // One row in three is a sale. Those rows are there to be left out, since the report on
        // stock-in and returns takes just the '退货' rows of this table.
        exec("insert into stock_out (\"出库编号\", \"出库时间\", \"出库类型\", \"商品编号\", \"商品名称\", \"商品数量\", "
             "\"进货价格\", \"出库金额\") "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 39) "
             "select printf('O%04d', i), datetime('2024-03-01 00:00:00', '+' || (i * 1117 % 44640) || ' minutes'), "
             "case i % 3 when 0 then '销售' else '退货' end, printf('G%02d', i % 12 + 1), '商品' || (i % 12 + 1), "
             "(i % 5 + 1) * 10000, 3700, (i % 5 + 1) * 3700 from n");
        exec("insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品数量\", \"进货价格\", \"进货金额\") values "
             "('IX1', '2024-03-01 00:00:00', 'G01', '商品1', 10000, 100, 100), ('IX2', '2024-03-31 23:59:59', 'G01', '商品1', 10000, 100, 100), "
             "('IX3', '2024-02-29 23:59:59', 'G01', '商品1', 10000, 100, 100), ('IX4', '2024-04-01 00:00:00', 'G01', '商品1', 10000, 100, 100)");
    }

    // Logs in as op1 and opens the window through its menu item.
    template <class W>
    W& fromMenu(const std::string& itemName, const std::string& cls) {
        // The first call in a test logs in, and later ones reuse the frame, so a test can hold
        // several report windows open together. Failures throw rather than use ASSERT, because
        // ASSERT needs a function returning void and this one must return a reference.
        if (!frame()) {
            startAndLogin("op1", "1");
            if (!frame()) throw std::runtime_error("no frame after the login");
        }
        rt::user::choose(item(itemName));
        // The cast gives null both when no window of that class is open and when the open one is
        // not a W, so a wrong template argument also ends in the exception below.
        auto* w = dynamic_cast<W*>(rt::app().findWindow(cls));
        if (!w) throw std::runtime_error("not opened: " + cls);
        return *w;
    }
    // A custom period. The selector refuses a start after its end: the start is set again once the end
    // has moved.
    static void setPeriod(search::uo_date_sec& u, const DateTime& start, const DateTime& end) {
        // Choosing the list entry and telling the selector about it are two separate steps here;
        // both are made before the dates so that they apply to a custom period and not to a preset
        // one.
        u.ddlb_section->selectItem("自定义", 0);
        u.of_set_section(rt::Value("自定义"));
        u.uo_start->of_set_datetime(rt::Value(start));
        u.uo_end->of_set_datetime(rt::Value(end));
        // For 10 to 16 May with the selector resting on 31 March, the first start lies after the
        // old end and is refused. Once the end is 16 May, this second call takes effect.
        u.uo_start->of_set_datetime(rt::Value(start));
        // The times of day go in through their own edit boxes, as text. A period that must reach
        // 23:59:59 depends on these two lines as well as on the dates above.
        u.em_1->setText(rt::formatTime(start.time, "hh:mm:ss"));
        u.em_2->setText(rt::formatTime(end.time, "hh:mm:ss"));
    }
    // Each row becomes one string with its fields in the order of `columns`, the same shape that
    // sqlLines returns. Comparing the two vectors therefore checks values, row order and row count
    // in one go. Grid rows count from 1.
    static std::vector<std::string> lines(rt::dw::DataWindow& dw, const std::vector<std::string>& columns) {
        std::vector<std::string> out;
        for (long r = 1; r <= dw.RowCount(); ++r) {
            std::string line;
            for (std::size_t c = 0; c < columns.size(); ++c) line += (c ? "|" : "") + cell(dw.GetItem(r, columns[c]));
            out.push_back(line);
        }
        return out;
    }
    // The grid's own total of `column` (its summary's sum).
    static rt::Decimal total(rt::dw::DataWindow& dw, const std::string& column) {
        // The grid evaluates the sum itself, over its own rows, so this checks the figure it would
        // show and not a sum made by the test. For "jine" the expression is evaluate('sum(jine for
        // all)', 1).
        return rt::Decimal::fromText(dw.Describe("evaluate('sum(" + column + " for all)', 1)"));
    }
    rt::Decimal sqlTotal(const std::string& sql, const std::vector<rt::Value>& params) {
        // SQL gives null for a sum over no rows, while the totals compared here are decimals, so
        // null is read as zero.
        const std::string v = value(sql, params);
        return v == "<null>" ? rt::Decimal(0) : rt::Decimal::fromText(v);
    }
    std::vector<std::string> sqlLines(const std::string& sql, const std::vector<rt::Value>& params) {
        return dbchecks::rows(database(), sql, params);
    }
    std::string lastText() const { return lastMessage() ? lastMessage()->text : ""; }

    // The selector's clock reads this value. At the last second of March, "本月" means the seeded
    // month, and a fresh custom period starts out on 31 March.
    DateTime now = at(2024, 3, 31, 23, 59, 59);
    // Both bounds are text in the form in which times are stored. In that fixed-width form, text
    // order is time order, so the SQL comparisons with >= and <= work as comparisons of time.
    const rt::Value monthStart = rt::Value("2024-03-01 00:00:00");
    const rt::Value monthEnd = rt::Value("2024-03-31 23:59:59");
};

// Every sale line of the goods counter with its time, card, customer and cashier, written apart from the
// windows' own select: the sales point's lines carry their own, member consumption lines take their head's.
const char* kSaleLines =
    "(select id, b_3 as t, b_1 as card, b_2 as customer, bianhao, name, jia, shu, jine, \"操作员\" as op "
    " from member_consumption_line where b_3 is not null "
    " union all select l.id, h.riqi, h.bianhao, h.name, l.bianhao, l.name, l.jia, l.shu, l.jine, "
    " ifnull(l.\"操作员\", h.\"操作员\") from member_consumption_line l join member_consumption h on h.id = l.id_2 "
    " where l.b_3 is null) x where x.t >= ?1 and x.t <= ?2";

TEST_F(CardQueriesTest, CardMoneyAndRedemptionListsEqualTheStoredRecordsOfTheMonth) {
    struct Case {
        const char* item;
        const char* cls;
        const char* kind;
    };
    const Case cases[] = {{"m_会员存款查询（Ｅ）", "w_member_card_loginmoney_search", "充值"},
                          {"m_会员取款查询（g）", "w_member_card_outmoney_search", "取款"},
                          {"m_会员返点查询（Ｆ）", "w_member_card_salesthing_search", "返点"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        auto& w = fromMenu<inventory::w_period_report>(c.item, c.cls);
        w.uo_1->of_set_section(rt::Value("本月"));
        rt::user::key(w, rt::KeyF4);
        const std::vector<rt::Value> p = {rt::Value(c.kind), monthStart, monthEnd};
        // The order has to match on ties as well: K001 (i = 0) and E1 both made a deposit at
        // 2024-03-01 00:00:00, and id decides between them. The member's name comes from a
        // subquery, so a log entry whose card has no member row would still be expected, with a
        // null name.
        EXPECT_EQ(lines(*w.dw_1, {"会员卡号", "会员姓名", "操作金额", "操作时间", "操作员"}),
                  sqlLines("select o.\"会员卡号\", ifnull((select \"会员姓名\" from member_card m where m.\"会员卡号\" = o.\"会员卡号\"), '<null>'), "
                           "money(\"操作金额\"), \"操作时间\", \"操作员\" from card_operation_log o where \"状态类型\" = ?1 "
                           "and \"操作时间\" >= ?2 and \"操作时间\" <= ?3 order by \"操作时间\", id",
                           p));
        // Two empty lists would compare equal, so a minimum is checked too. Of the 400 generated
        // entries, 67 each are withdrawals and rebates and 134 are deposits.
        EXPECT_GT(w.dw_1->RowCount(), 50);
        EXPECT_EQ(total(*w.dw_1, "操作金额"),
                  sqlTotal("select money(sum(\"操作金额\")) from card_operation_log where \"状态类型\" = ?1 "
                           "and \"操作时间\" >= ?2 and \"操作时间\" <= ?3",
                           p));
        rt::close(w);
    }
    // The deposits hold both ends of the month and nothing outside it.
    auto& deposits = fromMenu<inventory::w_period_report>("m_会员存款查询（Ｅ）", "w_member_card_loginmoney_search");
    deposits.uo_1->of_set_section(rt::Value("本月"));
    rt::user::key(deposits, rt::KeyF4);
    std::vector<std::string> cards;
    for (long r = 1; r <= deposits.dw_1->RowCount(); ++r) cards.push_back(deposits.dw_1->GetItemString(r, "会员卡号"));
    auto seen = [&](const char* card) { return std::count(cards.begin(), cards.end(), card); };
    EXPECT_EQ(seen("E1"), 1);
    EXPECT_EQ(seen("E2"), 1);
    EXPECT_EQ(seen("E3") + seen("E4"), 0);

    auto& redeemed = fromMenu<inventory::w_period_report>("m_会员卡兑换商品查询（Ｌ）", "w_goods_basic_member_duihuan_search");
    redeemed.uo_1->of_set_section(rt::Value("本月"));
    rt::user::key(redeemed, rt::KeyF4);
    // R0000 and RX1 share the first second of the month; id puts 'R0000' before 'RX1', as '0'
    // sorts before 'X'.
    EXPECT_EQ(lines(*redeemed.dw_1, {"riqi", "bianhao", "name", "shu", "jf"}),
              sqlLines("select riqi, bianhao, name, money(shu), money(jf) from points_redemption "
                       "where riqi >= ?1 and riqi <= ?2 order by riqi, id",
                       {monthStart, monthEnd}));
    EXPECT_EQ(redeemed.dw_1->RowCount(), 122);
    EXPECT_EQ(total(*redeemed.dw_1, "jf"),
              sqlTotal("select money(sum(jf)) from points_redemption where riqi >= ?1 and riqi <= ?2", {monthStart, monthEnd}));
    EXPECT_EQ(total(*redeemed.dw_1, "shu"),
              sqlTotal("select money(sum(shu)) from points_redemption where riqi >= ?1 and riqi <= ?2", {monthStart, monthEnd}));
}

TEST_F(CardQueriesTest, BirthdaysMatchThePeriodByMonthAndDayAcrossTheTurnOfTheYear) {
    struct Case {
        DateTime start, end;
        const char* condition;  // on md = "mm-dd" of the birthday
    };
    // The third period crosses the new year, so its condition needs "or": no date is both at or
    // after 12-20 and at or before 01-10. The last one is longer than a year and therefore takes
    // in each birthday; comparing month and day alone from 06-01 to 05-01 would lose most of May.
    const Case cases[] = {
        {at(2024, 3, 1), at(2024, 3, 31, 23, 59, 59), "md >= '03-01' and md <= '03-31'"},
        {at(2024, 2, 29, 12), at(2024, 2, 29, 13), "md = '02-29'"},  // the day counts whatever the times
        {at(2024, 12, 20), at(2025, 1, 10, 23, 59, 59), "md >= '12-20' or md <= '01-10'"},
        {at(2024, 6, 1), at(2026, 5, 1), "1"},
    };
    // The date now lies after the end of each period above. It is set before the window opens,
    // since the selector consults the clock for its dates.
    now = at(2026, 6, 30, 12);
    auto& w = fromMenu<inventory::w_period_report>("m_会员生日查询（Ｄ）", "w_member_card_search_birthday");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        setPeriod(*w.uo_1, c.start, c.end);
        rt::user::key(w, rt::KeyF4);
        // Characters 6 to 10 of a birthday are its month and day: '1990-03-01' gives '03-01'. The
        // rows sort by that and then by card number, so the birth year plays no part in the order.
        // The left join keeps a member whose level code is not in the level table.
        const auto want = sqlLines(std::string("select \"会员卡号\", \"会员姓名\", \"会员生日\", l.\"会员卡级别\" from "
                                               "(select *, substr(\"会员生日\", 6, 5) as md from member_card) m "
                                               "left join card_level l on l.\"编号\" = m.\"会员卡级别\" where (") +
                                       c.condition + ") order by md, \"会员卡号\"",
                                   {});
        // Guards against comparing two empty lists. For 29 February it is E3 that ensures a row.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(lines(*w.dw_1, {"会员卡号", "会员姓名", "会员生日", "jb"}), want);
    }
}

TEST_F(CardQueriesTest, GoodsPurchasesTotalsAndProfitTieToTheSaleLines) {
    const std::vector<rt::Value> month = {monthStart, monthEnd};
    auto& members = fromMenu<inventory::w_period_report>("m_会员购买商品查询（r）", "w_member_goods_xiaofei_search");
    auto& walkIns = fromMenu<inventory::w_period_report>("m_散客购买商品查询（s）", "w_customer_goods_xiaofei_search");
    for (auto* w : {&members, &walkIns}) {
        w->uo_1->of_set_section(rt::Value("本月"));
        rt::user::key(*w, rt::KeyF4);
    }
    // The ifnull calls keep this condition from becoming null. That matters because the walk-in
    // list uses its negation: with a plain comparison, a line without a card would be null in both
    // forms and would drop out of both lists.
    const std::string member = "(ifnull(card, '') <> '' and ifnull(customer, '') <> '散客')";
    const std::vector<std::string> columns = {"sold", "card", "customer", "goods", "name", "jia", "shu", "jine", "cashier"};
    auto expected = [&](bool isMember) {
        // kSaleLines ends inside its where clause with the period bound to ?1 and ?2, so further
        // conditions are added with "and". The brackets within `member` let "not" apply to the
        // whole condition.
        return sqlLines(std::string("select t, ifnull(card, '<null>'), ifnull(customer, '<null>'), bianhao, name, money(jia), "
                                    "money(shu), money(jine), ifnull(op, '<null>') from ") + kSaleLines + " and " +
                            (isMember ? "" : "not ") + member + " order by t, id",
                        month);
    };
    EXPECT_EQ(lines(*members.dw_1, columns), expected(true));
    EXPECT_EQ(lines(*walkIns.dw_1, columns), expected(false));
    EXPECT_GT(walkIns.dw_1->RowCount(), 20);
    const rt::Decimal all = sqlTotal(std::string("select money(sum(jine)) from ") + kSaleLines, month);
    // The two lists together must come to the full amount of the month's sale lines. A line shown
    // in both, or in neither, would upset this sum unless its amount were zero.
    EXPECT_EQ(total(*members.dw_1, "jine") + total(*walkIns.dw_1, "jine"), all);

    // Per goods item: the lines of the month and their exact cost at the item's purchase price.
    struct Sum {
        rt::Decimal shu, jine, cost;
        long lines = 0;
    };
    // The map keeps the goods codes sorted, and the loop below relies on this to pair the r-th
    // entry with the r-th report row. The codes are zero-padded, so G02 comes before G10.
    std::map<std::string, Sum> want;
    std::map<std::string, rt::Decimal> price;
    // Each line reads like "G05|1.96" and is split at its bar. A missing price becomes '0' in the
    // query, as the text has to be readable as a decimal.
    for (const std::string& l : sqlLines("select \"商品编号\", ifnull(money(\"进货价格\"), '0') from goods", {}))
        price[l.substr(0, l.find('|'))] = rt::Decimal::fromText(l.substr(l.find('|') + 1));
    for (const std::string& l : sqlLines(std::string("select bianhao, money(shu), money(jine) from ") + kSaleLines, month)) {
        // With three fields, the first and the last bar enclose the quantity. In "G03|2|7.5" they
        // are at 3 and 5, so the quantity is the one character from position 4.
        const auto a = l.find('|'), b = l.rfind('|');
        Sum& s = want[l.substr(0, a)];
        const rt::Decimal shu = rt::Decimal::fromText(l.substr(a + 1, b - a - 1));
        s.shu = s.shu + shu;
        s.jine = s.jine + rt::Decimal::fromText(l.substr(b + 1));
        // Quantity times price is added up unrounded. If each line were rounded to cents first,
        // small differences could build up against the report's cost.
        s.cost = s.cost + shu * price[l.substr(0, a)];
        ++s.lines;
    }
    auto& totals = fromMenu<inventory::w_period_report>("m_商品消费统计查询（t）", "w_goods_xiaofei_total_search");
    auto& profit = fromMenu<inventory::w_period_report>("m_商品销售利润查询（u）", "w_goods_sales_lirui_search");
    for (auto* w : {&totals, &profit}) {
        w->uo_1->of_set_section(rt::Value("本月"));
        rt::user::key(*w, rt::KeyF4);
        // One row is expected per goods item sold in the month. This has to hold before the loop
        // below reads rows by number, hence ASSERT and not EXPECT.
        ASSERT_EQ(w->dw_1->RowCount(), static_cast<long>(want.size()));
    }
    rt::Decimal shu, jine, cost;
    long r = 0;
    for (const auto& [goods, s] : want) {
        ++r;
        SCOPED_TRACE(goods);
        EXPECT_EQ(totals.dw_1->GetItemString(r, "bianhao"), goods);
        EXPECT_EQ(totals.dw_1->GetItemDecimal(r, "shu"), s.shu);
        EXPECT_EQ(totals.dw_1->GetItemDecimal(r, "jine"), s.jine);
        EXPECT_EQ(profit.dw_1->GetItemString(r, "bianhao"), goods);
        EXPECT_EQ(profit.dw_1->GetItemDecimal(r, "cb"), s.cost);
        EXPECT_EQ(profit.dw_1->GetItemDecimal(r, "lr"), s.jine - s.cost);
        shu = shu + s.shu;
        jine = jine + s.jine;
        cost = cost + s.cost;
    }
    // Ties the totals report back to the purchase lists above, whose joint amount was checked
    // against the same value.
    EXPECT_EQ(total(*totals.dw_1, "jine"), all);
    EXPECT_EQ(total(*totals.dw_1, "shu"), shu);
    EXPECT_EQ(total(*profit.dw_1, "jine"), jine);
    EXPECT_EQ(total(*profit.dw_1, "cb"), cost);
    EXPECT_EQ(total(*profit.dw_1, "lr"), jine - cost);
    // G12 has the highest code, so it is the last entry of the map and the last row. With a cost
    // of zero its whole sale amount counts as profit, instead of the row vanishing or showing
    // null.
    EXPECT_EQ(profit.dw_1->GetItemDecimal(static_cast<long>(want.size()), "cb"), rt::Decimal(0)) << "G12 has no price";
}

// Every period report: an empty period is an empty report with its notice, after the waiting notice has
// gone; a start after the end is refused and keeps the rows; an equal start and end run; print hands the
// grid itself to the layout tool under the window's title.
TEST_F(CardQueriesTest, EveryPeriodReportRefusesReversedPeriodsShowsEmptyOnesAndPrintsItsOwnTitle) {
    struct Case {
        const char* item;
        const char* cls;
        const char* title;
    };
    const Case cases[] = {
        {"m_会员生日查询（Ｄ）", "w_member_card_search_birthday", "会员生日查询"},
        {"m_会员存款查询（Ｅ）", "w_member_card_loginmoney_search", "会员存款查询"},
        {"m_会员取款查询（g）", "w_member_card_outmoney_search", "会员取款查询"},
        {"m_会员返点查询（Ｆ）", "w_member_card_salesthing_search", "会员返点查询"},
        {"m_会员卡兑换商品查询（Ｌ）", "w_goods_basic_member_duihuan_search", "会员兑换商品查询"},
        {"m_会员购买商品查询（r）", "w_member_goods_xiaofei_search", "会员购买商品查询"},
        {"m_散客购买商品查询（s）", "w_customer_goods_xiaofei_search", "散客购买商品查询"},
        {"m_商品消费统计查询（t）", "w_goods_xiaofei_total_search", "商品消费合计查询"},
        {"m_商品销售利润查询（u）", "w_goods_sales_lirui_search", "商品销售利润查询"},
    };
    // E1 to E4 stay. None of them has a birthday from 10 to 16 May, while E1 and E2, born on 1 and
    // 31 March, still give the birthday report rows for the month.
    exec("delete from member_card where \"会员卡号\" like 'K%'");  // no birthday in the empty week below
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        auto& w = fromMenu<inventory::w_period_report>(c.item, c.cls);
        // The count is taken right after opening, so it shows that one choice of the menu item
        // writes exactly one log entry, under the item's visible text.
        const std::string logged = value("select count(*) from operation_log where \"操作内容\" = ?", {rt::Value(item(c.item).text())});
        EXPECT_EQ(logged, "1");
        // Print before any query.
        rt::user::key(w, rt::KeyF5);
        EXPECT_EQ(lastText(), inventory::kNothingToPrint);
        // A week of May: nothing happened.
        setPeriod(*w.uo_1, at(2024, 5, 10), at(2024, 5, 16, 23, 59, 59));
        rt::user::key(w, rt::KeyF4);
        EXPECT_EQ(w.dw_1->RowCount(), 0);
        EXPECT_EQ(lastMessage()->title, inventory::kNoDataTitle);
        EXPECT_EQ(lastText(), inventory::kNoData);
        EXPECT_EQ(rt::app().findWindow("w_message"), nullptr);
        // The month, then a start one second after the end: refused, the rows stay.
        setPeriod(*w.uo_1, at(2024, 3, 1), at(2024, 3, 31, 23, 59, 59));
        rt::user::key(w, rt::KeyF4);
        const long rows = w.dw_1->RowCount();
        ASSERT_GT(rows, 0);
        w.uo_1->ddlb_section->selectItem("自定义", 0);
        w.uo_1->of_set_section(rt::Value("自定义"));  // today, 2024-03-31
        // Both dates are the same day here, so the period is reversed by a single second in the
        // time boxes. A check that compared dates alone would let it through.
        w.uo_1->em_1->setText("23:59:59");
        w.uo_1->em_2->setText("23:59:58");
        rt::user::key(w, rt::KeyF4);
        EXPECT_EQ(lastText(), toolbar::kStartAfterEnd);
        EXPECT_EQ(w.dw_1->RowCount(), rows);
        // The kept rows print under the window's title.
        rt::user::key(w, rt::KeyF5);
        auto* tool = dynamic_cast<printing::w_printtool*>(rt::app().findWindow("w_printtool"));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->is_title, c.title);
        EXPECT_EQ(tool->is_footer, "todaypage");
        EXPECT_EQ(tool->dw_2->RowCount(), rows);
        // The layout tool is closed before the report. Otherwise the search for "w_printtool" in
        // the next case could find this one and compare the wrong title.
        rt::close(*tool);
        rt::close(w);
    }
    // An equal start and end run the query: the deposit at the month's last second.
    auto& w = fromMenu<inventory::w_period_report>("m_会员存款查询（Ｅ）", "w_member_card_loginmoney_search");
    setPeriod(*w.uo_1, at(2024, 3, 31, 23, 59, 59), at(2024, 3, 31, 23, 59, 59));
    rt::user::key(w, rt::KeyF4);
    ASSERT_EQ(w.dw_1->RowCount(), 1);
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员卡号"), "E2");
}

TEST_F(CardQueriesTest, DailyOperationsOfOneKindPickedFromTheList) {
    auto& w = fromMenu<cardqueries::w_member_card_states_search>("m_会员卡日常操作查询（Ｈ）", "w_member_card_states_search");
    // The kinds: the money kinds, then the card states.
    ASSERT_GE(w.dw_2->RowCount(), 8);
    EXPECT_EQ(w.dw_2->GetItemString(1, "状态类型"), "充值");
    EXPECT_EQ(w.dw_2->GetItemString(2, "状态类型"), "取款");
    EXPECT_EQ(w.dw_2->GetItemString(3, "状态类型"), "返点");
    // Nothing picked, even with the period reversed: the box is asked for first.
    w.uo_1->of_set_section(rt::Value("本月"));
    // Text made up of blanks counts as nothing picked. Besides showing the notice, the window puts
    // the focus back on the box to be filled.
    w.sle_1->setText("  ");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lastText(), cardqueries::kNoCardKind);
    EXPECT_EQ(w.focusedControl(), w.sle_1);
    // Typed: the list jumps to the first kind beginning with the text; Enter takes it.
    rt::user::type(*w.sle_1, "挂");
    w.ue_key_down(rt::KeyEnter);
    EXPECT_EQ(w.sle_1->text(), "挂失");
    rt::user::key(w, rt::KeyF4);
    const std::vector<std::string> columns = {"会员卡号", "状态类型", "操作金额", "操作时间", "操作员"};
    // Entries such as '挂失' have no amount, so ifnull writes the same '<null>' that cell gives for
    // a null in the grid. The lambda serves both kinds tested below.
    auto expected = [&](const char* kind) {
        return sqlLines("select \"会员卡号\", \"状态类型\", ifnull(money(\"操作金额\"), '<null>'), \"操作时间\", \"操作员\" "
                        "from card_operation_log where \"状态类型\" = ?1 and \"操作时间\" >= ?2 and \"操作时间\" <= ?3 "
                        "order by \"操作时间\", id",
                        {rt::Value(kind), monthStart, monthEnd});
    };
    EXPECT_EQ(lines(*w.dw_1, columns), expected("挂失"));
    // E1 reported a loss at 23:59:59 on 31 March and another one second later. The first closes
    // the list and the second falls outside the period.
    EXPECT_EQ(w.dw_1->GetItemString(w.dw_1->RowCount(), "会员卡号"), "E1") << "the month's last second counts";
    w.sle_1->setText("充值");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lines(*w.dw_1, columns), expected("充值"));
    EXPECT_EQ(total(*w.dw_1, "操作金额"),
              sqlTotal("select money(sum(\"操作金额\")) from card_operation_log where \"状态类型\" = '充值' "
                       "and \"操作时间\" >= ?1 and \"操作时间\" <= ?2",
                       {monthStart, monthEnd}));
    // A kind with a blank around it is asked for as it stands: nothing.
    w.sle_1->setText("充值 ");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lastText(), inventory::kNoData);
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    // A quote typed into the box finds no kind and breaks nothing; the list rests on its first row and Enter
    // keeps the typed text (never swapped for the first kind).
    w.sle_1->setText("");
    rt::user::type(*w.sle_1, "挂'");
    EXPECT_EQ(w.dw_2->GetRow(), 1);
    w.ue_key_down(rt::KeyEnter);
    EXPECT_EQ(w.sle_1->text(), "挂'");
    // Print under the window's title.
    w.sle_1->setText("充值");
    rt::user::key(w, rt::KeyF4);
    rt::user::key(w, rt::KeyF5);
    auto* tool = dynamic_cast<printing::w_printtool*>(rt::app().findWindow("w_printtool"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->is_title, "会员卡日常操作查询");
}

TEST_F(CardQueriesTest, NewMembersOfOneLevelWhoJoinedWithinThePeriod) {
    auto& w = fromMenu<cardqueries::w_member_card_search_start>("m_会员入会统计报表（Ｃ）", "w_member_card_search_start");
    EXPECT_EQ(w.dw_2->RowCount(), 3);
    w.uo_1->of_set_section(rt::Value("本月"));
    // "金卡" picked by a click: the exact level, not "金卡VIP".
    w.dw_2->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(2L), rt::Value("")});
    EXPECT_EQ(w.sle_1->text(), "金卡");
    rt::user::key(w, rt::KeyF4);
    // Cards store the level's code, while the box holds its name, so the name is first turned into
    // the code: '金卡' becomes '2'.
    const auto want = sqlLines("select \"会员卡号\", \"会员姓名\", \"发卡日期\", money(\"卡余额\") from member_card "
                               "where \"会员卡级别\" = (select \"编号\" from card_level where \"会员卡级别\" = '金卡') "
                               "and \"发卡日期\" >= ?1 and \"发卡日期\" <= ?2 order by \"发卡日期\", \"会员卡号\"",
                               {monthStart, monthEnd});
    EXPECT_EQ(lines(*w.dw_1, {"会员卡号", "会员姓名", "发卡日期", "卡余额"}), want);
    // E1 joined at the first second of March and E2 at the last, so they frame the list. E3 or E4
    // would take these places if either end of the period were off by one second.
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员卡号"), "E1");
    EXPECT_EQ(w.dw_1->GetItemString(w.dw_1->RowCount(), "会员卡号"), "E2");
    EXPECT_EQ(total(*w.dw_1, "卡余额"),
              sqlTotal("select money(sum(\"卡余额\")) from member_card where \"会员卡级别\" = '2' "
                       "and \"发卡日期\" >= ?1 and \"发卡日期\" <= ?2",
                       {monthStart, monthEnd}));
    // A level no card has: an empty report.
    w.sle_1->setText("银卡");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lastText(), inventory::kNoData);
    // The empty result has replaced the rows found for '金卡', so there is nothing left to print
    // from the earlier query.
    rt::user::key(w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
}

TEST_F(CardQueriesTest, ALevelListWithoutRowsKeepsTheTypedLevel) {
    // The levels are deleted before the window is opened, so it starts with an empty list. Enter
    // then has no row to take a level from, and the typed text must survive.
    exec("delete from card_level");
    auto& w = fromMenu<cardqueries::w_member_card_search_start>("m_会员入会统计报表（Ｃ）", "w_member_card_search_start");
    EXPECT_EQ(w.dw_2->RowCount(), 0);
    rt::user::type(*w.sle_1, "金卡");
    w.ue_key_down(rt::KeyEnter);
    EXPECT_EQ(w.sle_1->text(), "金卡");
}

TEST_F(CardQueriesTest, StockInAndReturnsByKindAndGoodsName) {
    auto& w = fromMenu<cardqueries::w_goods_basic_login_out_search>("m_商品进退货查询（v）", "w_goods_basic_login_out_search");
    EXPECT_EQ(w.sle_收银员->text(), "全部");
    EXPECT_EQ(w.dw_3->RowCount(), 3);
    w.uo_1->of_set_section(rt::Value("本月"));
    const std::string in = "select \"进货编号\" as no, \"入库时间\" as t, '进货' as kind, \"商品名称\" as name, "
                           "\"商品数量\" as shu, \"进货金额\" as je from stock_in";
    // Returns enter with negative quantity and amount, so the column totals are net of what went
    // back. The columns need no names here, because a union takes them from its first select.
    const std::string back = "select \"出库编号\", \"出库时间\", '退货', \"商品名称\", -\"商品数量\", -\"出库金额\" from stock_out "
                             "where \"出库类型\" = '退货'";
    // The document number settles ties in time: I0000 and IX1 both came in at 2024-03-01 00:00:00
    // and are listed in that order.
    auto expected = [&](const std::string& where) {
        return sqlLines("select no, t, kind, name, money(shu), money(je) from (" + in + " union all " + back +
                            ") where t >= ?1 and t <= ?2 " + where + " order by t, no",
                        {monthStart, monthEnd});
    };
    const std::vector<std::string> columns = {"djbh", "sj", "进退货", "商品名称", "商品数量", "je"};
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lines(*w.dw_1, columns), expected(""));
    const auto numbers = lines(*w.dw_1, {"djbh"});
    for (const char* no : {"IX1", "IX2"}) EXPECT_EQ(std::count(numbers.begin(), numbers.end(), no), 1) << no;
    for (const char* no : {"IX3", "IX4"}) EXPECT_EQ(std::count(numbers.begin(), numbers.end(), no), 0) << no;
    // The total is worked out as stock-in minus returns, without the union used for the rows.
    // "between" includes both of its ends, as the period does.
    EXPECT_EQ(total(*w.dw_1, "je"),
              sqlTotal("select money((select sum(\"进货金额\") from stock_in where \"入库时间\" between ?1 and ?2) - "
                       "(select sum(\"出库金额\") from stock_out where \"出库类型\" = '退货' and \"出库时间\" between ?1 and ?2))",
                       {monthStart, monthEnd}));
    // The kind picked by typing its beginning and confirming it.
    rt::user::type(*w.sle_收银员, "退");
    // Typing alone does not finish the choice in this step; the "modified" event is what completes
    // '退' to '退货'. Further down, moving the focus away has the same effect.
    w.sle_收银员->triggerEvent("modified");
    EXPECT_EQ(w.sle_收银员->text(), "退货");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lines(*w.dw_1, columns), expected("and kind = '退货'"));
    w.sle_收银员->setText("进货");
    w.sle_商品类别->setText("商品3");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lines(*w.dw_1, columns), expected("and kind = '进货' and name = '商品3'"));
    // Five of the 60 generated receipts are for '商品3' (i = 2, 14, 26, 38 and 50), so the equality
    // above is not one between empty lists.
    EXPECT_GT(w.dw_1->RowCount(), 2);
    // A typed wildcard is matched as it stands.
    w.sle_商品类别->setText("商品%");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(lastText(), inventory::kNoData);
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    // Enter on the query button runs it and moves the focus on.
    w.sle_商品类别->setText("全部");
    rt::user::type(*w.sle_收银员, "进");
    w.setFocusTo(w.cb_1);  // leaving the box takes the kind found
    EXPECT_EQ(w.sle_收银员->text(), "进货");
    rt::user::key(w, rt::KeyEnter);
    EXPECT_EQ(lines(*w.dw_1, columns), expected("and kind = '进货'"));
    EXPECT_NE(w.focusedControl(), w.cb_1);
    rt::user::key(w, rt::KeyF5);
    auto* tool = dynamic_cast<printing::w_printtool*>(rt::app().findWindow("w_printtool"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->is_title, "销售商品进退货查询");
}

}  // namespace
