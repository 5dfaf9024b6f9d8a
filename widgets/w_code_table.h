// The code-table window: one editable list of code and name with add, save, delete and close. The save
// examines the current row (a code and a name, neither stored under another row), writes the whole list
// and commits; the delete is confirmed, written at once and the list read again. Members give the record,
// its two columns and the four save messages; some replace the save or the delete.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace widgets {

class w_code_table : public rt::Window {
public:
    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_1;  // add
    rt::CommandButton* cb_4;  // save
    rt::CommandButton* cb_5;  // delete
    rt::CommandButton* cb_6;  // close
    rt::dw::DataWindow* dw_print;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox *gb_2, *gb_1, *gb_4;
    rt::Rectangle* r_1;

    struct Columns {
        const char* table;
        const char* code;
        const char* name;
        const char* emptyCode;
        const char* emptyName;
        const char* repeatedCode;
        const char* repeatedName;
    };

    void addRow();
    // The save with the checks of the current row. 1 written and committed, 0 nothing to write or a check
    // refused it, -1 the write failed (rolled back; the list keeps its changes).
    int save();
    void confirmedDelete();

protected:
    w_code_table(const char* caption, const char* dataObject, const Columns& columns);
    // Writes the whole list in one unit of work; "数据保存成功！" after the commit. 1 or -1.
    int writeList();

private:
    Columns columns_;
    void layout();
};

inline constexpr const char* kCodeTableSaved = "数据保存成功！";

}  // namespace widgets
