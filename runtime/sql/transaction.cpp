// The transaction over one SQLite connection.
//
// Statements are prepared once per SQL text and kept (a statement in use by an open cursor is not shared:
// a second user of the same text gets a statement of its own). Units of work are opened and ended only by
// UnitOfWork (BEGIN IMMEDIATE ... COMMIT or ROLLBACK); outside one, every statement runs on its own and a
// statement that writes is refused.
#include "runtime/sql/transaction.h"
#include "runtime/sql/quoted_texts.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sql/commit_hooks.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>

#include "runtime/sql/internal.h"
#include "runtime/sys/files.h"

namespace rt::sql {

namespace {

// The cast to unsigned char matters: std::tolower has undefined behaviour for a negative char,
// which bytes above 127 can be.
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The result is a view into the caller's characters, so it is good only as long as they are;
// callers that keep it make a std::string of it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// What a result column's declared type makes of its values.
struct ColumnMeta {
    Kind kind = Kind::Any;
    int scale = 0;  // declared scale of a decimal column
};

// Matching is by substring, so the order of the tests decides: "datetime" holds both "date" and
// "time" and has to be caught first. A missing declaration, as SQLite reports for an expression,
// leaves Kind::Any, and then the stored class of each cell decides.
ColumnMeta metaFromDecl(const char* decl) {
    ColumnMeta m;
    if (!decl || !*decl) return m;
    std::string d = lower(decl);
    auto has = [&](const char* w) { return d.find(w) != std::string::npos; };
    if (has("datetime") || has("timestamp")) m.kind = Kind::DateTime;
    else if (has("date")) m.kind = Kind::Date;
    else if (has("time")) m.kind = Kind::Time;
    else if (has("dec") || has("numeric") || has("money")) {
        m.kind = Kind::Decimal;
        // decimal(p,s): s digits are shown even when they are zeros
        size_t comma = d.find(',');
        // For "decimal(12,3)" the digits after the comma give scale 3; reading stops at the
        // closing parenthesis. The result is capped at the largest scale a Decimal takes.
        if (comma != std::string::npos) {
            int s = 0;
            for (size_t i = comma + 1; i < d.size() && (std::isdigit(static_cast<unsigned char>(d[i])) || d[i] == ' '); ++i)
                if (d[i] != ' ') s = s * 10 + (d[i] - '0');
            m.scale = std::min(s, Decimal::kMaxScale);
        } else if (has("money")) {
            m.scale = Decimal::kStoreScale;
        }
    } else if (has("bool") || d == "bit") m.kind = Kind::Boolean;
    else if (has("int")) m.kind = Kind::Long;
    else if (has("char") || has("clob") || has("text")) m.kind = Kind::String;
    else if (has("blob") || has("binary")) m.kind = Kind::Blob;
    else if (has("real") || has("floa") || has("doub")) m.kind = Kind::Number;
    return m;
}

// Pads but does not cut: at scale 2, 1.5 becomes 1.50 while 1.234 keeps its three digits.
Decimal withScale(Decimal d, int scale) {
    d = d.normalized();
    return d.scale() < scale ? d.rescaled(scale) : d;
}

// A stored unit count as a decimal showing at least `scale` digits (trailing zeros beyond it dropped);
// plain integer steps, since this runs for every decimal cell read.
Decimal fromUnits(long long units, int scale) {
    // With four stored digits (naturalValue divides by 10000 for the same reason), 125000 units at
    // scale 2 lose two zeros and become 1250 at scale 2, shown as 12.50; 123456 ends in no zero
    // and stays 12.3456. The bound k > scale also ends the loop for 0 units, which divide by ten
    // for ever.
    if (scale >= Decimal::kStoreScale) return Decimal::fromScaled(units, Decimal::kStoreScale).rescaled(scale);
    int k = Decimal::kStoreScale;
    while (k > scale && units % 10 == 0) {
        units /= 10;
        --k;
    }
    return Decimal::fromScaled(units, k);
}

// A character below '0' gives a negative difference that wraps to a huge unsigned number, so one
// comparison tests both ends of the range.
bool isDigit(char c) { return static_cast<unsigned>(c - '0') < 10u; }
// Does no checking of its own: both characters must already be known to be digits.
int two(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// The stored forms "yyyy-mm-dd", "hh:mm:ss[.ffffff]" and "yyyy-mm-dd hh:mm:ss[.ffffff]" are read in
// straight-line code (this runs for every date-time cell); anything else goes through the runtime's parser.
bool parseStoredTime(std::string_view s, size_t pos, Time& t) {
    // Eight characters from pos must exist before p[0] to p[7] are looked at. On a false return t
    // may already be partly filled, so callers use it only after true.
    if (s.size() < pos + 8) return false;
    const char* p = s.data() + pos;
    if (!isDigit(p[0]) || !isDigit(p[1]) || p[2] != ':' || !isDigit(p[3]) || !isDigit(p[4]) || p[5] != ':' ||
        !isDigit(p[6]) || !isDigit(p[7]))
        return false;
    t.hour = two(p);
    t.minute = two(p + 3);
    t.second = two(p + 6);
    t.microsecond = 0;
    // What is left counts the dot as well, so the allowed 2 to 7 characters mean one to six
    // fraction digits.
    size_t rest = s.size() - pos - 8;
    if (rest > 0) {
        if (p[8] != '.' || rest < 2 || rest > 7) return false;
        int f = 0;
        for (size_t k = 1; k < rest; ++k) {
            if (!isDigit(p[8 + k])) return false;
            f = f * 10 + (p[8 + k] - '0');
        }
        // Fills the fraction up to microseconds: ".25" gives f = 25 after two digits, and four
        // more steps make it 250000.
        for (size_t n = rest - 1; n < 6; ++n) f *= 10;
        t.microsecond = f;
    }
    return t.hour < 24 && t.minute < 60 && t.second < 60;
}

bool parseStoredDate(std::string_view s, Date& d) {
    const char* p = s.data();
    // The length test stands first so that the short-circuit keeps the character tests from
    // reading past a short text. Longer texts pass here; the caller checks what follows the tenth
    // character.
    if (s.size() < 10 || p[4] != '-' || p[7] != '-' || !isDigit(p[0]) || !isDigit(p[1]) || !isDigit(p[2]) ||
        !isDigit(p[3]) || !isDigit(p[5]) || !isDigit(p[6]) || !isDigit(p[8]) || !isDigit(p[9]))
        return false;
    d.year = two(p) * 100 + two(p + 2);
    d.month = two(p + 5);
    d.day = two(p + 8);
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule: 2000 and 2024 are leap years, 1900 is not. The line below adds the day
    // to February alone.
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return d.day <= kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

Value temporalFromText(std::string_view s, Kind kind) {
    DateTime dt;
    bool ok = false, timeOnly = false;
    if (parseStoredDate(s, dt.date)) {
        // A bare date is accepted and leaves dt.time at its default; anything longer needs a
        // single blank and a complete time after it.
        ok = s.size() == 10 || (s[10] == ' ' && parseStoredTime(s, 11, dt.time));
    } else if (kind == Kind::Time && parseStoredTime(s, 0, dt.time)) {
        ok = timeOnly = true;
    }
    // Texts outside the stored forms are converted by Value itself, which is slower but knows more
    // spellings than the two readers above.
    if (!ok) return Value(std::string(s)).as(kind);
    // A full date-time serves every temporal kind: asked for a date it gives its date part, asked
    // for a time its time part.
    switch (kind) {
        case Kind::Date: return Value(dt.date);
        case Kind::Time: return Value(dt.time);
        default: return timeOnly ? Value(std::string(s)).as(kind) : Value(dt);
    }
}

// Cells are read through the column's sqlite3_value: one call into SQLite per cell, not two.
[[gnu::always_inline]] inline std::string_view cellText(sqlite3_value* v) {
    // The text is asked for before the length, because asking for it may convert the cell, and the
    // length must be that of the converted form. The view points into SQLite's memory and ends
    // with the next step or reset, so what is kept has to be copied.
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

Decimal parseDecimal(std::string_view text) {
    auto d = Decimal::parse(text);
    return d ? *d : Decimal::fromText(text);
}

// The column's value in its own kind (declared type first, else the stored class).
Value naturalValue(sqlite3_value* v, const ColumnMeta& m) {
    // The type is read before any text or blob access, since SQLite leaves it undefined once a
    // conversion has taken place.
    int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return Value::null(m.kind);
    switch (m.kind) {
        case Kind::Decimal:
            // An integer in a decimal column is a count of units, not a whole number: 10000 units
            // are the value 1.
            if (type == SQLITE_INTEGER) return Value(fromUnits(sqlite3_value_int64(v), m.scale));
            if (type == SQLITE_FLOAT) {
                // a real in a decimal column is a unit count that went through real arithmetic
                auto d = Decimal::fromDouble(sqlite3_value_double(v)).div(Decimal(10000));
                return Value(withScale(d ? *d : Decimal(), m.scale));
            }
            return Value(withScale(parseDecimal(cellText(v)), m.scale));
        case Kind::Date:
        case Kind::Time:
        case Kind::DateTime:
            // Dates held as something other than text leave the switch and are read by stored
            // class further down, then converted to the column's kind. The other breaks in this
            // switch work the same way.
            if (type == SQLITE_TEXT) return temporalFromText(cellText(v), m.kind);
            break;
        case Kind::Long:
            if (type == SQLITE_INTEGER) return Value(static_cast<long long>(sqlite3_value_int64(v)));
            break;
        case Kind::Boolean:
            if (type == SQLITE_INTEGER) return Value(sqlite3_value_int64(v) != 0);
            break;
        case Kind::Number:
            if (type != SQLITE_TEXT && type != SQLITE_BLOB) return Value(sqlite3_value_double(v));
            break;
        case Kind::Blob: {
            // SQLite gives a null pointer for a blob of length zero, and a std::string must not be
            // built from null, hence the empty literal with length 0.
            const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
            return Value::blob(std::string(b ? b : "", static_cast<size_t>(sqlite3_value_bytes(v))));
        }
        default: break;
    }
    if (m.kind == Kind::String && type == SQLITE_TEXT) return Value(std::string(cellText(v)));
    Value raw;
    // Reached when the declared kind did not settle the matter: the cell is read as SQLite stored
    // it. Kind::Any keeps that value, any other declared kind converts it below.
    switch (type) {
        case SQLITE_INTEGER: raw = Value(static_cast<long long>(sqlite3_value_int64(v))); break;
        case SQLITE_FLOAT: raw = Value(sqlite3_value_double(v)); break;
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
            raw = Value::blob(std::string(b ? b : "", static_cast<size_t>(sqlite3_value_bytes(v))));
            break;
        }
        default: raw = Value(std::string(cellText(v))); break;
    }
    if (m.kind == Kind::Any || raw.kind() == m.kind) return raw;
    return raw.as(m.kind);
}

// The column's value converted for a host variable (or a caller) of kind `want`.
Value cellValue(sqlite3_value* v, const ColumnMeta& m, Kind want) {
    // This case must stay ahead of the general one, which would ask for the type first. SQLite
    // also turns a number stored in such a column into text here.
    if (m.kind == Kind::String && (want == Kind::String || want == Kind::Any)) {
        // the commonest cell: one call gives the text, and a null pointer for NULL
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (!t) return Value::null(Kind::String);
        return Value(std::string(t, static_cast<size_t>(sqlite3_value_bytes(v))));
    }
    // No conversion is wanted, or none beyond the column's own kind; the cases below deal only
    // with a wanted kind that differs from the declared one.
    if (want == Kind::Any || want == m.kind) return naturalValue(v, m);
    int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return Value::null(want);
    switch (want) {
        case Kind::String:
            // stored text as it is (a date-time keeps its fraction); a decimal column's units as decimal text
            if (m.kind == Kind::Decimal || m.kind == Kind::Boolean || type == SQLITE_BLOB)
                return naturalValue(v, m).as(Kind::String);
            return Value(std::string(cellText(v)));
        case Kind::Long:
            // Integers of a decimal column are kept out of this short cut: 125000 units stand for
            // 12.5, and returning them directly would hand the host variable 125000. They go
            // through naturalValue at the end instead.
            if (type == SQLITE_INTEGER && m.kind != Kind::Decimal)
                return Value(static_cast<long long>(sqlite3_value_int64(v)));
            break;
        case Kind::Decimal:
            if (m.kind == Kind::Decimal) break;
            // Outside a decimal column an integer is a plain number, so 5 becomes 5 here and is
            // not read as five units.
            if (type == SQLITE_INTEGER) return Value(Decimal(static_cast<long long>(sqlite3_value_int64(v))));
            if (type == SQLITE_FLOAT) return Value(Decimal::fromDouble(sqlite3_value_double(v)));
            return Value(parseDecimal(cellText(v)));
        case Kind::Date:
        case Kind::Time:
        case Kind::DateTime:
            if (type == SQLITE_TEXT) return temporalFromText(cellText(v), want);
            break;
        default: break;
    }
    return naturalValue(v, m).as(want);
}

// The column index counts from zero, as in SQLite, while the parameter index of bindValue counts
// from one.
Value columnValue(sqlite3_stmt* st, int i, const ColumnMeta& m, Kind want) {
    return cellValue(sqlite3_column_value(st, i), m, want);
}

// With copyText false, SQLite keeps a pointer into v's own string, so v must live until the
// statement has finished stepping. run and selectRow can afford that because they finish before
// they return; openCursor asks for copies.
bool bindValue(sqlite3_stmt* st, int idx, const Value& v, bool copyText, std::string& err) {
    int rc;
    auto bindText = [&](const std::string& s, bool copy) {
        return sqlite3_bind_text64(st, idx, s.data(), s.size(), copy ? SQLITE_TRANSIENT : SQLITE_STATIC, SQLITE_UTF8);
    };
    if (v.isNull()) {
        rc = sqlite3_bind_null(st, idx);
    } else {
        switch (v.kind()) {
            case Kind::String: rc = bindText(v.str(), copyText); break;
            case Kind::Blob:
                rc = sqlite3_bind_blob64(st, idx, v.str().data(), v.str().size(),
                                         copyText ? SQLITE_TRANSIENT : SQLITE_STATIC);
                break;
            case Kind::Boolean: rc = sqlite3_bind_int(st, idx, v.toBool() ? 1 : 0); break;
            case Kind::Long: rc = sqlite3_bind_int64(st, idx, v.toLong()); break;
            case Kind::Number: rc = sqlite3_bind_double(st, idx, v.toDouble()); break;
            case Kind::Decimal: {
                // These bounds are the largest and smallest unit counts that fit the 64-bit
                // integer a decimal is stored as; with four digits the upper one is
                // 922337203685477.5807. Testing before toScaled keeps the scaled count from
                // overflowing.
                static const Decimal lo = Decimal::fromScaled(std::numeric_limits<long long>::min(), Decimal::kStoreScale);
                static const Decimal hi = Decimal::fromScaled(std::numeric_limits<long long>::max(), Decimal::kStoreScale);
                Decimal d = v.toDecimal();
                if (d < lo || d > hi) {
                    err = "decimal value " + d.toString() + " is out of the range a column can hold";
                    return false;
                }
                // The reverse of fromUnits: 12.5 is stored as 125000.
                rc = sqlite3_bind_int64(st, idx, d.toScaled(Decimal::kStoreScale));
                break;
            }
            // The texts of the three temporal kinds are built for this call and gone after it, so
            // they are copied whatever copyText says.
            case Kind::Date: rc = bindText(v.toDate().toString(), true); break;
            case Kind::Time: rc = bindText(v.toTime().toString(), true); break;
            case Kind::DateTime: rc = bindText(detail::storedText(v.toDateTime()), true); break;
            default: rc = sqlite3_bind_null(st, idx); break;
        }
    }
    if (rc != SQLITE_OK) {
        err = std::string("cannot bind parameter ") + std::to_string(idx) + ": " + sqlite3_errstr(rc);
        return false;
    }
    return true;
}

// The kind steers two things: mayRun refuses UnitControl and lets Maintenance write without a
// unit, and the run methods take a row count only for Insert and UpdateOrDelete.
enum class StmtKind { Other, Insert, UpdateOrDelete, UnitControl, Maintenance };

// Position of the first character after blanks and comments.
size_t skipBlanks(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        else if (sql.substr(i, 2) == "--") {
            // A line comment without a newline runs to the end of the text, and so does a block
            // comment that is not closed.
            size_t nl = sql.find('\n', i);
            i = nl == std::string_view::npos ? sql.size() : nl + 1;
        } else if (sql.substr(i, 2) == "/*") {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else break;
    }
    return i;
}

// Judges by the first word alone, in any letter case, after leading blanks and comments: "--
// fix\nUPDATE t ..." is UpdateOrDelete. Whether the statement writes is not decided here; that
// comes from SQLite in Statement::writes.
StmtKind kindOf(std::string_view sql) {
    size_t i = skipBlanks(sql), j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    std::string w = lower(sql.substr(i, j - i));
    if (w == "update" || w == "delete") return StmtKind::UpdateOrDelete;
    if (w == "insert" || w == "replace") return StmtKind::Insert;
    // units of work are UnitOfWork's alone
    if (w == "begin" || w == "commit" || w == "end" || w == "rollback" || w == "savepoint" || w == "release")
        return StmtKind::UnitControl;
    // statements that cannot run inside a unit of work (or need none)
    if (w == "vacuum" || w == "pragma") return StmtKind::Maintenance;
    return StmtKind::Other;
}

// What sqlite3_prepare left over: only blanks, comments and semicolons may remain.
bool blankTail(std::string_view tail) {
    // Each round drops blanks and comments and then one semicolon, so "; -- done" is blank while
    // "; select 1" stops at the 's' and is not.
    while (true) {
        tail.remove_prefix(skipBlanks(tail));
        if (tail.empty()) return true;
        if (tail.front() != ';') return false;
        tail.remove_prefix(1);
    }
}

// Being transparent, together with std::equal_to<> in the map, it lets the cache be searched with
// a string_view, without building a std::string for each look-up.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// One prepared statement and what is known about its columns.
struct Statement {
    // Owned: the destructor finalizes it, and finalizing null does nothing. executeBatch relies on
    // both when it takes the handle back out of its probe.
    sqlite3_stmt* st = nullptr;
    std::vector<ColumnInfo> columns;
    // Runs parallel to columns: entry i of both describes result column i, and describe fills them
    // together.
    std::vector<ColumnMeta> meta;
    // bind demands exactly this many values.
    int params = 0;
    StmtKind kind = StmtKind::Other;
    bool writes = false;  // changes the database (needs a unit of work)
    bool busy = false;    // held by an open cursor
    bool cached = true;   // false: deleted by its one user when done

    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }

    // SQLite has no declared type for an expression such as count(*); the null pointer becomes an
    // empty type text and Kind::Any.
    void describe() {
        int n = sqlite3_column_count(st);
        columns.assign(static_cast<size_t>(n), {});
        meta.assign(static_cast<size_t>(n), {});
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(st, i);
            const char* decl = sqlite3_column_decltype(st, i);
            meta[i] = metaFromDecl(decl);
            columns[i] = ColumnInfo{name ? name : "", decl ? decl : "", meta[i].kind};
        }
    }
    // A schema change makes SQLite prepare the statement again; its columns may have changed with it.
    void refresh() {
        if (sqlite3_column_count(st) != static_cast<int>(columns.size())) describe();
    }
};

struct Cursor::Impl {
    // Null once the cursor is closed or the connection has gone; the methods test it first,
    // because the Transaction may no longer exist then.
    Transaction* tx = nullptr;
    // Borrowed from the cache when cached is set, otherwise owned by this cursor. Null means the
    // cursor is not open.
    Statement* stmt = nullptr;
    bool pending = false;  // the first row, stepped to at open, not yet handed out
    bool row = false;      // a current row is available to get()
    // The end of the rows or an error has been reached, and the statement must not be stepped
    // again.
    bool done = false;

