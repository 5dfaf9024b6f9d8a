// Service times of the desk: when a timed service ends, and how long a table's bill has been open.
#pragma once

#include <string_view>

#include "runtime/sys/datetime.h"
#include "runtime/sys/value.h"

namespace commonfun {

// The end of a service of `units` units of the timed item `code` starting now: the server's date-time
// plus units x the item's minutes per unit (consumption_item.计时分钟), rolling into the next day. An
// item without stored minutes ends now. A null `units` gives a null date-time, and so do negative units,
// which describe no service.
rt::Value wf_saletime(const rt::Value& units, std::string_view code);

// The pure rule of wf_saletime: `now` plus units x minutes per unit.
rt::DateTime serviceEnd(const rt::DateTime& now, long long units, long long minutesPerUnit);

// The minutes since the open bill of dining table `key` started (bill.开台时间), every started minute
// counted, fractions of a second dropped. Null when the table has no open bill or its start is unset.
rt::Value wf_getsaletime(std::string_view key);

}  // namespace commonfun
