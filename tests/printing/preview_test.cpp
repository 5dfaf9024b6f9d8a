// The report and receipt previews: a copy of the caller's grid paged, zoomed and printed by range and copies
// without touching the caller's grid; the print options dialog's answers; the receipt set-up bytes.
#include <gtest/gtest.h>

#include "printing/gf_dw_printpreview_popup.h"
#include "printing/registration.h"
#include "printing/w_dw_print_preview_popup.h"
#include "printing/w_dw_print_preview_popup_danju.h"
#include "printing/w_print_setup.h"
#include "runtime/core/user.h"
#include "tests/toolbar/report_fixture.h"
#include "toolbar/registration.h"

namespace {

using reporttest::at;

// Fixture for the preview tests. A test seeds check-outs and queries them into the report's grid,
// hands that grid to one of the preview functions, then finds the window by class name and drives
// its controls. A preview is a window of its own, so its effects are read from its fields, from
// Describe on its dw_print, and from the fixture's printer and message driver.
class PreviewTest : public reporttest::ReportTest {
protected:
    // Windows are opened and found here by class name, as in rt::open("w_print_setup"), so the
    // classes are registered before each test body runs.
    void SetUp() override {
        toolbar::registerClasses();
        printing::registerClasses();
    }
    // Check-outs of 5 March 2024 filling exactly `pages` printed pages, the last one part full.
    void seedPages(int pages) {
        // The three-digit suffix has room for all 400 rows. That number is only a supply to cut
        // from: it has to cover the rows wanted for the pages asked for, or the row count check at
        // the end fails.
        exec("insert into checkout (单号, 结账时间, 实收金额, 结账方式) "
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
             "select printf('24030500%03d', i), '2024-03-05 10:00:00', i * 10000, '1' from n");
        report = &openReport();
        query();
        // Rows per page are measured from the real layout, not assumed, so a change of the
        // report's layout moves the row count with it. The presenter's block ends before the grid
        // is queried again.
        long perPage = 0;
        {
            rt::dw::Presenter paper(*report->dw_1);
            perPage = paper.printPages().front().lastRow;
        }
        // With more than two rows to a page, perPage / 2 is at least 1 and less than a page, so
        // the last page is neither empty nor full. A failed ASSERT here leaves only this helper,
        // not the test that called it.
        ASSERT_GT(perPage, 2);
        // For example, 40 rows to a page and 3 pages give 40 * 2 + 20 = 100 rows.
        rows = perPage * (pages - 1) + perPage / 2;
        // Characters from the seventh on are the row's counter: 24030500101 gives 00101, that is
        // 101, which is deleted when 100 rows are wanted.
        exec("delete from checkout where cast(substr(单号, 7) as integer) > ?", {rt::Value(static_cast<long long>(rows))});
        query();
        ASSERT_EQ(report->dw_1->RowCount(), rows);
    }
    // Sets the clock to 23:00 on the day seedPages stamps on its rows at 10:00, then queries with
    // F4. It has to run again after rows are added or deleted for the grid to show them.
    void query() {
        now = at(2024, 3, 5, 23, 0, 0);
        rt::user::key(*report, rt::KeyF4);
    }
    template <class W>
    W* preview(const char* cls) {
        // Posted events are run before the window is looked up. The result is null both when no
        // such window is open and when it is of another type, so callers assert on it before use.
        rt::app().processPosted();
        return dynamic_cast<W*>(rt::app().findWindow(cls));
    }
    // Also runs what the click posted, so that the next line of a test sees the finished state.
    // The modal handlers call rt::user::click directly instead.
    void click(rt::Control& c) {
        rt::user::click(c);
        rt::app().processPosted();
    }
    reporttest::w_test_checkouts* report = nullptr;
    long rows = 0;
};

TEST_F(PreviewTest, ThreePagesPageZoomAndPrintARangeOnTheCopyOnly) {
    seedPages(3);
    rt::dw::DataWindow& grid = *report->dw_1;
    grid.Modify("DataWindow.Print.DocumentName='结帐查询' DataWindow.Print.Preview.Zoom=50");
    // Taken after the Modify above, so the comparison at the end of the test covers only what the
    // preview does to the grid.
    const std::string before = grid.GetFullState();

    printing::gf_dw_printpreview_popup(grid);
    auto* w = preview<printing::w_dw_print_preview_popup>("w_dw_print_preview_popup");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "结帐查询  预览");
    EXPECT_EQ(w->em_page->text(), "1/3");
    EXPECT_EQ(w->ii_page_count, 3);
    EXPECT_EQ(w->dw_print->RowCount(), rows);
    // The copy opens at the magnification it carries while the controls read 100.
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Zoom"), "50");
    EXPECT_EQ(w->ddlb_pre->text(), "100%");
    EXPECT_EQ(w->em_font->text(), "100");
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Rulers"), "yes");

