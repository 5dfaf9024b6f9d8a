// The amount due for a consumption charged by time.
#pragma once

#include <string_view>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace corefun {

// Pricing of a timed item: minutes per unit, whole-currency price per unit, reference block in minutes
// and the charging mode ("1" whole units plus a pro-rata remainder, "2" every started unit in full).
struct TimedPricing {
    long long unitMinutes = 0;
    long long unitPrice = 0;
    long long referenceMinutes = 0;
    std::string mode;
};

// Minutes from `start` to `now`: whole days times 1440 plus the time-of-day difference (to whole seconds)
// in minutes, every started minute counted (rounded toward positive infinity).
long long elapsedMinutes(const rt::DateTime& start, const rt::DateTime& now);

// The amount for T elapsed minutes, a whole number; 0 for any other mode and for a pricing row whose unit
// (or, in mode "1", reference) minutes are not above 0, so nothing divides by zero.
rt::Decimal timedAmount(long long minutes, const TimedPricing& p);

// The amount due now for the timed consumption of dining table `code` (its latest line of a timed item):
// the item's pricing, the line's start and the server's clock. Null when the start is null; a table
// without such a line is charged from 1900-01-01 with an empty mode, which gives 0.
rt::Value f_getzdj(std::string_view code);

}  // namespace corefun
