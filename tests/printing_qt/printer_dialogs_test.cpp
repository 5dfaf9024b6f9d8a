// The two printer dialogs: the preview's (opened from the preview with the scale bar on its copy of the
// booking list) and the printer set-up dialog, with the printer and paper-form service behind them, on a
// print system that has two printers, none, or cannot be asked at all.
#include "../tableservice/bk_fixture.h"

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "commonfun/uo_external_function.h"
#include "printing/printer_system.h"
#include "printing/printinger.h"
#include "printing/printinger_1.h"
#include "printing/registration.h"
#include "printing/w_dw_prnpreview.h"
#include "printing/w_dw_prnpreview_printer.h"
#include "printing/w_printer.h"
#include "runtime/core/user.h"
#include "runtime/dw/controls.h"
#include "runtime/qt/qt_print_device.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"
#include "tableservice/reservations_registration.h"
#include "tableservice/w_customer_due_manage.h"
#include "toolbar/nvo_public_function.h"
#include "toolbar/registration.h"
#include "widgets/print_services.h"
#include "tests/common/command_output.h"

namespace {

namespace user = rt::user;
using printing::w_dw_prnpreview_printer;
using printing::w_printer;

// Each entry is name, driver, location. The fixture makes the second one, Kitchen, the print
// service's default, so a dialog that simply took the first entry of the list would not pass.
const std::vector<printing::PrinterDevice> kTwo = {{"Laser 1", "HP LaserJet 4", "Front desk"},
                                                   {"Kitchen", "Generic PostScript", "Kitchen wall"}};

// Base of all the tests here. It swaps the print service and the print device for in-process ones
// and keeps the registry in a file, so the dialogs run without real printers. Most tests go
// openPreview, then openDialog; the set-up dialog's tests open the booking list and call openSetup
// on its grid. The references these helpers return point at windows the application holds, so they
// are good only until the window closes, by OK, Cancel or rt::close.
class PrinterDialogsTest : public bktest::DeskTest {
protected:
    void SetUp() override {
        // QGuiApplication keeps a reference to argc and the argv pointers for its whole life, so
        // these must outlive SetUp; hence static.
        static int argc = 1;
        static char name[] = "test_printing_qt";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object at a time. If one exists already, qapp stays empty and
        // the reset in TearDown leaves that other object alone.
        if (!QCoreApplication::instance()) qapp = std::make_unique<QGuiApplication>(argc, argv);
        DeskTest::SetUp();
        // The keys that OK and the service write (default printer, forms, device settings) land in
        // this file under dir, where the tests read them back.
        rt::setRegistryFile((dir / "registry.dat").string());
        tableservice::registerReservationClasses();
        toolbar::registerClasses();
        printing::registerPrintToolClasses();
        // No real printer here: printing goes to PDF files.
        widgets::setPrintDeviceProvider([] { return std::make_unique<rt::qt::QtPrintDevice>(); });
        installPrinters(kTwo, "Kitchen");
        // Forty guests, 宾客1 with T101 up to 宾客40 with T140, all at the same time. The current-page
        // test works on row 40, the last, and the file test looks for 宾客1 in the printed text.
        for (int i = 1; i <= 40; ++i)
            exec("insert into reservation (bkxm, spbh, \"开始时间\") values (?, ?, '2027-01-05 18:00:00')",
                 {rt::Value("宾客" + std::to_string(i)), rt::Value("T" + std::to_string(100 + i))});
    }
    void TearDown() override {
        // Both hooks are global, so they are taken out before the base class cleans up; otherwise
        // the next test would start with this one's printers. The Qt application goes last, so
        // that it is still alive while DeskTest tears down.
        widgets::setPrintDeviceProvider(nullptr);
        printing::setPrinterSystem({});
        DeskTest::TearDown();
        qapp.reset();
    }
    // nullopt: a print service that cannot be asked.
    void installPrinters(std::optional<std::vector<printing::PrinterDevice>> list, std::string systemDefault) {
        // Both answers are replaced together, each lambda holding its own copy, so the caller's
        // values may go away. An empty vector means that the service answered and has no printer;
        // nullopt means that it gave no answer. The dialogs treat the two differently.
        printing::PrinterSystem s;
        s.printers = [list] { return list; };
        s.systemDefault = [systemDefault] { return systemDefault; };
        printing::setPrinterSystem(std::move(s));
    }
    // A missing entry and an empty one both read as "", so comparing with "" means that no default
    // printer is named, not that the key is absent.
    std::string winIni(const std::string& section, const std::string& key) {
        return rt::profileString(printing::winIniPath(), section, key, "");
    }
    // The booking list, the preview on its rows, and the preview's printer dialog.
    printing::w_dw_prnpreview& openPreview() {
        // The window is kept in the member because the preview works on its dw_1. A second call
        // replaces the reference, so a test that opens the preview again closes the old windows
        // first.
        list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
        EXPECT_TRUE(list);
        rt::openWithParm("w_dw_prnpreview", rt::Parm(static_cast<rt::Object*>(list->dw_1)));
        // Work the windows posted to themselves while opening runs here, so the test sees the
        // preview as a user would find it.
        application.processPosted();
        auto* p = dynamic_cast<printing::w_dw_prnpreview*>(application.findWindow("w_dw_prnpreview"));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Opens the dialog through the preview's own button rather than directly, so the dialog gets
    // whatever the preview hands over. Each call gives a newly loaded dialog, which is how the
    // tests check what carries over between openings.
    w_dw_prnpreview_printer& openDialog(printing::w_dw_prnpreview& p) {
        user::click(*p.cb_option);
        auto* d = dynamic_cast<w_dw_prnpreview_printer*>(application.findWindow("w_dw_prnpreview_printer"));
        EXPECT_NE(d, nullptr) << "the printer options open the preview's printer dialog";
        return *d;
    }
    // Opens the set-up dialog straight on a data window, without the preview. It loads its
    // printers and settings while opening, so a test arranges the printers, the report's
    // properties and any message answers beforehand.
    w_printer& openSetup(rt::dw::DataWindow& grid) {
        rt::openWithParm("w_printer", rt::Parm(static_cast<rt::Object*>(&grid)));
        application.processPosted();
        auto* d = dynamic_cast<w_printer*>(application.findWindow("w_printer"));
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // Set only when this fixture created the application object itself.
    std::unique_ptr<QGuiApplication> qapp;
    // Holds the booking list open for as long as the preview or the set-up dialog uses its grid.
    rt::Ref<tableservice::w_customer_due_manage> list;
};

// ---- the preview's printer dialog ----

TEST_F(PrinterDialogsTest, ThePreviewsDialogShowsTheDefaultPrinterWithItsDriverAndLocation) {
    // win.ini names the default, blanks around the whole entry and around the name.
    ASSERT_EQ(rt::setProfileString(printing::winIniPath(), "windows", "device", "   Laser 1  ,winspool,Ne00:"), 1);
    // The entry's name is the part before the first comma, "   Laser 1  ", which must lose its
    // blanks to match the list's "Laser 1".
    printing::w_dw_prnpreview& p = openPreview();
    w_dw_prnpreview_printer& d = openDialog(p);
    EXPECT_EQ(d.ddlb_printername->items(), (std::vector<std::string>{"Laser 1", "Kitchen"}));
    EXPECT_EQ(d.ddlb_printername->text(), "Laser 1");
    // Driver and location come from the printer list, not from the entry, whose second and third
    // parts read winspool and Ne00:.
    EXPECT_EQ(d.st_driver->text(), "HP LaserJet 4");
    EXPECT_EQ(d.st_port->text(), "Front desk");
    // Positions count from 1, so this picks Kitchen; the driver and location lines must follow the
    // choice at once.
    user::select(*d.ddlb_printername, 2);
    EXPECT_EQ(d.st_driver->text(), "Generic PostScript");
    EXPECT_EQ(d.st_port->text(), "Kitchen wall");
    // Cancel writes nothing: no default printer, no print property.
    const std::string copies = p.dw_print->Describe("DataWindow.Print.Copies");
    // The copies and the chosen printer now both differ from what was loaded, so Cancel has
    // something to drop in each place.
    d.sle_copies->setText("7");
    user::click(*d.cb_2);
    EXPECT_EQ(application.findWindow("w_dw_prnpreview_printer"), nullptr);
    EXPECT_EQ(p.dw_print->Describe("DataWindow.Print.Copies"), copies);
    // Comparing with the blanks in place also shows that the entry was not rewritten in a tidied
    // form.
    EXPECT_EQ(winIni("windows", "device"), "   Laser 1  ,winspool,Ne00:");
}

// Three rounds in one test: no stored choice with two printers installed, then an empty printer
// list, then a service that gives no answer. Nothing is written to win.ini in the first round
// because its dialog is closed without OK, so the later checks for an empty entry hold.
TEST_F(PrinterDialogsTest, WithoutAChosenPrinterTheListShowsThePrintServicesDefaultAndWithNoneItStaysEmpty) {
    {
        printing::w_dw_prnpreview& p = openPreview();
        w_dw_prnpreview_printer& d = openDialog(p);
        EXPECT_EQ(d.ddlb_printername->text(), "Kitchen");
        EXPECT_EQ(d.st_port->text(), "Kitchen wall");
        // Closed from the inside out before the next round. The helpers look windows up by name,
        // so a dialog or preview left open could be found in place of the new one.
        rt::close(d);
        rt::close(p);
        rt::close(*list);
    }
    // No printer installed, and a print service that cannot be asked: the dialog opens on an empty list,
    // shows no message, and OK leaves the default printer alone.
    for (auto printers : {std::optional<std::vector<printing::PrinterDevice>>(std::vector<printing::PrinterDevice>{}),
                          std::optional<std::vector<printing::PrinterDevice>>()}) {
        installPrinters(printers, "");
        printing::w_dw_prnpreview& p = openPreview();
        w_dw_prnpreview_printer& d = openDialog(p);
        EXPECT_EQ(d.ddlb_printername->totalItems(), 0);
        EXPECT_EQ(d.ddlb_printername->text(), "");
        EXPECT_EQ(d.st_driver->text(), "");
        user::click(*d.cb_1);
        EXPECT_EQ(application.findWindow("w_dw_prnpreview_printer"), nullptr);
        EXPECT_EQ(winIni("windows", "device"), "") << "an empty list writes no default printer";
        // This dialog stays silent even when the service gives no answer; the set-up dialog, in
        // the same state, shows two messages.
        EXPECT_EQ(lastMessage(), nullptr);
        rt::close(p);
        rt::close(*list);
    }
}

TEST_F(PrinterDialogsTest, PrinterPageRangeOrientationAndPaperChoices) {
    printing::w_dw_prnpreview& p = openPreview();
    // Set before the dialog opens, because the paper list is positioned while it loads.
    p.dw_print->ObjectProperty("DataWindow.Print.Paper.Size") = rt::Value(0L);
    w_dw_prnpreview_printer& d = openDialog(p);
    EXPECT_TRUE(d.rb_all->checked());
    EXPECT_FALSE(d.sle_range->enabled());
    EXPECT_EQ(d.ddlb_papersize->totalItems(), 42);
    EXPECT_EQ(d.ddlb_papersize->selectedIndex(), 42) << "paper 0 is the printer's own paper";
    // ii_papersize holds the position in the list, not the paper code: paper 0 gives 42 here,
    // while entry 9 further down gives 9 and also stands for code 9.
    EXPECT_EQ(*d.ii_papersize, 42);
    user::click(*d.rb_range);
    EXPECT_TRUE(d.sle_range->enabled());
    d.sle_range->setText("2-3");
    user::click(*d.rb_current);
    // Leaving the range choice empties the field as well as disabling it, so going back to the
    // range below starts blank and does not bring back "2-3".
    EXPECT_EQ(d.sle_range->text(), "");
    EXPECT_FALSE(d.sle_range->enabled());
    user::click(*d.rb_range);
    EXPECT_TRUE(d.sle_range->enabled());
    EXPECT_EQ(d.sle_range->text(), "");
    // Portrait from the preview (it turns the printer's default orientation into portrait).
    EXPECT_TRUE(d.rb_t->checked());
    EXPECT_TRUE(d.p_t->visible());
    EXPECT_FALSE(d.p_l->visible());
    user::click(*d.rb_l);
    // The second click falls on a choice already made; it must keep landscape and its picture and
    // not toggle them.
    user::click(*d.rb_l);
    EXPECT_TRUE(d.p_l->visible());
    EXPECT_FALSE(d.p_t->visible());
    user::select(*d.ddlb_papersize, 9);
    EXPECT_EQ(*d.ii_papersize, 9);
    // The blanks are dropped on OK: "  2-3 " reaches the report as "2-3".
    d.sle_range->setText("  2-3 ");
    user::click(*d.cb_1);
    EXPECT_EQ(p.dw_print->Describe("DataWindow.Print.Orientation"), "1");
    EXPECT_EQ(p.dw_print->Describe("DataWindow.Print.Paper.Size"), "9");
    EXPECT_EQ(p.dw_print->Describe("DataWindow.Print.Page.Range"), "2-3");
    // Entry 42 leaves the report's paper as it is; the page of the current row goes in as the range.
    w_dw_prnpreview_printer& again = openDialog(p);
    EXPECT_EQ(again.ddlb_papersize->selectedIndex(), 9);
    EXPECT_TRUE(again.rb_l->checked());
    EXPECT_TRUE(again.rb_all->checked()) << "the range starts at all pages whatever the report holds";
    user::select(*again.ddlb_papersize, 42);
    user::click(*again.rb_current);
    // The row moves after the current page was chosen, so the page has to be worked out when OK is
    // clicked, not when the radio button is.
    p.dw_print->SetRow(40);
    // The expected page is asked of the report itself, so the test does not depend on how many
    // rows fit on a page.
    const std::string page = p.dw_print->Describe("evaluate('page()',40)");
    user::click(*again.cb_1);
    EXPECT_EQ(p.dw_print->Describe("DataWindow.Print.Paper.Size"), "9");
    EXPECT_EQ(p.dw_print->Describe("DataWindow.Print.Page.Range"), page);
}

// First the two conversions on their own, then the same figures through the dialog. Because the
// field shows one decimal and the factors in and out differ, a margin can change when it is
// applied untouched; the table's last column fixes by how much.
TEST_F(PrinterDialogsTest, MarginsLoadInCentimetresByTheReportsUnitsAndGoBackByTheirOwnFactors) {
    using D = w_dw_prnpreview_printer;
    struct Case {
        const char* units;
        const char* margin;
        const char* cm;
        const char* back;  // the centimetres applied unchanged
    };
    // 0.026 cm a pixel and 2.54 cm an inch on the way in; 38 pixels, 395 thousandths of an inch and
    // 1000 thousandths of a centimetre a centimetre on the way out.
    for (const Case& c : {Case{"3", "2540", "2.5", "2500"}, Case{"2", "500", "1.3", "514"}, Case{"2", "1000", "2.5", "988"},
                          Case{"1", "96", "2.5", "95"}, Case{"1", "0", "0.0", "0"}, Case{"9", "123", "123", "123"}}) {
        // The last argument picks the axis, true for horizontal. Units 2, margin 500: 500 x 2.54 /
        // 1000 = 1.27, shown as 1.3. Units 1, margin 96: 96 x 0.026 = 2.496, shown as 2.5. Units 9
        // is no known code, so its text passes through unchanged both ways.
        EXPECT_EQ(D::marginToCm(c.margin, c.units, true), c.cm) << c.units << " " << c.margin;
        // Back again the result is rounded: 1.3 x 395 = 513.5 gives 514, and 2.5 x 395 = 987.5
        // gives 988, while 2.5 x 38 is exactly 95.
        EXPECT_EQ(D::marginFromCm(c.cm, c.units, true), c.back) << c.units << " " << c.cm;
    }
    EXPECT_EQ(D::marginFromCm("2.0", "3", true), "2000");
    EXPECT_EQ(D::marginFromCm("2.0", "2", true), "790");
    EXPECT_EQ(D::marginFromCm("2.0", "1", true), "76");
    // In pixel units the product is rounded: 1.33 x 38 = 50.54 gives 51. Layout units, below, cut
    // it instead: 0.7 x 38 = 26.6 gives 26.
    EXPECT_EQ(D::marginFromCm("1.33", "1", true), "51");
    EXPECT_EQ(D::marginFromCm("1.33", "3", true), "1330");
    // Layout units: whole pixels first (0.7 cm is 26 pixels, not 27), then each axis its own conversion.
    EXPECT_EQ(D::marginFromCm("0.7", "0", true), std::to_string(rt::pixelsToUnitsX(26)));
    EXPECT_EQ(D::marginFromCm("0.7", "0", false), std::to_string(rt::pixelsToUnitsY(26)));
    EXPECT_EQ(D::marginToCm(std::to_string(rt::pixelsToUnitsX(100)), "0", true), "2.6");

    // Through the dialog: the report in thousandths of a centimetre, margins edited with the arrows.
    printing::w_dw_prnpreview& p = openPreview();
    rt::dw::Engine& dw = *p.dw_print;
    // Left 2540 is 2.54 cm and shows as 2.5; bottom 2960 is 2.96 cm and shows as 3.0. These two
    // are picked so that rounding to one decimal goes down once and up once.
    dw.Modify("DataWindow.Units=3 DataWindow.Print.Margin.Left=2540 DataWindow.Print.Margin.Top=1000 "
              "DataWindow.Print.Margin.Right=0 DataWindow.Print.Margin.Bottom=2960");
    // Every figure below rests on this unit, so the test stops here if it did not take.
    ASSERT_EQ(dw.Describe("DataWindow.Units"), "3");
    w_dw_prnpreview_printer& d = openDialog(p);
    EXPECT_EQ(d.sle_left->text(), "2.5");
    EXPECT_EQ(d.sle_top->text(), "1.0");
    EXPECT_EQ(d.sle_right->text(), "0.0");
    EXPECT_EQ(d.sle_bottom->text(), "3.0");
    struct Step {
        const char* from;
        const char* how;
        const char* to;
    };
    // An arrow adds or takes 0.1 and rewrites the field with one decimal: 2.57 becomes 2.67, shown
    // as 2.7. The limits 0 and 100 are compared with the value before the step, so at a limit the
    // text stays exactly as typed ("0", not "0.0"), while 99.96 still steps to 100.06, shown as
    // 100.1. Text that is no number, or no text, stays as it is.
    for (const Step& s : {Step{"0", "linedown", "0"}, Step{"0", "lineup", "0.1"}, Step{"100", "lineup", "100"},
                          Step{"100", "linedown", "99.9"}, Step{"99.9", "lineup", "100.0"}, Step{"0.1", "linedown", "0.0"},
                          Step{"0.2", "lineup", "0.3"}, Step{"2.57", "lineup", "2.7"}, Step{"99.96", "lineup", "100.1"},
                          Step{"0.04", "linedown", "-0.1"}, Step{"abc", "lineup", "abc"}, Step{"", "linedown", ""}}) {
        d.sle_right->setText(s.from);
        user::scroll(*d.vsb_right, s.how);
        EXPECT_EQ(d.sle_right->text(), s.to) << s.from << " " << s.how;
    }
    EXPECT_EQ(d.sle_left->text(), "2.5") << "each arrow steps its own field";
    // The last step above left this field empty, so it gets a real margin before OK reads it.
    d.sle_right->setText("1.2");
    user::scroll(*d.vsb_bottom, "linedown");
    EXPECT_EQ(d.sle_bottom->text(), "2.9");
    user::click(*d.cb_1);
    // The left margin was not edited, yet 2540 comes back as 2500: OK writes what the field shows,
    // 2.5 cm, and not the value it was loaded from.
    EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Left"), "2500");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Top"), "1000");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Right"), "1200");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Bottom"), "2900");
    // The next opening shows what was applied.
    w_dw_prnpreview_printer& again = openDialog(p);
    EXPECT_EQ(again.sle_left->text(), "2.5");
    EXPECT_EQ(again.sle_right->text(), "1.2");
    EXPECT_EQ(again.sle_bottom->text(), "2.9");
    rt::close(again);

    // Layout units: applied at 38 pixels a centimetre, shown again at 0.026 cm a pixel.
    dw.Modify("DataWindow.Units=0");
    w_dw_prnpreview_printer& lu = openDialog(p);
    lu.sle_left->setText("2.5");
    lu.sle_top->setText("2.5");
    user::click(*lu.cb_1);
    // 2.5 x 38 = 95 pixels, then each axis converts them to layout units by its own ratio, so left
    // and top differ in the report though both fields say 2.5.
    EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Left"), std::to_string(rt::pixelsToUnitsX(95)));
    EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Top"), std::to_string(rt::pixelsToUnitsY(95)));
    w_dw_prnpreview_printer& shown = openDialog(p);
    // 95 x 0.026 = 2.47, which rounds to 2.5 again: once applied, the shown margin settles and
    // further rounds of OK do not shift it.
    EXPECT_EQ(shown.sle_left->text(), "2.5");
    EXPECT_EQ(shown.sle_top->text(), "2.5");
}