    // Paging: the grid keeps the limits.
    const std::pair<rt::CommandButton*, const char*> steps[] = {
        {w->cb_next, "2/3"}, {w->cb_next, "3/3"}, {w->cb_next, "3/3"}, {w->cb_prior, "2/3"},
        {w->cb_first, "1/3"}, {w->cb_prior, "1/3"}, {w->cb_last, "3/3"}};
    // Each click starts from the page the one before it left, so the order of the table matters.
    // The third next, at 3/3, and the prior at 1/3 are the two that must not move.
    for (auto [b, shown] : steps) {
        click(*b);
        EXPECT_EQ(w->em_page->text(), shown) << b->name();
    }

    // Zoom from the list, the typed zoom and its floor of 50.
    rt::user::select(*w->ddlb_pre, w->ddlb_pre->findItem("150%"));
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Zoom"), "150");
    // The list above set Print.Preview.Zoom, while em_font with cb_font_1 sets DataWindow.Zoom,
    // which changes how many sheets the rows take. One click down from 52 is held at 50.
    w->em_font->setText("52");
    click(*w->cb_font_1);
    EXPECT_EQ(w->em_font->text(), "50");
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Zoom"), "50");
    // At half the size the rows take two sheets (the third, shown before, is gone: the last is shown), and
    // back at full size three again.
    rt::app().processPosted();
    EXPECT_EQ(w->em_page->text(), "2/2");
    // 105 is entered so that a single click down lands on full size.
    w->em_font->setText("105");
    click(*w->cb_font_1);
    rt::app().processPosted();
    // The third sheet is back, but the page shown stays at 2, where the smaller count had put it.
    EXPECT_EQ(w->em_page->text(), "2/3");
    click(*w->cbx_rule);
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Rulers"), "no");

    // Pages 2-3, two copies.
    driver.onModal("w_print_setup", [](rt::Window& win) {
        auto& d = dynamic_cast<printing::w_print_setup&>(win);
        rt::user::click(*d.rb_range);
        rt::user::type(*d.sle_page_range, "2-3");
        rt::user::type(*d.em_copy, "2");
        rt::user::click(*d.cb_1);
    });
    // The dialog is modal, so its handler has to be registered before this click. The choice then
    // comes back into the preview's own fields and into dw_print.
    click(*w->cb_option);
    EXPECT_EQ(w->ii_print_range, 2);
    EXPECT_EQ(w->is_page_range, "2-3");
    EXPECT_EQ(w->ii_copies, 2);
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Page.Range"), "2-3");
    click(*w->cb_print);
    EXPECT_EQ(printer.sheets().size(), 4u);  // pages 2 and 3, twice
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Orientation"), "0");

    // Cancel changes nothing.
    driver.onModal("w_print_setup", [](rt::Window& win) {
        rt::user::click(*dynamic_cast<printing::w_print_setup&>(win).cb_2);
    });
    click(*w->cb_option);
    // The range is still the one from the earlier dialog, not reset to every page.
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Page.Range"), "2-3");

    // The current page.
    click(*w->cb_first);
    click(*w->cb_next);
    driver.onModal("w_print_setup", [](rt::Window& win) {
        auto& d = dynamic_cast<printing::w_print_setup&>(win);
        rt::user::click(*d.rb_curr);
        rt::user::click(*d.cb_1);
    });
    click(*w->cb_option);
    EXPECT_EQ(w->ii_print_range, 3);
    // The dialog answers the current-page choice with an empty range, as in "3&&1" in
    // PrintOptionsAnswers, so the 2 here is the page the preview itself was showing.
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Page.Range"), "2");

