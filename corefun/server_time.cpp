/*
 * Reads the database clock through the shared transaction and turns it into digit strings and
 * zero-filled numbers. serverDateTime runs the query and f_getdatetime replaces its nullopt with
 * the default date-time, so the number builders that start from f_getdatetime go on with
 * 1900-01-01 when the clock cannot be read. recordClock alone reads the local machine.
 */
#include "corefun/server_time.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace corefun {

namespace {

std::string zeroFill(long long n, long long width) {
    std::string s = std::to_string(n);
    long long len = static_cast<long long>(s.size());
    // The check on width also keeps the subtraction positive before the cast to size_t. With n 42
    // and width 5, three zeros go in front: "00042".
    if (len >= 1 && len < width) s.insert(0, static_cast<size_t>(width - len), '0');
    return s;
}

rt::Value zeroFill(const rt::Value& n, long long width) {
    if (n.isNull()) return rt::Value::null(rt::Kind::String);
    return rt::Value(zeroFill(n.toLong(), width));
}

std::string serverTimeText() { return rt::formatDateTime(f_getdatetime(), "yyyy-mm-dd hh:mm:ss"); }

}  // namespace

std::optional<rt::DateTime> serverDateTime() {
    rt::Value when{rt::DateTime{}};
    rt::sql::Transaction* tx = SQLCA();
    if (!tx) return std::nullopt;
    rt::sql::Cursor cursor = tx->open("select getdate() as abc");
    if (!cursor.isOpen()) return std::nullopt;
    // A failed fetch keeps its error text for the caller: the cursor closes (status 0) only after a good one.
    if (cursor.fetchInto({&when}) != 0 || when.isNull()) return std::nullopt;
    cursor.close();
    return when.toDateTime();
}

rt::DateTime f_getdatetime() { return serverDateTime().value_or(rt::DateTime{}); }

rt::DateTime recordClock() {
    rt::DateTime now = rt::DateTime::now();
    now.time.microsecond = 0;
    return now;
}

std::string f_getjzhm() {
    std::string s = serverTimeText();
    // Positions count from 1 in "yyyy-mm-dd hh:mm:ss": "2024-03-15 18:07:42" gives "420315180742",
    // with the seconds at both ends.
    return rt::right(s, 2) + rt::mid(s, 6, 2) + rt::mid(s, 9, 2) + rt::mid(s, 12, 2) + rt::mid(s, 15, 2) +
           rt::mid(s, 18, 2);
}

std::string f_getjzhma2() { return f_getjzhma2(f_getdatetime()); }

std::string f_getjzhma2(const rt::DateTime& at) {
    std::string s = rt::formatDateTime(at, "yyyy-mm-dd hh:mm:ss");
    std::string day = rt::mid(s, 3, 2) + rt::mid(s, 6, 2) + rt::mid(s, 9, 2);
    // The bill_no_sequence view's rule for one day, read through each table's key: the numbers from the day
    // up to the next value of its last digit, not a grouping of every number ever stored.
    std::string dayEnd = day;
    // Raises the last character, not the date: "240315" gives "240316", and "240319" gives
    // "24031:", as ':' follows '9' in ASCII. Numbers that begin with the day sort below that
    // bound, whatever their length.
    if (!dayEnd.empty()) ++dayEnd.back();
    rt::Value last{0LL};
    if (rt::sql::Transaction* tx = SQLCA()) {
        // The part after the six day digits is compared as an integer; as text, "99999" would beat
        // "100000".
        static const char* kLastOfDay =
            "select max(seq) from ("
            " select cast(substr(\"单号\", 7) as integer) as seq from checkout where \"单号\" >= ? and \"单号\" < ?"
            " union all"
            " select cast(substr(\"单号\", 7) as integer) from joint_payment where \"单号\" >= ? and \"单号\" < ?"
            " union all"
            " select cast(substr(\"单号\", 7) as integer) from member_payment where \"单号\" >= ? and \"单号\" < ?)";
        const rt::Value from(day), to(dayEnd);
        tx->selectInto(kLastOfDay, {&last}, {from, to, from, to, from, to});
    }
    // max over no rows is null, so the first number of 2024-03-15 is "24031500001".
    long long seq = last.isNull() ? 0 : last.toLong();
    return day + f_getno2(seq + 1);
}

std::string f_getno(long long n) { return zeroFill(n, 8); }
std::string f_getno2(long long n) { return zeroFill(n, 5); }
rt::Value f_getno(const rt::Value& n) { return zeroFill(n, 8); }
rt::Value f_getno2(const rt::Value& n) { return zeroFill(n, 5); }

}  // namespace corefun
