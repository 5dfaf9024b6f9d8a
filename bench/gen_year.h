// One year of a busy restaurant, for the benchmarks: the project's schema, about a hundred tables, a menu,
// and per day a few hundred checked-out bills of about ten lines each (checkout + bill_history). With
// goodsSalesPerDay also goods sales: 200 goods in five categories, and per day that many sales, half at the
// sales point (two lines carrying their own time, customer and cashier) and half as member consumptions
// (a head and two lines). With cardActivityPerDay (and goods sales) also the member-card desk: that many
// card operations a day (deposits, withdrawals, rebates and state changes), a quarter as many new cards
// (three card levels; with memberDays only on that many last days, so histories of different lengths can
// share their members) and points redemptions, an eighth as many stock-in lines and a sixteenth as many
// goods-out lines, half of them returns; every fifth sale at the sales point is then a walk-in customer's.
//
// Header-only so every bench_*.cpp program can include it. The database is built once per option set in
// the temporary directory and reused by later runs (the file name carries the options).
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "database/database.h"
#include "runtime/sys/datetime.h"

namespace benchgen {

struct YearOptions {
    int tables = 100;
    int billsPerDay = 300;
    int linesPerBill = 10;
    int days = 365;
    rt::Date firstDay{2025, 1, 1};
    std::uint64_t seed = 20250101;
    int goodsSalesPerDay = 0;
    int cardActivityPerDay = 0;  // needs goodsSalesPerDay (the goods)
    int memberDays = 0;          // new cards only on the last that many days (0: on every day)
};

struct YearData {
    std::string path;
    long long bills = 0;
    long long lines = 0;
    long long totalUnits = 0;           // sum of 总金 over bill_history, in 10^-4 units
    std::vector<std::string> billNos;   // every bill number, in time order
};

// Deterministic generator (splitmix64): the same options give the same database.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t s_;
};

inline std::string billNo(const rt::Date& d, int seq) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%04d", d.year, d.month, d.day, seq);
    return buf;
}

inline std::string tableNo(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "T%03d", i + 1);
    return buf;
}

