// The grid print model's device on real printers: sheets drawn through the canvas onto a QPrinter (a CUPS
// printer or a PDF file), raw bytes sent to a CUPS queue in the "raw" format (receipt printers).
#pragma once

#include <QPainter>
#include <QString>
#include <memory>
#include <string>

#include "runtime/dw/present_print.h"
#include "runtime/qt/print_support.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/sys/files.h"

namespace rt::qt {

class QtPrintDevice : public rt::dw::PrintDevice {
public:
    // printer: a CUPS printer name, "" for the default printer. Raw bytes go to the same queue, or to the
    // device path when it starts with "/".
    explicit QtPrintDevice(QString printer = {});
    ~QtPrintDevice() override;

    bool open(const rt::dw::PrintJobSettings& settings) override;
    rt::draw::Canvas* beginPage() override;
    bool endPage() override;
    bool writeRaw(std::string_view bytes) override;
    bool close() override;
    void cancel() override;
    std::string error() const override { return error_; }

    int pagesPrinted() const { return pages_; }

private:
    QString printerName_;
    std::unique_ptr<PrinterJob> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtCanvas> canvas_;
    // Why a file being printed is not whole, what to do.
    std::string notWritten() const;

    std::string raw_;
    std::string error_;
    std::unique_ptr<rt::UserFile> file_;  // a print to a file: the file being drawn
    bool open_ = false;
    int pages_ = 0;
};

}  // namespace rt::qt
