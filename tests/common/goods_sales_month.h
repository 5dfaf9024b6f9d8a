// A month of goods sales (March 2024) as the two places that sell goods write them: sales point lines
// carrying their own time, customer and cashier (b_1, b_2, b_3, 操作员), and member consumptions whose
// lines take the time, card and cashier from their head; odd cents throughout, and one sale of each kind
// just outside each end of the month. Twelve goods in three categories, three cashiers.
#pragma once

#include <string>

#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace salesmonth {

// The statements that write the month (run them in one unit of work of the test's transaction).
inline const char* kStatements[] = {
    "insert into goods_category (\"编号\", \"分类名称\") values ('C1', '饮料'), ('C2', '零食'), ('C3', '烟酒')",
    "insert into app_user (u_id, u_name) values ('c1', '张三'), ('c2', '李四'), ('c3', '王五')",
    "insert into goods (\"商品编号\", \"商品名称\", \"商品类别\", \"商品条码\", \"预售价\") "
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 12) "
    "select printf('G%02d', i), '商品' || i, case i % 3 when 0 then '饮料' when 1 then '零食' else '烟酒' end, "
    "printf('6900%02d', i), i * 10000 + 5000 from n",
    // Sales point: two lines a sale, every three hours through the month.
    "insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io, b_1, b_2, b_3, "
    "\"操作员\") "
    "with recursive n(i) as (select 0 union all select i + 1 from n where i < 239) "
    "select printf('P%04d', i), printf('S%04d', i / 2), printf('G%02d', i % 12 + 1), '商品' || (i % 12 + 1), "
    "(i % 12 + 1) * 10000 + 5000, (1 + i % 4) * 10000 - (i % 7 = 0) * 5000, 10000, "
    "(i * 1237 % 90000 + 101) * 100, 0, 't', case when i % 5 = 0 then printf('W%04d', i) else printf('K%02d', i % 6) end, "
    "case when i % 5 = 0 then '散客' else '会员' || (i % 6) end, "
    "datetime('2024-03-01 00:00:00', '+' || (i / 2 * 6) || ' hours', '+' || (i % 50) || ' minutes'), "
    "case i % 3 when 0 then 'c1' when 1 then 'c2' else 'c3' end from n",
    // Member consumption: a head a day (time 00:00) with three lines; half the lines name no cashier.
    "insert into member_consumption (id, bianhao, name, riqi, io, \"操作员\") "
    "with recursive n(i) as (select 0 union all select i + 1 from n where i < 30) "
    "select printf('M%03d', i), printf('K%02d', i % 6), '会员' || (i % 6), date('2024-03-01', '+' || i || ' days') || "
    "' 00:00:00', 't', case i % 3 when 0 then 'c3' when 1 then 'c1' else 'c2' end from n",
    "insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io, \"操作员\") "
    "with recursive n(i) as (select 0 union all select i + 1 from n where i < 92) "
    "select printf('L%04d', i), printf('M%03d', i / 3), printf('G%02d', (i * 5) % 12 + 1), '商品' || ((i * 5) % 12 + 1), "
    "20000, (1 + i % 3) * 10000, 950000, (i * 733 % 50000 + 99) * 100, 0, 't', "
    "case when i % 2 = 0 then null when i % 3 = 0 then 'c1' else 'c2' end from n",
    // Just outside the month.
    "insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, jine, b_1, b_2, b_3, \"操作员\") values "
    "('PX1', 'SX1', 'G01', '商品1', 15000, 10000, 777700, 'W1', '散客', '2024-02-29 23:59:59', 'c1'), "
    "('PX2', 'SX2', 'G01', '商品1', 15000, 10000, 888800, 'W2', '散客', '2024-04-01 00:00:00', 'c1')",
    "insert into member_consumption (id, bianhao, name, riqi, io, \"操作员\") values "
    "('MX1', 'K01', '会员1', '2024-04-01 00:00:00', 't', 'c1')",
    "insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, jine) values "
    "('LX1', 'MX1', 'G02', '商品2', 20000, 10000, 999900)",
};

// Every goods sales line with its time and cashier, for the tests' own queries.
inline const char* kAllLines =
    "(select bianhao, name, shu, jine, id_2 as sale, b_3 as t, \"操作员\" as op from member_consumption_line "
    "where b_3 is not null union all "
    "select l.bianhao, l.name, l.shu, l.jine, l.id_2, h.riqi, ifnull(l.\"操作员\", h.\"操作员\") "
    "from member_consumption_line l, member_consumption h where h.id = l.id_2 and l.b_3 is null)";

inline rt::Decimal dec(const rt::Value& v) {
    return v.isNull() ? rt::Decimal(0) : rt::Decimal::fromText(v.toString());
}

}  // namespace salesmonth
