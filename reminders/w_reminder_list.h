// The reminder list window: a list the open event fills once from the reminder settings, with export to a
// workbook, print through the report layout tool and close. The four reminders (card balance, goods stock,
// card expiry, birthdays) differ by their list, their heading and their print title.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace reminders {

// A setting's number as whole days or units: the largest whole number not above it; 0 for null.
long wholeNumber(const rt::Value& v);

class w_reminder_list : public rt::Window {
public:
    rt::CommandButton* cb_导入excel;
    rt::CommandButton* cb_退出;
    rt::CommandButton* cb_保存;
    rt::StaticText* st_1;
    rt::CommandButton* cb_取销;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;
    rt::CommandButton* cb_查找;
    rt::dw::DataWindow* dw_上级部门;
    rt::dw::DataWindow* dw_1;

    const std::string& printTitle() const { return printTitle_; }

protected:
    w_reminder_list(const char* cls, const char* title, std::string printTitle, const char* dataObject);
    // The reminder's switch and number from the settings row: the switch null counts as on ("t"); a missing
    // row or a failed read is off.
    bool readSetting(const char* switchColumn, const char* numberColumn, rt::Value& number);

private:
    std::string printTitle_;
};

}  // namespace reminders
