// Grid exports the operator names through the save dialog.
//
// gf_export_data4: the rows as an HTML table with column headings, under an ".xls" or ".doc" name alike.
// f_outputtoexcel: a workbook (.xls) whose first row holds the heading texts of the detail band's columns
// and computed fields (in the grid's object order) and each following row one grid row: a column's display
// text (a code table's shown text), a computed field's value.
//
// Both write a file next to the chosen one and put it in place only once every row is in it: a failed
// write leaves an existing file as it was, and success is reported only for a complete file.
#pragma once

#include <string>

#include "runtime/dw/controls.h"

namespace toolbar {

// true when the file was written.
bool gf_export_data4(rt::dw::DataWindow& dw);
// 1 when the workbook was written, 0 when not (cancelled, refused or failed; failures are reported).
int f_outputtoexcel(rt::dw::DataWindow& dw);

// The export columns of f_outputtoexcel: names of the detail band's columns and computed fields.
std::vector<std::string> excelExportColumns(rt::dw::Engine& dw);

}  // namespace toolbar
