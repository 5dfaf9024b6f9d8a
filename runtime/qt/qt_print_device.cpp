#include "runtime/qt/qt_print_device.h"

#include <QPagedPaintDevice>

#include "runtime/qt/pdf_text_map.h"
#include "runtime/qt/receipt.h"

namespace rt::qt {

namespace {

// Why a job could not start or finish: the file that cannot be written when printing to one.
std::string cannotStart(PrinterJob* printer) {
    if (printer && !printer->outputFile().isEmpty()) return "无法写入文件 " + printer->outputFile().toStdString();
    return "无法开始打印";
}

}  // namespace

QtPrintDevice::QtPrintDevice(QString printer) : printerName_(std::move(printer)) {}
QtPrintDevice::~QtPrintDevice() {
    if (open_) cancel();
}

bool QtPrintDevice::open(const rt::dw::PrintJobSettings& s) {
    error_.clear();
    if (open_) {
        error_ = "a print job is already open";
        return false;
    }
    PrintSupport* support = printSupport();
    if (!support) {
        error_ = printLibraryError().toStdString();
        return false;
    }
    PrinterJobSettings js;
    if (!s.outputFile.empty()) {
        js.outputFile = QString::fromStdString(s.outputFile);
    } else {
        const QString name = printerName_.isEmpty() ? support->defaultPrinterName() : printerName_;
        if (name.isEmpty()) {
            error_ = "没有安装打印机";
            return false;
        }
        printerName_ = name;
        // A device path takes raw bytes only: its job stands on the default printer's settings.
        if (!name.startsWith('/')) js.printer = name;
    }
    js.documentName = QString::fromStdString(s.documentName);
    js.fullPage = true;  // sheets are drawn from the paper's corner
    js.paperInches = QSizeF(s.paperWidthIn, s.paperHeightIn);
    js.landscape = s.landscape;
    QString error;
    if (!s.outputFile.empty() || !printerName_.startsWith('/')) {
        printer_ = support->openJob(js, &error);
        if (!printer_) {
            error_ = error.toStdString();
            return false;
        }
    }
    raw_.clear();
    pages_ = 0;
    open_ = true;
    return true;
}

rt::draw::Canvas* QtPrintDevice::beginPage() {
    if (!open_) {
        error_ = "no print job is open";
        return nullptr;
    }
    if (printerName_.startsWith('/')) {
        error_ = "a raw device prints no pages";
        return nullptr;
    }
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!printer_ || !painter_->begin(printer_->device())) {
            painter_.reset();
            error_ = cannotStart(printer_.get());
            return nullptr;
        }
    } else if (!printer_->device()->newPage()) {
        error_ = "打印失败";
        return nullptr;
    }
    const QRect r = printer_->paperRectPixels();
    canvas_ = std::make_unique<QtCanvas>(painter_.get(), rt::draw::Size{r.width(), r.height()}, printer_->resolution());
    canvas_->fillRect({0, 0, r.width(), r.height()}, rt::draw::Brush::solid(rt::draw::rgb(255, 255, 255)));
    return canvas_.get();
}

bool QtPrintDevice::endPage() {
    if (!canvas_) return false;
    canvas_.reset();
    ++pages_;
    return true;
}

bool QtPrintDevice::writeRaw(std::string_view bytes) {
    if (!open_) {
        error_ = "no print job is open";
        return false;
    }
    if (pages_ > 0 || painter_) {
        error_ = "raw bytes and drawn pages cannot share one job";
        return false;
    }
    raw_.append(bytes);
    return true;
}

bool QtPrintDevice::close() {
    if (!open_) {
        error_ = "no print job is open";
        return false;
    }
    open_ = false;
    canvas_.reset();
    if (painter_) {
        const bool ok = painter_->end();
        painter_.reset();
        if (!ok) error_ = cannotStart(printer_.get());
        if (ok && printer_->isPdf()) mendPdfTextMaps(printer_->outputFile());
        return ok;
    }
    if (!raw_.empty()) {
        // Passed through as they are: the job's bytes are already the printer's language.
        RawJob job(printerName_.toStdString());
        if (!job.send(raw_)) {
            error_ = job.error();
            return false;
        }
    }
    return true;
}

void QtPrintDevice::cancel() {
    open_ = false;
    canvas_.reset();
    if (painter_) {
        printer_->abort();
        painter_->end();
        painter_.reset();
    }
    raw_.clear();
}

}  // namespace rt::qt
