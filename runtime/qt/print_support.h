// The seam to the print library: everything that needs Qt PrintSupport or CUPS lives in a shared library of
// its own (runtime/qt/print_library), loaded the first time something prints, lists printers or opens a
// print dialog. The program then starts without loading Qt PrintSupport, CUPS and the libraries they bring.
//
// Only Qt Gui / Widgets types and the standard library cross this seam (the library holds no code of the
// project's own), so the library and the program never hold two copies of one piece of state.
#pragma once

#include <QMarginsF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/uidriver.h"

class QPagedPaintDevice;
class QWidget;

namespace rt::qt {

struct PrinterInfo {
    QString name;
    QString description;
    QString location;
    QString makeAndModel;  // the driver
    bool isDefault = false;
    QStringList paperSizes;  // names as the driver gives them ("A4", "Letter", ...)
};

// What a printer job is made with.
struct PrinterJobSettings {
    QString printer;       // "" = the default printer; ignored when outputFile is set
    QString outputFile;    // set: a PDF file instead of a printer
    QString documentName;  // the job's name in the queue
    bool fullPage = false;                  // drawn from the paper's corner rather than inside the margins
    std::optional<QSizeF> paperInches;      // a paper of this size...
    QString paperName;                      // ...or of this name ("A4", "Letter"); neither: the printer's default
    bool landscape = false;
    std::optional<QMarginsF> marginsMm;
    int copies = 1;
    bool collate = true;
};

// One printer (or PDF file) a job draws on: a painter begins on device(), later sheets come from its
// newPage().
class PrinterJob {
public:
    virtual ~PrinterJob() = default;
    virtual QPagedPaintDevice* device() = 0;
    virtual int resolution() const = 0;             // device pixels per inch
    virtual QRect paperRectPixels() const = 0;      // the whole sheet in device pixels
    virtual QRectF pageRectInches() const = 0;      // the printable area in inches
    // A real printer that makes the copies itself (a PDF file never does).
    virtual bool makesCopies() const = 0;
    virtual void setCopyCount(int copies) = 0;
    virtual void abort() = 0;
    virtual bool isPdf() const = 0;
    virtual QString outputFile() const = 0;
};

class PrintSupport {
public:
    virtual ~PrintSupport() = default;
    virtual std::vector<PrinterInfo> availablePrinters() = 0;
    virtual QString defaultPrinterName() = 0;
    virtual bool printServiceReachable() = 0;
    // Whether the print service knows a printer (a queue) of this name.
    virtual bool printerExists(const QString& name) = 0;
    // A job on the settings' printer or PDF file; nullptr with *error when the printer does not exist or a
    // setting is invalid.
    virtual std::unique_ptr<PrinterJob> openJob(const PrinterJobSettings& settings, QString* error) = 0;
    // Bytes sent unchanged to a print queue in the "raw" format; "" on success, else the service's error.
    virtual std::string sendRaw(const std::string& queue, const std::string& title, const std::string& bytes) = 0;
    // The print dialog and the page set-up dialog on the printer the set-up keeps (1 accepted, 0 cancelled).
    virtual int printDialog(rt::PrintDialogRequest& request, QWidget* owner) = 0;
    virtual int pageSetupDialog(QWidget* owner) = 0;
    // The printer the set-up dialog chose; the print service's default until then.
    virtual QString setupPrinterName() = 0;
};

// The print library, loaded on the first call; nullptr when it cannot be loaded (printLibraryError() says
// why). Safe to call from the GUI thread only.
PrintSupport* printSupport();
QString printLibraryError();
// Tests: the print service printSupport() answers with instead of the library's (nullptr: the library's
// again).
void setPrintSupportForTests(PrintSupport* support);

}  // namespace rt::qt
