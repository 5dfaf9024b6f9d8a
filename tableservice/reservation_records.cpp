/*
 * Reads and writes `reservation` rows and keeps the state of the dining tables in step with them.
 * The grid definitions are built as text and registered by name, while the look-ups run directly
 * on the caller's transaction. Saving is the one operation that opens its own unit: the booking,
 * its new table and its former table are stored together or not at all.
 */
#include "tableservice/reservation_records.h"

#include "runtime/dw/library.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace tableservice {

namespace {

// Builds the definition text in three parts: the fixed head with the table columns, the end of the
// select, and the header texts and detail columns from `cols`. The retrieve string is left open at
// the end of this literal, so one of the two endings below must follow directly.
std::string bookingsDefinition(bool oneTable) {
    std::string d = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=long update=yes updatewhereclause=yes key=yes name=预定自编号 dbname="reservation.预定自编号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=bkxm dbname="reservation.bkxm" )
 column=(type=char(60) update=yes updatewhereclause=yes name=联系方式 dbname="reservation.联系方式" )
 column=(type=char(40) update=yes updatewhereclause=yes name=预定规格 dbname="reservation.预定规格" )
 column=(type=char(20) update=yes updatewhereclause=yes name=spbh dbname="reservation.spbh" )
 column=(type=datetime update=yes updatewhereclause=yes name=开始时间 dbname="reservation.开始时间" )
 column=(type=datetime update=yes updatewhereclause=yes name=结束时间 dbname="reservation.结束时间" )
 column=(type=char(200) update=yes updatewhereclause=yes name=备注 dbname="reservation.备注" )
 column=(type=char(4) update=yes updatewhereclause=yes name=标志 dbname="reservation.标志" )
 retrieve="select 预定自编号, bkxm, 联系方式, 预定规格, spbh, 开始时间, 结束时间, 备注, 标志 from reservation)DW";
    // Both endings close the retrieve quote and the table section. The one-table form also
    // declares `as_table`, which its where clause uses; the two must change together.
    d += oneTable ? R"DW( where spbh = :as_table order by 开始时间, 预定自编号" update="reservation" updatewhere=0 updatekeyinplace=no arguments=(("as_table", string)) )
)DW"
                  : R"DW( order by 开始时间, 预定自编号" update="reservation" updatewhere=0 updatekeyinplace=no )
)DW";
    struct C {
        int id;
        const char* name;
        const char* caption;
        int width;
        const char* format;
    };
    // `id` is the column's place in the table section above, counted from 1, so a column added or
    // moved there must be renumbered here.
    const C cols[] = {{1, "预定自编号", "预定编号", 240, ""},   {2, "bkxm", "宾客姓名", 300, ""},
                      {3, "联系方式", "联系方式", 360, ""},      {4, "预定规格", "预定规格", 300, ""},
                      {5, "spbh", "餐台编号", 260, ""},          {6, "开始时间", "开始时间", 540, "yyyy-mm-dd hh:mm:ss"},
                      {7, "结束时间", "结束时间", 540, "yyyy-mm-dd hh:mm:ss"},
                      {8, "备注", "备注", 500, ""},              {9, "标志", "标志", 140, ""}};
    // Left edge of the current column. With widths 240 and 300 the first three columns start at 9,
    // 259 (9 + 240 + 10) and 569 (259 + 300 + 10).
    int x = 9;
    for (const C& c : cols) {
        // The caption takes the same x and width as its detail column, which keeps it above the
        // data.
        d += "text(band=header alignment=\"2\" text=\"" + std::string(c.caption) +
             "\" border=\"0\" color=\"0\" x=\"" + std::to_string(x) +
             "\" y=\"8\" height=\"64\" width=\"" + std::to_string(c.width) + "\" name=" + c.name +
             "_t font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        // The booking number is a number and stands right, as the figures of every list do.
        d += "column(band=detail id=" + std::to_string(c.id) + " alignment=\"" + (c.id == 1 ? "1" : "0") +
             "\" tabsequence=32766 border=\"0\" color=\"33554432\" x=\"" + std::to_string(x) +
             "\" y=\"4\" height=\"72\" width=\"" + std::to_string(c.width) + "\"" +
             (*c.format ? std::string(" format=\"") + c.format + "\"" : std::string()) + " name=" + c.name +
             " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        x += c.width + 10;
    }
    return d;
}

// Collects the first column of every fetched row. A null becomes an empty string, so the list
// keeps one entry per row.
std::vector<std::string> texts(rt::sql::Transaction& tx, const std::string& sql, const std::vector<rt::Value>& in) {
    std::vector<std::string> out;
    rt::sql::Cursor c = tx.open(sql, in);
    rt::Value v = rt::Value::null(rt::Kind::String);
    // Stops at the first fetch that is not a row, so a short cursor never repeats its last row.
    while (c.fetchInto({&v}) == 0) out.push_back(v.isNull() ? std::string() : v.toString());
    c.close();
    return out;
}

