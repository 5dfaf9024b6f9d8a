/*
 * Moves print settings between a report's properties and the fields of a dialog. On opening, the
 * report arrives as the message's object, the printer details are looked up, and ue_initialize
 * fills the fields, turning margins into centimetres. OK runs apply, which first tests the
 * described sheet, then stores the default printer and writes the properties, and last closes the
 * window. The paper list and ii_papersize share one numbering, so an item's position is its paper
 * code. Without a report, ue_initialize and apply return at once.
 */
#include "printing/w_dw_prnpreview_printer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "printing/printer_system.h"
#include "printing/printinger.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace printing {

namespace {

// Reads the number at the start of the text and ignores what follows, so "2.5cm" gives 2.5; text
// that starts with no number gives 0.
double toDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Whole pixels in 16 bits, as the runtime's conversions take them.
short wholePixels(double v) {
    // The clamp keeps the conversion to long defined for huge input. The fraction is cut towards
    // zero, and narrowing to short keeps the low 16 bits, so 40000 becomes -25536.
    const double t = std::trunc(std::clamp(v, -1e9, 1e9));
    return static_cast<short>(static_cast<long>(t));
}

}  // namespace

// Takes a margin as Describe returns it. Before marginText formats them, 100 pixels give 2.6, 500
// thousandths of an inch give 1.27 and 2500 thousandths of a centimetre give 2.5. The axis matters
// only for layout units, whose size differs across and down.
std::string w_dw_prnpreview_printer::marginToCm(const std::string& margin, const std::string& units, bool horizontal) {
    if (units == "0") return marginFromLayoutUnits(margin, horizontal);
    double cm = 0;
    if (units == "1") cm = toDouble(margin) * 0.026;
    else if (units == "2") cm = toDouble(margin) / 1000 * 2.54;
    else if (units == "3") cm = toDouble(margin) / 1000;
    else return margin;
    return marginText(rt::Decimal::fromDouble(cm));
}

// The way back for a field's text: 2 cm becomes 76 pixels, 790 in units "2" or 2000 in units "3".
// Layout units go through whole pixels first, 76 here, and then through the runtime's conversion
// for the axis.
std::string w_dw_prnpreview_printer::marginFromCm(const std::string& cm, const std::string& units, bool horizontal) {
    const double v = toDouble(cm);
    if (units == "0") {
        const short pixels = wholePixels(v * 38);
        return std::to_string(horizontal ? rt::pixelsToUnitsX(pixels) : rt::pixelsToUnitsY(pixels));
    }
    double product = 0;
    if (units == "1") product = v * 38;
    else if (units == "2") product = v * 395;
    else if (units == "3") product = v * 1000;
    else return cm;
    // The property takes whole units, so the product is rescaled to no decimals.
    return rt::Decimal::fromDouble(product).rescaled(0).toString();
}

w_dw_prnpreview_printer::w_dw_prnpreview_printer() : w_printer_dialog(false) {
    declareClass("w_dw_prnpreview_printer");
    st_driver = label(tabpage_printer, "st_driver", "", 420, 200, 1700);
    ddlb_printername = tabpage_printer->add<printinger>("ddlb_printername");
    place(ddlb_printername, 420, 80, 1400, 600);
    label(tabpage_printer, "st_1", "驱动程序:", 60, 200, 340);
    label(tabpage_printer, "st_2", "位置:", 60, 290, 340);
    label(tabpage_printer, "st_6", "纸张:", 60, 900, 340);
    ddlb_papersize = tabpage_printer->add<rt::DropDownListBox>("ddlb_papersize");
    place(ddlb_papersize, 420, 890, 1400, 700);
    // Items are added in code order from 1, so list position and paper code agree; kDefaultPaper
    // comes last, as 42. Sorting or inserting items would break selection and saving alike.
    for (int code = 1; code <= kPaperForms; ++code) ddlb_papersize->addItem(paperForm(code).name);
    ddlb_papersize->addItem(kDefaultPaper);

    on("open", [this](rt::EventArgs&) {
        // The cast gives null when no report was passed, and the methods below test for that.
        idw_target = dynamic_cast<rt::dw::Engine*>(rt::message().object());
        triggerEvent("ue_getprinterinfo");
        // Triggered, not posted, so the fields are filled before the open event ends.
        triggerEvent("ue_initialize");
        return 0L;
    });
    on("ue_getprinterinfo", [this](rt::EventArgs&) {
        ue_getprinterinfo();
        return 0L;
    });
    on("ue_initialize", [this](rt::EventArgs&) {
        ue_initialize();
        return 0L;
    });
    ddlb_printername->on("selectionchanged", [this](rt::EventArgs&) {
        triggerEvent("ue_getprinterinfo");
        return 0L;
    });
    ddlb_papersize->on("selectionchanged", [this](rt::EventArgs& e) {
        // The event's first value is the chosen position, which is also the paper code.
        ii_papersize = static_cast<int>(e.values.at(0).toLong());
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        apply();
        return 0L;
    });
}