    // May be called repeatedly; later calls find no statement and return. The reset comes before
    // busy is cleared because the next user binds new values, which SQLite refuses on a statement
    // still being stepped. Clearing row keeps get() away from the statement just given up.
    void release() {
        if (!stmt) return;
        sqlite3_reset(stmt->st);
        if (stmt->cached) stmt->busy = false;
        else delete stmt;
        stmt = nullptr;
        row = pending = false;
    }
};

struct Transaction::Impl {
    sqlite3* db = nullptr;
    // An unordered_map keeps its keys and values in place when it grows, which is what allows
    // recent to hold plain pointers to both until the entry is erased.
    std::unordered_map<std::string, std::unique_ptr<Statement>, StringHash, std::equal_to<>> cache;
    // Not owned: openCursor enters a cursor here and forget takes it out, so that closeAll can
    // reach the ones still open.
    std::vector<Cursor::Impl*> cursors;
    int failCountdown = 0;
    int failCode = 0;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    unsigned long long unitSerial = 0;  // the pending unit's serial, 0 when none is pending
    // Counts on across disconnect and connect, so a UnitOfWork left over from an earlier
    // connection cannot match the serial of a later unit.
    unsigned long long lastSerial = 0;
    sqlite3_stmt* rollback = nullptr;
    // The database file as registered among the open databases' files (rt::isDatabaseFile), while open.
    std::string file;

