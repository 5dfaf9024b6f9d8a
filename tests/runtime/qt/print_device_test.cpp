// The grid print model on the Qt device: a grid printed to a PDF file, raw bytes passed to a device path.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_print.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/pdf_text_map.h"
#include "runtime/qt/qt_print_device.h"
#include "tests/common/command_output.h"
#include "tests/common/file_size_limit.h"

namespace {

const char* kReport = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.size=9 print.orientation=2 )
header(height=100 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=char(20) name=name dbname="name" )
 )
text(band=header alignment="0" text="菜品销售表" border="0" color="0" x="10" y="10" height="64" width="800" name=t_title font.face="宋体" font.height="-12" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" border="0" color="0" x="10" y="8" height="64" width="800" format="[general]" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

}  // namespace

TEST(QtPrintDevice, GridPagesGoToAPdfWithTheirChineseText) {
    rt::dw::Engine e;
    ASSERT_EQ(e.Create(kReport), 1);
    for (int r = 1; r <= 80; ++r) e.SetItem(e.InsertRow(0), "name", rt::Value("宫保鸡丁" + std::to_string(r)));
    rt::dw::Presenter p(e);
    const long pages = p.printPageCount();
    ASSERT_EQ(pages, 2);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    rt::qt::QtPrintDevice device;
    rt::dw::PrintJob job(device);
    rt::dw::PrintJobSettings s;
    s.outputFile = pdf;
    s.documentName = "菜品销售表";
    ASSERT_EQ(job.open(s), 1) << job.error();
    ASSERT_EQ(job.printDataWindow(p), 1) << job.error();
    ASSERT_EQ(job.close(), 1) << job.error();
    EXPECT_EQ(device.pagesPrinted(), 2);
    const std::string info = testcmd::output("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), 2);
    const std::string text = testcmd::output("pdftotext -enc UTF-8 '" + pdf + "' -");
    EXPECT_NE(text.find("菜品销售表"), std::string::npos) << text;
    EXPECT_NE(text.find("宫保鸡丁80"), std::string::npos);
}

// "一", "月", "日", "页" share their glyphs with radical code points in the CJK faces; read back from our PDFs
// they are the ideographs, in every face the reports use.
TEST(QtPrintDevice, IdeographsSharingAGlyphWithARadicalReadBackAsIdeographs) {
    EXPECT_EQ(rt::qt::unifiedIdeograph(0x2F00), U'一');
    EXPECT_EQ(rt::qt::unifiedIdeograph(0x2F49), U'月');
    EXPECT_EQ(rt::qt::unifiedIdeograph(0x2EDA), U'页');
    EXPECT_EQ(rt::qt::unifiedIdeograph(U'A'), U'A');
    EXPECT_EQ(rt::qt::unifiedIdeograph(U'页'), U'页');
    const std::string line = "一月一日 第 1 页 共 1 页 制表日期";
    rt::dw::Engine e;
    std::string syntax = kReport;
    syntax.replace(syntax.find("header(height=100"), 17, "header(height=600");
    for (const char* face : {"宋体", "黑体", "Arial"})
        syntax += std::string("text(band=header alignment=\"0\" text=\"") + line + "\" border=\"0\" color=\"0\" x=\"10\" y=\"10\" "
                  "height=\"64\" width=\"1800\" name=t_" + (face[0] == 'A' ? "a" : face[0] == '\xE5' ? "s" : "h") +
                  " font.face=\"" + face + "\" font.height=\"-12\" background.mode=\"1\" background.color=\"536870912\" )\n";
    ASSERT_EQ(e.Create(syntax), 1);
    e.Modify("t_title.visible=0 t_h.y=200 t_a.y=400");
    e.SetItem(e.InsertRow(0), "name", rt::Value(std::string("日月")));
    rt::dw::Presenter p(e);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("radicals.pdf").toStdString();
    rt::qt::QtPrintDevice device;
    rt::dw::PrintJob job(device);
    rt::dw::PrintJobSettings s;
    s.outputFile = pdf;
    ASSERT_EQ(job.open(s), 1) << job.error();
    ASSERT_EQ(job.printDataWindow(p), 1) << job.error();
    ASSERT_EQ(job.close(), 1) << job.error();
    const std::string text = testcmd::output("pdftotext -enc UTF-8 '" + pdf + "' -");
    size_t lines = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 3u) << text;
    EXPECT_NE(text.find("日月"), std::string::npos) << text;
    // No code point of the radical blocks (U+2E80-U+2FDF: UTF-8 E2 BA 80 to E2 BF 9F) is left.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        EXPECT_FALSE(static_cast<unsigned char>(text[i]) == 0xE2 && static_cast<unsigned char>(text[i + 1]) >= 0xBA &&
                     static_cast<unsigned char>(text[i + 1]) <= 0xBF)
            << text.substr(i, 3);
}

