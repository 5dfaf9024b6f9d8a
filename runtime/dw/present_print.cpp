/*
 * Turns a grid's print settings into an ordered run of sheets on a PrintDevice, and holds the life
 * of one job. A job is opened, then takes grids and raw bytes in any order, then is closed or
 * cancelled. For a grid, the property texts read from the engine pass through parsePageRange,
 * filterPages and sheetOrder, and the Presenter paints each resulting page on a canvas the device
 * hands out. Failures return -1 and leave their words in error_. The recording device keeps sheets
 * in memory, while the raw device gathers bytes and writes them at close.
 */
#include "runtime/dw/present_print.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <set>

#include "runtime/draw/raster_canvas.h"
#include "runtime/sys/files.h"

namespace rt::dw {

// The set sorts the pages and drops repeats, so with 5 pages "3,1-2,2,9" gives 1 2 3.
std::optional<std::vector<long>> parsePageRange(std::string_view text, long pageCount) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t') t += c;
    std::vector<long> out;
    if (t.empty()) {
        for (long p = 1; p <= pageCount; ++p) out.push_back(p);
        return out;
    }
    std::set<long> pages;
    size_t i = 0;
    auto number = [&](long* v) {
        if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        long n = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            n = n * 10 + (t[i] - '0');
            // A number above a billion makes the whole text malformed; it is not cut down to the
            // last page.
            if (n > 1000000000L) return false;
            ++i;
        }
        *v = n;
        return true;
    };
    while (i < t.size()) {
        long a = 0, b = 0;
        if (!number(&a)) return std::nullopt;
        b = a;
        if (i < t.size() && t[i] == '-') {
            ++i;
            if (!number(&b) || b < a) return std::nullopt;
        }
        // Page 0 is none: a range of it alone names no page to print.
        for (long p = std::max(1L, a); p <= std::min(b, pageCount); ++p) pages.insert(p);
        // After a number or range only a comma may follow, and something must follow the comma:
        // "1," fails here, "1,,2" at the next number.
        if (i < t.size()) {
            if (t[i] != ',') return std::nullopt;
            ++i;
            if (i == t.size()) return std::nullopt;
        }
    }
    return std::vector<long>(pages.begin(), pages.end());
}

// Codes other than 1 and 2 keep the list as it is. From 1 2 3 4, code 1 keeps 2 4 and code 2 keeps
// 1 3.
std::vector<long> filterPages(const std::vector<long>& pages, int rangeInclude) {
    if (rangeInclude != 1 && rangeInclude != 2) return pages;
    std::vector<long> out;
    for (long p : pages)
        if ((p % 2 == 0) == (rangeInclude == 1)) out.push_back(p);
    return out;
}

std::vector<long> sheetOrder(const std::vector<long>& pages, int copies, bool collate) {
    copies = std::max(1, copies);
    std::vector<long> out;
    if (collate) {
        for (int c = 0; c < copies; ++c) out.insert(out.end(), pages.begin(), pages.end());
    } else {
        for (long p : pages)
            for (int c = 0; c < copies; ++c) out.push_back(p);
    }
    return out;
}

// ------------------------------------------------------------------ job

PrintJob::~PrintJob() {
    if (open_) device_.cancel();
}

// open_ is set only once the device has accepted the job, so a refused open leaves nothing for the
// destructor to cancel.
int PrintJob::open(const PrintJobSettings& settings) {
    if (open_) {
        error_ = "a print job is already open";
        return -1;
    }
    // A print to a file goes to a plain file or a new name in an existing folder, never the database's or
    // the program's own files: refused before a page is made (a device would take pages without end, a
    // pipe would wait for a reader).
    if (!settings.outputFile.empty()) {
        if (std::string why = rt::writeTargetRefusal(settings.outputFile); !why.empty()) {
            error_ = why;
            return -1;
        }
    }
    if (!device_.open(settings)) {
        error_ = device_.error();
        return -1;
    }
    open_ = true;
    sheets_ = 0;
    return 1;
}

int PrintJob::printDataWindow(Presenter& p) {
    if (!open_) {
        error_ = "no print job is open";
        return -1;
    }
    Engine& e = p.engine();
    // A sheet without room for the header, a row and the footer would print them over one another on a
    // sheet for every row: refused before the first page.
    if (!sheetRoom(e, PageSetup::fromEngine(e)).holds()) {
        error_ = kSheetTooSmall;
        return -1;
    }
    const long count = p.printPageCount();
    auto range = parsePageRange(e.Describe("datawindow.print.page.range"), count);
    if (!range) {
        error_ = "页码范围无效";
        return -1;
    }
    // A text that is no number reads as 0: for the include code that means all pages of the range,
    // and for copies sheetOrder raises it to 1.
    const int include = std::atoi(e.Describe("datawindow.print.page.rangeinclude").c_str());
    const int copies = std::atoi(e.Describe("datawindow.print.copies").c_str());
    const std::string collate = lowerAscii(e.Describe("datawindow.print.collate"));
    // Collated is the default; only these three answers turn it off.
    const bool collated = !(collate == "no" || collate == "0" || collate == "false");
    const std::vector<long> pages = filterPages(*range, include);
    // A range past the last page (or odd pages of a one-page report's even half) prints nothing: that is a
    // failure to say, not a job that succeeded.
    if (pages.empty()) {
        error_ = "页码范围内没有要打印的页";
        return -1;
    }
    // A device failure stops here with the job still open and earlier sheets already sent. The
    // caller decides whether to cancel; sheets_ counts the sheets ended so far.
    for (long page : sheetOrder(pages, copies, collated)) {
        draw::Canvas* c = device_.beginPage();
        if (!c) {
            error_ = device_.error();
            return -1;
        }
        p.paintPage(*c, page);
        if (!device_.endPage()) {
            error_ = device_.error();
            return -1;
        }
        ++sheets_;
    }
    return 1;
}

