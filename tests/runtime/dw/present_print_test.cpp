#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_print.h"
#include "runtime/sys/files.h"

using namespace rt;
using namespace rt::dw;

namespace {

const char* kSyntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 print.margin.top=96 print.margin.bottom=96 print.documentname="日结报表" )
header(height=100 color="536870912" )
summary(height=0 color="536870912" )
footer(height=80 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" ) )
column(band=detail id=1 x="10" y="8" height="64" width="200" name=id font.height="-9" background.mode="1" background.color="536870912" )
compute(band=footer expression="'第 ' + page() + ' 页 共 ' + pageCount()+'页'" x="10" y="8" height="64" width="900" name=c_page font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The footer text of each printed sheet, in order.
std::vector<std::string> footers(const RecordingPrintDevice& d) {
    std::vector<std::string> out;
    for (const auto& s : d.sheets())
        for (const auto& call : s.canvas->calls())
            if (call.name == "drawText" && call.args.rfind("\"第 ", 0) == 0)
                out.push_back(call.args.substr(1, call.args.find("\",") - 1));
    return out;
}

struct Report {
    Engine e;
    std::unique_ptr<Presenter> p;
    explicit Report(long rows) {
        EXPECT_EQ(e.Create(kSyntax), 1);
        for (long r = 1; r <= rows; ++r) e.SetItem(e.InsertRow(0), "id", Value(r));
        p = std::make_unique<Presenter>(e);
    }
};

}  // namespace

TEST(PrintPages, RangesEvenOddCopiesAndCollation) {
    struct Case {
        std::string range;
        std::optional<std::vector<long>> want;
    } cases[] = {
        {"", std::vector<long>{1, 2, 3, 4, 5}},
        {"0", std::vector<long>{}},  // page 0 is none: a range of it prints nothing
        {"0,0", std::vector<long>{}},
        {"0-2", std::vector<long>{1, 2}},
        {"2-4", std::vector<long>{2, 3, 4}},
        {"1,3", std::vector<long>{1, 3}},
        {" 1 - 2 , 5 ", std::vector<long>{1, 2, 5}},
        {"3,1-2", std::vector<long>{1, 2, 3}},
        {"4-9", std::vector<long>{4, 5}},  // past the last page: left out
        {"7", std::vector<long>{}},
        {"5-2", std::nullopt},
        {"a", std::nullopt},
        {"1,", std::nullopt},
        {"1--3", std::nullopt},
        {"-3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parsePageRange(c.range, 5), c.want) << c.range;
    const std::vector<long> all{1, 2, 3, 4, 5};
    EXPECT_EQ(filterPages(all, 0), all);
    EXPECT_EQ(filterPages(all, 1), (std::vector<long>{2, 4}));
    EXPECT_EQ(filterPages(all, 2), (std::vector<long>{1, 3, 5}));
    EXPECT_EQ(sheetOrder({1, 2}, 2, true), (std::vector<long>{1, 2, 1, 2}));
    EXPECT_EQ(sheetOrder({1, 2}, 2, false), (std::vector<long>{1, 1, 2, 2}));
    EXPECT_EQ(sheetOrder({1, 2}, 0, true), (std::vector<long>{1, 2}));
}

TEST(PrintJobs, APageRangePrintsOnlyItsPages) {
    Report r(120);  // 51 rows a page: 3 pages
    ASSERT_EQ(r.p->printPageCount(), 3);
    {
        RecordingPrintDevice d;
        EXPECT_EQ(printDataWindow(*r.p, d), 1);
        EXPECT_EQ(footers(d), (std::vector<std::string>{"第 1 页 共 3页", "第 2 页 共 3页", "第 3 页 共 3页"}));
        EXPECT_EQ(d.settings().documentName, "日结报表");
        EXPECT_FALSE(d.isOpen());
    }
    ASSERT_EQ(r.e.Modify("datawindow.print.page.range='2-3'"), "");
    {
        RecordingPrintDevice d;
        EXPECT_EQ(printDataWindow(*r.p, d), 1);
        EXPECT_EQ(footers(d), (std::vector<std::string>{"第 2 页 共 3页", "第 3 页 共 3页"}));
    }
    ASSERT_EQ(r.e.Modify("datawindow.print.page.range='1,3' datawindow.print.copies=2 datawindow.print.collate=no"), "");
    {
        RecordingPrintDevice d;
        EXPECT_EQ(printDataWindow(*r.p, d), 1);
        EXPECT_EQ(footers(d), (std::vector<std::string>{"第 1 页 共 3页", "第 1 页 共 3页", "第 3 页 共 3页",
                                                        "第 3 页 共 3页"}));
    }
    ASSERT_EQ(r.e.Modify("datawindow.print.page.range='' datawindow.print.copies=1 datawindow.print.page.rangeinclude=1"), "");
    {
        RecordingPrintDevice d;
        EXPECT_EQ(printDataWindow(*r.p, d), 1);
        EXPECT_EQ(footers(d), (std::vector<std::string>{"第 2 页 共 3页"}));
    }
    // a malformed range prints nothing and the job is cancelled
    ASSERT_EQ(r.e.Modify("datawindow.print.page.range='3-1' datawindow.print.page.rangeinclude=0"), "");
    {
        RecordingPrintDevice d;
        EXPECT_EQ(printDataWindow(*r.p, d), -1);
        EXPECT_TRUE(d.sheets().empty());
        EXPECT_TRUE(d.wasCancelled());
    }
    // a range that selects no page fails with its reason instead of closing an empty job as done
    for (const char* modify : {"datawindow.print.page.range='7-9' datawindow.print.page.rangeinclude=0",
                               "datawindow.print.page.range='0' datawindow.print.page.rangeinclude=0",
                               "datawindow.print.page.range='3' datawindow.print.page.rangeinclude=1"}) {
        ASSERT_EQ(r.e.Modify(modify), "");
        RecordingPrintDevice d;
        PrintJob job(d);
        ASSERT_EQ(job.open(), 1);
        EXPECT_EQ(job.printDataWindow(*r.p), -1) << modify;
        EXPECT_EQ(job.error(), "页码范围内没有要打印的页");
        EXPECT_TRUE(d.sheets().empty());
    }
}

// A sheet must hold the header, a row and the footer at its print scale, within margins none of which is
// below zero: with less the bands printed over one another on a sheet for every row. Refused before the
// first sheet, saying why.
TEST(PrintJobs, ASheetThatCannotHoldARowPrintsNothing) {
    Report r(3);  // header 100, detail 80 and footer 80 units down: 0.68 inch at full size
    struct Case {
        const char* modify;
        bool prints;
    } cases[] = {
        {"datawindow.print.paper.size=256 datawindow.print.paper.width=2100 datawindow.print.paper.length=250", false},
        {"datawindow.print.paper.size=9 datawindow.print.margin.top=4300 datawindow.print.margin.bottom=100", false},
        {"datawindow.print.margin.top=96 datawindow.print.margin.bottom=96 datawindow.print.margin.right=-100", false},
        {"datawindow.print.margin.right=0 datawindow.print.margin.left=3700", false},  // no width left
        {"datawindow.print.margin.left=110", true},  // A4 with margins that leave room
        // A low sheet of the user's own that holds the bands: one row a sheet.
        {"datawindow.print.paper.size=256 datawindow.print.paper.width=2100 datawindow.print.paper.length=250 "
         "datawindow.print.margin.top=0 datawindow.print.margin.bottom=0 datawindow.print.scale=40",
         true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(r.e.Modify(c.modify), "") << c.modify;
        EXPECT_EQ(sheetRoom(r.e, PageSetup::fromEngine(r.e)).holds(), c.prints) << c.modify;
        RecordingPrintDevice d;
        PrintJob job(d);
        ASSERT_EQ(job.open(), 1);
        EXPECT_EQ(job.printDataWindow(*r.p), c.prints ? 1 : -1) << c.modify;
        if (c.prints) {
            EXPECT_FALSE(d.sheets().empty()) << c.modify;
        } else {
            EXPECT_EQ(job.error(), kSheetTooSmall) << c.modify;
            EXPECT_TRUE(d.sheets().empty()) << c.modify;
        }
    }
}

TEST(PrintJobs, OpenPrintSendRawClose) {
    Report r(10);
    RecordingPrintDevice d(300, true);  // a 300-dpi device with pixels
    PrintJob job(d);
    EXPECT_EQ(job.printDataWindow(*r.p), -1);  // no job yet
    EXPECT_EQ(job.sendRaw("x"), -1);
    ASSERT_EQ(job.open(), 1);
    EXPECT_EQ(job.open(), -1);  // one job at a time
    EXPECT_EQ(job.printDataWindow(*r.p), 1);
    EXPECT_EQ(job.printDataWindow(*r.p), 1);  // two grids into one job
    EXPECT_EQ(job.sendRaw("\x1b@"), 1);
    EXPECT_EQ(job.close(), 1);
    EXPECT_EQ(job.close(), -1);
    EXPECT_EQ(job.sheets(), 2);
    ASSERT_EQ(d.sheets().size(), 2u);
    EXPECT_EQ(d.raw(), "\x1b@");
    // the sheet is the paper at the device's resolution, the rows scaled to it: the first row's text box
    // (header 100 units = 25/96 in, top margin 96 units = 24/96 in, row text at +8 units) lies below 150 px
    auto* sheet = d.sheets()[0].canvas->inner();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), (draw::Size{2481, 3507}));
    const int y = static_cast<int>((24.0 + 25 + 2 + 8) / 96 * 300);  // inside the first row's text box
    // x = 10 units = 2.19 px at 96 dpi, and the 4 px of room a printed text keeps from its cell's edge
    const int x = static_cast<int>((3.0 + 4) / 96 * 300);
    EXPECT_EQ(sheet->getPixel(x, y), draw::rgb(0, 0, 0));
    EXPECT_EQ(sheet->getPixel(x, 100), draw::rgb(255, 255, 255));
}

TEST(PrintJobs, RawDeviceWritesTheWholeJobOrNothing) {
    const std::string path = (std::filesystem::temp_directory_path() / ("md_raw_" + std::to_string(::getpid()) + ".prn")).string();
    std::filesystem::remove(path);
    {
        RawFileDevice dev(path);
        PrintJob job(dev);
        ASSERT_EQ(job.open(), 1);
        EXPECT_EQ(job.sendRaw("\x1b@"), 1);
        EXPECT_EQ(job.sendRaw("合计 12.50\n"), 1);
        EXPECT_EQ(job.close(), 1);
    }
    {
        RawFileDevice dev(path);
        PrintJob job(dev);
        ASSERT_EQ(job.open(), 1);
        EXPECT_EQ(job.sendRaw("never"), 1);
        EXPECT_EQ(job.cancel(), 1);
    }
    {
        RawFileDevice dev(path);
        PrintJob job(dev);
        ASSERT_EQ(job.open(), 1);
        EXPECT_EQ(job.sendRaw("dropped"), 1);
    }  // a job left open is cancelled with its object
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "\x1b@合计 12.50\n");
    // a grid cannot go to a raw device
    Report r(3);
    RawFileDevice dev(path);
    EXPECT_EQ(printDataWindow(*r.p, dev), -1);
    EXPECT_FALSE(RawFileDevice("/nonexistent/dir/x.prn").close());
    std::filesystem::remove(path);
}

namespace {

const char* kNamesSyntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 print.margin.top=96 print.margin.bottom=96 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=char(80) name=name dbname="name" ) )
text(band=header text="姓名" x="10" y="8" height="64" width="900" name=name_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 x="10" y="8" height="64" width="1800" name=name font.height="-9" background.mode="1" background.color="536870912" )
)DW";

}  // namespace

