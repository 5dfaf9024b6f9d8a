// Printing to a PDF file, raw receipt jobs, font mapping and picture lookup.
#include <cstdlib>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "runtime/qt/fonts.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/print_device.h"
#include "runtime/qt/receipt.h"
#include "tests/common/command_output.h"

namespace fs = std::filesystem;
using namespace rt::qt;

namespace {

// Reads to the end of the stream instead of asking for a size, so it also works on /proc files,
// which report a size of 0. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PrintDevice, TwoPageChinesePdfIsReadable) {
    QTemporaryDir dir;
    // The PDF lives only as long as `dir`, which deletes its folder when the test ends, so both
    // command-line tools have to run inside this body.
    const QString pdf = dir.filePath("bill.pdf");
    PrintDevice dev;
    PrintSettings s;
    s.outputFile = pdf;
    s.documentName = QStringLiteral("账单");
    s.paper = "A4";
    ASSERT_TRUE(dev.setup(s)) << dev.error().toStdString();
    const QRectF area = dev.pageRect();
    // A4 is 210 mm wide, about 794 units at 96 per inch, so the bound leaves room for up to some
    // 190 units of margins.
    EXPECT_GT(area.width(), 600);  // A4 less margins at 96 per inch
    int sheets = dev.print(2, [](QPainter& p, const QRectF& r, int page) {
        p.setFont(mapFont(QStringLiteral("宋体"), 16));
        // Each page gets its own text, so finding both strings in the extracted text shows that
        // the callback ran for page 1 and for page 2.
        p.drawText(QPointF(20, 40), page == 1 ? QStringLiteral("餐台结帐单 第一页") : QStringLiteral("会员卡余额 第二页"));
        p.drawRect(r.adjusted(5, 5, -5, -5));
    });
    EXPECT_EQ(sheets, 2);
    const std::string info = testcmd::output("pdfinfo '" + pdf.toStdString() + "'");
    const auto at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // "Pages:" is six characters long; stoi skips the padding after it and stops at the line end,
    // so "Pages:   2" gives 2.
    EXPECT_EQ(std::stoi(info.substr(at + 6)), 2) << info;
    const std::string text = testcmd::output("pdftotext -enc UTF-8 '" + pdf.toStdString() + "' -");
    EXPECT_NE(text.find("餐台结帐单"), std::string::npos) << text;
    EXPECT_NE(text.find("会员卡余额"), std::string::npos) << text;
    EXPECT_NE(text.find("\f"), std::string::npos);
}

TEST(PrintDevice, RangeAndCopiesDecideTheSheets) {
    struct Case {
        std::string range;
        int copies;
        bool collate;
        // Page numbers in the order the draw callback receives them; a copy shows up as a further
        // call with the same number.
        std::vector<int> order;
    };
    // Range "0" prints the whole document. Two copies of pages 1 and 3 collated run 1, 3, 1, 3,
    // while uncollated copies of 1-2 run 1, 1, 2, 2. Page 5 of a three-page document selects
    // nothing.
    const Case cases[] = {
        {"0", 1, true, {1, 2, 3}},
        {"2-3", 1, true, {2, 3}},
        {"1, 3", 2, true, {1, 3, 1, 3}},
        {"1-2", 2, false, {1, 1, 2, 2}},
        {"5", 1, true, {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        PrintDevice dev;
        PrintSettings s;
        s.outputFile = dir.filePath("r.pdf");
        s.pageRange = c.range;
        s.copies = c.copies;
        s.collate = c.collate;
        ASSERT_TRUE(dev.setup(s));
        std::vector<int> drawn;
        int sheets = dev.print(3, [&](QPainter&, const QRectF&, int page) { drawn.push_back(page); });
        EXPECT_EQ(drawn, c.order) << c.range;
        // A range that selects no page returns -1, not 0 sheets.
        EXPECT_EQ(sheets, c.order.empty() ? -1 : static_cast<int>(c.order.size())) << c.range;
    }
}

TEST(PrintDevice, BadSettingsAreErrors) {
    std::set<int> pages;
    EXPECT_TRUE(parsePageRange("1-3,5", &pages));
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3, 5}));
    // Refused in turn: a descending range, a non-number, an empty entry after the comma, a missing
    // start, a doubled dash and a range starting at page 0.
    for (const char* bad : {"3-1", "a", "1,", "-2", "1--2", "0-3"}) EXPECT_FALSE(parsePageRange(bad, &pages)) << bad;
    PrintDevice dev;
    PrintSettings s;
    s.printer = "no-such-printer-here";
    EXPECT_FALSE(dev.setup(s));
    EXPECT_NE(dev.error().indexOf("no-such-printer-here"), -1);
    // Clears the unknown printer name; otherwise the next setup could fail because of it and the
    // paper name would go untested.
    s = {};
    s.outputFile = "/tmp/x.pdf";
    s.paper = "NoSuchPaper";
    EXPECT_FALSE(dev.setup(s));
}

