// The print library: printers, print jobs and print dialogs through Qt PrintSupport and CUPS, behind the
// interface of runtime/qt/print_support.h. Loaded by the program on first use; it uses nothing of the
// project but that header's declarations.
#include <cups/cups.h>

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "runtime/qt/print_support.h"

namespace {

using rt::qt::PrinterInfo;
using rt::qt::PrinterJob;
using rt::qt::PrinterJobSettings;

// Finds a paper size by display name or key, ignoring case. The printer's own sizes come first, so
// names known only to it are found; Qt's standard sizes follow. For file output info is null and
// offers no sizes, leaving just the standard list.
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

// One print job wrapped around its own QPrinter. The printer_ member is public so that openJob can
// configure it directly before handing the job out as a plain PrinterJob.
class QPrinterJob : public PrinterJob {
public:
    QPrinterJob() : printer_(QPrinter::HighResolution) {}
    QPagedPaintDevice* device() override { return &printer_; }
    int resolution() const override { return printer_.resolution(); }
    QRect paperRectPixels() const override { return printer_.paperRect(QPrinter::DevicePixel).toRect(); }
    QRectF pageRectInches() const override { return printer_.pageRect(QPrinter::Inch); }
    bool makesCopies() const override {
        // PDF output is not the native format, so the answer is false and PrintDevice::print
        // repeats the pages itself.
        return printer_.outputFormat() == QPrinter::NativeFormat && printer_.supportsMultipleCopies();
    }
    void setCopyCount(int copies) override { printer_.setCopyCount(copies); }
    void abort() override { printer_.abort(); }
    bool isPdf() const override { return printer_.outputFormat() == QPrinter::PdfFormat; }
    QString outputFile() const override { return printer_.outputFileName(); }

    QPrinter printer_;
};

// Jobs from openJob each get a separate QPrinter, while the dialogs share setup_. What a user
// picks in one dialog is therefore still there in the next, but openJob does not read it: the
// caller has to pass the choices on in the job settings.
class QtPrintSupport : public rt::qt::PrintSupport {
public:
    std::vector<PrinterInfo> availablePrinters() override {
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

    QString defaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    bool printServiceReachable() override {
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        cupsFreeDests(n, dests);
        // An empty list alone is ambiguous: there may be no printers, or no scheduler answering.
        // The last CUPS status settles it, since IPP success codes lie below the redirection and
        // error codes.
        return n > 0 || cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
    }

    bool printerExists(const QString& name) override {
        const QByteArray queue = name.toUtf8();
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        // The pointer found lies inside dests, so it is reduced to a bool before the list is
        // freed.
        const bool found = cupsGetDest(queue.constData(), nullptr, n, dests) != nullptr;
        cupsFreeDests(n, dests);
        return found;
    }

    // Builds a job from the settings, or returns null with *error set; a half-configured job is
    // then released by its unique_ptr. The printer or file is chosen first because the paper
    // lookup uses that printer's sizes.
    std::unique_ptr<PrinterJob> openJob(const PrinterJobSettings& s, QString* error) override {
        auto job = std::make_unique<QPrinterJob>();
        QPrinter& printer = job->printer_;
        QPrinterInfo info;
        if (!s.outputFile.isEmpty()) {
            // File output is PDF whatever the file's extension.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(s.outputFile);
        } else {
            const QString name = s.printer.isEmpty() ? QPrinterInfo::defaultPrinterName() : s.printer;
            info = QPrinterInfo::printerInfo(name);
            // Two cases share this branch: no name was given and there is no default printer, or
            // the named printer is unknown.
            if (name.isEmpty() || info.isNull()) {
                *error = name.isEmpty() ? QStringLiteral("没有安装打印机") : QStringLiteral("找不到打印机: ") + name;
                return nullptr;
            }
            printer.setPrinterName(name);
        }
        if (!s.documentName.isEmpty()) printer.setDocName(s.documentName);
        if (s.fullPage) printer.setFullPage(true);
        // Explicit dimensions take precedence over a paper name. With neither, the printer keeps
        // its default size.
        if (s.paperInches) {
            printer.setPageSize(QPageSize(*s.paperInches, QPageSize::Inch));
        } else if (!s.paperName.isEmpty()) {
            auto size = pageSizeByName(s.paperName, info);
            if (!size) {
                *error = QStringLiteral("纸张无效: ") + s.paperName;
                return nullptr;
            }
            printer.setPageSize(*size);
        }
        printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Margins are set after size and orientation because Qt checks them against the page
        // layout in force at that moment.
        if (s.marginsMm) printer.setPageMargins(*s.marginsMm, QPageLayout::Millimeter);
        printer.setCopyCount(s.copies);
        printer.setCollateCopies(s.collate);
        return job;
    }

    // Sends bytes to a queue unfiltered, in the order CUPS needs: create the job, start its
    // document, write, finish. Returns an empty string on success and a message otherwise. The
    // length is passed explicitly, so zero bytes in the data go through.
    std::string sendRaw(const std::string& queue, const std::string& title, const std::string& data) override {
        auto failed = [] { return "小票打印失败: " + std::string(cupsLastErrorString()); };
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
        if (job <= 0) return failed();
        // The final 1 marks this as the job's last document, so CUPS does not wait for more.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            // The message is taken before the cleanup calls, since they can replace the last CUPS
            // error. The same order is kept after a failed write.
            const std::string error = failed();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
            return error;
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.data(), data.size()) != HTTP_STATUS_CONTINUE) {
            const std::string error = failed();
            // The document request is still open after a failed write; it is finished first so
            // that the connection can carry the cancel request.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
            return error;
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) return failed();
        return {};
    }

