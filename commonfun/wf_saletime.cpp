#include "commonfun/wf_saletime.h"

#include "corefun/f_getzdj.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/decimal.h"

namespace commonfun {

namespace {

constexpr const char* kUnitMinutes = "select \"计时分钟\" from consumption_item where \"xmbm\" = ?";
constexpr const char* kBillStart = "select \"开台时间\" from bill where \"主单餐台\" = ?";

}  // namespace

rt::DateTime serviceEnd(const rt::DateTime& now, long long units, long long minutesPerUnit) {
    // Seconds are added on the calendar, so a total past midnight lands on the next day (or later) and a
    // total that ends exactly at 23:59:59 stays on the current day.
    return now.addSeconds(minutesPerUnit * 60 * units);
}

rt::Value wf_saletime(const rt::Value& units, std::string_view code) {
    rt::Value minutes{0LL};
    if (rt::sql::Transaction* tx = corefun::SQLCA()) tx->selectInto(kUnitMinutes, {&minutes}, {rt::Value(std::string(code))});
    rt::DateTime now = corefun::f_getdatetime();
    if (units.isNull() || minutes.isNull()) return rt::Value::null(rt::Kind::DateTime);
    long long u = units.toLong();
    long long m = minutes.toLong();
    if (u < 0 || m < 0) return rt::Value::null(rt::Kind::DateTime);
    return rt::Value(serviceEnd(now, u, m));
}

rt::Value wf_getsaletime(std::string_view key) {
    rt::Value start = rt::Value::null(rt::Kind::DateTime);
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return rt::Value::null(rt::Kind::Decimal);
    tx->selectInto(kBillStart, {&start}, {rt::Value(std::string(key))});
    if (start.isNull()) return rt::Value::null(rt::Kind::Decimal);
    // Date and time of day from one server read, so the count never jumps by a day when two reads
    // straddle midnight.
    rt::DateTime now = corefun::f_getdatetime();
    return rt::Value(rt::Decimal(corefun::elapsedMinutes(start.toDateTime(), now)));
}

}  // namespace commonfun