// The preview's own printer dialog refuses margins as 打印设置 does, before anything is written: a top
// margin of 30 cm printed a sheet without the list's only row, a margin below zero ran past the paper.
TEST_F(PrinterDialogsTest, ThePreviewsDialogRefusesMarginsThatLeaveNoRoomForARow) {
    printing::w_dw_prnpreview& p = openPreview();
    rt::dw::Engine& dw = *p.dw_print;
    // Both margins are kept in one string, so the check after each case also catches a write of
    // the margin that was acceptable.
    const std::string before = dw.Describe("DataWindow.Print.Margin.Top") + " " + dw.Describe("DataWindow.Print.Margin.Right");
    struct Case {
        const char* top;
        const char* right;
        const char* says;
    } cases[] = {
        {"30", "0.6", "页边距太大，纸上放不下表头、一行和页脚"},
        {"1", "-5", "页边距不能小于0：右边距是-5厘米。"},
    };
    for (const Case& c : cases) {
        w_dw_prnpreview_printer& d = openDialog(p);
        d.sle_top->setText(c.top);
        d.sle_right->setText(c.right);
        driver.clearRecords();
        // The message appears while the click is being handled, so its answer has to be waiting
        // beforehand.
        driver.answer("ok");
        user::click(*d.cb_1);
        ASSERT_EQ(driver.messages().size(), 1u) << c.top;
        // rfind with position 0 tests the beginning only, as the message may go on after this
        // text.
        EXPECT_EQ(driver.messages()[0].text.rfind(c.says, 0), 0u) << driver.messages()[0].text;
        EXPECT_NE(application.findWindow("w_dw_prnpreview_printer"), nullptr) << "the dialog stays open";
        EXPECT_EQ(dw.Describe("DataWindow.Print.Margin.Top") + " " + dw.Describe("DataWindow.Print.Margin.Right"), before);
        rt::close(d);
    }
}