// Every character drawn reads back from the PDF's text layer, in every face the reports use: codes of
// letters and digits, money with its decimals, mixed with Chinese.
TEST(QtPrintDevice, EveryCharacterReadsBackFromThePdf) {
    const std::vector<std::string> lines = {"A01", "B12 C-03", "84.00现金", "合计: 1,234.56 元", "x/y (7%) #9"};
    std::string syntax = kReport;
    syntax.replace(syntax.find("header(height=100"), 17, "header(height=1500");
    int y = 10;
    int n = 0;
    for (const char* face : {"宋体", "黑体", "Arial", "Tahoma"})
        for (const std::string& line : lines) {
            syntax += "text(band=header alignment=\"0\" text=\"" + line + "\" border=\"0\" color=\"0\" x=\"10\" y=\"" +
                      std::to_string(y) + "\" height=\"64\" width=\"1800\" name=t_" + std::to_string(++n) +
                      " font.face=\"" + face + "\" font.height=\"-10\" background.mode=\"1\" background.color=\"536870912\" )\n";
            y += 70;
        }
    rt::dw::Engine e;
    ASSERT_EQ(e.Create(syntax), 1);
    e.Modify("t_title.visible=0");
    e.SetItem(e.InsertRow(0), "name", rt::Value(std::string("A01")));
    rt::dw::Presenter p(e);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("codes.pdf").toStdString();
    rt::qt::QtPrintDevice device;
    rt::dw::PrintJob job(device);
    rt::dw::PrintJobSettings s;
    s.outputFile = pdf;
    ASSERT_EQ(job.open(s), 1) << job.error();
    ASSERT_EQ(job.printDataWindow(p), 1) << job.error();
    ASSERT_EQ(job.close(), 1) << job.error();
    const std::string text = testcmd::output("pdftotext -enc UTF-8 '" + pdf + "' -");
    for (const std::string& line : lines) {
        size_t found = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
        EXPECT_GE(found, 4u) << line << "\n" << text;
    }
}

TEST(QtPrintDevice, RawBytesReachADevicePathUnchanged) {
    QTemporaryDir dir;
    const std::string dev = dir.filePath("lp0").toStdString();
    std::ofstream(dev).close();
    rt::qt::QtPrintDevice device(QString::fromStdString(dev));
    rt::dw::PrintJob job(device);
    ASSERT_EQ(job.open(), 1) << job.error();
    EXPECT_EQ(job.sendRaw("\x1b\x32"), 1);
    EXPECT_EQ(job.sendRaw("\x1b\x43\x16"), 1);
    EXPECT_EQ(job.sendRaw("\xBB\xB6\xD3\xAD"), 1);
    EXPECT_EQ(job.close(), 1) << job.error();
    std::ifstream in(dev, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, std::string("\x1b\x32\x1b\x43\x16\xBB\xB6\xD3\xAD"));
    // A printer that is not there is an error at open.
    rt::qt::QtPrintDevice missing(QStringLiteral("no_such_printer_queue"));
    rt::dw::PrintJob bad(missing);
    EXPECT_EQ(bad.open(), -1);
}

// A print service with one queue, "bills", whose drawn jobs land in a PDF file: raw jobs are recorded in
// the order they come, marked where the drawn job's file stood already.
class OneQueue : public rt::qt::PrintSupport {
public:
    OneQueue(rt::qt::PrintSupport& real, std::string pdf) : real_(real), pdf_(std::move(pdf)) {}
    std::vector<std::string> raw;
    int drawnJobsClosed = 0;
    std::vector<rt::qt::PrinterInfo> availablePrinters() override { return {{"bills", "", "", "", true, {}}}; }
    QString defaultPrinterName() override { return QStringLiteral("bills"); }
    bool printServiceReachable() override { return true; }
    bool printerExists(const QString& name) override { return name == QStringLiteral("bills"); }
    std::unique_ptr<rt::qt::PrinterJob> openJob(const rt::qt::PrinterJobSettings& settings, QString* error) override {
        if (settings.printer != QStringLiteral("bills")) {
            *error = QStringLiteral("no such printer");
            return nullptr;
        }
        rt::qt::PrinterJobSettings s = settings;
        s.printer.clear();
        s.outputFile = QString::fromStdString(pdf_);
        return real_.openJob(s, error);
    }
    std::string sendRaw(const std::string& queue, const std::string&, const std::string& bytes) override {
        raw.push_back(queue + ":" + bytes + (QFile::exists(QString::fromStdString(pdf_)) ? " after the sheets" : ""));
        return {};
    }
    int printDialog(rt::PrintDialogRequest&, QWidget*) override { return 0; }
    int pageSetupDialog(QWidget*) override { return 0; }
    QString setupPrinterName() override { return QStringLiteral("bills"); }

private:
    rt::qt::PrintSupport& real_;
    std::string pdf_;
};