    // Shows the dialog on the shared set-up printer, with r as both input and output. Returns 1
    // when accepted. On cancel it returns 0 and leaves r untouched, although the set-up printer
    // has already taken the values passed in.
    int printDialog(rt::PrintDialogRequest& r, QWidget* owner) override {
        QPrinter& p = setupPrinter();
        if (!r.printerName.empty()) p.setPrinterName(QString::fromUtf8(r.printerName.c_str()));
        p.setCopyCount(std::max(1, r.copies));
        p.setCollateCopies(r.collate);
        if (r.printToFile) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromUtf8(r.fileName.c_str()));
        }
        // A range is passed on only when the number of pages is known. Negative bounds become 0,
        // and 0 to 0 means no range is set.
        if (r.maxPage > 0) p.setFromTo(std::max(0, r.fromPage), std::max(0, r.toPage));
        QPrintDialog dlg(&p, owner);
        if (!r.title.empty()) dlg.setWindowTitle(QString::fromUtf8(r.title.c_str()));
        if (r.maxPage > 0) dlg.setMinMax(1, r.maxPage);
        QAbstractPrintDialog::PrintDialogOptions opts = QAbstractPrintDialog::PrintToFile |
                                                        QAbstractPrintDialog::PrintPageRange |
                                                        QAbstractPrintDialog::PrintCollateCopies;
        if (r.selectionAllowed) opts |= QAbstractPrintDialog::PrintSelection;
        dlg.setOptions(opts);
        if (dlg.exec() != QDialog::Accepted) return 0;
        r.printerName = p.printerName().toStdString();
        r.copies = p.copyCount();
        r.collate = p.collateCopies();
        r.printToFile = p.outputFormat() == QPrinter::PdfFormat || !p.outputFileName().isEmpty();
        r.fileName = p.outputFileName().toStdString();
        // Pages 2 to 5 give "2-5", a form parsePageRange accepts, and an empty text stands for all
        // pages. "selection" is a marker that parsePageRange refuses, so it must be handled before
        // the text gets there. Outside the range case, fromPage and toPage keep the values they
        // came with.
        switch (p.printRange()) {
            case QPrinter::PageRange:
                r.fromPage = p.fromPage();
                r.toPage = p.toPage();
                r.pageRange = std::to_string(r.fromPage) + "-" + std::to_string(r.toPage);
                break;
            case QPrinter::Selection: r.pageRange = "selection"; break;
            default: r.pageRange.clear(); break;
        }
        return 1;
    }

    int pageSetupDialog(QWidget* owner) override {
        // Changes are made to the shared printer itself, so a later printDialog or
        // setupPrinterName sees them.
        QPageSetupDialog dlg(&setupPrinter(), owner);
        return dlg.exec() == QDialog::Accepted ? 1 : 0;
    }

    QString setupPrinterName() override { return setupPrinter().printerName(); }

private:
    // Made on first use: making one asks the print service for its printers.
    QPrinter& setupPrinter() {
        if (!setup_) setup_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *setup_;
    }

    std::unique_ptr<QPrinter> setup_;
};

}  // namespace

// The library's one entry point, looked up by name when the program loads it.
extern "C" Q_DECL_EXPORT rt::qt::PrintSupport* mealdesk_print_support() {
    // Never destroyed: the set-up's printer must not outlive the application object at exit.
    static QtPrintSupport* support = new QtPrintSupport;
    // Each call returns the same object, which stays with the library; callers must not delete it.
    return support;
}
