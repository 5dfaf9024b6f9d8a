// The grid ancestor's print run: the record filled for the dialog step, the choices applied (page range,
// selection, print to file) and the one-off print properties cleared afterwards.
#include <functional>

#include "runtime/dw/present_print.h"
#include "widgets/print_services.h"
#include "widgets_fixture.h"

namespace {

using widgets::s_printdlgattrib;
using widgets::u_dw;

// The provider must hand over a device as a unique_ptr, which ends with its owner. This thin
// wrapper is what gets destroyed, while the fixture's recorder stays alive with the sheets and
// settings the tests read after the run.
class Forwarding : public rt::dw::PrintDevice {
public:
    explicit Forwarding(rt::dw::RecordingPrintDevice& r) : r_(r) {}
    bool open(const rt::dw::PrintJobSettings& s) override { return r_.open(s); }
    rt::draw::Canvas* beginPage() override { return r_.beginPage(); }
    bool endPage() override { return r_.endPage(); }
    bool writeRaw(std::string_view b) override { return r_.writeRaw(b); }
    bool close() override { return r_.close(); }
    void cancel() override { r_.cancel(); }

private:
    // Not owned: the fixture's recorder has to outlive each wrapper made for it.
    rt::dw::RecordingPrintDevice& r_;
};

// A descendant whose dialog step records the record it is given and answers with the test's choices.
class ChoosingGrid : public u_dw {
public:
    // The copy is taken before the base call, so given shows the record as the print run filled
    // it, untouched by the dialog. The choices come after the base call and override its answers,
    // but only for a positive result; otherwise the record stays as the base left it.
    int of_print_dialog(s_printdlgattrib& a, rt::Window* w) override {
        given = a;
        const int rc = u_dw::of_print_dialog(a, w);
        if (rc > 0 && choose) choose(a);
        return rc;
    }
    s_printdlgattrib given;
    // Applied on each run until replaced; when empty, the dialog's own answer stands.
    std::function<void(s_printdlgattrib&)> choose;
};

class PrintRunTest : public wtest::WidgetsTest {
protected:
    void SetUp() override {
        // Enough rows for at least three pages, so the range 2 to 3 exists and a one-sheet
        // selection differs from a full print.
        seedRooms(120);
        printer = std::make_unique<rt::dw::RecordingPrintDevice>();
        widgets::setPrintDeviceProvider([this] { return std::make_unique<Forwarding>(*printer); });
        w = &wtest::openGrid<ChoosingGrid>();
        ASSERT_EQ(w->dw_1->Retrieve(), 120);
    }
    // The provider's lambda holds this fixture's pointer, so it is removed before the fixture is
    // destroyed.
    void TearDown() override { widgets::setPrintDeviceProvider({}); }
    std::size_t sheets() const { return printer->sheets().size(); }
    std::unique_ptr<rt::dw::RecordingPrintDevice> printer;
    wtest::GridWindow<ChoosingGrid>* w = nullptr;
};

TEST_F(PrintRunTest, EveryPageCollatedWithTheRecordFilled) {
    auto& dw = *w->dw_1;
    // A copies property that is not a number must still reach the dialog as one copy.
    dw.Modify("datawindow.print.copies='abc'");
    EXPECT_EQ(dw.ue_print_list(), 1);
    const s_printdlgattrib& a = dw.given;
    EXPECT_TRUE(a.print_all);
    EXPECT_TRUE(a.no_selection);
    EXPECT_TRUE(a.collate_copies);
    EXPECT_EQ(a.copy_count, 1);
    EXPECT_EQ(a.from_page, 1);
    EXPECT_EQ(a.min_page, 1);
    // The exact page count depends on the layout, so only a lower bound is fixed; the last page
    // and the sheet count are then compared with max_page.
    EXPECT_GE(a.max_page, 3);
    EXPECT_EQ(a.to_page, a.max_page);
    EXPECT_EQ(sheets(), static_cast<std::size_t>(a.max_page));
    EXPECT_EQ(dw.Describe("datawindow.print.page.range"), "");
}

TEST_F(PrintRunTest, PageRangeOnlyDuringThePrint) {
    auto& dw = *w->dw_1;
    dw.choose = [](s_printdlgattrib& a) {
        a.print_all = false;
        a.print_pages = true;
        a.from_page = 2;
        a.to_page = 3;
    };
    EXPECT_EQ(dw.ue_print_list(), 1);
    // Both ends of the range count: pages 2 and 3 make 3 - 2 + 1 = 2 sheets.
    EXPECT_EQ(sheets(), 2u);
    EXPECT_EQ(dw.Describe("datawindow.print.page.range"), "");
}

TEST_F(PrintRunTest, SelectionPrintsOnlyTheSelectedRows) {
    auto& dw = *w->dw_1;
    // Rows are selected before the run because the record's no_selection is filled from the grid's
    // state at that moment.
    dw.SelectRow(2, true);
    dw.SelectRow(5, true);
    dw.choose = [](s_printdlgattrib& a) {
        a.print_all = false;
        a.print_selection = true;
    };
    EXPECT_EQ(dw.ue_print_list(), 1);
    EXPECT_FALSE(dw.given.no_selection);
    // Two rows fit on one sheet where all 120 need at least three, so the count shows the others
    // were left out; the row count below shows the grid still has them.
    EXPECT_EQ(sheets(), 1u);
    EXPECT_EQ(dw.RowCount(), 120);
    EXPECT_EQ(dw.Describe("datawindow.print.page.range"), "");
}

TEST_F(PrintRunTest, PrintToFileAsksForThePathAndCancelPrintsNothing) {
    auto& dw = *w->dw_1;
    dw.choose = [](s_printdlgattrib& a) { a.to_file = true; };
    driver.cancelFileDialog();
    EXPECT_EQ(dw.ue_print_list(), -1);
    EXPECT_EQ(sheets(), 0u);
    ASSERT_EQ(driver.dialogs().size(), 1u);

    const std::string path = (std::filesystem::current_path() / "rooms.prn").string();
    // The answer is set up beforehand, since the path is asked for inside ue_print_list.
    driver.answerFileSave(path);
    EXPECT_EQ(dw.ue_print_list(), 1);
    EXPECT_EQ(printer->settings().outputFile, path);
    EXPECT_EQ(dw.Describe("datawindow.print.filename"), "");
    // the next run goes to the printer
    dw.choose = nullptr;
    // With choose still set, to_file would ask for a path again; without it, the empty outputFile
    // shows that the earlier path did not carry over.
    EXPECT_EQ(dw.ue_print_list(), 1);
    EXPECT_EQ(printer->settings().outputFile, "");
}

TEST_F(PrintRunTest, AGridOutsideAnOpenWindowPrintsNothing) {
    // Never placed in a window, so both calls must answer -1 and the recorder gets no sheet, even
    // though the grid has a valid definition.
    ChoosingGrid loose;
    loose.SetDataObject("d_room_type");
    s_printdlgattrib a;
    EXPECT_EQ(loose.ue_set_print_options(a), -1);
    EXPECT_EQ(loose.ue_print_list(), -1);
    EXPECT_EQ(sheets(), 0u);
}

}  // namespace