// Scale and copies step by 1 under different limits, so one table drives both pairs of field and
// arrows. After that OK writes the report and the default printer, and a second opening shows
// which settings are read back from the report.
TEST_F(PrinterDialogsTest, CopiesScaleAndParityReachTheReportAndTheDialogStartsFreshEachTime) {
    printing::w_dw_prnpreview& p = openPreview();
    rt::dw::Engine& dw = *p.dw_print;
    w_dw_prnpreview_printer& d = openDialog(p);
    EXPECT_EQ(d.sle_bili->text(), "100") << "scale 0 shows as 100";
    EXPECT_EQ(d.sle_copies->text(), "1");
    EXPECT_TRUE(d.rb_printall->checked());
    struct Step {
        rt::SingleLineEdit* edit;
        rt::VScrollBar* bar;
        const char* from;
        const char* how;
        const char* to;
    };
    // For the scale, 400 stops only the up arrow and 10 only the down arrow, so 500 can come down
    // and 5 can go up. The limit is compared before the step: 399.5 goes on to 400.5 and 10.5 to
    // 9.5. Copies have no ceiling among these cases (250 goes to 251), and down stops at 1, though
    // 1.5 still becomes 0.5. A count of 0 stays put even on the up arrow.
    for (const Step& s : {Step{d.sle_bili, d.vsb_bile, "100", "lineup", "101"}, Step{d.sle_bili, d.vsb_bile, "100", "linedown", "99"},
                          Step{d.sle_bili, d.vsb_bile, "400", "lineup", "400"}, Step{d.sle_bili, d.vsb_bile, "400", "linedown", "399"},
                          Step{d.sle_bili, d.vsb_bile, "10", "linedown", "10"}, Step{d.sle_bili, d.vsb_bile, "500", "linedown", "499"},
                          Step{d.sle_bili, d.vsb_bile, "500", "lineup", "500"}, Step{d.sle_bili, d.vsb_bile, "5", "lineup", "6"},
                          Step{d.sle_bili, d.vsb_bile, "10.5", "linedown", "9.5"}, Step{d.sle_bili, d.vsb_bile, "399.5", "lineup", "400.5"},
                          Step{d.sle_copies, d.vsb_copies, "1", "linedown", "1"}, Step{d.sle_copies, d.vsb_copies, "1", "lineup", "2"},
                          Step{d.sle_copies, d.vsb_copies, "250", "lineup", "251"}, Step{d.sle_copies, d.vsb_copies, "0", "lineup", "0"},
                          Step{d.sle_copies, d.vsb_copies, "-3", "linedown", "-3"}, Step{d.sle_copies, d.vsb_copies, "1.5", "linedown", "0.5"},
                          Step{d.sle_copies, d.vsb_copies, "x", "lineup", "x"}}) {
        s.edit->setText(s.from);
        user::scroll(*s.bar, s.how);
        EXPECT_EQ(s.edit->text(), s.to) << s.from << " " << s.how;
    }
    // The steps left "400.5" and "x" in the two fields, so both get usable values before OK.
    d.sle_bili->setText("85");
    d.sle_copies->setText("3");
    user::click(*d.rb_printsingle);
    user::click(*d.cb_1);
    EXPECT_EQ(dw.Describe("DataWindow.Zoom"), "85");
    // One field feeds two properties, the zoom on the screen and the scale on paper, which keeps
    // the preview and the print alike.
    EXPECT_EQ(dw.Describe("DataWindow.Print.Scale"), "85");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Copies"), "3");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Page.RangeInclude"), "2");
    // Chosen printer: the program's default in win.ini and the key store.
    EXPECT_EQ(winIni("windows", "device"), "Kitchen,Generic PostScript,Kitchen wall");
    std::string stored;
    EXPECT_EQ(rt::registryGet(printing::kDefaultKey, "Default", stored), 1);
    EXPECT_EQ(stored, "Kitchen");
    EXPECT_EQ(printing::programDefaultPrinter(), "Kitchen");

    // The scale comes back; copies, parity and range start over.
    w_dw_prnpreview_printer& again = openDialog(p);
    EXPECT_EQ(again.sle_bili->text(), "85");
    EXPECT_EQ(again.sle_copies->text(), "1");
    EXPECT_TRUE(again.rb_printall->checked());
    EXPECT_FALSE(again.rb_printsingle->checked());
    user::click(*again.rb_printdouble);
    user::click(*again.cb_1);
    EXPECT_EQ(dw.Describe("DataWindow.Print.Page.RangeInclude"), "1");
    // The first OK had set 3; the fresh dialog's 1 overwrites it, so a copy count lasts for one
    // use of the dialog only.
    EXPECT_EQ(dw.Describe("DataWindow.Print.Copies"), "1");
}

