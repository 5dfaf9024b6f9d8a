// The printer dialog of the preview with the scale bar, on the preview's report: the printer (shown with
// its driver and location), print range, orientation and paper; margins; copies, scale, print to file and
// all/even/odd pages. OK makes the printer the program's default, writes the rest into the report's print
// properties and has the preview refresh its page label; Cancel changes nothing.
#pragma once

#include <optional>
#include <string>

#include "printing/w_printer_dialog.h"

namespace printing {

class printinger;

class w_dw_prnpreview_printer : public w_printer_dialog {
public:
    w_dw_prnpreview_printer();

    rt::StaticText* st_driver = nullptr;
    rt::DropDownListBox* ddlb_papersize = nullptr;  // 1..41 the paper codes, 42 the printer's own paper

    rt::dw::Engine* idw_target = nullptr;
    std::optional<int> ii_papersize;

    void ue_getprinterinfo();
    void ue_initialize();
    // OK: the default printer, the report's print properties, the preview's page label; then closes.
    void apply();

    // A margin of the report in its units ("0" layout units, "1" pixels, "2" thousandths of an inch,
    // "3" thousandths of a centimetre) shown in centimetres, and a field's centimetres back in those units.
    // Other units: the text as it is.
    static std::string marginToCm(const std::string& margin, const std::string& units, bool horizontal);
    static std::string marginFromCm(const std::string& cm, const std::string& units, bool horizontal);

protected:
    void showPaperChoice() override;
};

}  // namespace printing