    static constexpr size_t kCacheLimit = 512;

    // Statement texts are mostly literals at fixed addresses: a look-up by address (confirmed by comparing
    // the text) saves hashing the whole text on every call.
    struct Recent {
        // The key points at the cache's own copy of the text. Whoever erases cache entries must
        // clear recent too, as trim and closeAll do.
        const char* ptr = nullptr;
        size_t size = 0;
        const std::string* key = nullptr;
        Statement* stmt = nullptr;
    };
    std::array<Recent, 64> recent{};

    // Drops the low four address bits and keeps six, one index for each of the 64 entries: address
    // 0x1230 gives 0x123 & 63 = 35. The mask and the array size have to change together.
    static size_t slot(const char* p) { return (reinterpret_cast<std::uintptr_t>(p) >> 4) & 63; }
    Statement* recentFor(std::string_view sql) const {
        const Recent& r = recent[slot(sql.data())];
        // The same address and length do not prove the same text, since a buffer may be refilled;
        // the comparison with the cached key settles it.
        if (r.ptr == sql.data() && r.size == sql.size() && std::memcmp(r.key->data(), sql.data(), sql.size()) == 0)
            return r.stmt;
        return nullptr;
    }
    // Simply replaces whatever held the slot; the displaced statement is still found through the
    // cache.
    void remember(std::string_view sql, const std::string* key, Statement* s) {
        recent[slot(sql.data())] = Recent{sql.data(), sql.size(), key, s};
    }