TEST_F(PrinterDialogsTest, PrintToAFileNamedWithAQuoteAndASemicolonThenBackOnThePrinter) {
    printing::w_dw_prnpreview& p = openPreview();
    rt::dw::Engine& dw = *p.dw_print;
    w_dw_prnpreview_printer& d = openDialog(p);
    EXPECT_FALSE(d.cbx_printtofile->checked());
    EXPECT_FALSE(d.sle_printtofile->enabled());
    EXPECT_FALSE(d.cb_selectfile->enabled());
    user::click(*d.cbx_printtofile);
    EXPECT_TRUE(d.sle_printtofile->enabled());
    EXPECT_TRUE(d.cb_selectfile->enabled());
    // Blank, single quote, semicolon and double quotes together: the path must come back from
    // Describe character for character, so it cannot be pasted unescaped into a Modify string.
    const std::string pdf = (dir / "it's; \"here\".pdf").string();
    driver.answerFileSave(pdf);
    user::click(*d.cb_selectfile);
    ASSERT_FALSE(driver.dialogs().empty());
    EXPECT_EQ(driver.dialogs().back().kind, "save");
    EXPECT_EQ(driver.dialogs().back().title, "打印到文件");
    EXPECT_EQ(d.sle_printtofile->text(), pdf);
    // Applies to the next file dialog, so the second click below returns without a path.
    driver.cancelFileDialog();
    user::click(*d.cb_selectfile);
    EXPECT_EQ(d.sle_printtofile->text(), pdf) << "a cancelled choice keeps the path";
    user::click(*d.cbx_printtofile);
    EXPECT_FALSE(d.sle_printtofile->enabled());
    EXPECT_EQ(d.sle_printtofile->text(), pdf);
    // Ticked again because the step before switched it off; with the box clear, OK would send the
    // print to the printer even though the path is still in the field.
    user::click(*d.cbx_printtofile);
    // The page label follows once the dialog has gone.
    p.st_page->setText("");
    user::click(*d.cb_1);
    EXPECT_EQ(application.findWindow("w_dw_prnpreview_printer"), nullptr);
    EXPECT_EQ(dw.Describe("DataWindow.Print.Filename"), pdf);
    EXPECT_EQ(p.st_page->text().rfind("第1页（共", 0), 0u) << p.st_page->text();

    // The dialog only sets the report's properties; the printing itself starts from the preview's
    // button.
    user::click(*p.cb_print);
    std::ifstream in(pdf);
    ASSERT_TRUE(in.good()) << "the print went into the file";
    std::string quoted;
    // Makes the path a single word for the shell: each single quote closes the quoted text, adds
    // an escaped quote and opens it again, so it's becomes it'\''s. The other characters need
    // nothing inside single quotes.
    for (char c : pdf) quoted += (c == '\'' ? std::string("'\\''") : std::string(1, c));
    // Needs pdftotext on the machine; the final dash sends the text to standard output, from where
    // it is searched.
    const std::string read = testcmd::output("pdftotext -layout '" + quoted + "' -");
    EXPECT_NE(read.find("宾客1"), std::string::npos) << read;

    // The next opening starts with printing to a file off; OK then prints on the printer again.
    w_dw_prnpreview_printer& again = openDialog(p);
    EXPECT_FALSE(again.cbx_printtofile->checked());
    user::click(*again.cb_1);
    EXPECT_EQ(dw.Describe("DataWindow.Print.Filename"), "");
}

