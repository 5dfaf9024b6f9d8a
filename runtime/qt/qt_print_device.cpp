#include "runtime/qt/qt_print_device.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <algorithm>

#include "runtime/qt/pdf_text_map.h"
#include "runtime/qt/receipt.h"

namespace rt::qt {

namespace {

// Why a job could not start or finish: the file that cannot be written when printing to one.
std::string cannotStart(PrinterJob* printer) {
    if (printer && !printer->outputFile().isEmpty()) return "无法写入文件 " + printer->outputFile().toStdString();
    return "无法开始打印";
}

// Whether a PDF file ends as a whole one does: its last line "%%EOF".
bool endsAsPdf(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly) || f.size() < 5) return false;
    f.seek(std::max<qint64>(0, f.size() - 32));
    return f.readAll().trimmed().endsWith("%%EOF");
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
    file_.reset();
    if (!s.outputFile.empty()) {
        // Drawn into a file of our own beside the target (owner-only), put in its place once whole.
        file_ = std::make_unique<rt::UserFile>(s.outputFile);
        if (!file_->ok()) {
            error_ = file_->error();
            file_.reset();
            return false;
        }
        js.outputFile = QString::fromStdString(file_->temporaryPath());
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
            file_.reset();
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
        // Printer commands sent ahead of the sheets (a receipt's line spacing and page length) go to the
        // queue as a raw job of their own before the drawn one, which cannot carry them. A file is no
        // printer: they have no place in it.
        if (!raw_.empty() && !file_) {
            RawJob job(printerName_.toStdString());
            if (!job.send(raw_)) {
                error_ = job.error();
                return nullptr;
            }
        }
        raw_.clear();
        painter_ = std::make_unique<QPainter>();
        if (!printer_ || !painter_->begin(printer_->device())) {
            painter_.reset();
            error_ = file_ ? notWritten() : cannotStart(printer_.get());
            return nullptr;
        }
    } else if (!printer_->device()->newPage()) {
        error_ = file_ ? notWritten() : std::string("打印失败");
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
        if (!ok) error_ = file_ ? notWritten() : cannotStart(printer_.get());
        if (!ok || !file_) {
            file_.reset();
            return ok;
        }
        // The file counts as printed only when the PDF's end stands in it, also after its character maps
        // were mended: a write that failed (a full disk) leaves it short, and then the target stays as it was.
        if (!endsAsPdf(file_->temporaryPath()) || !mendPdfTextMaps(printer_->outputFile()) ||
            !endsAsPdf(file_->temporaryPath())) {
            error_ = notWritten();
            file_.reset();
            return false;
        }
        const bool placed = file_->commit();
        if (!placed) error_ = file_->error();
        file_.reset();
        return placed;
    }
    file_.reset();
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
    file_.reset();  // nothing half-written is left
}

std::string QtPrintDevice::notWritten() const {
    const std::string target = file_ ? file_->target() : std::string();
    return "文件“" + target + "”没有写成(磁盘可能已满或不能写入),请腾出磁盘空间或另选一个文件夹后再打印。";
}

}  // namespace rt::qt
