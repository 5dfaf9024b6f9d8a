// The date picker windows and user objects place: its own window is a date-time picker, driven through
// its `inv_picker`. Dates alone are set at 00:00:00, times alone on 1900-01-01; the date text is the eight
// digits yyyymmdd. Null stands for no date (a picker without the check box keeps its value instead).
#pragma once

#include <string>

#include "runtime/sys/value.h"
#include "search/datetimepick.h"
#include "search/nvo_comctl_datetime.h"

namespace search {

class uo_comctl_datetime : public DateTimePick {
public:
    uo_comctl_datetime();

    nvo_comctl_datetime inv_picker;

    void ue_get_picker(nvo_comctl_datetime& picker) const { picker = inv_picker; }
    // The name the data-reading function uses for ue_get_picker.
    void of_get_datetime_nvo(nvo_comctl_datetime& picker) const { ue_get_picker(picker); }
    rt::Value of_datetime() const;
    void of_set_date(const rt::Value& date);
    void of_set_datetime(const rt::Value& dt);
    void of_set_text(const rt::Value& text);
    void of_get_text(rt::Value& text) const;
    void of_get_datetime(rt::Value& dt) const;
    void of_get_date(rt::Value& date) const;
    void of_get_time(rt::Value& time) const;
    void of_set_time(const rt::Value& time);
};

}  // namespace search
