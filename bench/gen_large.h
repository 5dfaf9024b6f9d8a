// A restaurant after two years of business, grown from a copy of the demo database, for the tests and the
// benchmarks that look at the program on a large database. At scale 1: 200 more tables, 200 more menu items,
// 5,000 goods, 20,000 member cards with 300,000 card log lines, 300,000 check-outs over the two years before
// yesterday with 1.2 million lines (one in twenty on account, one in ten a joint payment of cash and a bank
// card, one in ten paid by member card: every card pays one or two), 2,000 bookings and 200,000 operation
// log lines. Two cashiers share each day: admin until 16:00, c01 after, each shift handed over with its cash.
// One card in five is a discount card, one in four valid for a year from its issue (some lapsed, some
// lapsing soon). Every size is that times the scale (at least one of each), so a test can grow a database
// that still shows a fault of size quickly. Every record rule (database/invariants.sql) holds afterwards:
// new tables are free, goods hold no stock, each card's balance is its log lines less its payments and its
// points are its points lines, each check-out its lines.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace benchgen {

// Changes whenever what growDemo writes changes: a database kept from an earlier generator is not reused.
inline constexpr int kGrownVersion = 2;

struct LargeSizes {
    long tables = 200;
    long items = 200;
    long goods = 5000;
    long cards = 20000;
    long cardLinesPerCard = 15;
    long checkouts = 300000;
    long linesPerCheckout = 4;
    long bookings = 2000;
    long operationLines = 200000;
    int days = 730;

    static LargeSizes scaled(double scale) {
        LargeSizes s;
        auto at = [scale](long n) { return std::max(1L, std::lround(static_cast<double>(n) * scale)); };
        s.tables = at(s.tables);
        s.items = at(s.items);
        s.goods = at(s.goods);
        s.cards = at(s.cards);
        s.checkouts = at(s.checkouts);
        s.bookings = at(s.bookings);
        s.operationLines = at(s.operationLines);
        return s;
    }
};

namespace detail {

inline std::string upTo(long n) {
    return "with recursive k(i) as (select 1 union all select i + 1 from k where i < " + std::to_string(n) + ") ";
}

}  // namespace detail