std::string text(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

// Both names must be registered before a window sets them as its data object.
void registerReservationDefinitions() {
    rt::dw::registerDefinition(kDwTableBookings, bookingsDefinition(true));
    rt::dw::registerDefinition(kDwAllBookings, bookingsDefinition(false));
}

std::vector<std::string> bookingSpecs(rt::sql::Transaction& tx) {
    return texts(tx, "select \"餐厅类型\" from room_type order by \"餐厅类型编号\"", {});
}

std::string tableSpec(rt::sql::Transaction& tx, const std::string& table) {
    rt::Value spec = rt::Value(std::string());
    tx.selectInto("select \"包厢类型\" from dining_table where \"餐台编号\" = ?", {&spec}, {rt::Value(table)});
    return text(spec);
}

std::vector<std::string> tablesOfSpec(rt::sql::Transaction& tx, const std::string& spec) {
    return texts(tx, "select \"餐台编号\" from dining_table where \"包厢类型\" = ? order by \"餐台编号\"",
                 {rt::Value(spec)});
}

// Compares whole days, not hours: a start at 18:00 also counts a booking at 11:00 that day, but
// none on the next. No key is excluded, so a stored booking counts itself when it is amended on
// the same day and table.
long long clashCount(rt::sql::Transaction& tx, const std::string& table, const std::string& spec,
                     const std::string& start) {
    rt::Value n = rt::Value(0LL);
    tx.selectInto(
        "select count(*) from reservation where \"spbh\" = ? and \"预定规格\" = ? "
        "and date(\"开始时间\") = date(?)",
        {&n}, {rt::Value(table), rt::Value(spec), rt::Value(start)});
    return n.isNull() ? 0 : n.toLong();
}

// Any non-zero answer of the select gives nullopt, so a database error looks the same to the
// caller as a missing key.
std::optional<Booking> findBooking(rt::sql::Transaction& tx, const std::string& key) {
    rt::Value g = rt::Value::null(rt::Kind::String), c = g, s = g, t = g, r = g, f = g;
    rt::Value st = rt::Value::null(rt::Kind::DateTime), en = st;
    if (tx.selectInto(
            "select \"bkxm\", \"联系方式\", \"预定规格\", \"spbh\", \"开始时间\", \"结束时间\", \"备注\", \"标志\" "
            "from reservation where \"预定自编号\" = ?",
            {&g, &c, &s, &t, &st, &en, &r, &f}, {rt::Value(key)}) != 0)
        return std::nullopt;
    // The values fill Booking by position, so their order must follow its fields. Null texts
    // become empty, while start and end stay Values and can remain null.
    return Booking{text(g), text(c), text(s), text(t), st, en, text(r), text(f)};
}

bool saveBooking(rt::sql::Transaction& tx, const Booking& b, const std::optional<std::string>& key, std::string* error) {
    rt::sql::UnitOfWork unit(tx);
    // Shared exit for every failure. The code is taken before the rollback, so it still belongs to
    // the statement that failed; `error` may be null.
    auto fail = [&] {
        const long code = tx.SQLDBCode;
        const std::string text = rt::sql::withBusyHint(unit.rollback(), code);
        if (error) *error = text;
        return false;
    };
    if (!unit.ok()) return fail();
    // Stays empty for a new booking, which skips the release of a former table below.
    std::string formerTable;
    if (key) {
        rt::Value t = rt::Value(std::string());
        // Has to run before the update, which overwrites the table number it reads.
        tx.selectInto("select \"spbh\" from reservation where \"预定自编号\" = ?", {&t},
                      {rt::Value(*key)});
        formerTable = text(t);
        tx.execute(
            "update reservation set \"bkxm\" = ?, \"联系方式\" = ?, \"预定规格\" = ?, \"spbh\" = ?, \"开始时间\" = ?, "
            "\"结束时间\" = ?, \"备注\" = ?, \"标志\" = ? where \"预定自编号\" = ?",
            {rt::Value(b.guest), rt::Value(b.contact), rt::Value(b.spec), rt::Value(b.table), b.start, b.end,
             rt::Value(b.remark), rt::Value(b.flag), rt::Value(*key)});
    } else {
        tx.execute(
            "insert into reservation (\"bkxm\", \"联系方式\", \"预定规格\", \"spbh\", \"开始时间\", \"结束时间\", "
            "\"备注\", \"标志\") values (?, ?, ?, ?, ?, ?, ?, ?)",
            {rt::Value(b.guest), rt::Value(b.contact), rt::Value(b.spec), rt::Value(b.table), b.start, b.end,
             rt::Value(b.remark), rt::Value(b.flag)});
    }
    // One check serves both branches, as each ends with its own write.
    if (tx.SQLCode == -1) return fail();
    // The room type must match as well as the number. Changing no row is no error: the booking is
    // still saved.
    tx.execute(
        "update dining_table set \"餐台状态\" = '预定' where \"餐台编号\" = ? and \"包厢类型\" = ? "
        "and \"餐台状态\" = '可供'",
        {rt::Value(b.table), rt::Value(b.spec)});
    if (tx.SQLCode == -1) return fail();
    // Runs after the booking row has changed, so the row no longer counts for its old table.
    // Moving from A1 to A2 frees A1 only if no other booking names A1; run earlier, the booking
    // itself would hold A1 back.
    if (!formerTable.empty() && formerTable != b.table) {
        tx.execute(
            "update dining_table set \"餐台状态\" = '可供' where \"餐台编号\" = ? and \"餐台状态\" = '预定' "
            "and not exists (select 1 from reservation where \"spbh\" = ?)",
            {rt::Value(formerTable), rt::Value(formerTable)});
        if (tx.SQLCode == -1) return fail();
    }
    if (unit.commit() != 0) return fail();
    return true;
}

// Opens no unit and does not commit, and hands back the result of execute as it is.
int releaseTablesWithoutBookings(rt::sql::Transaction& tx) {
    return tx.execute(
        "update dining_table set \"餐台状态\" = '可供' where \"餐台状态\" = '预定' "
        "and not exists (select 1 from reservation where reservation.\"spbh\" = dining_table.\"餐台编号\")");
}

}  // namespace tableservice