// ---- the printer and paper-form service ----

TEST_F(PrinterDialogsTest, ServiceAnswersWithPrintersWithNoneAndWithoutAPrintService) {
    printing::printinger_1 s;
    s.triggerEvent("constructor");
    // of_addform depends on this value: with an empty one it refuses at once, as the paper-form
    // test shows.
    EXPECT_EQ(s.is_ostype, "nt");
    std::vector<std::string> names;
    // The names go into the vector and the count is the result, so 0 alone does not tell an empty
    // list from a failed one; only the message does.
    EXPECT_EQ(s.of_getprinterlist(names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Laser 1", "Kitchen"}));
    EXPECT_EQ(s.of_getdefaultprinter(), "Kitchen") << "the print service's default until the program chose one";
    EXPECT_EQ(s.of_getprinterdriver("Laser 1"), "HP LaserJet 4");
    EXPECT_EQ(s.of_getprinterport("Laser 1"), "Front desk");
    EXPECT_EQ(s.of_getprinterdriver("Nowhere"), "");
    // A printer missing from the service's list but present under the devices key is answered from
    // there, and its text serves as both driver and location. Without either, as for Nowhere, the
    // answer is an empty string.
    rt::registry().setString(printing::kDevicesKey, "Old", "LPT1:");
    EXPECT_EQ(s.of_getprinterdriver("Old"), "LPT1:");
    EXPECT_EQ(s.of_getprinterport("Old"), "LPT1:");
    EXPECT_EQ(s.of_setdefaultprinter("Laser 1"), 1);
    // The same text goes to win.ini and to the Device value in the registry, so a reader of either
    // place finds the same default.
    EXPECT_EQ(winIni("windows", "device"), "Laser 1,HP LaserJet 4,Front desk");
    std::string device;
    rt::registryGet(printing::kDeviceKey, "Device", device);
    EXPECT_EQ(device, "Laser 1,HP LaserJet 4,Front desk");
    EXPECT_EQ(s.of_getdefaultprinter(), "Laser 1");
    ASSERT_EQ(rt::setProfileString(printing::winIniPath(), "windows", "device", "HP LaserJet"), 1);
    EXPECT_EQ(s.of_getdefaultprinter(), "HP LaserJet") << "an entry without a comma is the name";
    EXPECT_EQ(lastMessage(), nullptr);

    // No printer installed: an empty list without a message; no default printer: the message.
    installPrinters(std::vector<printing::PrinterDevice>{}, "");
    // Both places are emptied, since a name left in either could still count as a default printer
    // and the message would not come.
    rt::setProfileString(printing::winIniPath(), "windows", "device", "");
    rt::registry().remove(printing::kDeviceKey, "Device");
    names.clear();
    EXPECT_EQ(s.of_getprinterlist(names), 0);
    EXPECT_EQ(lastMessage(), nullptr);
    driver.answer("ok");
    EXPECT_EQ(s.of_getdefaultprinter(), "");
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "取得默认打印机时出错！ ");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Exclamation);
    driver.clearRecords();
    // Two answers, because without a default printer of_addform puts up two messages, the second
    // saying that the printer was not found.
    driver.answer("ok");
    driver.answer("ok");
    EXPECT_EQ(s.of_addform("LAG_FORM", 21, 28), 0);
    ASSERT_EQ(driver.messages().size(), 2u);
    EXPECT_EQ(driver.messages()[1].text, "未找到指定的打印机！ ");

    // A print service that cannot be asked: listing fails with its message.
    installPrinters(std::nullopt, "");
    driver.clearRecords();
    driver.answer("ok");
    EXPECT_EQ(s.of_getprinterlist(names), 0);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "取得打印机列表时出错！ ");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Information);
    driver.clearRecords();
    driver.answer("ok");
    driver.answer("ok");
    // The empty form name asks for a size of the user's own; it fails in the same way as a named
    // form when there is no printer to set it on.
    EXPECT_EQ(s.of_setdefaultpaper("", 21, 28), 0);
    EXPECT_EQ(driver.messages().back().text, "未找到指定的打印机！ ");

    // The print dialogs: mode 0 the set-up dialog, any other the print dialog; outcomes unused.
    driver.clearRecords();
    driver.answerPrintSetup(0);
    s.of_printdialog(0);
    driver.answerPrint(0);
    s.of_printdialog(-1);
    ASSERT_EQ(driver.dialogs().size(), 2u);
    EXPECT_EQ(driver.dialogs()[0].kind, "printsetup");
    EXPECT_EQ(driver.dialogs()[1].kind, "print");
}

