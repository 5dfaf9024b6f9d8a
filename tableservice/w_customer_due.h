// Booking a table: the guest, a second guest text, the booking spec (the table's room type), the table, the
// start and end date-time, a remark and a yes/no flag. Save refuses an empty name, spec or table and a
// table that already holds more than one booking on the start's day; it writes the booking and reserves a
// free table in one unit of work, then reloads the booking management list and the board and closes.
// Opened with a table number (or none).
#pragma once

#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "tableservice/reservation_records.h"
#include "tableservice/w_dialog_base.h"

namespace tableservice {

class w_customer_due : public w_dialog_base {
public:
    w_customer_due();

    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_1;    // guest's name
    rt::StaticText* st_4;
    rt::SingleLineEdit* sle_2;    // second guest text
    rt::StaticText* st_5;
    rt::DropDownListBox* ddlb_1;  // booking spec
    rt::StaticText* st_6;
    rt::StaticText* st_7;
    rt::EditMask* em_1;           // start
    rt::StaticText* st_8;
    rt::EditMask* em_2;           // end
    rt::StaticText* st_9;
    rt::MultiLineEdit* mle_1;     // remark
    rt::CheckBox* cbx_1;          // flag
    rt::DropDownListBox* ddlb_2;  // table

    // Rebuilds the table list from the spec shown; the table box returns to the window's own table.
    void wf_list_tables();
    void save();

protected:
    virtual void openForm();
    // The table the table box returns to when its list is rebuilt.
    virtual std::string ownTable() const { return is_table_no; }
    // The booking the save replaces (the amend window's), nullopt for a new one.
    virtual std::optional<std::string> replacedBooking() const { return std::nullopt; }
    void fillSpecs();

    std::string is_table_no;  // the opening table number ("" when none was passed)
    bool ib_end_follows_start = true;
};

inline constexpr const char* kBookingNoGuest = "请输入宾客姓名.";
inline constexpr const char* kBookingNoSpec = "请选择预定规格.";
inline constexpr const char* kBookingNoTable = "请选择餐台编号.";
inline constexpr const char* kBookingClash = "该餐台当前日期已经有人预定，请换其他餐台或者更改预定时间";
inline constexpr const char* kBookingError = "新增宾客预定发生错误,错误原因";
inline constexpr const char* kBookingDone = "操作成功.";
// A start or end that is not a date-time is refused, never stored as another day.
inline constexpr const char* kBookingBadStart = "开始时间不是有效的日期时间,请重新输入.";
inline constexpr const char* kBookingBadEnd = "结束时间不是有效的日期时间,请重新输入.";
inline constexpr const char* kDateTimeMask = "yyyy-mm-dd hh:mm:ss";

}  // namespace tableservice