    void closeAll() {
        // Cursors go first: they give up their statements while these still exist, and losing tx
        // keeps a Cursor that outlives the transaction from touching it. The statements follow,
        // then the connection, and last the file's registration, so the file stays registered
        // while it is open.
        for (Cursor::Impl* c : cursors) {
            c->release();
            c->tx = nullptr;
            c->done = true;
        }
        cursors.clear();
        cache.clear();
        recent.fill({});
        for (sqlite3_stmt** p : {&begin, &commit, &rollback}) {
            sqlite3_finalize(*p);
            *p = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        if (!file.empty()) rt::removeDatabaseFile(file);
        file.clear();
    }

    void forget(Cursor::Impl* c) { std::erase(cursors, c); }

    // Drops statements nobody holds when the cache has grown past its limit (texts built at run time).
    void trim() {
        if (cache.size() < kCacheLimit) return;
        // Cleared as a whole, because the loop may erase the statements these entries point to.
        recent.fill({});
        for (auto it = cache.begin(); it != cache.end();) {
            // A busy statement is in use by a cursor and stays, so the cache can remain above the
            // limit while many cursors are open.
            if (!it->second->busy) {
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------- DBParm

DBParmInfo parseDBParm(std::string_view text) {
    DBParmInfo info;
    // Returns a copy of info as it stands, so the entries read before the fault are still in it;
    // callers go by ok.
    auto fail = [&](std::string why) {
        info.ok = false;
        info.error = "malformed DBParm: " + why;
        return info;
    };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        size_t eq = text.find('=', i);
        size_t comma = text.find(',', i);
        // The '=' must come before the next comma. In "abc, x=1" the comma is found first, so
        // "abc" is reported instead of "abc, x" being taken as a name.
        if (eq == std::string_view::npos || (comma != std::string_view::npos && comma < eq))
            // positions only: the text may hold a password
            return fail("the entry at character " + std::to_string(i + 1) + " has no '='");
        std::string name = lower(trim(text.substr(i, eq - i)));
        if (name.empty()) return fail("an entry has no name");
        // Passing this test is what allows the messages further down to quote the name.
        if (!std::all_of(name.begin(), name.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
            return fail("the entry at character " + std::to_string(i + 1) + " has no proper name");
        i = eq + 1;
        while (i < text.size() && text[i] == ' ') ++i;
        std::string value;
        if (i < text.size() && text[i] == '\'') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '\'') {
                    // Two quotes in a row stand for one: 'it''s' gives it's. A single quote ends
                    // the value.
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        value += '\'';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += text[i++];
            }
            if (!closed) return fail("the value of " + name + " has no closing quote");
            while (i < text.size() && text[i] == ' ') ++i;
            if (i < text.size() && text[i] != ',') return fail("text after the quoted value of " + name);
        } else {
            // An unquoted value ends at the next comma and loses its outer blanks; one that holds
            // a comma has to be quoted.
            size_t end = text.find(',', i);
            if (end == std::string_view::npos) end = text.size();
            value = std::string(trim(text.substr(i, end - i)));
            i = end;
        }
        // A name given twice keeps its last value. Names are in lower case by now, which is why
        // the look-ups use "connectstring" and the like.
        info.params[name] = value;
    }
    auto cs = info.params.find("connectstring");
    if (cs == info.params.end()) return info;
    // A view into the string held by info.params, which must not be changed while the entries are
    // being read.
    std::string_view c = cs->second;
    size_t j = 0;
    int entry = 0;
    while (j < c.size()) {
        ++entry;
        size_t semi = c.find(';', j);
        // a value in braces may hold ';'
        size_t eq = c.find('=', j);
        // The '=' has to belong to this entry, not to one after the next ';'.
        if (eq != std::string_view::npos && (semi == std::string_view::npos || eq < semi)) {
            size_t v = eq + 1;
            while (v < c.size() && c[v] == ' ') ++v;
            if (v < c.size() && c[v] == '{') {
                size_t close = c.find('}', v);
                if (close == std::string_view::npos)
                    return fail("ConnectString value of " + lower(trim(c.substr(j, eq - j))) + " has no closing brace");
                std::string key = lower(trim(c.substr(j, eq - j)));
                if (key.empty()) return fail("a ConnectString entry has no name");
                // What stands between the braces is taken untrimmed up to the first '}', so
                // "DSN={a;b};UID=x" gives dsn the value "a;b" and reading goes on at UID.
                info.connect[key] = std::string(c.substr(v + 1, close - v - 1));
                j = close + 1;
                while (j < c.size() && c[j] == ' ') ++j;
                if (j < c.size() && c[j] != ';') return fail("text after the braced value of " + key);
                // Steps over the ';'. After the last entry j may end up one past the size, which
                // simply ends the loop.
                ++j;
                continue;
            }
        }
        std::string_view part = trim(c.substr(j, semi == std::string_view::npos ? c.npos : semi - j));
        j = semi == std::string_view::npos ? c.size() : semi + 1;
        // Doubled or trailing semicolons are accepted, though they count in the entry number used
        // by the message below.
        if (part.empty()) continue;
        size_t peq = part.find('=');
        if (peq == std::string_view::npos)
            return fail("ConnectString entry " + std::to_string(entry) + " has no '='");
        std::string key = lower(trim(part.substr(0, peq)));
        if (key.empty()) return fail("a ConnectString entry has no name");
        // The entry is split at its first '='; further ones belong to the value.
        info.connect[key] = std::string(trim(part.substr(peq + 1)));
    }
    return info;
}

// ---------------------------------------------------------------------------------------------- Cursor

Cursor::Cursor() = default;
// Only the pointer moves; the Impl stays at its address, so the transaction's list of cursors
// remains right.
Cursor::Cursor(Cursor&& o) noexcept = default;
Cursor& Cursor::operator=(Cursor&& o) noexcept {
    if (this != &o) {
        if (impl_) {
            // The old Impl is about to be destroyed, so its statement must be given back and its
            // address removed from the transaction's list, which would otherwise point at freed
            // memory.
            impl_->release();
            if (impl_->tx) impl_->tx->impl_->forget(impl_.get());
        }
        impl_ = std::move(o.impl_);
    }
    return *this;
}
Cursor::~Cursor() {
    if (!impl_) return;
    impl_->release();
    if (impl_->tx) impl_->tx->impl_->forget(impl_.get());
}

// Stays true after the last row: the statement is held until close, destruction or disconnect.
bool Cursor::isOpen() const { return impl_ && impl_->stmt; }

const std::vector<ColumnInfo>& Cursor::columns() const {
    // Static, so the reference returned for a closed cursor stays good after the call.
    static const std::vector<ColumnInfo> none;
    return isOpen() ? impl_->stmt->columns : none;
}

// Leaves SQLCode 0 with a row, 100 at the end and -1 on an error. With the transaction gone there
// is nowhere to put a status, and false is all the caller gets.
bool Cursor::next() {
    if (!impl_ || !impl_->tx) return false;
    Transaction& tx = *impl_->tx;
    if (!impl_->stmt) {
        tx.setError(SQLITE_ERROR, "cursor is not open");
        return false;
    }
    impl_->row = false;
    // Stepping a finished statement would start the query over from its first row, so later calls
    // answer 100 without going to SQLite.
    if (impl_->done) {
        tx.setStatus(100, 0);
        return false;
    }
    int rc = SQLITE_ROW;
    // openCursor has already stepped to the first row; the first call hands that one out instead
    // of skipping it.
    if (impl_->pending) impl_->pending = false;
    else rc = sqlite3_step(impl_->stmt->st);
    if (rc == SQLITE_ROW) {
        impl_->row = true;
        tx.setStatus(0, 1);
        return true;
    }
    impl_->done = true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(impl_->stmt->st);  // ends the read; the cursor stays open until closed
        tx.setStatus(100, 0);
    } else {
        // The error is taken down before the reset, while it is still the one of the failed step.
        tx.setSqliteError();
        sqlite3_reset(impl_->stmt->st);
    }
    return false;
}

Value Cursor::get(int column, Kind want) const {
    // A current row implies a statement, since release clears both. Without a row, or with an
    // index out of range, the result is a null of the wanted kind.
    if (!impl_ || !impl_->row || column < 0 || column >= static_cast<int>(impl_->stmt->meta.size()))
        return Value::null(want);
    return columnValue(impl_->stmt->st, column, impl_->stmt->meta[static_cast<size_t>(column)], want);
}

int Cursor::fetchInto(std::span<Value* const> into) {
    if (!impl_ || !impl_->tx) return -1;
    Transaction& tx = *impl_->tx;
    // Returns 100 at the end and -1 on an error; in both cases the host variables keep their
    // values.
    if (!next()) return static_cast<int>(tx.SQLCode);
    const Statement& s = *impl_->stmt;
    // Fewer variables than columns are fine, more are an error. The check comes after next(), so
    // the row has been passed by then.
    if (into.size() > s.meta.size())
        return tx.setError(SQLITE_RANGE, "the fetch names " + std::to_string(into.size()) + " host variables for " +
                                             std::to_string(s.meta.size()) + " columns");
    // A null entry skips its column. The kind a variable already has decides what the cell is
    // converted to.
    for (size_t i = 0; i < into.size(); ++i)
        if (into[i]) *into[i] = columnValue(s.st, static_cast<int>(i), s.meta[i], into[i]->kind());
    return 0;
}

int Cursor::close() {
    if (!impl_) return -1;
    Transaction* tx = impl_->tx;
    impl_->release();
    // Keeps done set for the closed cursor. As tx is cleared below, a second close returns -1.
    impl_->done = true;
    if (!tx) return -1;
    tx->impl_->forget(impl_.get());
    impl_->tx = nullptr;
    return tx->setStatus(0, 0);
}

// ---------------------------------------------------------------------------------------------- Transaction

Transaction::Transaction() : impl_(std::make_unique<Impl>()) {}
Transaction::~Transaction() {  // an open unit of work is rolled back by closing
    dropCommitted(*this);
    impl_->closeAll();
}

bool Transaction::isConnected() const { return impl_->db != nullptr; }
sqlite3* Transaction::handle() const { return impl_->db; }
bool Transaction::inUnitOfWork() const { return impl_->db && impl_->unitSerial != 0; }

unsigned long long Transaction::pendingUnit() const { return impl_->db ? impl_->unitSerial : 0; }

// Returns the code so that callers can set and return in one step: 0 for success, 100 for no row.
// Any earlier error text is wiped.
int Transaction::setStatus(long code, long rows) {
    SQLCode = code;
    SQLNRows = rows;
    SQLDBCode = 0;
    SQLErrText.clear();
    return static_cast<int>(code);
}

// Always returns -1; the SQLite code is mapped to a database code and goes into SQLDBCode, not
// SQLCode.
int Transaction::setError(int sqliteCode, std::string text) {
    SQLCode = -1;
    SQLNRows = 0;
    SQLDBCode = mapSqliteError(sqliteCode).sqlDbCode;
    SQLErrText = std::move(text);
    return -1;
}

int Transaction::setSqliteError() {
    // Reads the last error of the connection, so it has to be called before any other SQLite call
    // on it.
    return setError(sqlite3_extended_errcode(impl_->db), sqlite3_errmsg(impl_->db));
}

int Transaction::connect() {
    if (impl_->db) return setError(SQLITE_ERROR, "the transaction is already connected");
    DBParmInfo parm = parseDBParm(DBParm);
    if (!parm.ok) {
        setError(SQLITE_MISUSE, parm.error);
        return -1;
    }
    std::string file;
    // The first source that gives a name wins: DatabaseFile, then the Database property, then the
    // DSN. Database gets ".db" only when it has no extension ("shop" becomes "shop.db"), a DSN
    // gets it in any case, and DatabaseFile is taken as written.
    if (auto it = parm.connect.find("databasefile"); it != parm.connect.end() && !it->second.empty()) {
        file = it->second;
    } else if (!trim(Database).empty()) {
        file = std::string(trim(Database));
        if (std::filesystem::path(file).extension().empty()) file += ".db";
    } else if (auto dsn = parm.connect.find("dsn"); dsn != parm.connect.end() && !dsn->second.empty()) {
        file = dsn->second + ".db";
    }
    if (file.empty())
        return setError(SQLITE_MISUSE, "no database file given (DBParm has no ConnectString DatabaseFile or DSN)");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return setError(SQLITE_MISUSE, "database file '" + file + "' not found");

    sqlite3* db = nullptr;
    // One transaction is used by one thread: no per-call locking inside SQLite.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite can return a handle even when opening fails, and it must be closed; closing null does
    // nothing. The text is passed by value, so a message read from the handle is copied before the
    // handle goes.
    auto failWith = [&](int code, std::string text) {
        sqlite3_close_v2(db);
        return setError(code, "cannot open database file '" + file + "': " + text);
    };
    if (rc != SQLITE_OK) return failWith(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    if (rc = refuseQuotedTexts(db); rc != SQLITE_OK) return failWith(rc, sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, BusyTimeout);
    // WAL first: it reads the header, so a file that is not a database or is locked fails here.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
        "SELECT count(*) FROM sqlite_master;";
    char* msg = nullptr;
    rc = sqlite3_exec(db, setup, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // The message is allocated by sqlite3_exec, hence the copy first and then sqlite3_free.
        std::string text = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return failWith(sqlite3_extended_errcode(db), text);
    }
    rc = detail::registerFunctions(db);
    if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db));
    // Set only after every step that can fail, so isConnected() does not report a connection that
    // is half set up.
    impl_->db = db;
    // From now on no path the user picks may be this file or its logs.
    if (const char* name = sqlite3_db_filename(db, "main"); name && *name) {
        impl_->file = name;
        rt::addDatabaseFile(impl_->file);
    }
    return setStatus(0, 0);
}

// With both settings off, a double-quoted word that matches no column is an error instead of
// quietly becoming a string, in queries and in schema statements alike.
int refuseQuotedTexts(sqlite3* db) {
    for (int setting : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL})
        if (const int rc = sqlite3_db_config(db, setting, 0, nullptr); rc != SQLITE_OK) return rc;
    return SQLITE_OK;
}

int Transaction::disconnect() {
    if (!impl_->db) return setError(SQLITE_MISUSE, "the transaction is not connected");
    // A unit still pending was never committed by its owner: closing rolls it back.
    impl_->unitSerial = 0;
    dropCommitted(*this);
    impl_->closeAll();
    return setStatus(0, 0);
}

int Transaction::reconnect() {
    // An unconnected transaction skips the disconnect and just connects.
    if (impl_->db && disconnect() != 0) return -1;
    return connect();
}

void Transaction::failNthStatement(int n, int sqliteCode) {
    // A count of 1 fails the very next statement; a count below 1 or a zero code switches the
    // injection off.
    impl_->failCountdown = (n > 0 && sqliteCode != 0) ? n : 0;
    impl_->failCode = sqliteCode;
}

bool Transaction::injectedFailure() {
    // With a count of 3, two calls pass and the third fails. The count is then 0, so the failure
    // happens once. The first test keeps a count of 0 from going negative.
    if (impl_->failCountdown <= 0 || --impl_->failCountdown > 0) return false;
    setError(impl_->failCode, std::string(sqlite3_errstr(impl_->failCode)) + " (injected failure)");
    return true;
}

bool Transaction::ready() {
    if (!impl_->db) {
        setError(SQLITE_MISUSE, "the transaction is not connected");
        return false;
    }
    return true;
}

// Asked before the first step, which is why a refused statement has changed nothing. AutoCommit
// lifts the need for a unit, but not the ban on unit-control texts.
bool Transaction::mayRun(Statement& s) {
    if (s.kind == StmtKind::UnitControl) {
        setError(SQLITE_MISUSE, "units of work are opened and ended through UnitOfWork, not by statement texts");
        return false;
    }
    if (s.writes && s.kind != StmtKind::Maintenance && !AutoCommit && impl_->unitSerial == 0) {
        setError(SQLITE_MISUSE, "a change outside a unit of work is refused (nothing was written)");
        return false;
    }
    return true;
}

unsigned long long Transaction::beginUnit() {
    if (!ready()) return 0;
    // The serial shows a unit opened here; SQLite's own flag also shows a transaction the serial
    // does not know of.
    if (impl_->unitSerial != 0 || !sqlite3_get_autocommit(impl_->db)) {
        setError(SQLITE_MISUSE, "another unit of work is pending");
        return 0;
    }
    // IMMEDIATE: the write lock is taken now (waiting up to the busy timeout), so a unit never fails half-way
    // because another connection writes.
    if (!impl_->begin &&
        sqlite3_prepare_v3(impl_->db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &impl_->begin, nullptr) !=
            SQLITE_OK) {
        setSqliteError();
        return 0;
    }
    int rc = sqlite3_step(impl_->begin);
    sqlite3_reset(impl_->begin);
    if (rc != SQLITE_DONE) {
        setSqliteError();
        return 0;
    }
    // Incremented before use, so the first serial is 1 and 0 stays free to mean that no unit was
    // opened.
    impl_->unitSerial = ++impl_->lastSerial;
    dropCommitted(*this);
    setStatus(0, 0);
    return impl_->unitSerial;
}

// Returns a statement ready for binding, or null with the error set, or null with *batch true when
// the text holds several statements. A result with cached false belongs to the caller: run and
// selectRow put it in a unique_ptr, openCursor passes it to the cursor.
Statement* Transaction::statement(std::string_view sql, bool forCursor, bool* batch) {
    if (batch) *batch = false;
    statementStarting(*this);
    if (Statement* s = impl_->recentFor(sql); s && !s->busy) return s;
    auto it = impl_->cache.find(sql);
    if (it != impl_->cache.end()) {
        Statement* s = it->second.get();
        if (!s->busy) {
            impl_->remember(sql, &it->first, s);
            return s;
        }
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a null character.
    int rc = sqlite3_prepare_v3(impl_->db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                &tail);
    if (rc != SQLITE_OK) {
        setSqliteError();
        return nullptr;
    }
    // SQLite reports success without a statement when the text holds only blanks and comments.
    if (!st) {
        setError(SQLITE_ERROR, "empty statement");
        return nullptr;
    }
    std::string_view rest = tail ? sql.substr(static_cast<size_t>(tail - sql.data())) : std::string_view();
    if (!blankTail(rest)) {
        sqlite3_finalize(st);
        // Only run without parameters passes batch, since values could not be assigned to one
        // statement among several. executeBatch then prepares the text again piece by piece.
        if (batch && !forCursor) {
            *batch = true;
            return nullptr;
        }
        setError(SQLITE_ERROR, "more than one statement in one text");
        return nullptr;
    }
    auto s = std::make_unique<Statement>();
    s->st = st;
    s->params = sqlite3_bind_parameter_count(st);
    s->kind = kindOf(sql);
    s->writes = !sqlite3_stmt_readonly(st);
    s->describe();
    // The text is cached but its statement is busy. This one stays outside the cache, as there is
    // one entry per text.
    if (it != impl_->cache.end()) {
        s->cached = false;  // the cached one is held by a cursor
        return s.release();
    }
    // Trimming comes before the insertion; afterwards it could erase the new statement, which is
    // not yet busy.
    impl_->trim();
    Statement* raw = s.get();
    auto [pos, added] = impl_->cache.emplace(std::string(sql), std::move(s));
    impl_->remember(sql, &pos->first, raw);
    return raw;
}

bool Transaction::bind(Statement& s, std::span<const Value> params, bool copy) {
    // An exact count also means that every parameter is bound anew, so no value from an earlier
    // use of a cached statement remains.
    if (static_cast<int>(params.size()) != s.params) {
        setError(SQLITE_RANGE, "the statement takes " + std::to_string(s.params) + " parameters, " +
                                   std::to_string(params.size()) + " given");
        return false;
    }
    std::string err;
    for (size_t i = 0; i < params.size(); ++i) {
        if (!bindValue(s.st, static_cast<int>(i) + 1, params[i], copy, err)) {
            setError(SQLITE_RANGE, err);
            return false;
        }
    }
    return true;
}

int Transaction::executeBatch(std::string_view sql) {
    // Copied to get a closing null character, which the length -1 below relies on.
    std::string text(sql);
    const char* p = text.c_str();
    long rows = 0;
    while (p && *p) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(impl_->db, p, -1, &st, &tail) != SQLITE_OK) return setSqliteError();
        p = tail;
        // A piece of only blanks or comments gives no statement; p has already moved past it.
        if (!st) continue;
        // While the probe owns st, a refusal by mayRun finalizes it on return. Afterwards the
        // handle is taken back, and both ways out below finalize it themselves. Statements that
        // ran before a failing one are not undone here; that is left to the unit of work.
        Statement probe;  // owns st from here
        probe.st = st;
        probe.kind = kindOf(sqlite3_sql(st));
        probe.writes = !sqlite3_stmt_readonly(st);
        if (!mayRun(probe)) return -1;
        probe.st = nullptr;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) {
            setSqliteError();
            sqlite3_finalize(st);
            return -1;
        }
        StmtKind k = kindOf(sqlite3_sql(st));
        // SQLite keeps the count of the last insert, update or delete, so asking after any other
        // statement would add an old number again.
        if (k == StmtKind::Insert || k == StmtKind::UpdateOrDelete) rows += static_cast<long>(sqlite3_changes64(impl_->db));
        sqlite3_finalize(st);
    }
    return setStatus(0, rows);
}

int Transaction::run(std::string_view sql, std::span<const Value> params) {
    if (!ready() || injectedFailure()) return -1;
    bool batch = false;
    Statement* s = statement(sql, false, params.empty() ? &batch : nullptr);
    if (!s) return batch ? executeBatch(sql) : -1;
    // Frees a statement that is not in the cache on every way out, and stays empty for a cached
    // one.
    std::unique_ptr<Statement> own(s->cached ? nullptr : s);
    // Texts need no copy: params outlives the stepping, and the next use binds all values again.
    if (!mayRun(*s) || !bind(*s, params, false)) return -1;
    int rc;
    // Rows that a statement returns are passed over; it is stepped until it has finished.
    while ((rc = sqlite3_step(s->st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        setSqliteError();
        sqlite3_reset(s->st);
        return -1;
    }
    long rows = (s->kind == StmtKind::Insert || s->kind == StmtKind::UpdateOrDelete)
                    ? static_cast<long>(sqlite3_changes64(impl_->db))
                    : 0;
    sqlite3_reset(s->st);
    // An update or delete that matched no row reports 100, so callers can tell it from a success;
    // an insert of no rows reports 0.
    if (s->kind == StmtKind::UpdateOrDelete && rows == 0) return setStatus(100, 0);
    return setStatus(0, rows);
}

int Transaction::selectRow(std::string_view sql, std::span<Value* const> into, std::span<const Value> params) {
    if (!ready() || injectedFailure()) return -1;
    Statement* s = statement(sql, false, nullptr);
    if (!s) return -1;
    std::unique_ptr<Statement> own(s->cached ? nullptr : s);
    // The argument is worked out before the body runs, so an error is recorded before the reset.
    auto finish = [&](int code) {
        sqlite3_reset(s->st);  // outside a unit this ends the read: nothing is held between events
        return code;
    };
    if (!mayRun(*s) || !bind(*s, params, false)) return finish(-1);
    int rc = sqlite3_step(s->st);
    // With no row the host variables keep their values. With several, only the first is read; the
    // rest are not looked at and cause no error.
    if (rc == SQLITE_DONE) return finish(setStatus(100, 0));
    if (rc != SQLITE_ROW) return finish(setSqliteError());
    s->refresh();  // after the step: a schema change prepares the statement again there
    if (into.size() > s->meta.size())
        return finish(setError(SQLITE_RANGE, "the select names " + std::to_string(into.size()) +
                                                 " host variables for " + std::to_string(s->meta.size()) + " columns"));
    for (size_t i = 0; i < into.size(); ++i)
        if (into[i]) *into[i] = columnValue(s->st, static_cast<int>(i), s->meta[i], into[i]->kind());
    return finish(setStatus(0, 1));
}

// On failure the cursor returned is not open and the reason is in the transaction's status.
Cursor Transaction::openCursor(std::string_view sql, std::span<const Value> params) {
    Cursor c;
    if (!ready() || injectedFailure()) return c;
    Statement* s = statement(sql, true, nullptr);
    if (!s) return c;
    auto drop = [&] {
        sqlite3_reset(s->st);
        if (!s->cached) delete s;
    };
    // Texts are copied: the cursor outlives the caller's parameter list.
    if (!mayRun(*s) || !bind(*s, params, true)) {
        drop();
        return c;
    }
    int rc = sqlite3_step(s->st);  // errors show at OPEN, as the scripts test them
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        setSqliteError();
        drop();
        return c;
    }
    s->refresh();
    // From here statement() will not hand it to anyone else until the cursor releases it.
    s->busy = true;
    c.impl_ = std::make_unique<Cursor::Impl>();
    c.impl_->tx = this;
    c.impl_->stmt = s;
    c.impl_->pending = rc == SQLITE_ROW;
    c.impl_->done = rc == SQLITE_DONE;
    // An empty result ends its read at once, yet the cursor counts as open and its first next()
    // gives 100.
    if (c.impl_->done) sqlite3_reset(s->st);
    // The address of the Impl is registered, not that of c, so it holds when the cursor is
    // returned or moved.
    impl_->cursors.push_back(c.impl_.get());
    setStatus(0, 0);
    return c;
}

int Transaction::commit() {
    if (!impl_->db) return setError(SQLITE_MISUSE, "the transaction is not connected");
    if (injectedFailure()) return -1;
    // SQLite has no transaction open, so there is nothing to store: the serial is cleared and
    // success reported, without running what waits for a commit.
    if (sqlite3_get_autocommit(impl_->db)) {
        impl_->unitSerial = 0;
        return setStatus(0, 0);
    }
    if (!impl_->commit &&
        sqlite3_prepare_v3(impl_->db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &impl_->commit, nullptr) != SQLITE_OK)
        return setSqliteError();
    int rc = sqlite3_step(impl_->commit);
    sqlite3_reset(impl_->commit);
    // The serial is left as it is, since the transaction may still be open; UnitOfWork::commit
    // then rolls it back.
    if (rc != SQLITE_DONE) return setSqliteError();
    // Cleared before runCommitted, so that what runs there finds no unit pending.
    impl_->unitSerial = 0;
    setStatus(0, 0);
    // Stored now: what waited for the commit runs (it may read, so the status is set again after).
    runCommitted(*this);
    return setStatus(0, 0);
}

int Transaction::rollback() {
    if (!impl_->db) return setError(SQLITE_MISUSE, "the transaction is not connected");
    // SQLite ends a transaction by itself on some errors, such as a full disk. A ROLLBACK would
    // then fail, so only the bookkeeping is put right.
    if (sqlite3_get_autocommit(impl_->db)) {
        dropCommitted(*this);
        impl_->unitSerial = 0;
        return setStatus(0, 0);
    }
    if (!impl_->rollback &&
        sqlite3_prepare_v3(impl_->db, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &impl_->rollback, nullptr) != SQLITE_OK)
        return setSqliteError();
    // Dropped before the step, so the waiting work is gone even if the ROLLBACK itself fails.
    dropCommitted(*this);
    int rc = sqlite3_step(impl_->rollback);
    sqlite3_reset(impl_->rollback);
    if (rc != SQLITE_DONE) return setSqliteError();
    impl_->unitSerial = 0;
    return setStatus(0, 0);
}

// ---------------------------------------------------------------------------------------------- UnitOfWork

UnitOfWork::UnitOfWork(Transaction& tx, Mode mode) : tx_(tx) {
    // A joined unit borrows the serial of the pending one and leaves its ending to whoever opened
    // it.
    if (mode == Mode::JoinPending && tx.pendingUnit() != 0) {
        joined_ = true;
        serial_ = tx.pendingUnit();
        return;
    }
    // A serial of 0 means the unit could not be opened; ok() is then false and the reason is in
    // the transaction's status.
    serial_ = tx.beginUnit();
}

UnitOfWork::~UnitOfWork() {
    // A unit left without a commit, by an early return or an exception, is undone here.
    if (ok() && !joined_) rollback();
}

// Comparing serials also catches a unit that ended behind this object's back, through a disconnect
// for instance, even if another has been opened since.
bool UnitOfWork::ok() const { return serial_ != 0 && !ended_ && tx_.pendingUnit() == serial_; }

int UnitOfWork::commit() {
    // Nothing is stored yet at this point: the changes are committed with the outer unit or lost
    // with it.
    if (joined_) return ok() ? 0 : -1;
    if (!ok()) {
        // An error already recorded, such as the reason the unit could not be opened, is kept
        // instead of being overwritten.
        if (tx_.SQLCode != -1) tx_.setError(SQLITE_MISUSE, "the unit of work is not open");
        return -1;
    }
    // Set first, so that the destructor does not roll back a second time.
    ended_ = true;
    if (tx_.commit() == 0) return 0;
    // A commit that failed leaves nothing half-stored: roll back, keeping the reason.
    const long code = tx_.SQLDBCode;
    const std::string text = tx_.SQLErrText;
    tx_.rollback();
    tx_.SQLCode = -1;
    tx_.SQLDBCode = code;
    tx_.SQLErrText = text;
    return -1;
}

std::string UnitOfWork::rollback() {
    // The status is saved because tx_.rollback() sets a new one, while the caller still needs the
    // error that led here. The text is returned as well.
    const long code = tx_.SQLCode, dbcode = tx_.SQLDBCode, rows = tx_.SQLNRows;
    std::string text = tx_.SQLErrText;
    if (!joined_ && ok()) {
        ended_ = true;
        tx_.rollback();
        tx_.SQLCode = code;
        tx_.SQLDBCode = dbcode;
        tx_.SQLNRows = rows;
        tx_.SQLErrText = text;
    }
    // A joined unit is only marked as ended, with no ROLLBACK; the outer unit stays pending, and
    // its owner has to undo the changes.
    ended_ = true;
    return text;
}

}  // namespace rt::sql