namespace detail {

inline bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (error) *error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

inline void text(sqlite3_stmt* st, int i, const std::string& s) {
    sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

inline std::string stamp(const rt::Date& d, int minuteOfDay) {
    return rt::DateTime{d, rt::Time::fromSeconds(minuteOfDay * 60LL)}.toString();
}

// The goods, categories, cashiers and goods sales of YearOptions::goodsSalesPerDay.
inline bool addGoodsSales(sqlite3* db, const YearOptions& o, Rng& rng, std::string* error) {
    if (!exec(db,
              // the menu's five categories as the program seeds them ("01".."05")
              "insert or ignore into item_category (\"消费项目类别编号\", \"消费项目类别名称\") values "
              "('01', '服务类'), ('02', '商品类'), ('03', '基础类'), ('04', '套餐类'), ('05', '套票类');"
              "update consumption_item set xmlb = '0' || xmlb where length(xmlb) = 1;"
              "insert into goods_category (\"编号\", \"分类名称\") values ('C1', '饮料'), ('C2', '零食'), "
              "('C3', '烟酒'), ('C4', '水果'), ('C5', '日用');"
              "insert into app_user (u_id, u_name) values ('c1', '张三'), ('c2', '李四'), ('c3', '王五'), "
              "('cashier1', '收银一'), ('cashier2', '收银二'), ('cashier3', '收银三');"
              "insert into goods (\"商品编号\", \"商品名称\", \"商品类别\", \"商品条码\", \"预售价\") "
              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
              "select printf('G%03d', i), '商品' || i, case i % 5 when 0 then '饮料' when 1 then '零食' "
              "when 2 then '烟酒' when 3 then '水果' else '日用' end, printf('69%05d', i), (i % 90 + 1) * 10000 from n",
              error))
        return false;
    sqlite3_stmt *head = nullptr, *line = nullptr;
    const char* sqlHead = "insert into member_consumption (id, bianhao, name, riqi, io, \"操作员\") values (?, ?, ?, ?, 't', ?)";
    const char* sqlLine =
        "insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io, b_1, b_2, b_3, "
        "\"操作员\") values (?, ?, ?, ?, ?, ?, 10000, ?, ?, 't', ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(db, sqlHead, -1, &head, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sqlLine, -1, &line, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        sqlite3_finalize(head);
        sqlite3_finalize(line);
        return false;
    }
    const char* cashiers[] = {"c1", "c2", "c3"};
    bool ok = true;
    long long serial = 0;
    for (int d = 0; d < o.days && ok; ++d) {
        const rt::Date day = o.firstDay.addDays(d);
        for (int s = 0; s < o.goodsSalesPerDay && ok; ++s) {
            const bool atPoint = s % 2 == 0;
            const std::string sale = (atPoint ? "S" : "M") + std::to_string(++serial);
            const char* cashier = cashiers[rng.below(3)];
            const std::string card = "K" + std::to_string(rng.below(500));
            const std::string when = stamp(day, 540 + s * (720 / o.goodsSalesPerDay));
            if (!atPoint) {
                text(head, 1, sale);
                text(head, 2, card);
                text(head, 3, "会员" + card);
                text(head, 4, rt::DateTime{day, rt::Time{}}.toString());
                text(head, 5, cashier);
                ok = sqlite3_step(head) == SQLITE_DONE;
                sqlite3_reset(head);
            }
            for (int l = 0; l < 2 && ok; ++l) {
                const int g = 1 + rng.below(200);
                const long long price = (g % 90 + 1) * 10000LL;
                const int qty = 1 + rng.below(3);
                char goods[8];
                std::snprintf(goods, sizeof goods, "G%03d", g);
                text(line, 1, sale + "-" + std::to_string(l));
                text(line, 2, sale);
                text(line, 3, goods);
                text(line, 4, "商品" + std::to_string(g));
                sqlite3_bind_int64(line, 5, price);
                sqlite3_bind_int64(line, 6, qty * 10000LL);
                sqlite3_bind_int64(line, 7, price * qty);
                sqlite3_bind_int64(line, 8, price);
                for (int i = 9; i <= 12; ++i) sqlite3_bind_null(line, i);
                if (atPoint) {
                    text(line, 9, card);
                    text(line, 10, "会员" + card);
                    text(line, 11, when);
                    text(line, 12, cashier);
                }
                ok = sqlite3_step(line) == SQLITE_DONE;
                sqlite3_reset(line);
            }
        }
    }
    if (!ok && error) *error = sqlite3_errmsg(db);
    sqlite3_finalize(head);
    sqlite3_finalize(line);
    return ok;
}

// The card desk and the stock documents of YearOptions::cardActivityPerDay, in SQL over a counter.
inline bool addCardActivity(sqlite3* db, const YearOptions& o, std::string* error) {
    const int n = o.cardActivityPerDay;
    const int quarter = std::max(1, n / 4), eighth = std::max(1, n / 8), sixteenth = std::max(1, n / 16);
    const std::string first = "'" + rt::DateTime{o.firstDay, rt::Time{}}.toString() + "'";
    auto counter = [](long long count) {
        return "with recursive n(i) as (select 0 union all select i + 1 from n where i < " + std::to_string(count - 1) + ") ";
    };
    // The i-th of `perDay` events of its day (counted from `from`), spread from 09:00 over twelve hours.
    auto when = [&](int perDay, const std::string& from) {
        return "datetime(" + from + ", '+' || (i / " + std::to_string(perDay) + ") || ' days', '+' || (540 + (i % " +
               std::to_string(perDay) + ") * " + std::to_string(std::max(1, 720 / perDay)) + ") || ' minutes')";
    };
    // Cards are issued on the last `issueDays` days, a quarter of the card operations' number each day.
    const int issueDays = o.memberDays > 0 ? std::min(o.memberDays, o.days) : o.days;
    const long long cards = static_cast<long long>(issueDays) * quarter;
    const std::string firstIssue = "'" + rt::DateTime{o.firstDay.addDays(o.days - issueDays), rt::Time{}}.toString() + "'";
    const std::string sql =
        "insert into card_level (\"编号\", \"会员卡级别\") values ('1', '普通卡'), ('2', '银卡'), ('3', '金卡');"
        "insert into member_card (\"会员卡号\", \"会员姓名\", \"会员卡级别\", \"卡类型\", \"卡状态\", \"会员生日\", "
        "\"发卡日期\", \"卡余额\", \"联系电话\") " + counter(cards) +
        "select printf('M%07d', i), '会员' || i, (i % 3) + 1, '普通', '启用', "
        "date('1960-01-01', '+' || (i * 7919 % 15000) || ' days'), " + when(quarter, firstIssue) + ", "
        "(i * 12347 % 900000 + 1) * 100, '139' || i from n;"
        "insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作金额\", \"操作时间\", \"操作员\") " +
        counter(static_cast<long long>(o.days) * n) +
        "select printf('M%07d', i * 2654435761 % " + std::to_string(cards) + "), "
        "case i % 6 when 0 then '充值' when 1 then '取款' when 2 then '返点' when 3 then '充值' when 4 then '挂失' "
        "else '启用' end, case when i % 6 in (4, 5) then null else (i * 7919 % 500000 + 1) * 100 end, " + when(n, first) +
        ", case i % 3 when 0 then 'c1' when 1 then 'c2' else 'c3' end from n;"
        "insert into points_redemption (id, bianhao, name, shu, jf, riqi) " + counter(static_cast<long long>(o.days) * quarter) +
        "select printf('R%08d', i), printf('M%07d', i * 40503 % " + std::to_string(cards) + "), '兑换品' || (i % 20), "
        "(1 + i % 3) * 10000, (i * 331 % 9000 + 1) * 100, " + when(quarter, first) + " from n;"
        "insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", "
        "\"商品数量\", \"进货价格\", \"进货金额\") " + counter(static_cast<long long>(o.days) * eighth) +
        "select printf('I%08d', i), " + when(eighth, first) + ", printf('G%03d', i % 200 + 1), '商品' || (i % 200 + 1), '饮料', "
        "'瓶', (i % 9 + 1) * 10000, (i % 90 + 1) * 3700, (i % 9 + 1) * (i % 90 + 1) * 3700 from n;"
        "insert into stock_out (\"出库编号\", \"出库时间\", \"出库类型\", \"商品编号\", \"商品名称\", \"商品数量\", "
        "\"进货价格\", \"出库金额\") " + counter(static_cast<long long>(o.days) * sixteenth) +
        "select printf('O%08d', i), " + when(sixteenth, first) + ", case i % 2 when 0 then '退货' else '销售' end, "
        "printf('G%03d', i % 200 + 1), '商品' || (i % 200 + 1), (i % 5 + 1) * 10000, 3700, (i % 5 + 1) * 3700 from n;"
        "update goods set \"进货价格\" = (cast(substr(\"商品编号\", 2) as integer) % 90 + 1) * 3700;"
        // every fifth sale at the sales point is a walk-in customer's
        "update member_consumption_line set b_1 = null, b_2 = '散客' where b_3 is not null "
        "and cast(substr(id_2, 2) as integer) % 10 = 1;";
    return exec(db, sql.c_str(), error);
}

}  // namespace detail

