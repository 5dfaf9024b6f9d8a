#include "corefun/f_getzdj.h"

#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"

namespace corefun {

namespace {

// The latest line of the table whose item is priced by time.
constexpr const char* kTimedLine =
    "select bi.\"id\" from bill_item bi join consumption_item ci on ci.\"xmbm\" = bi.\"项目编码\" "
    "where bi.\"餐台编号\" = ? and ci.\"计费方式\" is not null order by bi.\"id\" desc limit 1";
constexpr const char* kLineItem = "select \"项目编码\" from bill_item where \"id\" = ?";
constexpr const char* kPricing =
    "select \"计时分钟\", \"计时单价\", \"参考分钟\", \"计费方式\" from consumption_item where \"xmbm\" = ?";
constexpr const char* kStart =
    "select bi.\"消费开始时间\" from bill_item bi join consumption_item ci on ci.\"xmbm\" = bi.\"项目编码\" "
    "where bi.\"餐台编号\" = ? and ci.\"计费方式\" is not null order by bi.\"id\" desc limit 1";

long long orZero(const rt::Value& v) { return v.isNull() ? 0 : v.toLong(); }

}  // namespace

long long elapsedMinutes(const rt::DateTime& start, const rt::DateTime& now) {
    long long days = rt::daysAfter(start.date, now.date);
    rt::Time from{start.time.hour, start.time.minute, start.time.second, 0};
    rt::Time to{now.time.hour, now.time.minute, now.time.second, 0};
    long long seconds = rt::secondsAfter(from, to);
    rt::Decimal minutes = rt::Decimal(seconds).div(rt::Decimal(60)).value_or(rt::Decimal(0)).ceiling();
    return days * 1440 + minutes.toLong();
}

rt::Decimal timedAmount(long long minutes, const TimedPricing& p) {
    const rt::Decimal T(minutes), U(p.unitMinutes), P(p.unitPrice), M(p.referenceMinutes);
    if (p.mode == "1") {
        if (p.unitMinutes <= 0 || p.referenceMinutes <= 0) return rt::Decimal(0);
        rt::Decimal whole = T.div(U)->truncate(0) * P;
        rt::Decimal r = *T.mod(U);                    // keeps the sign of T
        rt::Decimal q = (*P.div(U) * M).round(2);     // price of one reference block
        return (whole + *(r * q).div(M)).round(0);
    }
    if (p.mode == "2") {
        if (p.unitMinutes <= 0) return rt::Decimal(0);
        return T.div(U)->ceiling() * P;
    }
    return rt::Decimal(0);
}

rt::Value f_getzdj(std::string_view code) {
    // One read of the server clock gives both the date and the time of day, so a workstation clock that
    // disagrees with the server cannot shift the count (by a whole day around midnight).
    rt::DateTime now = f_getdatetime();
    rt::Value line{std::string()}, item{std::string()};
    rt::Value unitMinutes{0LL}, unitPrice{0LL}, referenceMinutes{0LL}, mode{std::string()};
    rt::Value start{rt::DateTime{}};
    if (rt::sql::Transaction* tx = SQLCA()) {
        rt::Value key{std::string(code)};
        tx->selectInto(kTimedLine, {&line}, {key});
        tx->selectInto(kLineItem, {&item}, {line});
        tx->selectInto(kPricing, {&unitMinutes, &unitPrice, &referenceMinutes, &mode}, {item});
        tx->selectInto(kStart, {&start}, {key});
    }
    if (start.isNull()) return rt::Value::null(rt::Kind::Decimal);
    TimedPricing p{orZero(unitMinutes), orZero(unitPrice), orZero(referenceMinutes),
                   mode.isNull() ? std::string() : mode.toString()};
    return rt::Value(timedAmount(elapsedMinutes(start.toDateTime(), now), p));
}

}  // namespace corefun