    rt::user::key(*w, rt::KeyEscape);
    rt::app().processPosted();
    EXPECT_EQ(rt::app().findWindow("w_dw_print_preview_popup"), nullptr);
    EXPECT_EQ(grid.GetFullState(), before);  // the caller's grid as it was handed over
}

TEST_F(PreviewTest, AnEmptyGridIsRefusedAndNoPreviewStays) {
    report = &openReport();
    query();
    ASSERT_EQ(report->dw_1->RowCount(), 0);
    for (const char* cls : {"w_dw_print_preview_popup", "w_dw_print_preview_popup_danju"}) {
        const size_t seen = driver.messages().size();
        // The answer is queued beforehand, because the warning comes up inside the preview call
        // below.
        driver.answer(1);
        if (std::string(cls).ends_with("danju"))
            printing::gf_dw_printpreview_popup_danju(*report->dw_1);
        else
            printing::gf_dw_printpreview_popup(*report->dw_1);
        rt::app().processPosted();
        // Exactly one new message per class, which also makes the back() calls below valid.
        ASSERT_EQ(driver.messages().size(), seen + 1) << cls;
        EXPECT_EQ(driver.messages().back().title, "警告");
        EXPECT_EQ(driver.messages().back().text, printing::kNothingToPrint);
        EXPECT_EQ(rt::app().findWindow(cls), nullptr) << cls;
    }
}

TEST_F(PreviewTest, ReceiptPreviewPrintsAfterTheSetupBytesOnce) {
    seedPages(3);
    printing::gf_dw_printpreview_popup_danju(*report->dw_1);
    auto* w = preview<printing::w_dw_print_preview_popup_danju>("w_dw_print_preview_popup_danju");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->em_page->text(), "1 / 3");
    EXPECT_EQ(w->title(), "单据预览");  // no document name: the word alone
    rt::user::key(*w, rt::KeyEscape);  // no Esc handling of its own
    rt::app().processPosted();
    ASSERT_NE(rt::app().findWindow("w_dw_print_preview_popup_danju"), nullptr);
    click(*w->cb_print);
    // One set of five bytes for three sheets: the set-up goes out once for the job, not once per
    // page.
    EXPECT_EQ(printer.raw(), std::string("\x1b\x32\x1b\x43\x16", 5));
    EXPECT_EQ(printer.sheets().size(), 3u);
    EXPECT_EQ(printer.jobs(), 1);
    click(*w->cb_exit);
    EXPECT_EQ(rt::app().findWindow("w_dw_print_preview_popup_danju"), nullptr);
}

TEST_F(PreviewTest, ResizeKeepsTheColumnAtTheRightEdge) {
    seedPages(2);
    printing::gf_dw_printpreview_popup(*report->dw_1);
    auto* w = preview<printing::w_dw_print_preview_popup>("w_dw_print_preview_popup");
    ASSERT_NE(w, nullptr);
    // Two widths in turn show that places are worked out from the new size and do not drift from
    // one resize to the next. At 3000 the buttons' right edge is at 2973, and the grid ends 27
    // units left of the column.
    for (int width : {3000, 3100}) {
        w->triggerEvent("resize", {rt::Value(0L), rt::Value(static_cast<long>(width)), rt::Value(2000L)});
        EXPECT_EQ(w->cb_first->x() + w->cb_first->width(), width - 27);
        EXPECT_EQ(w->dw_print->x() + w->dw_print->width(), width - w->cb_first->width() - 54);
        EXPECT_EQ(w->dw_print->y() + w->dw_print->height(), 2000 - 12);
        EXPECT_EQ(w->em_page->x(), w->st_1->x() + w->st_1->width() + 4);
        EXPECT_EQ(w->cb_font_1->x(), w->em_font->x() + 9);
        EXPECT_EQ(w->cb_font_2->x() + w->cb_font_2->width(), w->em_font->x() + w->em_font->width() - 9);
        for (rt::Control* c : {static_cast<rt::Control*>(w->cb_exit), static_cast<rt::Control*>(w->ddlb_pre),
                               static_cast<rt::Control*>(w->cbx_rule)})
            EXPECT_EQ(c->x(), w->cb_first->x()) << c->name();
    }
}

