/*
 * Carries out print jobs on a device opened by the print library. PrintDevice::setup checks the
 * settings and opens the job; pageRect and print depend on the printer_ it leaves behind. print
 * works out which pages go out and in what order, scales the painter from logical pixels to device
 * resolution, calls the page painter for each, and finally mends the text maps of a PDF. Failures
 * are reported through error_. The free functions forward to the library and give empty or false
 * answers without it.
 */
#include "runtime/qt/print_device.h"

#include <QPagedPaintDevice>
#include <cctype>

#include "runtime/qt/pdf_text_map.h"
#include "runtime/sys/files.h"

namespace rt::qt {

std::vector<PrinterInfo> availablePrinters() {
    PrintSupport* support = printSupport();
    return support ? support->availablePrinters() : std::vector<PrinterInfo>{};
}

QString defaultPrinterName() {
    PrintSupport* support = printSupport();
    return support ? support->defaultPrinterName() : QString();
}

bool printServiceReachable() {
    PrintSupport* support = printSupport();
    return support && support->printServiceReachable();
}

bool parsePageRange(const std::string& textIn, std::set<int>* pages) {
    pages->clear();
    std::string text;
    for (char c : textIn)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    if (text.empty() || text == "0") return true;
    size_t pos = 0;
    // Reads digits at pos and moves past them. The limit of 1000000 is checked at each digit, so v
    // cannot overflow; no digits or a zero is a failure.
    auto number = [&](int* n) {
        size_t start = pos;
        long long v = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            v = v * 10 + (text[pos] - '0');
            if (v > 1000000) return false;
            ++pos;
        }
        if (pos == start || v < 1) return false;
        *n = static_cast<int>(v);
        return true;
    };
    // "1-3,5" inserts 1, 2, 3, then steps over the comma and inserts 5. "3-1" and a trailing comma
    // are refused. On failure the set may already hold earlier pages, so callers must not use it.
    while (pos < text.size()) {
        int a = 0, b = 0;
        if (!number(&a)) return false;
        b = a;
        if (pos < text.size() && text[pos] == '-') {
            ++pos;
            if (!number(&b) || b < a) return false;
        }
        for (int i = a; i <= b; ++i) pages->insert(i);
        if (pos < text.size()) {
            if (text[pos] != ',') return false;
            ++pos;
            if (pos == text.size()) return false;
        }
    }
    return true;
}

PrintDevice::PrintDevice() = default;
PrintDevice::~PrintDevice() = default;

bool PrintDevice::setup(const PrintSettings& s) {
    error_.clear();
    settings_ = s;
    std::set<int> range;
    // The parsed set serves only as a check here; print parses the stored text again, which is why
    // it ignores the result there.
    if (!parsePageRange(s.pageRange, &range)) {
        error_ = QStringLiteral("页码范围无效: ") + QString::fromStdString(s.pageRange);
        return false;
    }
    if (s.copies < 1) {
        error_ = QStringLiteral("份数无效");
        return false;
    }
    if (!s.outputFile.isEmpty()) {
        if (const std::string why = rt::writeTargetRefusal(s.outputFile.toStdString()); !why.empty()) {
            error_ = QString::fromStdString(why);
            return false;
        }
    }
    PrintSupport* support = printSupport();
    if (!support) {
        error_ = printLibraryError();
        return false;
    }
    PrinterJobSettings js;
    js.printer = s.printer;
    js.outputFile = s.outputFile;
    js.documentName = s.documentName;
    js.paperName = s.paper;
    js.landscape = s.landscape;
    js.marginsMm = s.marginsMm;
    js.copies = s.copies;
    js.collate = s.collate;
    printer_ = support->openJob(js, &error_);
    if (!printer_) return false;
    return true;
}

QRectF PrintDevice::pageRect() const {
    if (!printer_) return {};
    const QRectF r = printer_->pageRectInches();
    // A printable area of 7.5 by 10 inches becomes 720 by 960. The origin is dropped because
    // painting starts at the area's corner.
    return QRectF(0, 0, r.width() * kLogicalDpi, r.height() * kLogicalDpi);
}

int PrintDevice::print(int pageCount, const PagePainter& draw) {
    error_.clear();
    if (!printer_) {
        error_ = QStringLiteral("打印机没有设置");
        return -1;
    }
    std::set<int> range;
    parsePageRange(settings_.pageRange, &range);
    std::vector<int> pages;
    // Pages of the range beyond pageCount fall away: "3-9" with four pages prints 3 and 4.
    for (int p = 1; p <= pageCount; ++p)
        if (range.empty() || range.count(p)) pages.push_back(p);
    if (pages.empty()) {
        error_ = QStringLiteral("没有要打印的页");
        return -1;
    }
    // Copies the device makes itself are asked once; otherwise the pages are sent again.
    const bool native = printer_->makesCopies();
    std::vector<int> order;
    const int copies = native ? 1 : settings_.copies;
    // openJob gave the device the full copy count; left in place, it could multiply pages already
    // repeated in order.
    if (!native) printer_->setCopyCount(1);
    // Pages 1 and 2 in two copies go out as 1, 2, 1, 2 when collated and as 1, 1, 2, 2 otherwise.
    if (settings_.collate) {
        for (int c = 0; c < copies; ++c) order.insert(order.end(), pages.begin(), pages.end());
    } else {
        for (int p : pages)
            for (int c = 0; c < copies; ++c) order.push_back(p);
    }
    QPainter painter;
    if (!painter.begin(printer_->device())) {
        error_ = printer_->outputFile().isEmpty() ? QStringLiteral("无法开始打印")
                                                  : QStringLiteral("无法写入文件 ") + printer_->outputFile();
        return -1;
    }
    const double scale = printer_->resolution() / kLogicalDpi;
    const QRectF rect = pageRect();
    bool first = true;
    for (int p : order) {
        // begin already opens the first page, so newPage is called only between pages.
        if (!first && !printer_->device()->newPage()) {
            painter.end();
            error_ = QStringLiteral("打印失败");
            return -1;
        }
        first = false;
        painter.save();
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter, rect, p);
        painter.restore();
    }
    if (!painter.end()) {
        error_ = QStringLiteral("打印失败");
        return -1;
    }
    // Must follow painter.end(), which completes the file. The result is not used, so it does not
    // affect the returned count.
    if (printer_->isPdf()) mendPdfTextMaps(printer_->outputFile());
    // Copies made by the device are not counted: three pages in two copies return 3 there, but 6
    // when the pages are sent again.
    return static_cast<int>(order.size());
}

}  // namespace rt::qt
