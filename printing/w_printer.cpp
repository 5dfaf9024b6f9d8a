#include "printing/w_printer.h"

#include "runtime/core/error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "printing/printer_system.h"
#include "printing/printinger.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/present_view.h"
#include "widgets/print_services.h"

namespace printing {

namespace {

// A size field's number of centimetres: "21.5cm" or a bare "21.5" (blanks and the unit in any case
// ignored); a text that is not a number as 0.
std::string paperFigure(const std::string& text) {
    std::string t = trimBlanks(text);
    if (t.size() >= 2 && (t[t.size() - 2] == 'c' || t[t.size() - 2] == 'C') &&
        (t.back() == 'm' || t.back() == 'M'))
        t = trimBlanks(t.substr(0, t.size() - 2));
    return t;
}

double paperNumber(const std::string& text) { return std::strtod(paperFigure(text).c_str(), nullptr); }

rt::Decimal paperDecimal(const std::string& text) { return rt::Decimal::fromText(paperFigure(text)); }

// A margin field's centimetres in layout units: 38 pixels a centimetre, cut to whole pixels.
std::string marginUnits(const std::string& text, bool horizontal) {
    const int pixels = static_cast<int>(std::trunc(std::strtod(text.c_str(), nullptr) * 38));
    return std::to_string(horizontal ? rt::pixelsToUnitsX(pixels) : rt::pixelsToUnitsY(pixels));
}

}  // namespace

void w_printer::showPaperChoice() {
    tab_print->selectTab(3);
    lb_papersize->setFocus();
}

std::string w_printer::paperText(const rt::Decimal& cm) { return cm.rescaled(2).toString() + "cm"; }

w_printer::w_printer() : w_printer_dialog(true) {
    declareClass("w_printer");
    // Here a field that holds no number counts as 0 for the arrows.
    notNumberIsZero_ = true;
    inv_printer = std::make_shared<printinger_1>();
    inv_printer->triggerEvent("constructor");

    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("打印");
    place(cb_3, 20, 1320, 320, 100);
    cb_advance = add<rt::CommandButton>("cb_advance");
    cb_advance->setText("高级...");
    place(cb_advance, 360, 1320, 320, 100);

    ddlb_printername = tabpage_printer->add<rt::DropDownListBox>("ddlb_printername");
    place(ddlb_printername, 420, 80, 1400, 600);
    st_device = label(tabpage_printer, "st_device", kDeviceLabel, 60, 200, 2000);
    st_port->setText(kPortLabel);
    place(st_port, 60, 290, 2000, 72);
    cbx_collate = tabpage_printer->add<rt::CheckBox>("cbx_collate");
    cbx_collate->setText("逐份打印");
    place(cbx_collate, 60, 900, 600, 72);
    cbx_normal = tabpage_printer->add<rt::CheckBox>("cbx_normal");
    cbx_normal->setText("应用页码范围、份数和奇偶页");
    place(cbx_normal, 700, 900, 1200, 72);

    // Paper page.
    label(tabpage_paper, "st_19", "纸张大小:", 60, 60, 400);
    lb_papersize = tabpage_paper->add<rt::ListBox>("lb_papersize");
    place(lb_papersize, 60, 140, 1000, 900);
    for (int code = 1; code <= kPaperForms; ++code) lb_papersize->addItem(paperForm(code).name);
    lb_papersize->addItem(kDefaultPaper);
    lb_papersize->addItem("自定义纸张");
    label(tabpage_paper, "st_20", "纸张:", 1120, 160, 300);
    sle_paperinfo = tabpage_paper->add<rt::SingleLineEdit>("sle_paperinfo");
    place(sle_paperinfo, 1420, 150, 700, 84);
    label(tabpage_paper, "st_21", "宽度:", 1120, 300, 300);
    sle_paperwidth = tabpage_paper->add<rt::SingleLineEdit>("sle_paperwidth");
    place(sle_paperwidth, 1420, 290, 400, 84);
    vsb_paperwidth = tabpage_paper->add<rt::VScrollBar>("vsb_paperwidth");
    place(vsb_paperwidth, 1820, 290, 60, 84);
    label(tabpage_paper, "st_22", "高度:", 1120, 440, 300);
    sle_paperheight = tabpage_paper->add<rt::SingleLineEdit>("sle_paperheight");
    place(sle_paperheight, 1420, 430, 400, 84);
    vsb_paperheight = tabpage_paper->add<rt::VScrollBar>("vsb_paperheight");
    place(vsb_paperheight, 1820, 430, 60, 84);
    label(tabpage_paper, "st_6", "纸张代码:", 1120, 580, 300);
    st_papersize = label(tabpage_paper, "st_papersize", "", 1420, 580, 400);

    // Starting choices: all pages, once, on every page, range and copies applied.
    rb_all->setChecked(true);
    sle_range->setEnabled(false);
    cbx_normal->setChecked(true);
    sle_copies->setText("1");
    rb_printall->setChecked(true);

    on("open", [this](rt::EventArgs&) {
        idw_print = dynamic_cast<rt::dw::Engine*>(rt::message().object());
        triggerEvent("ue_center");
        postEvent("ue_postopen");
        return 0L;
    });
    on("ue_center", [this](rt::EventArgs&) {
        ue_center();
        return 0L;
    });
    on("ue_postopen", [this](rt::EventArgs&) {
        ue_postopen();
        return 0L;
    });
    ddlb_printername->on("selectionchanged", [this](rt::EventArgs&) {
        st_device->setText(kDeviceLabel + inv_printer->of_getprinterdriver(ddlb_printername->text()));
        st_port->setText(kPortLabel + inv_printer->of_getprinterport(ddlb_printername->text()));
        return 0L;
    });
    lb_papersize->on("selectionchanged", [this](rt::EventArgs& e) {
        const int n = e.values.empty() ? 0 : static_cast<int>(e.values[0].toLong());
        vsb_paperwidth->setVisible(false);
        vsb_paperheight->setVisible(false);
        sle_paperinfo->setText(lb_papersize->item(n));
        st_papersize->setText(std::to_string(n));
        if (n >= 1 && n <= kPaperForms) {
            sle_paperwidth->setText(paperForm(n).width);
            sle_paperheight->setText(paperForm(n).height);
        } else if (n == kPaperDefaultEntry) {
            st_papersize->setText("0");
            sle_paperwidth->setText("");
            sle_paperheight->setText("");
        } else if (n == kPaperUserEntry) {
            st_papersize->setText("256");
            vsb_paperwidth->setVisible(true);
            vsb_paperheight->setVisible(true);
        }
        return 0L;
    });
    // The user's paper steps by hundredths; an arrow pointing past a bound puts the bound.
    auto paperSpin = [](rt::VScrollBar* bar, rt::SingleLineEdit* edit, const char* upper) {
        bar->on("lineup", [=](rt::EventArgs&) {
            const double v = paperNumber(edit->text());
            const rt::Decimal top = rt::Decimal::fromText(upper);
            edit->setText(paperText(v >= top.toDouble() ? top : rt::Decimal::fromDouble(v + 0.01).round(2)));
            return 0L;
        });
        bar->on("linedown", [=](rt::EventArgs&) {
            const double v = paperNumber(edit->text());
            const rt::Decimal bottom = rt::Decimal::fromScaled(127, 2);
            edit->setText(paperText(v <= 1.27 ? bottom : rt::Decimal::fromDouble(v - 0.01).round(2)));
            return 0L;
        });
    };
    paperSpin(vsb_paperwidth, sle_paperwidth, "41.91");
    paperSpin(vsb_paperheight, sle_paperheight, "231.19");

    cb_1->on("clicked", [this](rt::EventArgs&) {
        if (of_apply_print_settings()) rt::close(*this);
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        if (!of_apply_print_settings()) return 0L;
        widgets::printGridTelling(*idw_print);
        rt::close(*this);
        return 0L;
    });
    cb_advance->on("clicked", [this](rt::EventArgs&) {
        inv_printer->of_printdialog(1);
        return 0L;
    });
}

void w_printer::ue_center() {
    const rt::Application& a = rt::app();
    const int w = rt::pixelsToUnitsX(a.screenWidth), h = rt::pixelsToUnitsY(a.screenHeight);
    move(static_cast<int>(std::trunc((w - width()) * 0.5)), static_cast<int>(std::trunc((h - height()) * 0.5)));
}

void w_printer::ue_postopen() {
    std::vector<std::string> names;
    const int count = inv_printer->of_getprinterlist(names);
    for (int i = 0; i < count; ++i) ddlb_printername->addItem(names[static_cast<size_t>(i)]);
    // With no printer installed there is no default printer to miss: the dialog prints into files.
    const auto installed = installedPrinters();
    const bool noPrinter = count == 0 && installed && installed->empty();
    const std::string printer = noPrinter ? std::string() : inv_printer->of_getdefaultprinter();
    showPrinterName(*ddlb_printername, printer);
    st_device->setText(kDeviceLabel + inv_printer->of_getprinterdriver(printer));
    st_port->setText(kPortLabel + inv_printer->of_getprinterport(printer));
    if (!idw_print) return;
    rt::dw::Engine& dw = *idw_print;

    const long paper = std::strtol(dw.Describe("DataWindow.Print.Paper.Size").c_str(), nullptr, 10);
    // A size of the user's own that the report itself keeps (tenths of a millimetre) shows as that entry.
    const long ownWidth = std::strtol(dw.Describe("DataWindow.Print.Paper.Width").c_str(), nullptr, 10);
    const long ownLength = std::strtol(dw.Describe("DataWindow.Print.Paper.Length").c_str(), nullptr, 10);
    const bool own = paper == 256 && ownWidth > 0 && ownLength > 0;
    const int entry = own ? kPaperUserEntry : paper == 0 ? kPaperDefaultEntry : static_cast<short>(paper);
    lb_papersize->selectItem(entry >= 1 && entry <= lb_papersize->totalItems() ? entry : 0);
    lb_papersize->triggerEvent("selectionchanged", {static_cast<long long>(entry)});
    if (own) {
        sle_paperwidth->setText(paperText(rt::Decimal::fromScaled(ownWidth, 2)));
        sle_paperheight->setText(paperText(rt::Decimal::fromScaled(ownLength, 2)));
    }

    showOrientation(std::strtol(dw.Describe("DataWindow.Print.Orientation").c_str(), nullptr, 10) == 1);

    // Margins are taken as layout units, whatever the report's units.
    const std::string left = dw.Describe("DataWindow.Print.Margin.Left");
    const std::string top = dw.Describe("DataWindow.Print.Margin.Top");
    const std::string right = dw.Describe("DataWindow.Print.Margin.Right");
    const std::string bottom = dw.Describe("DataWindow.Print.Margin.Bottom");
    sle_left->setText(marginFromLayoutUnits(left, true));
    sle_top->setText(marginFromLayoutUnits(top, false));
    sle_right->setText(marginFromLayoutUnits(right, true));
    sle_bottom->setText(marginFromLayoutUnits(bottom, false));

    showScale(std::to_string(widgets::chosenPrintScale(dw)));
    printToFileOff();
}

bool w_printer::of_apply_print_settings() {
    if (rb_range->checked() && trimBlanks(sle_range->text()).empty()) {
        rt::messageBox("提示", kBadRange, rt::Icon::Information, rt::Buttons::OK);
        tab_print->selectTab(1);
        sle_range->setFocus();
        return false;
    }
    // Opened without the list to print, the window has nothing to apply its settings to: a run-time error of
    // the caller's, reported as such, and the program goes on.
    if (!idw_print) rt::runtimeError(rt::kErrNullObject, "Null object reference: idw_print", this, "clicked");
    rt::dw::Engine& dw = *idw_print;
    const std::string printer = trimBlanks(ddlb_printername->text());
    const int paper = lb_papersize->selectedIndex();
    // The sheet the fields describe must hold the report's header, a row and its footer: checked before
    // anything is written, the default printer included.
    {
        rt::dw::PageSetup sheet = rt::dw::PageSetup::fromEngine(dw);
        std::optional<std::pair<double, double>> inches;
        if (paper == kPaperUserEntry) {
            const double w = paperNumber(sle_paperwidth->text()), h = paperNumber(sle_paperheight->text());
            if (w > 0 && h > 0) inches = std::make_pair(w / 2.54, h / 2.54);
        } else if (paper >= 1 && paper <= kPaperForms) {
            inches = rt::dw::paperSizeOf(paper);
        } else {
            // The printer's own paper, as a report on code 0 prints on it: the paper of the printer chosen.
            inches = storedDefaultPaper(printer.empty() ? programDefaultPrinter() : printer)
                         .value_or(rt::dw::paperSizeOf(0));
        }
        if (inches) {
            sheet.paperWidthIn = inches->first;
            sheet.paperHeightIn = inches->second;
        }
        sheet.landscape = !rb_t->checked();
        sheet.scale = static_cast<int>(std::strtol(sle_bili->text().c_str(), nullptr, 10));
        if (!sheetAccepted(dw, sheet, [](const std::string& cm, bool horizontal) {
                return std::strtod(marginUnits(cm, horizontal).c_str(), nullptr);
            }))
            return false;
    }
    // With no printer installed the list is empty: the default printer stays as it is.
    if (!printer.empty()) inv_printer->of_setdefaultprinter(printer);

    // Print to a file starts switched off at every opening: off (or a blank name) prints on the printer,
    // not into a file named by an earlier OK.
    const bool toFile = cbx_printtofile->checked() && !trimBlanks(sle_printtofile->text()).empty();
    // Into a file with no printer installed, the report keeps a size of the user's own: there is no
    // printer to keep it.
    const bool jobPaper = paper == kPaperUserEntry && toFile && printer.empty();
    if (jobPaper) {
        const rt::Decimal w = paperDecimal(sle_paperwidth->text()), h = paperDecimal(sle_paperheight->text());
        if (!userPaperSizeAccepted(w, h)) return false;
        // Tenths of a millimetre.
        dw.ObjectProperty("datawindow.print.paper.width") = rt::Value((w * rt::Decimal(100)).round(0).toLong());
        dw.ObjectProperty("datawindow.print.paper.length") = rt::Value((h * rt::Decimal(100)).round(0).toLong());
    } else if (paper == kPaperUserEntry) {
        const rt::Decimal w = paperDecimal(sle_paperwidth->text()), h = paperDecimal(sle_paperheight->text());
        if (inv_printer->is_ostype == "nt") {
            if (inv_printer->of_addform(kUserForm, w, h) == 0) return false;
            inv_printer->of_setdefaultpaper(kUserForm, 0, 0);
        } else {
            inv_printer->of_setdefaultpaper("", w, h);
        }
    }
    const long code = jobPaper ? 256 : paper == kPaperDefaultEntry || paper == kPaperUserEntry ? 0 : paper;
    dw.ObjectProperty("datawindow.print.paper.size") = rt::Value(code);
    dw.ObjectProperty("datawindow.print.orientation") = rt::Value(rb_t->checked() ? 2L : 1L);
    dw.ObjectProperty("datawindow.print.collate") = rt::Value(std::string(cbx_collate->checked() ? "Yes" : "No"));
    dw.ObjectProperty("datawindow.print.margin.left") = rt::Value(marginUnits(sle_left->text(), true));
    dw.ObjectProperty("datawindow.print.margin.right") = rt::Value(marginUnits(sle_right->text(), true));
    dw.ObjectProperty("datawindow.print.margin.top") = rt::Value(marginUnits(sle_top->text(), false));
    dw.ObjectProperty("datawindow.print.margin.bottom") = rt::Value(marginUnits(sle_bottom->text(), false));
    const long scale = std::strtol(sle_bili->text().c_str(), nullptr, 10);
    dw.ObjectProperty("datawindow.zoom") = rt::Value(scale);
    widgets::choosePrintScale(dw, scale);
    // A report laid out for the paper it had lays itself out for the new one before its pages are counted.
    widgets::readyForPaper(dw);
    const bool normal = cbx_normal->checked();
    dw.ObjectProperty("datawindow.print.filename") = rt::Value(toFile ? sle_printtofile->text() : std::string());
    if (normal) {
        if (rb_printall->checked()) dw.ObjectProperty("datawindow.print.page.rangeinclude") = rt::Value(0L);
        if (rb_printdouble->checked()) dw.ObjectProperty("datawindow.print.page.rangeinclude") = rt::Value(1L);
        if (rb_printsingle->checked()) dw.ObjectProperty("datawindow.print.page.rangeinclude") = rt::Value(2L);
        dw.ObjectProperty("datawindow.print.copies") = rt::Value(sle_copies->text());
        if (rb_all->checked()) dw.ObjectProperty("datawindow.print.page.range") = rt::Value(std::string());
        if (rb_current->checked())
            dw.ObjectProperty("datawindow.print.page.range") =
                rt::Value(widgets::describeOnPaper(dw, "evaluate('page()'," + std::to_string(dw.GetRow()) + ")"));
        if (rb_range->checked() && !trimBlanks(sle_range->text()).empty())
            dw.ObjectProperty("datawindow.print.page.range") = rt::Value(trimBlanks(sle_range->text()));
    }
    return true;
}

}  // namespace printing
