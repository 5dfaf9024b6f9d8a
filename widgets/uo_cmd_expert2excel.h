// Command button that exports a grid to an Excel file the user chooses: the visible columns and computed
// fields of the detail band are headed by their header texts. The placing window calls
// of_export_to_excel from its clicked script with the grid to export.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"

namespace widgets {

class uo_cmd_expert2excel : public rt::CommandButton {
public:
    uo_cmd_expert2excel();
    void of_export_to_excel(rt::dw::DataWindow& dw);
};

}  // namespace widgets