// What a name holds prints as its words on a page: a printer's commands pasted into it (ESC @, a form feed,
// ESC p that opens the cash drawer), a tab or a line break never reach the page; every other character does.
TEST(PrintJobs, AValuePrintsAsItsWordsWithoutControlCharacters) {
    Engine e;
    ASSERT_EQ(e.Create(kNamesSyntax), 1);
    e.SetItem(e.InsertRow(0), "name", Value("王😀𠀀\x1b@\fX'; drop table bill;--\x1bp\x01"));
    e.SetItem(e.InsertRow(0), "name", Value("张三\t李四\r\n王五\x7f\xc2\x9b"));
    Presenter p(e);
    RecordingPrintDevice d;
    ASSERT_EQ(printDataWindow(p, d), 1);
    ASSERT_EQ(d.sheets().size(), 1u);
    std::vector<std::string> texts;
    for (const auto& call : d.sheets()[0].canvas->calls())
        if (call.name == "drawText") texts.push_back(call.args.substr(1, call.args.rfind("\",") - 1));
    for (const std::string& t : texts)
        for (unsigned char c : t) EXPECT_FALSE(c < 0x20 || c == 0x7f) << t;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "王😀𠀀@ X'; drop table bill;--p"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "张三 李四 王五"), texts.end());
}

// A print to a file goes to a plain file or a new name in an existing folder: a device, a pipe or a folder
// that does not exist is refused with the reason before a page is made.
TEST(PrintJobs, APrintToAFileThatIsNoPlainFileIsRefusedBeforeAPage) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("md_printfile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string pipe = (dir / "pipe.pdf").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Report r(3);
    for (const std::string& file : {std::string("/dev/full"), pipe, (dir / "none" / "x.pdf").string()}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(r.e.Modify("datawindow.print.filename=" + quoteLiteral(file)), "");
        RecordingPrintDevice d;
        PrintJob job(d);
        EXPECT_EQ(job.open(jobSettingsOf(*r.p)), -1);
        EXPECT_EQ(job.error(), rt::writeTargetRefusal(file));
        EXPECT_EQ(d.jobs(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    std::filesystem::remove_all(dir);
}