// The scripts' paper-size call (both system-service objects) stores the default printer's default paper,
// which reports on the printer's default paper then print on; what the set-up refuses changes nothing.
TEST_F(PrinterDialogsTest, ThePaperSizeCallSetsTheDefaultPrintersPaper) {
    // The rows below build on one another: each states the default paper after its call, and a
    // refused call repeats the size of the row before.
    printing::printinger_1 s;
    s.of_setdefaultprinter("Laser 1");
    commonfun::uo_external_function api;
    toolbar::nvo_public_function pub;
    // The stored paper comes in inches, width first, and is compared in centimetres to within
    // 0.01. No stored paper at all counts as a mismatch.
    auto near = [](std::optional<std::pair<double, double>> got, double wCm, double hCm) {
        return got && std::abs(got->first * 2.54 - wCm) < 0.01 && std::abs(got->second * 2.54 - hCm) < 0.01;
    };
    struct Case {
        unsigned code, length, width;
        bool stored;
        double wCm, hCm;  // the default paper after the call
    } cases[] = {
        {9, 0, 0, true, 21.0, 29.7},       {256, 1500, 800, true, 8.0, 15.0},  {0, 0, 0, false, 8.0, 15.0},
        {42, 0, 0, false, 8.0, 15.0},      {256, 126, 800, false, 8.0, 15.0},  {256, 1500, 4192, false, 8.0, 15.0},
        {256, 23119, 127, true, 1.27, 231.19}, {256, 23120, 127, false, 1.27, 231.19}, {1, 5, 5, true, 21.59, 27.94},
    };
    bool viaPublic = false;
    for (const Case& c : cases) {
        // The calls alternate between the two objects, the first going to api. As they change the
        // same stored paper, each object must carry on from what the other wrote.
        const bool got = viaPublic ? pub.of_set_paper_size(c.code, c.length, c.width)
                                   : api.of_set_paper_size(c.code, c.length, c.width);
        viaPublic = !viaPublic;
        EXPECT_EQ(got, c.stored) << c.code << " " << c.length << " " << c.width;
        EXPECT_TRUE(near(printing::storedDefaultPaper("Laser 1"), c.wCm, c.hCm)) << c.code << " " << c.length;
    }
    EXPECT_TRUE(driver.messages().empty()) << "no message: the outcome is the result";
    // The default printer no longer installed: refused, nothing written.
    installPrinters(std::vector<printing::PrinterDevice>{kTwo[1]}, "Kitchen");
    EXPECT_FALSE(api.of_set_paper_size(9, 0, 0));
    EXPECT_TRUE(near(printing::storedDefaultPaper("Laser 1"), 21.59, 27.94));
}