TEST_F(PreviewTest, MouseZoomAndPanning) {
    seedPages(2);
    printing::gf_dw_printpreview_popup(*report->dw_1);
    auto* w = preview<printing::w_dw_print_preview_popup>("w_dw_print_preview_popup");
    ASSERT_NE(w, nullptr);
    // A ratio is read as a fraction, so 1:2 gives 50 and 3:04 gives 75, and a number after a line
    // feed is the percentage itself. Both words follow a different zoom, so their 100 is really
    // set and not left over.
    const std::pair<const char*, const char*> requests[] = {
        {"1:2", "50"}, {"user", "100"}, {"\n125", "125"}, {"smooth", "100"}, {"3:04", "75"}};
    for (auto [request, zoom] : requests) {
        w->triggerEvent("ue_zoom", {rt::Value(request)});
        EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Zoom"), zoom) << request;
        EXPECT_EQ(w->ddlb_pre->text(), std::string(zoom) + "%");
    }
    // Click zoom: in by 25 points, out by 10, never to 0.
    w->ib_zoom_in_mode = true;
    // Starts from the 75 that the last request left, so one click gives 100, which idb_zoom holds
    // as the factor 1.0.
    w->dw_print->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("")});
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Zoom"), "100");
    EXPECT_DOUBLE_EQ(w->idb_zoom, 1.0);
    w->ib_zoom_in_mode = false;
    w->ib_zoom_out_mode = true;
    // Nine clicks bring 100 down to 10, and the other three have to leave it there.
    for (int i = 0; i < 12; ++i) w->dw_print->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("")});
    EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Preview.Zoom"), "10");
    // Panning at zoom 2: the document follows the pointer at the display's scale.
    w->triggerEvent("ue_zoom", {rt::Value("\n200")});
    w->dw_print->Modify("datawindow.HorizontalScrollPosition=\"300\" datawindow.VerticalScrollPosition=\"400\"");
    // The positions are read back, so the checks below count from what the grid actually took.
    const long h0 = std::stol(w->dw_print->Describe("DataWindow.HorizontalScrollPosition"));
    const long v0 = std::stol(w->dw_print->Describe("DataWindow.VerticalScrollPosition"));
    // Flags of 1 stand for the button held down and 0 for no button.
    auto move = [&](long flags, long x, long y) {
        w->dw_print->triggerEvent("ue_mousemove", {rt::Value(flags), rt::Value(x), rt::Value(y), rt::Value("")});
    };
    // With no press event before it, the first move only marks the starting point. The second goes
    // 100 left and 40 up, which at zoom 2 scrolls by 50 and 20.
    move(1, 500, 500);
    move(1, 400, 460);
    EXPECT_EQ(std::stol(w->dw_print->Describe("DataWindow.HorizontalScrollPosition")), h0 + 50);
    EXPECT_EQ(std::stol(w->dw_print->Describe("DataWindow.VerticalScrollPosition")), v0 + 20);
    move(0, 0, 0);  // the button let go: no more panning
    // Marks a new starting point after the release. Had the old one at 400, 460 stayed, this move
    // alone would have scrolled 80 down. The next move goes 200 up and adds 100.
    move(1, 300, 300);
    move(1, 300, 100);
    EXPECT_EQ(std::stol(w->dw_print->Describe("DataWindow.VerticalScrollPosition")), v0 + 20 + 100);
    // The right button turns every mode off.
    w->dw_print->triggerEvent("rbuttondown", {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value("")});
    EXPECT_FALSE(w->ib_pan_mode || w->ib_zoom_in_mode || w->ib_zoom_out_mode || w->ib_dragging);
    move(1, 300, 300);
    // With panning on, this move would have scrolled by 150 each way.
    move(1, 0, 0);
    EXPECT_EQ(std::stol(w->dw_print->Describe("DataWindow.VerticalScrollPosition")), v0 + 120);
    // A drag starts where the button went down ([flags, x, y]): the first move pans by its own distance.
    const long h1 = std::stol(w->dw_print->Describe("DataWindow.HorizontalScrollPosition"));
    move(0, 0, 0);
    // The right button cleared this mode above, so it is set again before the press.
    w->ib_pan_mode = true;
    w->dw_print->triggerEvent("ue_lbuttondown", {rt::Value(1L), rt::Value(300L), rt::Value(300L), rt::Value("")});
    move(1, 300, 200);
    EXPECT_EQ(std::stol(w->dw_print->Describe("DataWindow.HorizontalScrollPosition")), h1);
    // 100 up at zoom 2 adds 50 to the 120 reached before. Without the starting point from the
    // press, the single move would have added nothing.
    EXPECT_EQ(std::stol(w->dw_print->Describe("DataWindow.VerticalScrollPosition")), v0 + 170);
}