TEST(PrintDevice, PrinterListAgreesWithDefault) {
    const auto printers = availablePrinters();
    const QString def = defaultPrinterName();
    int defaults = 0;
    for (const auto& p : printers) defaults += p.isDefault;
    // With no default name no printer may be flagged, otherwise exactly one; a machine without
    // printers passes with 0.
    EXPECT_EQ(defaults, def.isEmpty() ? 0 : 1);
}

TEST(PrintDevice, APrintServiceThatCannotBeReachedIsToldFromOneWithNoPrinters) {
    // A scheduler socket nobody listens on: the service cannot be asked.
    const char* before = std::getenv("CUPS_SERVER");
    // Copied because setenv may invalidate the pointer getenv returned. An unset variable is later
    // removed again, not set to an empty string.
    const std::string saved = before ? before : "";
    QTemporaryDir dir;
    const std::string socket = dir.path().toStdString() + "/no-cups.sock";
    setenv("CUPS_SERVER", socket.c_str(), 1);
    EXPECT_FALSE(printServiceReachable());
    if (before) setenv("CUPS_SERVER", saved.c_str(), 1);
    else unsetenv("CUPS_SERVER");
    // Whatever this machine has: printers listed means the service answered.
    if (!availablePrinters().empty()) {
        // Checked in this direction only: an empty list may mean either a service without printers
        // or no service.
        EXPECT_TRUE(printServiceReachable());
    }
}

TEST(PrintLibrary, IsLoadedOnFirstUseWithQtPrintSupport) {
    PrintSupport* support = printSupport();
    ASSERT_NE(support, nullptr) << printLibraryError().toStdString();
    EXPECT_EQ(printSupport(), support) << "loaded once";
    // The process's memory map names each shared library loaded into it, here the print library
    // and the Qt module it brings in.
    const std::string maps = readAll("/proc/self/maps");
    EXPECT_NE(maps.find("libmealdesk-print.so"), std::string::npos);
    EXPECT_NE(maps.find("libQt6PrintSupport"), std::string::npos);
}

TEST(Receipt, FileDeviceGetsControlBytesAndGb18030) {
    QTemporaryDir dir;
    const fs::path dev = fs::path(dir.path().toStdString()) / "lp0";
    { std::ofstream(dev).flush(); }
    const std::string text = "欢迎光临\n合计: 128.50\n€";
    // An empty string means success; on failure the string holds the error text.
    EXPECT_EQ(printReceipt(dev.string(), text), "");
    // Five control bytes precede the text and nothing follows it, not even a line end. A hex
    // escape swallows every hex digit after it, so split the literal if text after one starts with
    // 0-9 or a-f.
    std::string expected = "\x1b\x32\x1b\x43\x16";
    // 欢迎光临 in GB2312 bytes, then the ASCII, then the euro sign's GB18030 code 0xA2E3.
    expected += "\xBB\xB6\xD3\xAD\xB9\xE2\xC1\xD9\n\xBA\xCF\xBC\xC6: 128.50\n\xA2\xE3";
    EXPECT_EQ(readAll(dev), expected);
}

