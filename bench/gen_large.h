// A restaurant after two years of business, grown from a copy of the demo database, for the tests and the
// benchmarks that look at the program on a large database. At scale 1: 200 more tables, 200 more menu items,
// 5,000 goods, 20,000 member cards with 300,000 card log lines, 300,000 check-outs over the two years before
// yesterday with 1.2 million lines (one in twenty on account), 2,000 bookings and 200,000 operation log lines.
// Every size is that times the scale (at least one of each), so a test can grow a database that still shows
// a fault of size quickly. Every record rule (database/invariants.sql) holds afterwards: new tables are free,
// goods hold no stock, each card's balance is its log lines, each check-out its lines.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace benchgen {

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
        "联系电话, 联系地址, 发卡日期) select printf('2%07d', i), '会员' || i, '储值卡', '启用', 0, 0, 0, "
        "printf('%02d', 1 + i % 3), date('1960-01-01', '+' || (i * 7 % 15000) || ' days'), "
        "case i % 2 when 0 then '男' else '女' end, printf('139%08d', i), '城南路' || i || '号', "
        "datetime('now', 'localtime', '-' || (i % " + days + ") || ' days') from k;\n"
        + detail::upTo(s.cards * s.cardLinesPerCard) +
        "insert into card_operation_log (会员卡号, 状态类型, 操作金额, 操作时间, 操作员) "
        "select printf('2%07d', 1 + (i - 1) % " + std::to_string(s.cards) + "), "
        "case when (i - 1) / " + std::to_string(s.cards) + " % 5 = 4 then '取款' else '充值' end, "
        "case when (i - 1) / " + std::to_string(s.cards) + " % 5 = 4 then 500000 else 1000000 end, "
        "datetime('now', 'localtime', '-' || (i % " + days + ") || ' days', '-' || (i % 600) || ' minutes'), 'admin' from k;\n"
        "update member_card set 卡余额 = (select sum(case 状态类型 when '充值' then 操作金额 else -操作金额 end) "
        "from card_operation_log l where l.会员卡号 = member_card.会员卡号) where 会员卡号 like '2_______';\n"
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
        "datetime(" + lineDay + ", '+' || (600 + b.i % 600) || ' minutes'), 'admin', datetime(" + lineDay +
        ", '+' || (660 + b.i % 600) || ' minutes'), "
        "'admin', case when b.i % 20 = 0 then '挂帐' else '现金' end, " + lineTable + ", " + lineTable + ", "
        "(select 包厢类型 from dining_table where 餐台编号 = " + lineTable + ") "
        "from b, grown_item g "
        "where g.r = (b.i * 7 + b.j * 3) % (select count(*) from grown_item);\n"
        "insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式, 开台时间, 餐台编号, 挂帐单位) "
        "select 单号, sum(总金), sum(总金), sum(总金), 0, 'admin', max(结账时间), max(结账方式), min(消费开始时间), max(餐台编号), "
        "case when max(结账方式) = '挂帐' then (select 挂帐单位 from (select 挂帐单位, row_number() over (order by 挂帐单位) - 1 "
        "as r from credit_unit) where r = cast(substr(单号, 7) as integer) % (select count(*) from credit_unit)) end "
        "from bill_history where cast(substr(单号, 7) as integer) >= 50000 group by 单号;\n"
        "drop table grown_item;\n"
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
