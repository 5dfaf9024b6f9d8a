// Drives one date-time picker window by its number: converts between date-times and SystemTime records,
// reads and sets the value (null = no date), the earliest and latest date-time, the display format and the
// colours of the calendar, and can make a picker of its own, destroy it or adopt one made elsewhere.
// A copy holds the same number and drives the same picker. Without a live picker every operation answers
// its fixed value and touches nothing.
#pragma once

#include "runtime/sys/value.h"
#include "search/datetimepick.h"

namespace search {

class nvo_comctl_datetime {
public:
    nvo_comctl_datetime() = default;

    long il_picker_hwnd = 0;

    static rt::Value of_systemtime_to_datetime(const SystemTime& st);
    static void of_datetime_to_systemtime(const rt::Value& dt, SystemTime& st);
    rt::Value of_get_picker_value() const;  // a DateTime value; null for no date
    rt::Value of_get_datetime() const { return of_get_picker_value(); }  // the name the data readers use
    // Makes a picker in the control or window numbered `parent` (pixels of its client area); answers its
    // number, or the live one's when there is one, 0 when none could be made.
    long of_create_picker(long parent, unsigned long style, long x, long y, long width, long height);
    bool of_destroy_picker();
    long of_get_picker_handle() const;
    void of_attach_picker(long handle);
    long of_get_picker_range(rt::Value& earliest, rt::Value& latest) const;
    bool of_set_picker_range(const rt::Value& earliest, const rt::Value& latest);
    bool of_set_picker_format(const std::string& format);
    bool of_set_calendar_color(int part, long color);
    long of_get_calendar_color(int part) const;
    bool of_set_picker_value(const rt::Value& dt);

    // The live picker, nullptr when none.
    DateTimePick* picker() const { return DateTimePick::fromHandle(il_picker_hwnd); }
};

}  // namespace search