TEST(Receipt, MissingPrinterIsAnErrorNotALoss) {
    QTemporaryDir dir;
    const std::string missing = dir.path().toStdString() + "/nodev/lp9";
    std::string err = printReceipt(missing, "x");
    EXPECT_NE(err.find(missing), std::string::npos) << err;
    // The failed job must not leave an ordinary file behind where the device was expected.
    EXPECT_FALSE(fs::exists(missing));
    err = printReceipt("no_such_receipt_queue", "x");
    EXPECT_NE(err.find("no_such_receipt_queue"), std::string::npos) << err;
    EXPECT_NE(printReceipt("", "x"), "");
    // A directory exists but cannot be written as a device, so existence alone is not enough for
    // open().
    ReceiptJob job(dir.path().toStdString());
    EXPECT_FALSE(job.open());
    // Invalid UTF-8 is refused, not sent mangled.
    const fs::path dev = fs::path(dir.path().toStdString()) / "lp1";
    { std::ofstream(dev).flush(); }
    ReceiptJob bad(dev.string());
    ASSERT_TRUE(bad.open());
    // Neither byte can occur in valid UTF-8. Since open() has succeeded, the refusal is due to the
    // text and not the device.
    EXPECT_FALSE(bad.sendText("\xff\xfe"));
}

TEST(Fonts, ProgramFacesMapToInstalledFaces) {
    struct Case {
        const char* face;
        const char* family;  // what the first installed choice starts with
    };
    // These expectations need the Noto CJK and DejaVu fonts installed. Only the start of the name
    // is compared, which leaves room for a regional ending such as "SC".
    const Case cases[] = {{"宋体", "Noto Serif CJK"}, {"新宋体", "Noto Serif CJK"}, {"黑体", "Noto Sans CJK"},
                          {"楷体_GB2312", "Noto Serif CJK"}, {"Tahoma", "DejaVu Sans"}, {"MS Sans Serif", "DejaVu Sans"},
                          {"System", "DejaVu Sans"}};
    for (const Case& c : cases) {
        QFont f = mapFont(QString::fromUtf8(c.face), 12);
        // Has to stop the test here, since first() below must not be called on an empty list.
        ASSERT_FALSE(f.families().isEmpty()) << c.face;
        EXPECT_TRUE(f.families().first().startsWith(c.family)) << c.face << " -> " << f.families().first().toStdString();
        // Chinese always has a face that can draw it.
        EXPECT_TRUE(QFontMetrics(f).inFont(QChar(0x4E2D))) << c.face;
        EXPECT_EQ(f.pixelSize(), 12);
    }
    EXPECT_TRUE(isSymbolFace("Webdings"));
    EXPECT_EQ(webdingsMarker('5'), Marker::TriangleUp);
    EXPECT_EQ(webdingsMarker('6'), Marker::TriangleDown);
    EXPECT_EQ(webdingsMarker('x'), Marker::None);
}

TEST(Pictures, BackslashNamesAndAnyCaseResolve) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "pics");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Saved in mixed case so that, on a case-sensitive file system, neither lookup below matches
    // the name exactly.
    ASSERT_TRUE(img.save(QString::fromStdString((root / "pics" / "Open.BMP").string()), "BMP"));
    auto p = findPicture(root, "pics\\open.bmp");
    ASSERT_TRUE(p.has_value());
    // The result carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(p->filename().string(), "Open.BMP");
    EXPECT_TRUE(findPicture(root, "PICS\\OPEN.bmp").has_value());
    EXPECT_FALSE(findPicture(root, "pics\\close.bmp").has_value());
    EXPECT_FALSE(findPicture(root, "").has_value());
    // The folder exists, but only a file counts as a picture; the empty name likewise must not
    // resolve to the root itself.
    EXPECT_FALSE(findPicture(root, "pics").has_value());
    QPixmap pm = loadPicture(root, "pics\\open.bmp");
    // A picture that failed to load would be a null pixmap of size 0 x 0, so the size also shows
    // that the file was decoded.
    EXPECT_EQ(pm.size(), QSize(4, 4));
}
