// The shape both printer dialogs share: a tab control with the printer page (printer, print range,
// orientation), the margins page (four margins in centimetres with spin arrows) and the other page
// (copies, scale, print to file, all/even/odd pages), OK and Cancel. The preview's printer dialog and the
// printer set-up dialog derive from it; each loads the report's settings and applies them its own way.
//
// Margins are shown in centimetres with one decimal place. They are read at 0.026 cm a pixel and written
// back at 38 pixels (395 thousandths of an inch) a centimetre: the two directions are not exact inverses,
// so a margin can move by a pixel when it is applied unchanged. Reports laid out with these factors
// depend on them; keep them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/decimal.h"

namespace printing {

// The Windows paper codes 1 to 41 as the paper lists show them, with their sizes ("21.59cm").
struct PaperForm {
    const char* name;
    const char* width;
    const char* height;
};
const PaperForm& paperForm(int code);  // code 1..41
inline constexpr int kPaperForms = 41;
inline constexpr const char* kDefaultPaper = "打印机默认纸张";

inline constexpr const char* kPrintFileTitle = "打印到文件";
inline constexpr const char* kPrintFileFilter = "打印机文件 (*.prn),*.prn,所有文件(*.*),*.*";

class w_printer_dialog : public rt::Window {
public:
    rt::Tab* tab_print = nullptr;
    rt::CommandButton* cb_2 = nullptr;  // cancel
    rt::CommandButton* cb_1 = nullptr;  // OK

    // printer page
    rt::TabPage* tabpage_printer = nullptr;
    rt::StaticText* st_5 = nullptr;
    rt::SingleLineEdit* sle_range = nullptr;
    rt::RadioButton *rb_range = nullptr, *rb_current = nullptr, *rb_all = nullptr;
    rt::Picture *p_l = nullptr, *p_t = nullptr;
    rt::DropDownListBox* ddlb_printername = nullptr;  // made by each dialog: the lists fill differently
    rt::RadioButton *rb_l = nullptr, *rb_t = nullptr;
    rt::StaticText* st_port = nullptr;
    rt::GroupBox *gb_1 = nullptr, *gb_2 = nullptr, *gb_5 = nullptr;

    // margins page
    rt::TabPage* tabpage_page = nullptr;
    rt::Picture* p_page = nullptr;
    rt::VScrollBar *vsb_bottom = nullptr, *vsb_right = nullptr, *vsb_top = nullptr, *vsb_left = nullptr;
    rt::SingleLineEdit *sle_left = nullptr, *sle_top = nullptr, *sle_right = nullptr, *sle_bottom = nullptr;
    rt::GroupBox* gb_4 = nullptr;

    // paper page (the set-up dialog only)
    rt::TabPage* tabpage_paper = nullptr;

    // other page
    rt::TabPage* tabpage_other = nullptr;
    rt::RadioButton *rb_printsingle = nullptr, *rb_printdouble = nullptr, *rb_printall = nullptr;
    rt::CommandButton* cb_selectfile = nullptr;
    rt::SingleLineEdit* sle_printtofile = nullptr;
    rt::CheckBox* cbx_printtofile = nullptr;
    rt::VScrollBar* vsb_bile = nullptr;
    rt::SingleLineEdit* sle_bili = nullptr;
    rt::GroupBox* gb_3 = nullptr;
    rt::VScrollBar* vsb_copies = nullptr;
    rt::SingleLineEdit* sle_copies = nullptr;

    // A margin in centimetres as the fields hold it: rounded to one decimal place, "2.5", "1.0".
    static std::string marginText(const rt::Decimal& cm);
    // A margin in the runtime's layout units shown in centimetres (through pixels at 0.026 cm each).
    static std::string marginFromLayoutUnits(const std::string& units, bool horizontal);
    // A field's text as a number; nullopt when it is none (the spin arrows then leave it alone).
    static std::optional<double> numberOf(const std::string& text);

protected:
    // withPaperPage: a fourth page for the paper between the margins and the other page.
    explicit w_printer_dialog(bool withPaperPage);

    // Shows the orientation of the report: landscape for "1", portrait otherwise.
    void showOrientation(bool landscape);
    // The report's scale in percent, "100" for "0".
    void showScale(const std::string& scale);
    // Print to a file switched off, whatever the report holds.
    void printToFileOff();
    // One check for every printer dialog, asked before anything is written: no margin below zero, and a
    // sheet (`sheet`: paper, orientation and the user's scale; the margins are the fields', in the report's
    // units as `units` writes them) whose printable room holds the report's header, a row and its footer at
    // the scale it prints at, the print tool's fit to the paper asked. Otherwise a message says why with
    // the figures, the field to change has the keyboard, and false.
    using MarginUnits = std::function<double(const std::string& cm, bool horizontal)>;
    bool sheetAccepted(rt::dw::Engine& dw, rt::dw::PageSetup sheet, const MarginUnits& units);
    // The dialog's paper choice in front, with the keyboard in it (a paper too low for a row).
    virtual void showPaperChoice() = 0;
    // Makes the window's layout; a dialog's own controls are placed by the dialog.
    static void place(rt::Control* c, int x, int y, int w, int h);
    static rt::StaticText* label(rt::TabPage* page, const char* name, const char* text, int x, int y, int w);

    // Whether the spin arrows take a field that holds no number as 0 (the set-up dialog) or leave it alone
    // (the preview's dialog).
    bool notNumberIsZero_ = false;

private:
    std::optional<double> spinValue(const std::string& text) const;
};

}  // namespace printing