// Grows the database at `path` (a demo database) in one transaction; false with the reason in *error.
inline bool growDemo(const std::string& path, const LargeSizes& s, std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        if (error) *error = "cannot open " + path;
        sqlite3_close(db);
        return false;
    }
    const std::string n = std::to_string(s.checkouts), days = std::to_string(s.days);
    // The day of check-out i: from `days` + 1 days before today to two days before it, in order.
    const std::string day = "date('now', 'localtime', '-' || (" + days + " + 1 - ((k.i - 1) * " + days + ") / " + n +
                            ") || ' days')";
    const std::string table = "printf('L%03d', 1 + k.i % " + std::to_string(s.tables) + ")";
    auto ofLine = [](std::string e) {  // the same of the check-out b.i a line is of
        for (size_t at = e.find("k.i"); at != std::string::npos; at = e.find("k.i", at)) e.replace(at, 3, "b.i");
        return e;
    };
    const std::string lineDay = ofLine(day), lineTable = ofLine(table);
    // The cashier of a check-out: admin closes until 16:00, c01 after (closings run 11:00 to 21:00).
    const std::string cashier = "case when 660 + b.i % 600 < 960 then 'admin' else 'c01' end";
    const std::string sql =
        "PRAGMA foreign_keys = OFF; BEGIN;\n"
        // Tables of the demo's room types, free.
        + detail::upTo(s.tables) +
        "insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称, 初始费用, 容纳人数) "
        "select printf('L%03d', i), (select 餐厅类型 from (select 餐厅类型, row_number() over (order by 餐厅类型编号) - 1 as r from room_type) "
        "where r = i % (select count(*) from room_type)), "
        "'可供', printf('L%03d号台', i), 0, 4 + i % 8 from k;\n"
        // Menu items in the demo's categories.
        + detail::upTo(s.items) +
        "insert into consumption_item (xmbm, xmlb, xmmc, xmjp, 单价) "
        "select printf('M%04d', i), (select c from (select 消费项目类别编号 as c, row_number() over (order by 消费项目类别编号) - 1 as r "
        "from item_category) where r = i % (select count(*) from item_category)), "
        "'菜品' || i, 'CP' || i, (10 + i % 90) * 10000 from k;\n"
        // Goods without stock.
        + detail::upTo(s.goods) +
        "insert into goods (商品编号, 商品名称, 商品类别, 商品单位, 商品条码, 进货价格, 预售价, 商品数量) "
        "select printf('H%05d', i), '商品' || i, (select 商品类别 from goods where 商品编号 = 'G001'), "
        "(select 商品单位 from goods where 商品编号 = 'G001'), printf('69%011d', i), 50000, 80000, 0 from k;\n"
        // Member cards, each with its deposits and, every fifth line, a withdrawal; the balance is what they add up to.
        + detail::upTo(s.cards) +
        "insert into member_card (会员卡号, 会员姓名, 卡类型, 卡状态, 卡余额, 卡积分, 累计消费金额, 会员卡级别, 会员生日, 性别, "
        "联系电话, 联系地址, 发卡日期, 限期使用, 到期日期) select printf('2%07d', i), '会员' || i, "
        "case i % 5 when 0 then '折扣卡' else '储值卡' end, '启用', 0, 0, 0, "
        "printf('%02d', 1 + i % 3), date('1960-01-01', '+' || (i * 7 % 15000) || ' days'), "
        "case i % 2 when 0 then '男' else '女' end, printf('139%08d', i), '城南路' || i || '号', "
        "datetime('now', 'localtime', '-' || (i * 37 % " + days + ") || ' days'), case i % 4 when 0 then 't' else 'f' end, "
        "case i % 4 when 0 then date('now', 'localtime', '-' || (i * 37 % " + days + ") || ' days', '+1 year') end from k;\n"
        + detail::upTo(s.cards * s.cardLinesPerCard) +
        "insert into card_operation_log (会员卡号, 状态类型, 操作金额, 操作时间, 操作员) "
        "select printf('2%07d', 1 + (i - 1) % " + std::to_string(s.cards) + "), "
        "case when (i - 1) / " + std::to_string(s.cards) + " % 5 = 4 then '取款' else '充值' end, "
        "case when (i - 1) / " + std::to_string(s.cards) + " % 5 = 4 then 500000 else 3000000 end, "
        "datetime('now', 'localtime', '-' || (i % " + days + ") || ' days', '-' || (i % 600) || ' minutes'), 'admin' from k;\n"
        // Check-outs and their lines: numbered from 50000 on their day (the program's own start at 1).
        "create temp table grown_item as select row_number() over (order by xmbm) - 1 as r, xmmc, 单价 from consumption_item "
        "where 单价 > 0;\n"
        + detail::upTo(s.checkouts * s.linesPerCheckout) +
        ", b(i, j) as (select (i - 1) / " + std::to_string(s.linesPerCheckout) + " + 1, (i - 1) % " +
        std::to_string(s.linesPerCheckout) + " from k) "
        "insert into bill_history (单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员, 结账时间, 结账操作员, 结账方式, "
        "主单餐台, 餐台类型, 包厢类型) select substr(strftime('%Y%m%d', " + lineDay + "), 3) || printf('%05d', 50000 + (b.i - 1) % 50000), " +
        lineTable + ", "
        "g.xmmc, g.单价, 1 + (b.i + b.j) % 3, g.单价 * (1 + (b.i + b.j) % 3), "
        "datetime(" + lineDay + ", '+' || (600 + b.i % 600) || ' minutes'), " + cashier + ", datetime(" + lineDay +
        ", '+' || (660 + b.i % 600) || ' minutes'), " + cashier + ", "
        "case b.i % 20 when 0 then '挂帐' when 3 then '联合结帐' when 13 then '联合结帐' when 5 then '会员结帐' "
        "when 15 then '会员结帐' else '现金' end, " + lineTable + ", " + lineTable + ", "
        "(select 包厢类型 from dining_table where 餐台编号 = " + lineTable + ") "
        "from b, grown_item g "
        "where g.r = (b.i * 7 + b.j * 3) % (select count(*) from grown_item);\n"
        "insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式, 开台时间, 餐台编号, 挂帐单位) "
        "select 单号, sum(总金), sum(总金), sum(总金), 0, max(结账操作员), max(结账时间), max(结账方式), min(消费开始时间), max(餐台编号), "
        "case when max(结账方式) = '挂帐' then (select 挂帐单位 from (select 挂帐单位, row_number() over (order by 挂帐单位) - 1 "
        "as r from credit_unit) where r = cast(substr(单号, 7) as integer) % (select count(*) from credit_unit)) end "
        "from bill_history where cast(substr(单号, 7) as integer) >= 50000 group by 单号;\n"
        "drop table grown_item;\n"
        // The joint payments: half in cash (whole yuan), the rest by credit card or, every other one, savings card.
        "insert into joint_payment (单号, 应收金额, 方式一金额, 方式二金额, 信用卡金额, 信用卡号, 储蓄卡金额, 储蓄卡号, 找零, 备注, "
        "付款时间, 操作员) select 单号, 应收金额, 应收金额 / 20000 * 10000, 0, "
        "case when seq % 2 = 0 then 应收金额 - 应收金额 / 20000 * 10000 else 0 end, "
        "case when seq % 2 = 0 then printf('6225%012d', seq) end, "
        "case when seq % 2 = 1 then 应收金额 - 应收金额 / 20000 * 10000 else 0 end, "
        "case when seq % 2 = 1 then printf('6222%012d', seq) end, 0, '', 结账时间, 操作员 "
        "from (select *, cast(substr(单号, 7) as integer) as seq from checkout) where 结账方式 = '联合结帐' and seq >= 50000;\n"
        // The card payments, the cards in turn, at the card type's rate; each earns its points as the
        // points rule of the demo awards them (a point per 10.00 paid, rounded).
        "create temp table grown_paid as select row_number() over (order by 单号) - 1 as r, 单号, 应收金额, 结账时间, 操作员 "
        "from checkout where 结账方式 = '会员结帐' and cast(substr(单号, 7) as integer) >= 50000;\n"
        "insert into member_payment (单号, 会员卡号, 折前金额, 折扣率, 付款时间, 折后金额, 操作员, 会员姓名) "
        "select p.单号, c.会员卡号, p.应收金额, t.折扣率, p.结账时间, p.应收金额 * t.折扣率 / 10000, p.操作员, c.会员姓名 "
        "from grown_paid p join member_card c on c.会员卡号 = printf('2%07d', 1 + p.r % " + std::to_string(s.cards) + ") "
        "join card_type t on t.卡类型 = c.卡类型;\n"
        "drop table grown_paid;\n"
        "insert into card_points_log (会员卡号, 来源, 积分, 单号, 操作时间, 操作员) "
        "select 会员卡号, '消费', (折后金额 + 50000) / 100000 * 10000, 单号, 付款时间, 操作员 from member_payment "
        "where 会员卡号 like '2_______' and 折后金额 >= 50000;\n"
        "update member_card set "
        "卡余额 = (select sum(case 状态类型 when '充值' then 操作金额 else -操作金额 end) from card_operation_log l "
        "where l.会员卡号 = member_card.会员卡号) - coalesce((select sum(折后金额) from member_payment p "
        "where p.会员卡号 = member_card.会员卡号), 0), "
        "累计消费金额 = coalesce((select sum(折后金额) from member_payment p where p.会员卡号 = member_card.会员卡号), 0), "
        "卡积分 = coalesce((select sum(积分) from card_points_log g where g.会员卡号 = member_card.会员卡号), 0) "
        "where 会员卡号 like '2_______';\n"
        // The second cashier (no rights of his own: he cannot log in) and the day's two hand-overs, each
        // with the cash of its shift (cash check-outs and the cash of joint payments).
        "insert into app_user (u_id, u_name, qx) values ('c01', '收银员一', '1');\n"
        "insert into shift (operator_id, successor_id, handover_time, cash_on_hand, deposit, handover_amount, cash_after) "
        "select 操作员, case 操作员 when 'admin' then 'c01' else 'admin' end, "
        "date(结账时间) || case 操作员 when 'admin' then ' 16:00:00' else ' 22:00:00' end, sum(cash), 0, sum(cash), 0 "
        "from (select c.操作员, c.结账时间, case c.结账方式 when '现金' then c.实收金额 when '联合结帐' then j.方式一金额 "
        "else 0 end as cash from checkout c left join joint_payment j on j.单号 = c.单号 "
        "where cast(substr(c.单号, 7) as integer) >= 50000) group by date(结账时间), 操作员 order by 3;\n"
        // Who takes a shift over hands its cash in a minute later, so each cashier's cash at his hand-over
        // is his own shift's, as the cash on hand counts it.
        "insert into cash_handover (kind, operator_id, account_id, handover_time, amount, remark) "
        "select '上缴营业款', successor_id, operator_id, datetime(handover_time, '+1 minute'), handover_amount, '交班款' "
        "from shift order by handover_time;\n"
        // Bookings of the new tables over the coming and the past days.
        + detail::upTo(s.bookings) +
        "insert into reservation (bkxm, 联系方式, 预定规格, spbh, 开始时间, 结束时间, 备注, 标志) "
        "select '客人' || i, printf('138%08d', i), (select 包厢类型 from dining_table where 餐台编号 = " + table + "), " +
        table + ", "
        "datetime('now', 'localtime', 'start of day', '+' || (i % 60 - 30) || ' days', '+' || (660 + i % 8 * 60) || ' minutes'), "
        "datetime('now', 'localtime', 'start of day', '+' || (i % 60 - 30) || ' days', '+' || (780 + i % 8 * 60) || ' minutes'), "
        "'', '是' from k;\n"
        + detail::upTo(s.operationLines) +
        "insert into operation_log (操作员, 操作时间, 操作内容) select 'admin', "
        "datetime('now', 'localtime', '-' || (i % " + days + ") || ' days', '-' || (i % 600) || ' minutes'), "
        "'结帐 ' || i from k;\n"
        "COMMIT; ANALYZE;";
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok && error) *error = message ? message : "growing the database failed";
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

}  // namespace benchgen
