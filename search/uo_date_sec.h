// The date-range selector of the query and report dialogs: five presets ("本日", "一周", "本月", "本年",
// "自定义"), a start and an end date picker, a start and an end time box and a frame with the title. A
// preset fills the dates and times and locks the four editors; "自定义" unlocks them. The period is what
// the editors show when it is read (`of_get_range`), a preset's filled in again as of that moment.
//
// The selector checks nothing while the user types: a period may be entered in either order, and the
// dialog that reads it refuses a start after the end when it queries.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/sys/value.h"
#include "search/uo_comctl_datetime.h"

namespace search {

class uo_date_sec : public rt::UserObject {
public:
    uo_date_sec();

    // Declared in this order (the control list holds them so).
    search::uo_comctl_datetime* uo_end;
    rt::EditMask* em_2;
    rt::EditMask* em_1;
    rt::StaticText* st_start;
    rt::DropDownListBox* ddlb_section;
    rt::StaticText* st_1;
    rt::GroupBox* gb_title;
    search::uo_comctl_datetime* uo_start;

    void ue_set_default();
    void of_set_section(const rt::Value& name);
    static long of_days_in_month(long year, long month);
    void of_reserved() {}
    void of_set_title(const std::string& title);
    void of_get_dates(rt::Value& start, rt::Value& end) const;
    // The period: a preset's as of now (its dates and end time filled in again), or the editors' own
    // with "自定义". By name: see the constructor.
    void of_get_range(rt::Value& start, rt::Value& end);

    // The workstation's clock; a test sets its own day.
    static std::function<rt::DateTime()>& clock();

private:
    void setEditorsEnabled(bool on);
    std::string preset_;  // the preset the editors were last filled from
};

}  // namespace search