TEST_F(PreviewTest, PrintOptionsAnswers) {
    struct Case {
        const char* choice;  // all, curr, range
        const char* range;
        const char* copies;
        const char* answer;
    };
    // An answer is the choice, the range and the copies joined by &, with 1 for all, 2 for a range
    // and 3 for the current page. A range left empty turns into choice 1 with range 0.
    const Case cases[] = {
        {"all", "", "1", "1&0&1"},
        {"range", "1-3,5", "2", "2&1-3,5&2"},
        {"range", " 2 ", "1", "2& 2 &1"},  // as typed
        {"range", "", "3", "1&0&3"},      // an empty range is every page
        {"curr", "", "1", "3&&1"},
    };
    for (const Case& c : cases) {
        // Capturing the case by reference is sound because the handler runs inside the rt::open
        // below, within the same pass of the loop.
        driver.onModal("w_print_setup", [&c](rt::Window& win) {
            auto& d = dynamic_cast<printing::w_print_setup&>(win);
            if (std::string(c.choice) == "range") {
                rt::user::click(*d.rb_range);
                EXPECT_TRUE(d.sle_page_range->enabled());
                d.sle_page_range->setText(c.range);
            } else if (std::string(c.choice) == "curr") {
                rt::user::click(*d.rb_curr);
            }
            d.em_copy->setText(c.copies);
            rt::user::click(*d.cb_1);
        });
        rt::open("w_print_setup");
        EXPECT_EQ(rt::message().stringParm, c.answer) << c.answer;
    }
    driver.onModal("w_print_setup", [](rt::Window& win) {
        rt::user::click(*dynamic_cast<printing::w_print_setup&>(win).cb_2);
    });
    rt::open("w_print_setup");
    // Cancel is told apart by the number -1 in doubleParm, while a confirmed dialog answers in
    // stringParm.
    EXPECT_EQ(rt::message().doubleParm, -1);
    // A character outside digits, blanks, dashes and commas is named by its byte position; copies below 1
    // are refused.
    driver.onModal("w_print_setup", [this](rt::Window& win) {
        auto& d = dynamic_cast<printing::w_print_setup&>(win);
        rt::user::click(*d.rb_range);
        driver.answer(1);
        // The digit and the comma are bytes 1 and 2, so 页 starts at byte 3. Only this first wrong
        // character is named, not the x after it.
        rt::user::type(*d.sle_page_range, "1,页x");
        rt::user::key(*d.sle_page_range, rt::KeyEnter);
        ASSERT_FALSE(driver.messages().empty());
        EXPECT_EQ(driver.messages().back().text, "页码范围中第3位是非法字符，请修改!!!");
        // Copies below 1: refused as the field is left, the focus kept in it, and again by 确定, which
        // answers nothing then.
        driver.answer(1);
        rt::user::type(*d.em_copy, "0");
        // Counted before the field is left, so that the refusal on Tab and the one on the confirm
        // button are each seen as one message more.
        const auto before = driver.messages().size();
        rt::user::key(*d.em_copy, rt::KeyTab);
        ASSERT_EQ(driver.messages().size(), before + 1);
        EXPECT_EQ(driver.messages().back().text, printing::kBadCopies);
        EXPECT_EQ(d.focusedControl(), d.em_copy);
        driver.answer(1);
        rt::user::click(*d.cb_1);
        ASSERT_EQ(driver.messages().size(), before + 2);
        EXPECT_EQ(driver.messages().back().text, printing::kBadCopies);
        EXPECT_TRUE(d.isOpen());
        // The refused confirm left the dialog open, so Cancel is what ends it and lets the
        // rt::open below return.
        rt::user::click(*d.cb_2);
    });
    rt::open("w_print_setup");
}

}  // namespace