int PrintJob::sendRaw(std::string_view bytes) {
    if (!open_ || !device_.writeRaw(bytes)) {
        error_ = open_ ? device_.error() : "no print job is open";
        return -1;
    }
    return 1;
}

// open_ falls before the device is asked, so a close that fails is not followed by a cancel from
// the destructor.
int PrintJob::close() {
    if (!open_) return -1;
    open_ = false;
    if (!device_.close()) {
        error_ = device_.error();
        return -1;
    }
    return 1;
}

int PrintJob::cancel() {
    if (!open_) return -1;
    open_ = false;
    device_.cancel();
    return 1;
}

PrintJobSettings jobSettingsOf(Presenter& p) {
    Engine& e = p.engine();
    const PageSetup ps = PageSetup::fromEngine(e);
    PrintJobSettings s;
    s.documentName = e.Describe("datawindow.print.documentname");
    // "?" and "!" are taken as Describe's answers for no value, not as a name to print under or a
    // file to write.
    if (s.documentName == "?" || s.documentName == "!") s.documentName.clear();
    s.outputFile = e.Describe("datawindow.print.filename");
    if (s.outputFile == "?" || s.outputFile == "!") s.outputFile.clear();
    s.landscape = ps.landscape;
    s.paperWidthIn = ps.paperWidthIn;
    s.paperHeightIn = ps.paperHeightIn;
    return s;
}

// A grid that fails to print cancels the whole job, so this call does not close a partly filled
// one.
int printDataWindow(Presenter& p, PrintDevice& device) {
    PrintJob job(device);
    if (job.open(jobSettingsOf(p)) != 1) return -1;
    if (job.printDataWindow(p) != 1) {
        job.cancel();
        return -1;
    }
    return job.close();
}

// ------------------------------------------------------------------ devices

bool RecordingPrintDevice::open(const PrintJobSettings& settings) {
    if (open_) return false;
    settings_ = settings;
    open_ = true;
    cancelled_ = false;
    ++jobs_;
    return true;
}

draw::Canvas* RecordingPrintDevice::beginPage() {
    if (!open_) return nullptr;
    // The settings give the paper upright, so landscape swaps the sides here. At 96 dpi, 8.27 by
    // 11.69 inches becomes 794 by 1122 pixels.
    const double w = settings_.landscape ? settings_.paperHeightIn : settings_.paperWidthIn;
    const double h = settings_.landscape ? settings_.paperWidthIn : settings_.paperHeightIn;
    const draw::Size size{static_cast<int>(w * dpi_ + 0.5), static_cast<int>(h * dpi_ + 0.5)};
    const std::string name = "page" + std::to_string(sheets_.size() + 1);
    Sheet s;
    if (raster_) {
        auto page = std::make_unique<draw::RasterCanvas>(size.cx, size.cy);
        page->setDpi(dpi_, dpi_);
        s.canvas = std::make_unique<draw::RecordingCanvas>(std::move(page), name);
    } else {
        s.canvas = std::make_unique<draw::RecordingCanvas>(size, name);
        s.canvas->setDpi(dpi_, dpi_);
    }
    sheets_.push_back(std::move(s));
    // The canvas is held by pointer, so its address survives later growth of sheets_.
    return sheets_.back().canvas.get();
}

bool RecordingPrintDevice::endPage() { return open_ && !sheets_.empty(); }

bool RecordingPrintDevice::writeRaw(std::string_view bytes) {
    if (!open_) return false;
    raw_.append(bytes);
    return true;
}

bool RecordingPrintDevice::close() {
    if (!open_) return false;
    open_ = false;
    return true;
}

void RecordingPrintDevice::cancel() {
    open_ = false;
    cancelled_ = true;
}

// The path is not touched yet: a port or file that cannot be opened shows only at close().
bool RawFileDevice::open(const PrintJobSettings&) {
    if (open_) return false;
    buffer_.clear();
    open_ = true;
    return true;
}

bool RawFileDevice::writeRaw(std::string_view bytes) {
    if (!open_) return false;
    buffer_.append(bytes);
    return true;
}

bool RawFileDevice::close() {
    if (!open_) return false;
    open_ = false;
    // the job goes out whole at the end, so a cancelled job leaves nothing half-printed
    FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) {
        error_ = "无法打开小票打印机“" + path_ + "”：" + rt::systemErrorWords(errno);
        return false;
    }
    const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), f) == buffer_.size();
    // errno of the write is kept before fclose can overwrite it, so the message names the failure
    // that came first.
    const int e = errno;
    const bool closed = std::fclose(f) == 0;
    buffer_.clear();
    if (!ok || !closed) error_ = "写小票打印机“" + path_ + "”失败：" + rt::systemErrorWords(ok ? errno : e);
    return ok && closed;
}

void RawFileDevice::cancel() {
    open_ = false;
    buffer_.clear();
}

}  // namespace rt::dw
