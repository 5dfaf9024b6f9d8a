// The print model: a job opened on a device, grids printed into it page by page through the canvas, raw
// bytes passed through (receipt printers), closed or cancelled; page ranges, even/odd pages, copies and
// collation worked out here so every device gets plain sheets in order.
//
// Devices: the Qt front end implements PrintDevice over its printers and PDF files; this layer has one that
// records pages for tests and headless runs, and one that writes raw bytes to a file or device path.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw/canvas.h"
#include "runtime/draw/recording_canvas.h"
#include "runtime/dw/present_view.h"

namespace rt::dw {

// "": every page; otherwise numbers and ranges separated by commas ("2-5", "1,3", "1-3,6"), blanks ignored;
// pages past the last, and page 0, are left out ("0" names no page). nullopt for a malformed text ("a",
// "5-2", "1--3").
std::optional<std::vector<long>> parsePageRange(std::string_view text, long pageCount);
// print.page.rangeinclude: 0 every page of the range, 1 the even ones, 2 the odd ones.
std::vector<long> filterPages(const std::vector<long>& pages, int rangeInclude);
// The sheets in the order they go out: collated 1 2 3 1 2 3, otherwise 1 1 2 2 3 3. copies below 1 is one.
std::vector<long> sheetOrder(const std::vector<long>& pages, int copies, bool collate);

struct PrintJobSettings {
    std::string documentName;
    std::string outputFile;  // print to this file instead of the printer
    bool landscape = false;
    double paperWidthIn = 8.27;
    double paperHeightIn = 11.69;
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual bool open(const PrintJobSettings& settings) = 0;
    // The canvas of a new sheet: device pixels with (0,0) at the paper's top-left corner, white; nullptr when
    // the device cannot start one. Valid until endPage().
    virtual draw::Canvas* beginPage() = 0;
    virtual bool endPage() = 0;
    // Bytes sent to the printer as they are (ESC/P commands and GB18030 text of receipt printers).
    virtual bool writeRaw(std::string_view bytes) = 0;
    virtual bool close() = 0;
    virtual void cancel() = 0;
    virtual std::string error() const { return {}; }
};

class PrintJob {
public:
    explicit PrintJob(PrintDevice& device) : device_(device) {}
    ~PrintJob();  // a job still open is cancelled
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    int open(const PrintJobSettings& settings = {});  // 1, or -1 when the device refuses or a job is open
    bool isOpen() const { return open_; }
    // Prints the grid's pages chosen by its print.page.range, print.page.rangeinclude, print.copies and
    // print.collate. 1, or -1 (no job, a malformed range, a device failure).
    int printDataWindow(Presenter& p);
    int sendRaw(std::string_view bytes);
    int close();
    int cancel();
    long sheets() const { return sheets_; }
    const std::string& error() const { return error_; }

private:
    PrintDevice& device_;
    bool open_ = false;
    long sheets_ = 0;
    std::string error_;
};

// Print() of a grid: one job named by print.documentname, to print.filename when that is set, the paper
// from print.paper.size and print.orientation. 1 or -1.
int printDataWindow(Presenter& p, PrintDevice& device);
PrintJobSettings jobSettingsOf(Presenter& p);

// Records every sheet as its calls (and pixels, with a raster page) and every raw write.
class RecordingPrintDevice : public PrintDevice {
public:
    explicit RecordingPrintDevice(int dpi = 96, bool raster = false) : dpi_(dpi), raster_(raster) {}
    bool open(const PrintJobSettings& settings) override;
    draw::Canvas* beginPage() override;
    bool endPage() override;
    bool writeRaw(std::string_view bytes) override;
    bool close() override;
    void cancel() override;

    struct Sheet {
        std::unique_ptr<draw::RecordingCanvas> canvas;
    };
    const std::vector<Sheet>& sheets() const { return sheets_; }
    const std::string& raw() const { return raw_; }
    const PrintJobSettings& settings() const { return settings_; }
    bool isOpen() const { return open_; }
    bool wasCancelled() const { return cancelled_; }
    int jobs() const { return jobs_; }

private:
    int dpi_;
    bool raster_;
    bool open_ = false;
    bool cancelled_ = false;
    int jobs_ = 0;
    PrintJobSettings settings_;
    std::vector<Sheet> sheets_;
    std::string raw_;
};

// Raw bytes to a file or a device path (a receipt printer's port); sheets are refused, as such a device
// has no page language.
class RawFileDevice : public PrintDevice {
public:
    explicit RawFileDevice(std::string path) : path_(std::move(path)) {}
    bool open(const PrintJobSettings& settings) override;
    draw::Canvas* beginPage() override { error_ = "a raw device prints no pages"; return nullptr; }
    bool endPage() override { return false; }
    bool writeRaw(std::string_view bytes) override;
    bool close() override;
    void cancel() override;
    std::string error() const override { return error_; }

private:
    std::string path_;
    std::string buffer_;
    bool open_ = false;
    std::string error_;
};

}  // namespace rt::dw
