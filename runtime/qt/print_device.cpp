#include "runtime/qt/print_device.h"

#include <cups/cups.h>

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cctype>

#include "runtime/qt/pdf_text_map.h"

namespace rt::qt {

std::vector<PrinterInfo> availablePrinters() {
    std::vector<PrinterInfo> out;
    const QString def = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
        PrinterInfo info;
        info.name = p.printerName();
        info.description = p.description();
        info.location = p.location();
        info.makeAndModel = p.makeAndModel();
        info.isDefault = p.printerName() == def;
        for (const QPageSize& s : p.supportedPageSizes()) info.paperSizes << s.name();
        out.push_back(std::move(info));
    }
    return out;
}

QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

bool printServiceReachable() {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cupsFreeDests(n, dests);
    return n > 0 || cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

bool parsePageRange(const std::string& textIn, std::set<int>* pages) {
    pages->clear();
    std::string text;
    for (char c : textIn)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    if (text.empty() || text == "0") return true;
    size_t pos = 0;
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

PrintDevice::PrintDevice() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
PrintDevice::~PrintDevice() = default;

namespace {

std::optional<QPageSize> pageSizeByName(const QString& name, const QPrinterInfo& info) {
    for (const QPageSize& s : info.supportedPageSizes())
        if (s.name().compare(name, Qt::CaseInsensitive) == 0 || s.key().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        QPageSize s(static_cast<QPageSize::PageSizeId>(id));
        if (s.name().compare(name, Qt::CaseInsensitive) == 0 || s.key().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

}  // namespace

bool PrintDevice::setup(const PrintSettings& s) {
    error_.clear();
    settings_ = s;
    std::set<int> range;
    if (!parsePageRange(s.pageRange, &range)) {
        error_ = QStringLiteral("页码范围无效: ") + QString::fromStdString(s.pageRange);
        return false;
    }
    if (s.copies < 1) {
        error_ = QStringLiteral("份数无效");
        return false;
    }
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinterInfo info;
    if (!s.outputFile.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(s.outputFile);
    } else {
        const QString name = s.printer.isEmpty() ? QPrinterInfo::defaultPrinterName() : s.printer;
        info = QPrinterInfo::printerInfo(name);
        if (name.isEmpty() || info.isNull()) {
            error_ = name.isEmpty() ? QStringLiteral("没有安装打印机") : QStringLiteral("找不到打印机: ") + name;
            return false;
        }
        printer_->setPrinterName(name);
    }
    if (!s.documentName.isEmpty()) printer_->setDocName(s.documentName);
    if (!s.paper.isEmpty()) {
        auto size = pageSizeByName(s.paper, info);
        if (!size) {
            error_ = QStringLiteral("纸张无效: ") + s.paper;
            return false;
        }
        printer_->setPageSize(*size);
    }
    printer_->setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer_->setPageMargins(s.marginsMm, QPageLayout::Millimeter);
    printer_->setCopyCount(s.copies);
    printer_->setCollateCopies(s.collate);
    return true;
}

QRectF PrintDevice::pageRect() const {
    const QRectF r = printer_->pageRect(QPrinter::Inch);
    return QRectF(0, 0, r.width() * kLogicalDpi, r.height() * kLogicalDpi);
}

int PrintDevice::print(int pageCount, const PagePainter& draw) {
    error_.clear();
    std::set<int> range;
    parsePageRange(settings_.pageRange, &range);
    std::vector<int> pages;
    for (int p = 1; p <= pageCount; ++p)
        if (range.empty() || range.count(p)) pages.push_back(p);
    if (pages.empty()) {
        error_ = QStringLiteral("没有要打印的页");
        return -1;
    }
    // Copies the device makes itself are asked once; otherwise the pages are sent again.
    const bool native = printer_->outputFormat() == QPrinter::NativeFormat && printer_->supportsMultipleCopies();
    std::vector<int> order;
    const int copies = native ? 1 : settings_.copies;
    if (!native) printer_->setCopyCount(1);
    if (settings_.collate) {
        for (int c = 0; c < copies; ++c) order.insert(order.end(), pages.begin(), pages.end());
    } else {
        for (int p : pages)
            for (int c = 0; c < copies; ++c) order.push_back(p);
    }
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        error_ = QStringLiteral("无法开始打印");
        return -1;
    }
    const double scale = printer_->resolution() / kLogicalDpi;
    const QRectF rect = pageRect();
    bool first = true;
    for (int p : order) {
        if (!first && !printer_->newPage()) {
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
    if (printer_->outputFormat() == QPrinter::PdfFormat) mendPdfTextMaps(printer_->outputFileName());
    return static_cast<int>(order.size());
}

}  // namespace rt::qt