TEST_F(PrinterDialogsTest, PaperFormsAndTheDefaultPaperOfTheDefaultPrinter) {
    printing::printinger_1 s;
    s.of_setdefaultprinter("Laser 1");
    const std::string printerKey = std::string(printing::kPrintersKey) + "\\Laser 1";
    struct Case {
        const char* w;
        const char* h;
        const char* message;  // "" accepted
    };
    // Widths run from 1.27 to 41.91 cm and heights from 1.27 to 231.19 cm, both ends included. In
    // 1.26 by 999 both sides are wrong and the message is about the width, so the width is checked
    // first. The sizes are made from text so that limits a hundredth apart stay exact.
    for (const Case& c : {Case{"1.27", "231.19", ""}, Case{"1.26", "999", printing::kBadFormWidth},
                          Case{"41.92", "10", printing::kBadFormWidth}, Case{"41.91", "1.26", printing::kBadFormHeight},
                          Case{"21", "231.20", printing::kBadFormHeight}}) {
        driver.clearRecords();
        if (*c.message) driver.answer("ok");
        EXPECT_EQ(s.of_addform("LAG_FORM", rt::Decimal::fromText(c.w), rt::Decimal::fromText(c.h)), *c.message ? 0 : 1);
        if (*c.message) {
            ASSERT_NE(lastMessage(), nullptr);
            EXPECT_EQ(lastMessage()->text, c.message);
        } else {
            EXPECT_EQ(lastMessage(), nullptr);
        }
    }
    EXPECT_EQ(s.of_addform("LAG_FORM", rt::Decimal::fromText("21.5"), 28), 1);
    std::string form;
    ASSERT_EQ(rt::registryGet(printerKey + "\\Forms", "LAG_FORM", form), 1);
    // Width and height in thousandths of a millimetre, then the printable area from 0,0 to the
    // full sheet: 21.5 cm is 215 mm, hence 215000.
    EXPECT_EQ(form, "215000,280000,0,0,215000,280000") << "the second call replaces the first form";

    // A size of the user's own goes into the printer's default settings, in tenths of a millimetre.
    driver.clearRecords();
    EXPECT_EQ(s.of_setdefaultpaper("", rt::Decimal::fromText("21.5"), 28), 1);
    std::string devmode;
    ASSERT_EQ(rt::registry().getBinary(printerKey, "Default DevMode", devmode), 1);
    // Reads a 16-bit value, low byte first: 2150 is stored as 102 and 8, and 8 x 256 + 102 gives
    // it back. The casts matter for bytes above 127, such as the 240 in 2800, which a signed char
    // would turn negative.
    auto word = [&devmode](size_t at) {
        return static_cast<unsigned char>(devmode[at]) | static_cast<unsigned char>(devmode[at + 1]) << 8;
    };
    EXPECT_EQ(word(printing::kDevModePaperSize), 256);
    EXPECT_EQ(word(printing::kDevModePaperWidth), 2150);
    EXPECT_EQ(word(printing::kDevModePaperLength), 2800);
    // 14 is 2 + 4 + 8, the DEVMODE flags for paper size, length and width. Without them a reader
    // of the record would ignore the three values.
    EXPECT_EQ(word(printing::kDevModeFields), 14);
    driver.answer("ok");
    EXPECT_EQ(s.of_setdefaultpaper("", rt::Decimal::fromText("41.92"), 28), 0);
    EXPECT_EQ(lastMessage()->text, printing::kBadFormWidth);

    // A named form: its name in the user's copy of the settings, the low flags cleared.
    EXPECT_EQ(s.of_setdefaultpaper("LAG_FORM", rt::Decimal::fromText("21.5"), 28), 1);
    // This variable hides nothing that matters: in user::click and the like, the lookup before ::
    // skips variables and still finds the namespace.
    std::string user;
    ASSERT_EQ(rt::registry().getBinary(printing::kDevModePerUserKey, "Laser 1", user), 1);
    EXPECT_EQ(user[printing::kDevModeFields], '\0');
    // The name is stored with two bytes a letter, so its eight characters fill 16 bytes. The
    // expected string gives its length outright, because it has zero bytes inside.
    EXPECT_EQ(user.substr(printing::kDevModeFormName, 16), std::string("L\0A\0G\0_\0F\0O\0R\0M\0", 16));
    EXPECT_EQ(user.substr(printing::kDevModeFormName + 16, 46), std::string(46, '\0'));
    EXPECT_EQ(user.substr(printing::kDevModePaperWidth, 2), devmode.substr(printing::kDevModePaperWidth, 2))
        << "the rest of the record stays";
    // A name of 40 characters: its first 31 fill the buffer.
    const std::string cut = printing::formNameBuffer(std::string(40, 'x'));
    ASSERT_EQ(cut.size(), printing::kFormNameBytes);
    // Character 31 sits at bytes 60 and 61. The bytes after it are left for the closing zero,
    // which is why 40 letters are cut to 31 and not to the full buffer.
    EXPECT_EQ(cut.substr(60, 2), std::string("x\0", 2));

    // A network printer without a stored record: the message that asks to set it by hand.
    rt::setProfileString(printing::winIniPath(), "windows", "device", "\\\\srv1\\lp2,winspool,Ne00:");
    driver.clearRecords();
    driver.answer("ok");
    EXPECT_EQ(s.of_setdefaultpaper("LAG_FORM", 0, 0), 0);
    EXPECT_EQ(lastMessage()->text, "不能配置网络打印机，请手工将『LAG_FORM』设为网络打印机上的默认纸张！ ");
    rt::registry().set("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\"
                       "LanMan Print Services\\Servers\\srv1\\Printers\\lp2",
                       "Default DevMode", rt::RegValue::bin(printing::freshDevMode("lp2")));
    EXPECT_EQ(s.of_setdefaultpaper("LAG_FORM", 0, 0), 1);
    std::string net;
    // The result goes under the user's connections, where the path is written with commas for
    // backslashes: \\srv1\lp2 becomes ,,srv1,lp2.
    EXPECT_EQ(rt::registry().getBinary(std::string(printing::kConnectionsKey) + "\\,,srv1,lp2", "DevMode", net), 1);
    // Not the NT family: named forms are refused before anything else.
    s.is_ostype = "";
    driver.clearRecords();
    driver.answer("ok");
    EXPECT_EQ(s.of_addform("LAG_FORM", 21, 28), 0);
    // Exactly one message, although the printer could have been looked up: the platform check
    // comes before that.
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(lastMessage()->text, "当前操作平台不是NT系统！ ");
}

// ---- the printer set-up dialog ----

// Without a print service to ask, the set-up dialog says once that it has no list and once that it has no
// default printer, and opens with an empty printer list.
TEST_F(PrinterDialogsTest, WithoutAPrintServiceTheSetUpDialogSaysEachLackOnce) {
    installPrinters(std::nullopt, "");
    list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    // Cleared after the booking list has opened, so the two messages counted below belong to the
    // set-up dialog alone.
    driver.clearRecords();
    driver.answer("ok");
    driver.answer("ok");
    w_printer& d = openSetup(*list->dw_1);
    ASSERT_EQ(driver.messages().size(), 2u);
    // The list is asked for first and the default printer second; the order of the messages shows
    // it.
    EXPECT_EQ(driver.messages()[0].text, "取得打印机列表时出错！ ");
    EXPECT_EQ(driver.messages()[1].text, "取得默认打印机时出错！ ");
    EXPECT_TRUE(d.ddlb_printername->items().empty());
    EXPECT_EQ(d.ddlb_printername->text(), "");
}

