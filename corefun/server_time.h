// The database server's clock and the numbers built on it: bill numbers and zero-filled number texts.
#pragma once

#include <optional>
#include <string>

#include "runtime/sys/datetime.h"
#include "runtime/sys/value.h"

namespace corefun {

// The server's current date-time ("select getdate() as abc" on the shared transaction); the default
// 1900-01-01 00:00:00 when the server cannot be read. Reports nothing.
rt::DateTime f_getdatetime();
// The same read for a caller that must not go on without it: nullopt when the clock cannot be read (the
// transaction's SQLErrText says why).
std::optional<rt::DateTime> serverDateTime();
// The workstation's clock as the records keep their times: to the second, as the server's clock reads.
rt::DateTime recordClock();

// Twelve digits of the server time: second, month, day, hour, minute, second. The same number comes back
// within one second and every year, so it is no key for stored records (f_getjzhma2 is).
std::string f_getjzhm();

// "yymmdd" of the server date and the day's next sequence (the last one stored today + 1) filled with
// zeros to five digits by f_getno2. Writes nothing: the sequence advances when the caller stores the
// number. The sequence is a wide number and never wraps; past 99999 it simply grows longer.
std::string f_getjzhma2();
// The same for the day of `at`: an operation that stores several records at one instant numbers them by
// that instant's day (a check-out settled past midnight is the new day's in its number and its times).
std::string f_getjzhma2(const rt::DateTime& at);

// The number's plain text filled on the left with "0" to 8 (f_getno) or 5 (f_getno2) characters; a text
// already that long or longer is returned unchanged; a null number gives a null text.
std::string f_getno(long long n);
std::string f_getno2(long long n);
rt::Value f_getno(const rt::Value& n);
rt::Value f_getno2(const rt::Value& n);

}  // namespace corefun
