// The grid print model on the Qt device: a grid printed to a PDF file, raw bytes passed to a device path.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_print.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/qt_print_device.h"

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

std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (p) pclose(p);
    return out;
}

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
    const std::string info = run("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), 2);
    const std::string text = run("pdftotext -enc UTF-8 '" + pdf + "' -");
    EXPECT_NE(text.find("菜品销售表"), std::string::npos) << text;
    EXPECT_NE(text.find("宫保鸡丁80"), std::string::npos);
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
