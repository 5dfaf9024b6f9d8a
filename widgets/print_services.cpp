/*
 * Prints grids on a device from one process-wide provider, and carries print-dialog choices
 * between a record and the UI driver. The print functions lead into runJob, which lets the grid
 * lay itself out for paper, replaces its paging source, then opens a job, sends any raw bytes,
 * prints and closes. describeOnPaper borrows the same paging without a job. A provider has to be
 * installed before printing, else the result is -1; PFC_PrintDlg needs a UI driver instead.
 */
#include "widgets/print_services.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/present_paging.h"
#include "runtime/dw/present_view.h"

namespace widgets {

namespace {

// Built on first use, so a provider can be installed during static initialisation of another file;
// empty until then.
PrintDeviceProvider& provider() {
    static PrintDeviceProvider p;
    return p;
}

// Pages of paper for the engine while it lives; the paging source attached before (a screen's) comes back
// afterwards.
class PaperPaging : public rt::dw::PagingSource {
public:
    explicit PaperPaging(rt::dw::Engine& e) : e_(e), previous_(rt::dw::pagingOf(&e)), presenter_(e) {
        rt::dw::attachPaging(&e_, this);
    }
    ~PaperPaging() override { rt::dw::attachPaging(&e_, previous_); }
    PaperPaging(const PaperPaging&) = delete;
    PaperPaging& operator=(const PaperPaging&) = delete;

    rt::dw::Presenter& presenter() { return presenter_; }
    long page(long row) override { return presenter_.pageOfRow(row, true); }
    long pageCount() override { return presenter_.printPageCount(); }
    // Page numbers start at 1, the vector at 0: page 3 of 5 reads pages[2], while page 0 or 6
    // gives {0, 0}.
    std::pair<long, long> pageRows(long row) override {
        const auto& pages = presenter_.printPages();
        long p = presenter_.pageOfRow(row, true);
        if (p < 1 || p > static_cast<long>(pages.size())) return {0, 0};
        return {pages[p - 1].firstRow, pages[p - 1].lastRow};
    }
    long firstRowOnPage() override {
        const auto& pages = presenter_.printPages();
        return pages.empty() ? 0 : pages.front().firstRow;
    }
    long lastRowOnPage() override {
        const auto& pages = presenter_.printPages();
        return pages.empty() ? 0 : pages.front().lastRow;
    }

private:
    rt::dw::Engine& e_;
    // Must stay declared before presenter_: members are initialised in this order, and the
    // presenter attaches itself, so a later read would save the presenter instead of the screen's
    // source.
    rt::dw::PagingSource* previous_;
    rt::dw::Presenter presenter_;  // attaches itself first; this object takes its place right after
};

}  // namespace

void readyForPaper(rt::dw::Engine& grid) {
    if (grid.events.layOutForPaper) grid.events.layOutForPaper();
}

long chosenPrintScale(rt::dw::Engine& grid) {
    if (grid.events.chosenPrintScale) return grid.events.chosenPrintScale();
    // Text without a leading number reads as 0; "85" gives 85.
    return std::strtol(grid.Describe("datawindow.print.scale").c_str(), nullptr, 10);
}

void choosePrintScale(rt::dw::Engine& grid, long scale) {
    if (grid.events.choosePrintScale) grid.events.choosePrintScale(scale);
    else grid.ObjectProperty("datawindow.print.scale") = rt::Value(scale);
}

rt::dw::PageSetup printedSheet(rt::dw::Engine& grid, rt::dw::PageSetup proposed) {
    // Defaulted before the hook runs, so the hook sees a positive scale; its own answer is then
    // held to at least 1.
    if (proposed.scale <= 0) proposed.scale = 100;
    if (grid.events.printScaleOn) proposed.scale = static_cast<int>(std::max(1L, grid.events.printScaleOn(proposed)));
    return proposed;
}

void setPrintDeviceProvider(PrintDeviceProvider p) { provider() = std::move(p); }
bool hasPrintDeviceProvider() { return static_cast<bool>(provider()); }

namespace {

// One job on a device of the provider: `raw` first when given, then the grid's pages; the job's reason
// (the range, the device) on failure.
int runJob(rt::dw::Engine& grid, const std::string_view* raw, std::string* error) {
    // Cleared first, so that a reused string does not keep the reason of an earlier job.
    if (error) error->clear();
    std::unique_ptr<rt::dw::PrintDevice> device = provider() ? provider()() : nullptr;
    if (!device) {
        if (error) *error = kNoPrinter;
        return -1;
    }
    readyForPaper(grid);
    // Comes after the layout hook, so the presenter is built on the paper layout. The job is
    // declared last and thus destroyed first, while its device and the paging still exist.
    PaperPaging paging(grid);
    rt::dw::PrintJob job(*device);
    // The && chain fixes the order: raw bytes go out after a successful open and ahead of the
    // pages, and the first step not returning 1 skips the rest, close() included.
    const int rc = job.open(rt::dw::jobSettingsOf(paging.presenter())) == 1 && (!raw || job.sendRaw(*raw) == 1) &&
                           job.printDataWindow(paging.presenter()) == 1  // a failed job cancels itself
                       ? job.close()
                       : -1;
    if (rc < 0 && error) *error = job.error().empty() ? std::string(kNoPrinter) : job.error();
    return rc;
}

}  // namespace

int printGrid(rt::dw::Engine& grid, std::string* error) { return runJob(grid, nullptr, error); }

int printGridAfter(rt::dw::Engine& grid, std::string_view raw, std::string* error) {
    return runJob(grid, &raw, error);
}

namespace {

int tellFailure(int rc, const std::string& error) {
    if (rc != 1) rt::messageBox("提示", std::string(kPrintFailed) + error, rt::Icon::Exclamation);
    return rc;
}

}  // namespace

int printGridTelling(rt::dw::Engine& grid) {
    std::string error;
    const int rc = printGrid(grid, &error);
    return tellFailure(rc, error);
}

int printGridAfterTelling(rt::dw::Engine& grid, std::string_view raw) {
    std::string error;
    const int rc = printGridAfter(grid, raw, &error);
    return tellFailure(rc, error);
}

std::string describeOnPaper(rt::dw::Engine& grid, std::string_view paths) {
    readyForPaper(grid);
    // Has to live through Describe(), which asks it for page numbers; the earlier paging source
    // returns when it goes out of scope.
    PaperPaging paging(grid);
    return grid.Describe(paths);
}

}  // namespace widgets