// Builds (or reuses) the year database; false with a reason on failure.
inline bool makeYear(const YearOptions& o, YearData* out, std::string* error) {
    using detail::exec;
    using detail::text;
    char name[160];
    const std::string cardSuffix =
        o.cardActivityPerDay
            ? "_c" + std::to_string(o.cardActivityPerDay) + (o.memberDays ? "_m" + std::to_string(o.memberDays) : "")
            : "";
    std::snprintf(name, sizeof name, "mealdesk_year_%d_%d_%d_%d_%llu%s%s.db", o.tables, o.billsPerDay, o.linesPerBill,
                  o.days, static_cast<unsigned long long>(o.seed),
                  o.goodsSalesPerDay ? ("_g" + std::to_string(o.goodsSalesPerDay) + "_" +
                                        std::to_string(o.firstDay.year))
                                           .c_str()
                                     : "",
                  cardSuffix.c_str());
    auto path = std::filesystem::temp_directory_path() / name;
    out->path = path.string();
    out->bills = static_cast<long long>(o.billsPerDay) * o.days;
    out->lines = out->bills * o.linesPerBill;
    out->billNos.clear();
    out->billNos.reserve(static_cast<size_t>(out->bills));
    for (int d = 0; d < o.days; ++d)
        for (int b = 0; b < o.billsPerDay; ++b) out->billNos.push_back(billNo(o.firstDay.addDays(d), b + 1));

    // The menu: prices from 2.00 to 288.00 in steps of 0.50, in units of 10^-4.
    Rng rng(o.seed);
    const int menuSize = 80;
    std::vector<long long> price(menuSize);
    std::vector<std::string> item(menuSize);
    for (int i = 0; i < menuSize; ++i) {
        price[i] = (200 + 50LL * rng.below(573)) * 100;
        item[i] = "菜品" + std::to_string(i + 1);
    }

    sqlite3* db = nullptr;
    if (std::filesystem::exists(path)) {
        // reuse: read back the total as the check that the file is complete
        if (sqlite3_open_v2(out->path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            bool ok = sqlite3_prepare_v2(db, "select count(*), sum(\"总金\") from bill_history", -1, &st, nullptr) == SQLITE_OK &&
                      sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) == out->lines;
            if (ok) out->totalUnits = sqlite3_column_int64(st, 1);
            sqlite3_finalize(st);
            sqlite3_close(db);
            if (ok) return true;
        } else {
            sqlite3_close(db);
        }
        std::filesystem::remove(path);
    }

    // built under a name of this process's own, then renamed: two programs building at once do not collide
    auto tmp = path;
    tmp += "." + std::to_string(::getpid()) + ".part";
    std::filesystem::remove(tmp);
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        if (error) *error = "cannot create " + tmp.string();
        sqlite3_close(db);
        return false;
    }
    auto fail = [&](const std::string& why) {
        if (error && error->empty()) *error = why;
        sqlite3_close(db);
        std::filesystem::remove(tmp);
        return false;
    };
    if (!exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; BEGIN", error)) return fail("setup");
    if (!db::applyScripts(db, false, false, error)) return fail("schema");

    sqlite3_stmt *tbl = nullptr, *menu = nullptr, *chk = nullptr, *line = nullptr;
    const char* sqlTable =
        "insert into dining_table(\"餐台编号\", \"包厢类型\", \"餐台状态\", \"餐台名称\", \"初始费用\", \"容纳人数\") "
        "values (?, ?, '可供', ?, ?, ?)";
    const char* sqlMenu = "insert into consumption_item(xmbm, xmlb, xmmc, \"单价\") values (?, ?, ?, ?)";
    const char* sqlCheckout =
        "insert into checkout(\"单号\", \"应收金额\", \"实收金额\", \"宾客支付\", \"找零\", \"操作员\", \"结账时间\", "
        "\"结账方式\", \"开台时间\", \"餐台编号\") values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?)";
    const char* sqlLine =
        "insert into bill_history(\"单号\", \"餐台编号\", \"消费项目\", \"单价\", \"数量\", \"总金\", \"消费开始时间\", "
        "\"操作员\", \"结账时间\", \"结账操作员\", \"结账方式\", \"主单餐台\", \"餐台类型\", \"包厢类型\") "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (auto [sql, st] : {std::pair{sqlTable, &tbl}, {sqlMenu, &menu}, {sqlCheckout, &chk}, {sqlLine, &line}})
        if (sqlite3_prepare_v2(db, sql, -1, st, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db));
    auto run = [&](sqlite3_stmt* st) {
        bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    };
    auto finalizeAll = [&] {
        for (sqlite3_stmt* st : {tbl, menu, chk, line}) sqlite3_finalize(st);
    };

    const char* roomTypes[] = {"大厅", "包厢", "雅座", "VIP"};
    for (int t = 0; t < o.tables; ++t) {
        std::string no = tableNo(t);
        text(tbl, 1, no);
        text(tbl, 2, roomTypes[t % 4]);
        text(tbl, 3, no + "号台");
        sqlite3_bind_int64(tbl, 4, (t % 4) * 100000LL);
        sqlite3_bind_int(tbl, 5, 4 + t % 8);
        if (!run(tbl)) return finalizeAll(), fail(sqlite3_errmsg(db));
    }
    for (int i = 0; i < menuSize; ++i) {
        text(menu, 1, "X" + std::to_string(i + 1));
        text(menu, 2, std::to_string(1 + i % 5));
        text(menu, 3, item[i]);
        sqlite3_bind_int64(menu, 4, price[i]);
        if (!run(menu)) return finalizeAll(), fail(sqlite3_errmsg(db));
    }

    const char* operators[] = {"admin", "cashier1", "cashier2", "cashier3"};
    const char* ways[] = {"现金", "现金", "现金", "签单", "会员结帐", "联合结帐"};
    long long total = 0;
    size_t n = 0;
    for (int d = 0; d < o.days; ++d) {
        rt::Date day = o.firstDay.addDays(d);
        for (int b = 0; b < o.billsPerDay; ++b, ++n) {
            const std::string& no = out->billNos[n];
            std::string table = tableNo(rng.below(o.tables));
            int open = 600 + b * (720 / o.billsPerDay);  // 10:00 to 22:00, in order
            int close = open + 30 + rng.below(120);
            std::string opened = detail::stamp(day, open), closed = detail::stamp(day, close);
            const char* op = operators[rng.below(4)];
            const char* way = ways[rng.below(6)];
            long long due = 0;
            for (int l = 0; l < o.linesPerBill; ++l) {
                int it = rng.below(menuSize);
                int qty = 1 + rng.below(4);
                long long amount = price[it] * qty;
                due += amount;
                text(line, 1, no);
                text(line, 2, table);
                text(line, 3, item[it]);
                sqlite3_bind_int64(line, 4, price[it]);
                sqlite3_bind_int(line, 5, qty);
                sqlite3_bind_int64(line, 6, amount);
                text(line, 7, opened);
                text(line, 8, op);
                text(line, 9, closed);
                text(line, 10, op);
                text(line, 11, way);
                text(line, 12, table);
                text(line, 13, table);
                text(line, 14, roomTypes[(table[3] - '0') % 4]);
                if (!run(line)) return finalizeAll(), fail(sqlite3_errmsg(db));
            }
            total += due;
            text(chk, 1, no);
            sqlite3_bind_int64(chk, 2, due);
            sqlite3_bind_int64(chk, 3, due);
            sqlite3_bind_int64(chk, 4, due);
            text(chk, 5, op);
            text(chk, 6, closed);
            text(chk, 7, way);
            text(chk, 8, opened);
            text(chk, 9, table);
            if (!run(chk)) return finalizeAll(), fail(sqlite3_errmsg(db));
        }
    }
    finalizeAll();
    if (o.goodsSalesPerDay > 0 && !detail::addGoodsSales(db, o, rng, error)) return fail("goods sales");
    if (o.goodsSalesPerDay > 0 && o.cardActivityPerDay > 0 && !detail::addCardActivity(db, o, error))
        return fail("card activity");
    if (!exec(db, "COMMIT; ANALYZE;", error)) return fail("commit");
    sqlite3_close(db);
    std::filesystem::rename(tmp, path);
    out->totalUnits = total;
    return true;
}

}  // namespace benchgen
