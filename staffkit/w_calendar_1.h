// The desk calendar: one month as a grid of day cells, month and year lists with two arrows, one free-text
// note per day kept in "calendar.INI" (in the Chinese code page; section "RECORD", key "yyyy/mm/dd"), a mark "●" on the days that
// have a note, and a running clock. It works without the database and without an operator.
//
// The grid `dw_calendar` (object d_calendar) has the day cells t_1 .. t_42 (six rows of seven, Sunday
// first), the heading t_date and the clock t_time. Its user events: "ue_init", "ue_show_month" [year text,
// month name], "ue_select_date" ["yyyy/mm/dd"], "ue_select_cell" [cell name], "ue_mousemove" [flags, x,
// y, name of the object under the pointer].
#pragma once

#include <map>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/datetime.h"
#include "staffkit/uo_xp_button.h"
#include "staffkit/w_anc_xe.h"

namespace staffkit {

class w_calendar_1 : public w_anc_xe {
public:
    w_calendar_1();

    rt::StaticText* st_2;
    uo_xp_button* uo_2;
    uo_xp_button* uo_1;
    rt::MultiLineEdit* mle_record;
    rt::SingleLineEdit* sle_date;
    rt::StaticText* st_month;
    rt::DropDownListBox* ddlb_month;
    rt::StaticText* st_nextmonth;
    rt::StaticText* st_priormonth;
    rt::DropDownListBox* ddlb_year;
    rt::dw::DataWindow* dw_calendar;
    rt::RoundRectangle* rr_1;

    bool ib_record_hot = false;
    std::string is_hover_cell;  // "" when no cell carries the hover colour
    std::string is_hover_color;
    std::string is_selected_color;
    std::string is_selected_border;
    std::string idwo_selected;  // name of the chosen cell, "" before the first choice

    int wf_is_weekend(int cell) const;
    std::string wf_month_number(const std::string& name) const;
    std::string wf_get_date(const std::string& part);
    std::string wf_week_name(const rt::Date& d) const;
    int wf_days_in_month(const std::string& year, const std::string& month) const;
    std::string wf_get_note(const std::string& date);
    int wf_day_of_week(const rt::Date& d) const;
    void wf_show_note();
    int wf_check_save();

    // The grid's events.
    void ue_init();
    void ue_show_month(const std::string& year, const std::string& month);
    void ue_select_date(const std::string& date);
    void ue_select_cell(const std::string& cell);
    void ue_mousemove(const std::string& objectUnderPointer);

    // The save button's and the close button's actions; the arrows.
    void saveNote();
    void closeAction();
    void nextMonth();
    void priorMonth();

    static constexpr const char* kNotesFile = "calendar.INI";

private:
    void giveBackHover();
    void monthChanged();
    void arrow(bool next);
    // Notes of the file as it stood when last read; read again when the file changes.
    std::map<std::string, std::string> notes_;
    std::string notesStamp_;
};

// The grid's object definition.
extern const char* const kCalendarDefinition;

// Registers the calendar, its frame, its picture button and the library's application object (programs that
// do not link the library whole).
void registerCalendar();

}  // namespace staffkit