long PFC_PrintDlg(unsigned long hwnd, widgets::s_printdlgattrib& a) {
    rt::UiDriver* d = rt::app().driver();
    if (hwnd == 0 || !d) return -1;
    rt::PrintDialogRequest r;
    r.copies = static_cast<int>(a.copy_count < 1 ? 1 : a.copy_count);
    r.collate = a.collate_copies;
    r.fromPage = static_cast<int>(a.from_page);
    r.toPage = static_cast<int>(a.to_page);
    r.maxPage = static_cast<int>(a.max_page);
    r.selectionAllowed = !a.no_selection;
    r.printToFile = a.to_file;
    // Selection wins over a page range; pages 2 to 5 become "2-5", and with neither flag the range
    // stays empty.
    if (a.print_selection) r.pageRange = "selection";
    else if (a.print_pages) r.pageRange = std::to_string(a.from_page) + "-" + std::to_string(a.to_page);
    const int answer = d->printDialog(r);
    // Leaves before the record is touched, so a cancelled or failed dialog keeps the caller's
    // choices.
    if (answer != 1) return answer;
    a.copy_count = r.copies < 1 ? 1 : r.copies;
    a.collate_copies = r.collate;
    a.to_file = r.printToFile;
    // All three are cleared so that exactly one is set below; "selection" where it is not allowed
    // ends as print_all.
    a.print_all = a.print_pages = a.print_selection = false;
    if (r.pageRange == "selection" && r.selectionAllowed) {
        a.print_selection = true;
    } else if (!r.pageRange.empty() && r.pageRange != "selection") {
        // "a-b" (a single page "a" counts as "a-a"); anything else prints every page
        long from = 0, to = 0;
        const auto dash = r.pageRange.find('-');
        try {
            // "3-7" gives 3 and 7. Without a dash, substr takes the whole text, so "4" gives 4 and
            // 4.
            from = std::stol(r.pageRange.substr(0, dash));
            to = dash == std::string::npos ? from : std::stol(r.pageRange.substr(dash + 1));
        } catch (...) {
            // stol throws on text without a number or out of range. For "5-" from is already 5 by
            // then, so both are reset to fail the check below.
            from = to = 0;
        }
        // A reversed range such as "7-3" prints everything, and the record's page numbers stay as
        // they were.
        if (from >= 1 && to >= from) {
            a.print_pages = true;
            a.from_page = from;
            a.to_page = to;
        } else {
            a.print_all = true;
        }
    } else {
        a.print_all = true;
    }
    return answer;
}
