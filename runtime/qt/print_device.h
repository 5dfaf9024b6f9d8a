// Printing to real devices: the printers CUPS knows, their paper sizes, and print jobs of pages drawn by the
// caller (the canvas) onto a QPainter. The devices themselves come from the print library (print_support.h).
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/qt/print_support.h"

namespace rt::qt {

// Empty when the print library cannot be loaded.
std::vector<PrinterInfo> availablePrinters();
QString defaultPrinterName();  // "" when no printer is configured
// Whether the print service (CUPS) answers: false when no scheduler can be reached, so that "no printer"
// and "cannot ask" can be told apart.
bool printServiceReachable();

// A page range as the program writes it: "0" or "" means every page, otherwise "1-3,5" (blanks ignored).
// Returns false on a malformed text; pages are 1-based.
bool parsePageRange(const std::string& text, std::set<int>* pages);

struct PrintSettings {
    QString printer;         // "" = the default printer
    QString outputFile;      // set: print to this file instead (".pdf" gives PDF)
    QString documentName;    // the job's name in the queue
    bool landscape = false;
    QString paper;           // paper size name ("A4", "Letter", "A5", ...); "" = the printer's default
    QMarginsF marginsMm{10, 10, 10, 10};
    int copies = 1;
    bool collate = true;
    std::string pageRange = "0";
};

// Draws one page: the painter's coordinates are logical pixels at 96 per inch with (0,0) at the top-left
// corner of the printable area; pageRect is that area in the same units. Fonts should be set by pixel
// size so they come out the same on the screen and on paper.
using PagePainter = std::function<void(QPainter& painter, const QRectF& pageRect, int page)>;

class PrintDevice {
public:
    PrintDevice();
    ~PrintDevice();
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    // Applies the settings; false with error() when the printer does not exist or a setting is invalid.
    bool setup(const PrintSettings& settings);

    // The printable area in logical pixels (96 per inch), for laying out pages before printing.
    QRectF pageRect() const;

    // Prints pages 1..pageCount through draw, keeping only the pages in the range and making the copies
    // (collated or not) itself when the device cannot. Returns the number of sheets sent, -1 on failure.
    int print(int pageCount, const PagePainter& draw);

    const QString& error() const { return error_; }

    static constexpr double kLogicalDpi = 96.0;

private:
    std::unique_ptr<PrinterJob> printer_;
    PrintSettings settings_;
    QString error_;
};

}  // namespace rt::qt