// A single pass through the whole dialog: loading, the paper page, the margins, OK, then three
// more openings for applied values, an unlisted paper code and no printers. Each stage relies on
// the report properties and the default printer left by the one before.
TEST_F(PrinterDialogsTest, TheSetUpDialogCentresItselfAndLoadsThePrintersAndTheReportsSettings) {
    list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    rt::dw::DataWindow& dw = *list->dw_1;
    dw.Modify("DataWindow.Print.Paper.Size=0 DataWindow.Print.Orientation=1 DataWindow.Units=3 "
              "DataWindow.Print.Scale=0 DataWindow.Print.Filename='old.pdf'");
    // 96 pixels x 0.026 is 2.496, shown as 2.5, and 19 pixels give 0.494, shown as 0.5. The report
    // was set to units 3 just above, so reading the margins by that unit would give other figures.
    dw.ObjectProperty("DataWindow.Print.Margin.Left") = rt::Value(std::to_string(rt::pixelsToUnitsX(96)));
    dw.ObjectProperty("DataWindow.Print.Margin.Top") = rt::Value(std::to_string(rt::pixelsToUnitsY(19)));
    w_printer& d = openSetup(dw);
    // The screen size is in pixels and the window's in layout units, so it is converted before the
    // free space is halved.
    const int w = rt::pixelsToUnitsX(application.screenWidth), h = rt::pixelsToUnitsY(application.screenHeight);
    EXPECT_EQ(d.x(), (w - d.width()) / 2);
    EXPECT_EQ(d.y(), (h - d.height()) / 2);
    EXPECT_EQ(d.ddlb_printername->items(), (std::vector<std::string>{"Laser 1", "Kitchen"}));
    EXPECT_EQ(d.ddlb_printername->text(), "Kitchen");
    EXPECT_EQ(d.st_device->text(), "设备：     Generic PostScript");
    EXPECT_EQ(d.st_port->text(), "位置：     Kitchen wall");
    user::select(*d.ddlb_printername, 1);
    EXPECT_EQ(d.st_device->text(), "设备：     HP LaserJet 4");
    EXPECT_EQ(d.lb_papersize->selectedIndex(), 42);
    EXPECT_EQ(d.st_papersize->text(), "0");
    EXPECT_EQ(d.sle_paperwidth->text(), "");
    EXPECT_TRUE(d.rb_l->checked());
    EXPECT_TRUE(d.p_l->visible());
    EXPECT_FALSE(d.p_t->visible());
    // Margins are layout units whatever the report's units say.
    EXPECT_EQ(d.sle_left->text(), "2.5");
    EXPECT_EQ(d.sle_top->text(), "0.5");
    EXPECT_EQ(d.sle_bili->text(), "100");
    EXPECT_FALSE(d.cbx_printtofile->checked());
    // The report held old.pdf, yet the dialog starts with printing to a file off; OK below then
    // empties the file name.
    EXPECT_FALSE(d.sle_printtofile->enabled());

    // Paper page: A4, the user's own size from it, its arrows.
    user::select(*d.lb_papersize, 9);
    EXPECT_EQ(d.sle_paperwidth->text(), "21.00cm");
    EXPECT_EQ(d.sle_paperheight->text(), "29.70cm");
    EXPECT_FALSE(d.vsb_paperwidth->visible());
    // The entry for the user's own size keeps the width and height of the paper chosen before it,
    // here A4, and brings out the arrows to change them.
    user::select(*d.lb_papersize, 43);
    EXPECT_EQ(d.st_papersize->text(), "256");
    EXPECT_TRUE(d.vsb_paperwidth->visible());
    user::scroll(*d.vsb_paperwidth, "lineup");
    EXPECT_EQ(d.sle_paperwidth->text(), "21.01cm");
    d.sle_paperwidth->setText("50cm");
    user::scroll(*d.vsb_paperwidth, "lineup");
    // An arrow steps by 0.01 cm and then holds the width between 1.27 and 41.91: 50 comes down to
    // 41.91, and an empty field counts as too small and goes up to 1.27.
    EXPECT_EQ(d.sle_paperwidth->text(), "41.91cm");
    d.sle_paperwidth->setText("");
    user::scroll(*d.vsb_paperwidth, "linedown");
    EXPECT_EQ(d.sle_paperwidth->text(), "1.27cm");
    // Back to A4's width, because OK turns the width and height shown into the form checked below.
    d.sle_paperwidth->setText("21.00cm");
    // Margins here take a text that is no number as 0.
    d.sle_right->setText("abc");
    user::scroll(*d.vsb_right, "lineup");
    // 0 + 0.1. The preview's dialog differs here: its arrows leave "abc" alone.
    EXPECT_EQ(d.sle_right->text(), "0.1");
    user::click(*d.cbx_collate);
    // The box's starting state is not fixed by this test, so the state after the click is read and
    // compared with what the report receives.
    const bool collate = d.cbx_collate->checked();
    d.sle_copies->setText("2");
    user::click(*d.cb_1);
    EXPECT_EQ(application.findWindow("w_printer"), nullptr);
    // The user's size became the form of the chosen printer, now the default.
    std::string form;
    EXPECT_EQ(rt::registryGet(std::string(printing::kPrintersKey) + "\\Laser 1\\Forms", "LAG_FORM", form), 1);
    EXPECT_EQ(form, "210000,297000,0,0,210000,297000");
    EXPECT_EQ(winIni("windows", "device"), "Laser 1,HP LaserJet 4,Front desk");
    // The report keeps paper 0, the printer's own paper; the user's size reaches the print through
    // the form stored for the printer, not through a code in the report.
    EXPECT_EQ(dw.Describe("DataWindow.Print.Paper.Size"), "0");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Collate"), collate ? "yes" : "no");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Copies"), "2");
    EXPECT_EQ(dw.Describe("DataWindow.Print.Filename"), "") << "print to file off prints on the printer";

    // The next opening shows the printer and margins as applied.
    w_printer& again = openSetup(dw);
    EXPECT_EQ(again.ddlb_printername->text(), "Laser 1");
    EXPECT_EQ(again.sle_left->text(), "2.5");
    EXPECT_EQ(again.sle_right->text(), "0.1");
    EXPECT_TRUE(again.rb_l->checked());
    rt::close(again);
    // A paper code the list has no entry for: nothing selected, the paper page shows the code.
    dw.ObjectProperty("DataWindow.Print.Paper.Size") = rt::Value(256L);
    w_printer& user = openSetup(dw);
    EXPECT_EQ(user.lb_papersize->selectedIndex(), 0);
    EXPECT_EQ(user.st_papersize->text(), "256");
    // The arrows follow the selected entry and not the code: 256 is shown, but as nothing is
    // selected they stay hidden.
    EXPECT_FALSE(user.vsb_paperwidth->visible());
    rt::close(user);

    // No printer installed: the dialog opens without missing a default printer and prints into a file.
    installPrinters(std::vector<printing::PrinterDevice>{}, "");
    rt::setProfileString(printing::winIniPath(), "windows", "device", "");
    rt::registry().remove(printing::kDeviceKey, "Device");
    // No answer is queued this time, since an empty printer list must open the dialog without a
    // message, unlike a service that gives no answer.
    driver.clearRecords();
    w_printer& none = openSetup(dw);
    EXPECT_EQ(lastMessage(), nullptr);
    EXPECT_EQ(none.ddlb_printername->totalItems(), 0);
    EXPECT_EQ(none.st_device->text(), "设备：     ");
    user::click(*none.cbx_printtofile);
    const std::string pdf = (dir / "set-up; it's.pdf").string();
    none.sle_printtofile->setText(pdf);
    // This button prints straight from the dialog and closes it, so the file must exist and hold
    // the guests right after the click.
    user::click(*none.cb_3);
    EXPECT_EQ(application.findWindow("w_printer"), nullptr);
    std::string quoted;
    for (char c : pdf) quoted += (c == '\'' ? std::string("'\\''") : std::string(1, c));
    EXPECT_NE(testcmd::output("pdftotext -layout '" + quoted + "' -").find("宾客"), std::string::npos);
    EXPECT_EQ(winIni("windows", "device"), "") << "an empty list writes no default printer";
}

}  // namespace