void w_dw_prnpreview_printer::ue_getprinterinfo() {
    const std::string name = trimBlanks(ddlb_printername->text());
    // A blank name leaves driver and location as shown, while a name that findPrinter does not
    // know clears both.
    if (name.empty()) return;
    const std::optional<PrinterDevice> p = findPrinter(name);
    st_driver->setText(p ? p->driver : std::string());
    st_port->setText(p ? p->port : std::string());
}

void w_dw_prnpreview_printer::ue_initialize() {
    if (!idw_target) return;
    rt::dw::Engine& dw = *idw_target;
    rb_all->setChecked(true);
    rb_current->setChecked(false);
    rb_range->setChecked(false);
    sle_range->setEnabled(false);

    const std::string paper = dw.Describe("DataWindow.Print.Paper.Size");
    // Size 0 means the printer's own paper and maps to item 42. A code outside the list, say 256,
    // selects nothing but stays in ii_papersize, so OK writes the same code back.
    const int code = paper == "0" ? 42 : static_cast<short>(std::strtol(paper.c_str(), nullptr, 10));
    ddlb_papersize->selectItem(code >= 1 && code <= 42 ? code : 0);
    ii_papersize = code;

    // Only 1 counts as landscape; 0 and 2 are both passed on as not landscape.
    showOrientation(dw.Describe("DataWindow.Print.Orientation") == "1");

    std::string left = dw.Describe("DataWindow.Print.Margin.Left");
    std::string top = dw.Describe("DataWindow.Print.Margin.Top");
    std::string right = dw.Describe("DataWindow.Print.Margin.Right");
    std::string bottom = dw.Describe("DataWindow.Print.Margin.Bottom");
    const std::string units = dw.Describe("DataWindow.Units");
    // Left and right convert on the horizontal axis, top and bottom on the vertical one; mixing
    // them up would change margins held in layout units.
    left = marginToCm(left, units, true);
    right = marginToCm(right, units, true);
    top = marginToCm(top, units, false);
    bottom = marginToCm(bottom, units, false);
    sle_left->setText(left);
    sle_top->setText(top);
    sle_right->setText(right);
    sle_bottom->setText(bottom);

    showScale(dw.Describe("DataWindow.Print.Scale"));
    printToFileOff();
    // Copies and the choice of all, even or odd pages start from fixed values, not from the
    // report, so OK replaces what an earlier OK stored.
    sle_copies->setText("1");
    rb_printall->setChecked(true);
    rb_printdouble->setChecked(false);
    rb_printsingle->setChecked(false);
}

// The tab page is selected before the focus is set, since a control on a hidden page cannot take
// it.
void w_dw_prnpreview_printer::showPaperChoice() {
    tab_print->selectTab(1);
    ddlb_papersize->setFocus();
}