// A receipt's printer commands sent ahead of its drawn sheets reach the printer, before the sheets: they
// were dropped whenever a page followed.
TEST(QtPrintDevice, PrinterCommandsAheadOfDrawnSheetsReachTheQueueFirst) {
    rt::qt::PrintSupport* real = rt::qt::printSupport();
    ASSERT_NE(real, nullptr) << rt::qt::printLibraryError().toStdString();
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("bill.pdf").toStdString();
    OneQueue queue(*real, pdf);
    rt::qt::setPrintSupportForTests(&queue);
    rt::dw::Engine e;
    ASSERT_EQ(e.Create(kReport), 1);
    e.SetItem(e.InsertRow(0), "name", rt::Value("宫保鸡丁"));
    rt::dw::Presenter p(e);
    const std::string setup = "\x1b" "2" "\x1b" "C" "\x16";
    {
        rt::qt::QtPrintDevice device(QStringLiteral("bills"));
        rt::dw::PrintJob job(device);
        ASSERT_EQ(job.open(), 1) << job.error();
        ASSERT_EQ(job.sendRaw(setup), 1) << job.error();
        ASSERT_EQ(job.printDataWindow(p), 1) << job.error();
        ASSERT_EQ(job.close(), 1) << job.error();
    }
    {
        // Alone, as before: one raw job at the close.
        rt::qt::QtPrintDevice device(QStringLiteral("bills"));
        rt::dw::PrintJob job(device);
        ASSERT_EQ(job.open(), 1) << job.error();
        ASSERT_EQ(job.sendRaw("\x1b@"), 1);
        ASSERT_EQ(job.close(), 1) << job.error();
    }
    rt::qt::setPrintSupportForTests(nullptr);
    ASSERT_EQ(queue.raw.size(), 2u);
    EXPECT_EQ(queue.raw[0], "bills:" + setup) << "sent before the sheets were drawn";
    EXPECT_EQ(queue.raw[1].rfind("bills:\x1b@", 0), 0u) << queue.raw[1];
    EXPECT_NE(testcmd::output("pdftotext -enc UTF-8 '" + pdf + "' -").find("宫保鸡丁"), std::string::npos);
}

// A print to a file is drawn into a file of our own beside it and put in its place only when the PDF is
// whole, for its owner alone; a write that fails on the way (a full disk, here a limit on the size of a
// file) ends the print with the reason and leaves the file that was there, and nothing beside it.
TEST(QtPrintDevice, APrintToAFileIsWrittenWholeOrNotAtAll) {
    rt::dw::Engine e;
    ASSERT_EQ(e.Create(kReport), 1);
    for (int r = 1; r <= 400; ++r) e.SetItem(e.InsertRow(0), "name", rt::Value("宫保鸡丁" + std::to_string(r)));
    rt::dw::Presenter p(e);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    std::ofstream(pdf) << "the old file";
    auto print = [&](std::string* error) {
        rt::qt::QtPrintDevice device;
        rt::dw::PrintJob job(device);
        rt::dw::PrintJobSettings s;
        s.outputFile = pdf;
        const bool done = job.open(s) == 1 && job.printDataWindow(p) == 1 && job.close() == 1;
        *error = job.error();
        return done;
    };
    const std::string failed = filesizelimit::run(16 * 1024, [&] {
        std::string error;
        return print(&error) ? std::string("printed") : error;
    });
    EXPECT_NE(failed.find("“" + pdf + "”没有写成"), std::string::npos) << failed;
    std::ifstream old(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "the old file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    std::string error;
    ASSERT_TRUE(print(&error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(testcmd::output("pdftotext -enc UTF-8 '" + pdf + "' -").find("宫保鸡丁400"), std::string::npos);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}
