// The printer set-up dialog of a report: the printer (with its device and location), print range,
// orientation, collation and whether range, copies and even/odd pages apply; the margins in centimetres;
// the paper, or a size of the user's own; scale, copies, even or odd pages and print to a file. OK makes
// the printer the program's default and writes the choices into the report's print properties (they stay
// with the report, so the next opening shows them again); the print button also prints.
#pragma once

#include <memory>
#include <string>

#include "printing/printinger_1.h"
#include "printing/w_printer_dialog.h"

namespace printing {

inline constexpr const char* kDeviceLabel = "设备：     ";
inline constexpr const char* kPortLabel = "位置：     ";
inline constexpr const char* kBadRange = "页码范围选择出错！ ";
inline constexpr const char* kUserForm = "LAG_FORM";
inline constexpr int kPaperDefaultEntry = 42;
inline constexpr int kPaperUserEntry = 43;

class w_printer : public w_printer_dialog {
public:
    w_printer();

    rt::CommandButton* cb_3 = nullptr;        // print
    rt::CommandButton* cb_advance = nullptr;  // the print dialog
    // printer page
    rt::CheckBox* cbx_collate = nullptr;
    rt::CheckBox* cbx_normal = nullptr;
    rt::StaticText* st_device = nullptr;
    // paper page
    rt::StaticText* st_papersize = nullptr;
    rt::SingleLineEdit* sle_paperinfo = nullptr;
    rt::ListBox* lb_papersize = nullptr;  // 1..41 the paper codes, 42 the printer's own, 43 the user's size
    rt::VScrollBar *vsb_paperwidth = nullptr, *vsb_paperheight = nullptr;
    rt::SingleLineEdit *sle_paperheight = nullptr, *sle_paperwidth = nullptr;

    rt::dw::Engine* idw_print = nullptr;
    std::shared_ptr<printinger_1> inv_printer;

    void ue_center();
    void ue_postopen();
    // Writes the choices into the report; false (the dialog stays open) when the typed range is blank
    // or the user's paper size cannot be set up.
    bool of_apply_print_settings();

    // A paper size as the size fields hold it: two decimals and the unit, "21.59cm".
    static std::string paperText(const rt::Decimal& cm);

protected:
    void showPaperChoice() override;
};

}  // namespace printing