// The order matters: the sheet test may return with the dialog still open and nothing written, and
// the current page is evaluated only after orientation, paper, margins and scale are in place.
void w_dw_prnpreview_printer::apply() {
    if (!idw_target) return;
    rt::dw::Engine& dw = *idw_target;
    const std::string units = dw.Describe("DataWindow.Units");
    // The sheet the fields describe must hold the report's header, a row and its footer: checked before
    // anything is written, the default printer included.
    {
        rt::dw::PageSetup sheet = rt::dw::PageSetup::fromEngine(dw);
        // Starts from the report's own sheet and replaces its size only for a listed paper form;
        // with 42 or an unlisted code the engine's measurements stand.
        if (ii_papersize && *ii_papersize >= 1 && *ii_papersize <= kPaperForms) {
            const auto inches = rt::dw::paperSizeOf(*ii_papersize);
            sheet.paperWidthIn = inches.first;
            sheet.paperHeightIn = inches.second;
        }
        sheet.landscape = !rb_t->checked();
        sheet.scale = static_cast<short>(std::strtol(sle_bili->text().c_str(), nullptr, 10));
        // The test converts the fields with the same marginFromCm that is used for writing below,
        // so it judges the very margins the report will receive.
        if (!sheetAccepted(dw, sheet, [&units](const std::string& cm, bool horizontal) {
                return toDouble(marginFromCm(cm, units, horizontal));
            }))
            return;
    }
    // An empty list (no printer installed) leaves the default printer as it is.
    const std::string printer = trimBlanks(ddlb_printername->text());
    if (!printer.empty()) storeDefaultPrinter(printer, printerEntry(printer));

    // The upright button writes 2 and otherwise 1 is written; OK never writes 0 back.
    dw.ObjectProperty("DataWindow.Print.Orientation") = rt::Value(rb_t->checked() ? 2L : 1L);
    if (ii_papersize && *ii_papersize != 42)
        dw.ObjectProperty("DataWindow.Print.Paper.Size") = rt::Value(static_cast<long>(*ii_papersize));

    std::string left = sle_left->text(), top = sle_top->text(), right = sle_right->text(), bottom = sle_bottom->text();
    left = marginFromCm(left, units, true);
    right = marginFromCm(right, units, true);
    top = marginFromCm(top, units, false);
    bottom = marginFromCm(bottom, units, false);
    dw.ObjectProperty("DataWindow.Print.Margin.Left") = rt::Value(left);
    dw.ObjectProperty("DataWindow.Print.Margin.Top") = rt::Value(top);
    dw.ObjectProperty("DataWindow.Print.Margin.Right") = rt::Value(right);
    dw.ObjectProperty("DataWindow.Print.Margin.Bottom") = rt::Value(bottom);

    // Parsed exactly as for the sheet test, so the scale tested is the scale written; it goes to
    // both the screen zoom and the print scale.
    const long scale = static_cast<short>(std::strtol(sle_bili->text().c_str(), nullptr, 10));
    dw.ObjectProperty("DataWindow.Zoom") = rt::Value(scale);
    dw.ObjectProperty("DataWindow.Print.Scale") = rt::Value(scale);

    // Posted, so the label is worked out after the remaining properties are written. With no
    // preview open there is nothing to notify.
    if (rt::Window* preview = rt::app().findWindow("w_dw_prnpreview")) preview->postEvent("ue_setpage");

    dw.ObjectProperty("DataWindow.Print.Copies") = rt::Value(sle_copies->text());
    // The dialog always opens with printing to a file off, so a file name from an earlier OK must not stay
    // in force unseen: off (or a blank name) prints on the printer.
    const bool toFile = cbx_printtofile->checked() && !trimBlanks(sle_printtofile->text()).empty();
    dw.ObjectProperty("DataWindow.Print.Filename") = rt::Value(toFile ? sle_printtofile->text() : std::string());

    if (rb_printall->checked()) dw.ObjectProperty("DataWindow.Print.Page.RangeInclude") = rt::Value(0L);
    if (rb_printdouble->checked()) dw.ObjectProperty("DataWindow.Print.Page.RangeInclude") = rt::Value(1L);
    if (rb_printsingle->checked()) dw.ObjectProperty("DataWindow.Print.Page.RangeInclude") = rt::Value(2L);

    // An empty range stands for the whole report and clears a range left by an earlier OK.
    if (rb_all->checked()) dw.ObjectProperty("DataWindow.Print.Page.Range") = rt::Value(std::string());
    if (rb_current->checked()) {
        // page() is evaluated for the current row: if row 41 falls on page 3 under the new
        // settings, the range becomes "3".
        const std::string page = dw.Describe("evaluate('page()'," + std::to_string(dw.GetRow()) + ")");
        dw.ObjectProperty("DataWindow.Print.Page.Range") = rt::Value(page);
    }
    if (rb_range->checked() && !trimBlanks(sle_range->text()).empty())
        dw.ObjectProperty("DataWindow.Print.Page.Range") = rt::Value(trimBlanks(sle_range->text()));
    rt::close(*this);
}

}  // namespace printing
