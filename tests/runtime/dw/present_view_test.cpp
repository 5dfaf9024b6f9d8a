#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "runtime/draw/raster_canvas.h"
#include "runtime/draw/recording_canvas.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/format.h"

using namespace rt;
using namespace rt::dw;
using draw::Color;

namespace {

// A list report: 100-unit header, 80-unit detail, 80-unit footer holding the page text; A4 portrait with
// 96-unit top and bottom margins.
const char* kListSyntax = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=12632256 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.size=9 print.orientation=2 )
header(height=100 color="536870912" )
summary(height=0 color="536870912" )
footer(height=80 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" )
 column=(type=char(20) name=name dbname="name" )
 column=(type=decimal(2) name=amount dbname="amount" )
 )
text(band=header alignment="2" text="名称" border="0" color="0" x="10" y="10" height="64" width="400" name=name_t font.face="宋体" font.height="-9" font.weight="700" font.charset="134" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" border="0" color="0" x="10" y="8" height="64" width="200" format="[general]" name=id font.face="宋体" font.height="-9" background.mode="0" background.color="536870912~tif(mod(getrow(),2)=0, rgb(255,255,255), rgb(230,230,230))" )
column(band=detail id=2 alignment="0" border="0" color="0" x="220" y="8" height="64" width="400" format="[general]" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" border="0" color="0" x="630" y="8" height="64" width="300" format="#,##0.00" name=amount font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
compute(band=footer alignment="2" expression="'第 ' + page() + ' 页 共 ' + pageCount()+'页'" border="0" color="0" x="10" y="8" height="64" width="900" format="[general]" name=c_page font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
compute(band=footer alignment="1" expression="'本页 ' + string(sum(id for page)) + ' 行' + string(count(id for page))" border="0" color="0" x="920" y="8" height="64" width="400" format="[general]" name=c_pagesum font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

void fillRows(Engine& e, long rows) {
    for (long r = 1; r <= rows; ++r) {
        const long at = e.InsertRow(0);
        e.SetItem(at, "id", Value(r));
        e.SetItem(at, "name", Value("菜品" + std::to_string(r)));
        e.SetItem(at, "amount", Value(Decimal::fromScaled(r * 1050, 2)));
    }
}

std::vector<std::string> textsDrawn(const draw::RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const auto& call : c.calls())
        if (call.name == "drawText") out.push_back(call.args.substr(1, call.args.find("\",") - 1));
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

TEST(PresentPages, AThreePageListWithItsFooterOnEachPage) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 120);
    Presenter p(e);
    // A4 is 11.69 in: 1122.24 pixels, 4488.96 units down; less the margins (192), header (100) and footer
    // (80) leaves 4116.96 units, room for 51 detail bands of 80
    const auto& pages = p.printPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(p.printPageCount(), 3);
    EXPECT_EQ(pages[0].firstRow, 1);
    EXPECT_EQ(pages[0].lastRow, 51);
    EXPECT_EQ(pages[1].firstRow, 52);
    EXPECT_EQ(pages[1].lastRow, 102);
    EXPECT_EQ(pages[2].firstRow, 103);
    EXPECT_EQ(pages[2].lastRow, 120);
    EXPECT_EQ(p.pageOfRow(51), 1);
    EXPECT_EQ(p.pageOfRow(52), 2);
    EXPECT_EQ(p.pageOfRow(120), 3);
    EXPECT_EQ(p.pageOfRow(121), 0);

    for (long page = 1; page <= 3; ++page) {
        draw::RecordingCanvas c({794, 1123});
        p.paintPage(c, page);
        const auto texts = textsDrawn(c);
        EXPECT_TRUE(contains(texts, "第 " + std::to_string(page) + " 页 共 3页")) << page;
        long sum = 0;
        for (long r = pages[page - 1].firstRow; r <= pages[page - 1].lastRow; ++r) sum += r;
        const long count = pages[page - 1].lastRow - pages[page - 1].firstRow + 1;
        EXPECT_TRUE(contains(texts, "本页 " + std::to_string(sum) + " 行" + std::to_string(count))) << page;
        EXPECT_TRUE(contains(texts, "名称"));  // the header on every page
        const long first = pages[page - 1].firstRow, last = pages[page - 1].lastRow;
        EXPECT_TRUE(contains(texts, "菜品" + std::to_string(first)));
        EXPECT_TRUE(contains(texts, "菜品" + std::to_string(last)));
        EXPECT_FALSE(contains(texts, "菜品" + std::to_string(last + 1)));
        if (first > 1) {
            EXPECT_FALSE(contains(texts, "菜品" + std::to_string(first - 1)));
        }
    }
    // the format of the amount column
    draw::RecordingCanvas c({794, 1123});
    p.paintPage(c, 3);
    EXPECT_TRUE(contains(textsDrawn(c), "1,260.00"));  // row 120: 12.60 x 100
}

TEST(PresentPages, PaperOrientationMarginsAndScaleChangeTheCount) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 120);
    Presenter p(e);
    EXPECT_EQ(p.printPageCount(), 3);
    // landscape A4: 8.27 in down = 3175.68 units; less 372 leaves 2803.68: 35 rows a page, 4 pages
    EXPECT_EQ(e.Modify("datawindow.print.orientation=1"), "");
    p.invalidate();
    EXPECT_EQ(p.printPageCount(), 4);
    EXPECT_EQ(p.printPages()[1].firstRow, 36);
    // at 50 % twice as many rows fit
    EXPECT_EQ(e.Modify("datawindow.print.orientation=2 datawindow.print.scale=50"), "");
    p.invalidate();
    EXPECT_EQ(p.printPages()[0].lastRow, 105);  // (4296.96 / 0.5 - 180) / 80 = 105.17
    EXPECT_EQ(p.printPageCount(), 2);
    // an empty list still has its one page, with header and footer
    Engine empty;
    ASSERT_EQ(empty.Create(kListSyntax), 1);
    Presenter q(empty);
    EXPECT_EQ(q.printPageCount(), 1);
    draw::RecordingCanvas c({794, 1123});
    q.paintPage(c, 1);
    EXPECT_TRUE(contains(textsDrawn(c), "第 1 页 共 1页"));
}

// On the screen the footer's page number is that of the rows shown whole above it: with a row cut by the
// bottom edge it said the next page's ("第 2 页" on the first screenful).
TEST(PresentPaint, TheScreensFooterNumbersThePageOfItsWholeRows) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 120);
    Presenter p(e);
    // header 25 px, footer 20 px, rows 20 px: 300 px show 12 whole rows and half of the 13th; 305 px 13 whole
    for (const int height : {300, 305, 290}) {
        p.setClientSize({400, height});
        draw::RecordingCanvas c({400, height});
        p.paint(c);
        bool first = false, second = false;
        for (const std::string& t : textsDrawn(c)) {
            first = first || t.rfind("第 1 页 共", 0) == 0;
            second = second || t.rfind("第 2 页 共", 0) == 0;
        }
        EXPECT_TRUE(first) << height;
        EXPECT_FALSE(second) << height;
    }
}

TEST(PresentPaint, ConditionalBackgroundPaintsAlternateRows) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 6);
    Presenter p(e);
    p.setClientSize({400, 300});
    draw::RasterCanvas c(400, 300);
    p.paint(c);
    // header 100 units = 25 px; a detail band is 20 px; the id column spans x 2..46, y +2..+18 of its band,
    // its text a box at the left: the column's right part shows the background
    const int x = 40;
    for (int row = 1; row <= 6; ++row) {
        const int y = 25 + (row - 1) * 20 + 3;
        EXPECT_EQ(c.getPixel(x, y), row % 2 == 0 ? draw::rgb(255, 255, 255) : draw::rgb(230, 230, 230)) << row;
    }
    EXPECT_EQ(c.getPixel(x, 25 + 6 * 20 + 3), draw::rgb(192, 192, 192));  // below the rows: the grid's colour
    EXPECT_EQ(c.getPixel(200, 28), draw::rgb(192, 192, 192));              // beside the column: no band colour

    // the same on the recording canvas: one background fill per row, alternating
    draw::RecordingCanvas r({400, 300});
    p.paint(r);
    std::vector<std::string> fills;
    for (const auto& l : r.lines("fillRect"))
        if (l.find("#E6E6E6") != std::string::npos || l.find("#FFFFFF") != std::string::npos) fills.push_back(l);
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[0], "fillRect(2,27,46,43,solid #E6E6E6)");
    EXPECT_EQ(fills[1], "fillRect(2,47,46,63,solid #FFFFFF)");
}

TEST(PresentPaint, SelectedRowsAreInvertedAndTheCurrentRowMarked) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 4);
    Presenter p(e);
    p.setClientSize({400, 200});
    e.SelectRow(2, true);
    draw::RasterCanvas c(400, 200);
    p.paint(c);
    EXPECT_EQ(c.getPixel(40, 48), draw::rgb(0, 0, 0));       // row 2's white background, inverted
    EXPECT_EQ(c.getPixel(200, 48), draw::rgb(63, 63, 63));   // the grey beside it, inverted
    EXPECT_EQ(c.getPixel(40, 28), draw::rgb(230, 230, 230));  // row 1 as it is
    e.SetRow(3);
    p.setFocusIndicator(FocusIndicator::Hand);
    draw::RecordingCanvas r({400, 200});
    p.paint(r);
    EXPECT_EQ(r.lines("polygon"), std::vector<std::string>{"polygon(1,70 6,75 1,80)"});
}

TEST(PresentHitTest, HeaderTextAndTheRowUnderAPoint) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 30);
    Presenter p(e);
    p.setClientSize({400, 300});
    EXPECT_EQ(p.objectAtPoint({20, 10}), "name_t\t1");
    EXPECT_EQ(p.bandAtPoint({20, 10}), "header\t1");
    EXPECT_EQ(p.bandAtPoint({300, 75}), "detail\t3");
    EXPECT_EQ(p.objectAtPoint({20, 75}), "id\t3");
    EXPECT_EQ(p.objectAtPoint({100, 75}), "name\t3");
    EXPECT_EQ(p.objectAtPoint({390, 75}), "");     // no object there
    EXPECT_EQ(p.bandAtPoint({20, 290}), "footer\t13");  // 255 px of body: rows 1 to 13 show
    EXPECT_EQ(p.firstRowOnScreen(), 1);
    EXPECT_EQ(p.lastRowOnScreen(), 13);
    // scrolled down two rows, the same point is over row 5
    p.setVerticalScroll(160);
    EXPECT_EQ(p.objectAtPoint({20, 75}), "id\t5");
    EXPECT_EQ(p.objectAtPoint({20, 10}), "name_t\t3");
    p.scrollToRow(30);  // clamped to the end: the last row stays on the bottom line
    EXPECT_EQ(p.verticalScroll(), p.verticalScrollMaximum());
    EXPECT_EQ(p.lastRowOnScreen(), 30);
    // zoom doubles every length: the point over row 3 is now over row 2's detail
    p.setVerticalScroll(0);
    EXPECT_EQ(e.Modify("datawindow.zoom=200"), "");
    EXPECT_EQ(p.bandAtPoint({300, 75}), "detail\t1");
    EXPECT_EQ(p.bandAtPoint({300, 95}), "detail\t2");
    EXPECT_EQ(p.bandAtPoint({-1, 10}), "");
}

TEST(PresentLayout, GroupsSummaryAndNewPage) {
    const char* syntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 print.margin.top=96 print.margin.bottom=96 )
header(height=100 color="536870912" )
summary(height=60 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=char(10) name=kind dbname="kind" )
 column=(type=long name=qty dbname="qty" )
 )
group(level=1 header.height=70 trailer.height=50 by=("kind" ) newpage=yes header.color="536870912" trailer.color="536870912" )
column(band=header.1 id=1 x="10" y="4" height="60" width="300" name=kind_h font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 x="10" y="4" height="60" width="300" name=qty font.height="-9" background.mode="1" background.color="536870912" )
compute(band=trailer.1 expression="sum(qty for group 1)" x="10" y="4" height="40" width="300" name=c_group font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary expression="sum(qty for all)" x="10" y="4" height="40" width="300" name=c_all font.height="-9" background.mode="1" background.color="536870912" )
)DW";
    Engine e;
    ASSERT_EQ(e.Create(syntax), 1);
    const char* kinds[] = {"热菜", "热菜", "凉菜", "酒水", "酒水", "酒水"};
    for (int i = 0; i < 6; ++i) {
        const long r = e.InsertRow(0);
        e.SetItem(r, "kind", Value(kinds[i]));
        e.SetItem(r, "qty", Value(i + 1));
    }
    Presenter p(e);
    std::vector<std::string> seq;
    for (const Slice& s : p.slices()) {
        const char* k = s.kind == BandKind::Detail ? "d" : s.kind == BandKind::GroupHeader ? "h" : s.kind == BandKind::GroupTrailer ? "t" : "s";
        seq.push_back(k + std::to_string(s.row));
    }
    EXPECT_EQ(seq, (std::vector<std::string>{"h1", "d1", "d2", "t2", "h3", "d3", "t3", "h4", "d4", "d5", "d6", "t6", "s6"}));
    // each group starts a page of its own when printed
    const auto& pages = p.printPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].firstRow, 3);
    EXPECT_EQ(pages[1].lastRow, 3);
    EXPECT_EQ(pages[2].firstRow, 4);
    draw::RecordingCanvas c({794, 1123});
    p.paintPage(c, 3);
    const auto texts = textsDrawn(c);
    EXPECT_TRUE(contains(texts, "酒水"));
    EXPECT_TRUE(contains(texts, "15"));  // 4 + 5 + 6, the group's trailer
    EXPECT_TRUE(contains(texts, "21"));  // the summary
    EXPECT_FALSE(contains(texts, "热菜"));
    // values that change regroup once the layout is told
    e.SetItem(3, "kind", Value("热菜"));
    p.invalidate();
    EXPECT_EQ(p.printPageCount(), 2);
}

TEST(PresentPreview, PagesAtThePreviewZoom) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 120);
    Presenter p(e);
    p.setClientSize({900, 700});
    EXPECT_EQ(p.firstRowOnPage(), 1);
    EXPECT_EQ(p.lastRowOnPage(), 33);  // the screen: (700 - 25 - 20) px hold 32.75 rows of 20
    EXPECT_EQ(e.Modify("datawindow.print.preview=yes datawindow.print.preview.zoom=50"), "");
    EXPECT_TRUE(p.previewMode());
    EXPECT_EQ(p.pageCount(), 3);  // paging answers in paper pages while previewing
    p.scrollNextPage();
    EXPECT_EQ(p.previewPage(), 2);
    EXPECT_EQ(p.firstRowOnPage(), 52);
    EXPECT_EQ(p.lastRowOnPage(), 102);
    p.scrollNextPage();
    p.scrollNextPage();
    EXPECT_EQ(p.previewPage(), 3);
    p.scrollPriorPage();
    EXPECT_EQ(p.page(60), 2);
    draw::RecordingCanvas c({900, 700});
    p.paint(c);
    EXPECT_TRUE(contains(textsDrawn(c), "第 2 页 共 3页"));
    // half size: the sheet of 8.27 x 11.69 in is drawn 397 x 561 pixels, centred across
    EXPECT_TRUE(contains(c.lines(), "setOrigin(251,8)"));
    EXPECT_TRUE(contains(c.lines(), "fillRect(0,0,397,561,solid #FFFFFF)"));
    EXPECT_EQ(p.objectAtPoint({20, 10}), "");  // no hit testing on the preview
    // rulers: the sheet moves right and down by their strip; a number every centimetre (18.9 px at 50 %)
    ASSERT_EQ(e.Modify("datawindow.print.preview.rulers=yes"), "");
    draw::RecordingCanvas r({900, 700});
    p.paint(r);
    EXPECT_TRUE(contains(r.lines(), "setOrigin(260,26)"));
    EXPECT_TRUE(contains(r.lines(), "textOut(281,0,\"1\")"));  // 260 + 18.9 + 2
    EXPECT_TRUE(contains(r.lines(), "textOut(0,47,\"1\")"));   // 26 + 18.9 + 2
    EXPECT_TRUE(contains(textsDrawn(r), "第 2 页 共 3页"));
}

TEST(PresentPaint, RowColoursSetByModifyAsTheRowColourFunctionDoes) {
    // every column's background set to "536870912<TAB>expression", the current row in light blue
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 4);
    const std::string colour = std::string("536870912") + '\t' + "if( getrow() =currentRow(),rgb(153,204,255)," +
                               "if(mod( getrow(), 2 ) = 0,rgb(118,225,247),rgb(255,255,255)) )";
    ASSERT_EQ(e.Modify("name.background.color ='" + colour + "'"), "");
    ASSERT_EQ(e.Modify("name.background.mode='0'"), "");
    e.SetRow(3);
    Presenter p(e);
    p.setClientSize({400, 200});
    draw::RasterCanvas c(400, 200);
    p.paint(c);
    // the name column spans x 48..135 (units 220..620); its text box sits at its left
    const Color want[] = {draw::rgb(255, 255, 255), draw::rgb(118, 225, 247), draw::rgb(153, 204, 255), draw::rgb(118, 225, 247)};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(c.getPixel(130, 25 + (row - 1) * 20 + 3), want[row - 1]) << row;
    // a default that is kept when the expression fails: a column that does not exist
    ASSERT_EQ(e.Modify("name.background.color ='255~tif(nosuch > 1, 0, 65280)'"), "");
    draw::RasterCanvas d(400, 200);
    p.paint(d);
    EXPECT_EQ(d.getPixel(130, 28), draw::rgb(255, 0, 0));
}

TEST(PresentText, FormatsCodeTablesPasswordsAndCheckBoxes) {
    const char* syntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=state dbname="state" values="空闲	0/占用	1/预定	2/" )
 column=(type=char(10) name=pwd dbname="pwd" )
 column=(type=decimal(2) name=price dbname="price" )
 column=(type=char(1) name=vip dbname="vip" )
 column=(type=datetime name=at dbname="at" )
 )
column(band=detail id=1 x="10" y="8" height="64" width="200" name=state ddlb.limit=0 font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 x="220" y="8" height="64" width="200" name=pwd edit.password=yes font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 x="430" y="8" height="64" width="200" format="￥#,##0.00" name=price font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 x="640" y="8" height="64" width="300" name=vip checkbox.text="会员" checkbox.on="Y" checkbox.off="N" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 x="950" y="8" height="64" width="400" format="yyyy-mm-dd hh:mm" name=at font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail text="备注" x="10" y="8" height="64" width="100" name=t_note visible="1~tif(state = 2, 1, 0)" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
    Engine e;
    ASSERT_EQ(e.Create(syntax), 1);
    for (int i = 0; i < 2; ++i) e.InsertRow(0);
    e.SetItem(1, "state", Value(1));
    e.SetItem(1, "pwd", Value("密码ab"));
    e.SetItem(1, "price", Value(Decimal::fromScaled(123450, 2)));
    e.SetItem(1, "vip", Value("Y"));
    e.SetItem(1, "at", Value(DateTime(Date(2026, 12, 16), Time(9, 5, 0))));
    e.SetItem(2, "state", Value(2));
    e.SetItem(2, "vip", Value("N"));
    Presenter p(e);
    auto ctx = p.context(false);
    const Definition& d = e.definition();
    EXPECT_EQ(p.objectText(*d.object("state"), 1, ctx), "占用");
    EXPECT_EQ(p.objectText(*d.object("state"), 2, ctx), "预定");
    EXPECT_EQ(p.objectText(*d.object("pwd"), 1, ctx), "****");
    EXPECT_EQ(p.objectText(*d.object("price"), 1, ctx), "￥1,234.50");
    EXPECT_EQ(p.objectText(*d.object("at"), 1, ctx), "2026-12-16 09:05");
    EXPECT_EQ(p.objectText(*d.object("price"), 2, ctx), "");  // null
    EXPECT_EQ(p.attribute(*d.object("t_note"), "visible", 1, ctx), "0");
    EXPECT_EQ(p.attribute(*d.object("t_note"), "visible", 2, ctx), "1");

    p.setClientSize({400, 100});
    draw::RecordingCanvas c({400, 100});
    p.paint(c);
    const auto texts = textsDrawn(c);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "会员"), 2);  // the check box's text on both rows
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "备注"), 1);  // only where state = 2
    // the check mark: two strokes in row 1's box only
    EXPECT_EQ(c.lines("lineTo").size(), 2u);
}

// ScrollToRow leaves a row that shows whole where it is, and brings one cut by the bottom edge into view
// (a type-ahead list's found entry showed only its top edge).
TEST(PresentHitTest, ScrollToRowBringsARowCutByTheBottomEdgeIntoView) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 30);
    Presenter p(e);
    p.setClientSize({400, 300});
    ASSERT_EQ(p.lastRowOnScreen(), 13);
    ASSERT_EQ(p.bandAtPoint({300, 278}), "detail\t13");  // the footer cuts row 13 short
    ASSERT_EQ(p.bandAtPoint({300, 280}), "footer\t13");
    EXPECT_EQ(e.ScrollToRow(12), 1);
    EXPECT_EQ(p.verticalScroll(), 0);
    EXPECT_EQ(e.ScrollToRow(13), 1);
    EXPECT_GT(p.verticalScroll(), 0);
    EXPECT_EQ(p.firstRowOnScreen(), 13);
    EXPECT_EQ(e.ScrollToRow(1), 1);
    EXPECT_EQ(p.verticalScroll(), 0);
}

TEST(PresentHitTest, ScrollPositionsFollowModify) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 30);
    Presenter p(e);
    p.setClientSize({400, 300});
    ASSERT_EQ(e.Modify("datawindow.verticalscrollposition=240"), "");
    EXPECT_EQ(p.bandAtPoint({300, 30}), "detail\t4");
    EXPECT_EQ(p.verticalScroll(), 240);
    p.setVerticalScroll(80);
    EXPECT_EQ(e.Describe("datawindow.verticalscrollposition"), "80");
    EXPECT_EQ(p.bandAtPoint({300, 30}), "detail\t2");
    // a position past the end is taken as the end
    ASSERT_EQ(e.Modify("datawindow.verticalscrollposition=99999"), "");
    EXPECT_EQ(p.bandAtPoint({300, 30}), "detail\t" + std::to_string(30 - 12));
    EXPECT_EQ(p.verticalScroll(), p.verticalScrollMaximum());
}

TEST(PresentPaint, ShapesPicturesBordersAndHorizontalScroll) {
    const char* syntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=200 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" ) )
line(band=header x1="0" y1="196" x2="640" y2="196" name=l_1 pen.style="0" pen.width="5" pen.color="255" background.mode="2" background.color="16777215" )
rectangle(band=header x="0" y="0" width="320" height="40" name=r_1 brush.hatch="6" brush.color="65280" pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="0" )
ellipse(band=header x="320" y="0" width="64" height="40" name=o_1 brush.hatch="7" brush.color="0" pen.style="0" pen.width="5" pen.color="16711680" background.mode="2" background.color="0" )
bitmap(band=header filename="pics/logo.bmp" x="400" y="0" width="128" height="64" border="0" name=p_1 )
text(band=header text="合计" x="0" y="100" height="64" width="320" border="5" name=t_1 font.height="-9" background.mode="2" background.color="67108864" )
column(band=detail id=1 x="0" y="8" height="64" width="320" border="2" name=id font.height="-9" background.mode="1" background.color="536870912" )
)DW";
    Engine e;
    ASSERT_EQ(e.Create(syntax), 1);
    e.SetItem(e.InsertRow(0), "id", Value(7));
    Presenter p(e);
    p.setClientSize({300, 150});
    draw::RecordingCanvas c({300, 150});
    p.paint(c);
    const auto lines = c.lines();
    auto has = [&](const std::string& l) { return contains(lines, l); };
    // units to pixels: x * 7/32, y / 4; pen width 5 units is one pixel
    EXPECT_TRUE(has("setPen(solid,1,#FF0000)"));
    EXPECT_TRUE(has("moveTo(0,49)"));
    EXPECT_TRUE(has("lineTo(140,49)"));
    EXPECT_TRUE(has("setBrush(solid #00FF00)"));
    EXPECT_TRUE(has("rectangle(0,0,70,10)"));
    EXPECT_TRUE(has("setBrush(null)"));
    EXPECT_TRUE(has("ellipse(70,0,84,10)"));
    EXPECT_TRUE(has("drawImageFile(\"pics/logo.bmp\",88,0,116,16,normal)"));
    EXPECT_TRUE(has("fillRect(0,25,70,41,solid #D4D0C8)"));  // the text's button-face background
    // Borders lie around the areas; inside a border a text keeps two pixels from it on each side (the
    // figures of a field touched its left border).
    EXPECT_TRUE(has("drawEdge(-2,23,72,43,0xA,0xF)"));        // border 5: lowered, two pixels wide
    EXPECT_TRUE(has("frameRect(-1,51,71,69,solid #000000)"));  // the column's box, row 1 at 50 + 2
    EXPECT_TRUE(has("drawText(\"合计\",2,25,68,41,0x824)"));
    EXPECT_TRUE(has("drawText(\"7\",2,52,68,68,0x824)"));
    // scrolled 64 units across: everything moves 14 pixels left, and hit tests follow
    EXPECT_EQ(p.objectAtPoint({5, 60}), "id\t1");
    p.setHorizontalScroll(64);
    EXPECT_EQ(e.Describe("datawindow.horizontalscrollposition"), "64");
    draw::RecordingCanvas d({300, 150});
    p.paint(d);
    EXPECT_TRUE(contains(d.lines(), "rectangle(-14,0,56,10)"));
    EXPECT_EQ(p.objectAtPoint({60, 60}), "");
    EXPECT_EQ(p.objectAtPoint({50, 60}), "id\t1");
    // the focus rectangle marks the current row
    e.SetRow(1);
    p.setFocusIndicator(FocusIndicator::FocusRect);
    draw::RecordingCanvas f({300, 150});
    p.paint(f);
    EXPECT_EQ(f.lines("drawFocusRect"), std::vector<std::string>{"drawFocusRect(0,50,300,70)"});
}

TEST(PresentEdges, EmptyEnginesAndBandsWithoutHeight) {
    Engine none;  // no definition at all
    Presenter p(none);
    p.setClientSize({200, 100});
    draw::RasterCanvas c(200, 100);
    p.paint(c);
    EXPECT_EQ(p.printPageCount(), 1);
    EXPECT_EQ(p.bandAtPoint({10, 10}), "");
    EXPECT_EQ(p.objectAtPoint({10, 10}), "");
    EXPECT_EQ(p.firstRowOnScreen(), 0);
    p.paintPage(c, 1);
    p.paintPage(c, 7);  // no such page: nothing
    // a detail band of height 0 (a one-row caption grid) shows no rows and pages without them
    Engine e;
    ASSERT_EQ(e.Create(R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=72 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=0 color="536870912" )
table(column=(type=char(20) name=button_text dbname="button_text" ) )
column(band=header id=1 x="0" y="0" height="72" width="300" name=button_text font.height="-9" background.mode="1" background.color="536870912" )
)DW"),
              1);
    e.SetItem(e.InsertRow(0), "button_text", Value("文本"));
    Presenter q(e);
    q.setClientSize({200, 40});
    EXPECT_TRUE(q.slices().empty());
    EXPECT_EQ(q.printPageCount(), 1);
    draw::RecordingCanvas r({200, 40});
    q.paint(r);
    EXPECT_TRUE(contains(textsDrawn(r), "文本"));  // the header shows row 1's value
    EXPECT_EQ(q.objectAtPoint({10, 10}), "button_text\t1");
    draw::RecordingCanvas pr({794, 1123});
    q.paintPage(pr, 1);
    EXPECT_TRUE(contains(textsDrawn(pr), "文本"));
}

TEST(PresentPages, ASummaryThatNoLongerFitsGoesToAPageOfItsOwn) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 51);  // exactly one page of rows
    ASSERT_EQ(e.Modify("summary.height=80"), "");
    ASSERT_EQ(e.Modify("create compute(band=summary expression=\"'合计 ' + string(sum(id for all))\" x=\"10\" y=\"8\" "
                       "height=\"64\" width=\"600\" name=c_total font.height=\"-9\" background.mode=\"1\" "
                       "background.color=\"536870912\" )"),
              "");
    Presenter p(e);
    ASSERT_EQ(p.printPageCount(), 2);
    EXPECT_EQ(p.printPages()[1].firstRow, 0);  // no rows on page 2
    EXPECT_EQ(p.pageOfRow(51), 1);
    auto ctx = p.context(true);
    EXPECT_EQ(ctx.page(51), 1);
    EXPECT_EQ(ctx.page(0), 1);
    EXPECT_EQ(ctx.pageCount(), 2);
    draw::RecordingCanvas c({794, 1123});
    p.paintPage(c, 2);
    const auto texts = textsDrawn(c);
    EXPECT_TRUE(contains(texts, "合计 1326"));  // 1 + ... + 51
    EXPECT_TRUE(contains(texts, "第 2 页 共 2页"));
    EXPECT_FALSE(contains(texts, "菜品51"));
}

TEST(PresentScroll, PagesAndRowsOfTheScreenAndThePreview) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 120);
    Presenter p(e);
    p.setClientSize({400, 300});  // rows 1 to 13 show, the 13th in part
    ASSERT_EQ(p.lastRowOnScreen(), 13);
    EXPECT_EQ(e.ScrollNextPage(), 13);  // a body-height further: the partly shown row comes to the top
    EXPECT_EQ(e.GetRow(), 13);
    EXPECT_EQ(p.firstRowOnScreen(), 13);
    EXPECT_EQ(e.Describe("datawindow.firstrowonpage"), "13");
    EXPECT_EQ(e.ScrollNextRow(), 14);
    EXPECT_EQ(e.GetRow(), 14);
    EXPECT_EQ(e.ScrollPriorRow(), 13);
    EXPECT_EQ(e.ScrollPriorPage(), 1);
    EXPECT_EQ(e.ScrollPriorPage(), 1);  // nothing before the first page
    EXPECT_EQ(e.GetRow(), 1);
    for (int i = 0; i < 20; ++i) e.ScrollNextPage();
    EXPECT_EQ(p.lastRowOnScreen(), 120);  // stops at the end
    // a refused row change leaves the current row, and says so
    e.events.rowFocusChanging = [](long, long) { return 1L; };
    const long before = e.GetRow();
    EXPECT_EQ(e.ScrollPriorPage(), -1);
    EXPECT_EQ(e.GetRow(), before);
    e.events.rowFocusChanging = nullptr;
    // in print preview a page is a paper page
    ASSERT_EQ(e.Modify("datawindow.print.preview=yes"), "");
    p.setPreviewPage(1);
    EXPECT_EQ(e.ScrollNextPage(), 52);
    EXPECT_EQ(p.previewPage(), 2);
    EXPECT_EQ(e.evaluate("page()", e.GetRow()), "2");
    EXPECT_EQ(e.ScrollNextPage(), 103);
    EXPECT_EQ(e.ScrollNextPage(), 103);
    EXPECT_EQ(e.ScrollPriorPage(), 52);
}

TEST(PresentScroll, WithoutAPresentationTheRowsAreOnePage) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    EXPECT_EQ(e.ScrollNextPage(), 0);  // no rows
    fillRows(e, 10);
    EXPECT_EQ(e.ScrollNextRow(), 2);  // from no current row
    EXPECT_EQ(e.ScrollNextPage(), 10);
    EXPECT_EQ(e.ScrollNextRow(), 10);
    EXPECT_EQ(e.ScrollPriorRow(), 9);
    EXPECT_EQ(e.ScrollPriorPage(), 1);
    EXPECT_EQ(e.GetRow(), 1);
}

TEST(PresentPaint, TheGridsOwnRowFocusIndicator) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 4);
    Presenter p(e);
    p.setClientSize({400, 200});
    e.SetRow(3);
    EXPECT_EQ(e.SetRowFocusIndicator(FocusIndicator::Hand), 1);
    draw::RecordingCanvas r({400, 200});
    p.paint(r);
    EXPECT_EQ(r.lines("polygon"), std::vector<std::string>{"polygon(1,70 6,75 1,80)"});
    // The rows and their headings move right of the hand's strip (8 pixels): the id column at x = 10
    // units (2 pixels) starts at 10, past the hand's tip at 6; clicks follow.
    auto idAt = [](const draw::RecordingCanvas& c) {
        for (const std::string& l : c.lines("drawText"))
            if (l.rfind("drawText(\"3\",", 0) == 0) return std::atoi(l.c_str() + l.find(',') + 1);
        return -1;
    };
    EXPECT_EQ(idAt(r), 10);
    EXPECT_EQ(p.objectAtPoint({9, 75}), "");
    EXPECT_EQ(p.objectAtPoint({11, 75}), "id\t3");
    e.SetRowFocusIndicator(FocusIndicator::Off);
    draw::RecordingCanvas off({400, 200});
    p.paint(off);
    EXPECT_TRUE(off.lines("polygon").empty());
    EXPECT_EQ(idAt(off), 2);
}

// A report's totals are worked out once and kept between paints; every change of values, rows, filter or
// sort (also through another grid sharing the rows) gives the new total on the next paint.
TEST(PresentTotals, KeptBetweenPaintsAndRenewedByEveryChange) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 120);
    ASSERT_EQ(e.Modify("summary.height=80"), "");
    ASSERT_EQ(e.Modify("create compute(band=summary expression=\"'合计 ' + string(sum(amount for all))\" x=\"10\" "
                       "y=\"8\" height=\"64\" width=\"600\" name=c_total font.height=\"-9\" background.mode=\"1\" "
                       "background.color=\"536870912\" )"),
              "");
    // an aggregate that asks for the page it is painted on is kept for that painting only
    ASSERT_EQ(e.Modify("create compute(band=footer expression=\"'页和 ' + string(sum(page() for all))\" x=\"10\" "
                       "y=\"8\" height=\"64\" width=\"600\" name=c_pages font.height=\"-9\" background.mode=\"1\" "
                       "background.color=\"536870912\" )"),
              "");
    Presenter p(e);
    auto painted = [&](long page) {
        draw::RecordingCanvas c({794, 1123});
        p.paintPage(c, page);
        return textsDrawn(c);
    };
    auto lastPage = [&] { return painted(p.printPageCount()); };
    auto total = [&] { return "合计 " + e.evaluate("string(sum(amount for all))", 1); };
    auto pageSum = [&](long page) {
        for (const std::string& t : painted(page))
            if (t.rfind("本页 ", 0) == 0) return t;
        return std::string();
    };

    EXPECT_TRUE(contains(lastPage(), "合计 76230"));  // 10.50 * (1 + ... + 120)
    EXPECT_TRUE(contains(lastPage(), "合计 76230"));  // painted again
    EXPECT_TRUE(contains(painted(1), "页和 120"));
    EXPECT_TRUE(contains(painted(2), "页和 240"));
    EXPECT_TRUE(contains(painted(1), "页和 120"));

    Engine other;
    ASSERT_EQ(other.Create(kListSyntax), 1);
    fillRows(other, 3);
    Engine secondary;
    ASSERT_EQ(secondary.Create(kListSyntax), 1);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a value", [&] { e.SetItem(7, "amount", Value(Decimal::fromScaled(100000, 2))); }},
        {"a new row", [&] { e.SetItem(e.InsertRow(3), "amount", Value(Decimal::fromScaled(1, 2))); }},
        {"a deleted row", [&] { e.DeleteRow(1); }},
        {"a filter", [&] { e.SetFilter("id > 10"); e.Filter(); }},
        {"another filter that keeps as many rows", [&] { e.SetFilter("id > 1 and id < 112"); e.Filter(); }},
        {"the filter off", [&] { e.SetFilter(""); e.Filter(); }},
        {"rows moved in", [&] { other.RowsMove(1, 2, Buffer::Primary, e, 1, Buffer::Primary); }},
        {"rows discarded", [&] { e.RowsDiscard(1, 2, Buffer::Primary); }},
        {"a value through a grid sharing the rows",
         [&] {
             ASSERT_EQ(e.ShareData(secondary), 1);
             secondary.SetItem(2, "amount", Value(Decimal::fromScaled(777, 2)));
         }},
    };
    std::string before = total();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        lastPage();  // the total as it was, kept
        change();
        const std::string now = total();
        EXPECT_NE(now, before);
        EXPECT_TRUE(contains(lastPage(), now));
        before = now;
    }
    // a sort keeps the total, and the page totals follow the new order
    const std::string firstPageUnsorted = pageSum(1);
    e.SetSort("id D");
    e.Sort();
    const PageInfo& first = p.printPages()[0];
    long long ids = 0;
    for (long r = first.firstRow; r <= first.lastRow; ++r) ids += e.GetItem(r, "id").toLong();
    EXPECT_EQ(pageSum(1), "本页 " + std::to_string(ids) + " 行" + std::to_string(first.lastRow - first.firstRow + 1));
    EXPECT_NE(pageSum(1), firstPageUnsorted);
    EXPECT_TRUE(contains(lastPage(), total()));
}

TEST(PresentPaint, AComputedBitmapDrawsThePictureItsRowNames) {
    const char* syntax = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=char(40) name=bitmapname dbname="bitmapname" ) )
compute(band=detail alignment="2" expression="bitmap(bitmapname)" border="0" color="0" x="0" y="0" height="64" width="128" name=f_bitmap )
)DW";
    Engine e;
    ASSERT_EQ(e.Create(syntax), 1);
    for (const char* f : {"pics/a.bmp", "pics/b.bmp"}) e.SetItem(e.InsertRow(0), "bitmapname", Value(std::string(f)));
    Presenter p(e);
    p.setClientSize({300, 150});
    draw::RecordingCanvas c({300, 150});
    p.paint(c);
    const auto lines = c.lines();
    EXPECT_TRUE(contains(lines, "drawImageFile(\"pics/a.bmp\",0,0,28,16,normal)"));
    EXPECT_TRUE(contains(lines, "drawImageFile(\"pics/b.bmp\",0,20,28,36,normal)"));
    for (const auto& l : lines) EXPECT_EQ(l.find("textOut"), std::string::npos) << l;  // no name as text
}

// A figure wider than its cell is shown whole or not at all: "#" marks across the cell, never the figure with
// its leading digits cut off (a total read 70 million short). Texts are cut as before.
TEST(PresentPaint, AFigureTooWideForItsCellShowsMarksNotItsTail) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 3);
    const struct {
        const char* amount;
        const char* painted;  // "" : marks
    } cases[] = {
        {"1050.00", "1,050.00"},
        {"-1050.00", "-1,050.00"},
        {"7634137700.00", ""},
        {"-7634137700.00", ""},
    };
    for (const auto& k : cases) {
        const std::optional<Decimal> parsed = Decimal::parse(k.amount);
        ASSERT_TRUE(parsed) << k.amount;
        const Decimal d = *parsed;
        e.SetItem(2, "amount", Value(d));
        e.SetItem(2, "name", Value(std::string("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十")));
        Presenter p(e);
        p.setClientSize({400, 300});
        draw::RecordingCanvas r({400, 300});
        p.paint(r);
        const std::vector<std::string> texts = textsDrawn(r);
        const std::string whole = formatValue(Value(d), "#,##0.00");
        const Section* amount = e.definition().object("amount");
        ASSERT_NE(amount, nullptr);
        const std::string shown = p.paintedText(r, *amount, 2, p.context(false));
        if (*k.painted) {
            EXPECT_TRUE(contains(texts, k.painted)) << k.amount;
            EXPECT_EQ(shown, k.painted);
        } else {
            EXPECT_FALSE(contains(texts, whole)) << k.amount << " painted cut";
            ASSERT_FALSE(shown.empty()) << k.amount;
            EXPECT_EQ(shown.find_first_not_of('#'), std::string::npos) << shown;
            EXPECT_TRUE(contains(texts, shown)) << k.amount;
            EXPECT_LE(r.textExtent(shown).cx, 75) << "the marks stay inside the 75 px cell";
        }
        // a text too long for its cell is still painted as it is, cut at the edge
        EXPECT_TRUE(contains(texts, e.GetItemString(2, "name")));
    }
}

namespace {

// The rectangle of the first drawText of `text`: left, top, right, bottom.
std::optional<std::array<int, 4>> textRect(const draw::RecordingCanvas& c, const std::string& text) {
    const std::string head = "\"" + text + "\",";
    for (const auto& call : c.calls()) {
        if (call.name != "drawText" || call.args.rfind(head, 0) != 0) continue;
        std::array<int, 4> r{};
        if (std::sscanf(call.args.c_str() + head.size(), "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) == 4) return r;
    }
    return std::nullopt;
}

}  // namespace

// On paper a ruled table's lines stand on the cells' edges: a printed text keeps a little room from the edge
// it is aligned to (a number printed against its column's line reads as touching it), unless it needs the
// whole cell; on the screen the cells keep their whole width.
TEST(PresentPaint, PrintedTextsKeepRoomFromTheEdgeTheyAreAlignedTo) {
    Engine e;
    ASSERT_EQ(e.Create(kListSyntax), 1);
    fillRows(e, 3);
    const std::string wide = "一二三四五六七八九十一二三四五六七八九十";
    e.SetItem(2, "name", Value(wide));
    const std::string tight = "abcdefghijklmn";  // 84 of the cell's 88 pixels
    e.SetItem(3, "name", Value(tight));
    Presenter p(e);
    p.setClientSize({800, 300});
    draw::RecordingCanvas screen({800, 300});
    p.paint(screen);
    draw::RecordingCanvas paper({794, 1123});  // A4 at 96 dots an inch, as the screen
    p.paintPage(paper, 1);
    const struct {
        const char* text;
        int left, right;  // what the paper takes off the screen's cell at each side
    } cases[] = {
        {"10.50", 0, 4},  // a figure, right-aligned
        {"1", 4, 0},      // left-aligned
        {"菜品1", 4, 0},
        {"名称", 0, 0},   // centred
    };
    for (const auto& k : cases) {
        const auto s = textRect(screen, k.text), q = textRect(paper, k.text);
        ASSERT_TRUE(s && q) << k.text;
        EXPECT_EQ((*q)[2] - (*q)[0], (*s)[2] - (*s)[0] - k.left - k.right) << k.text;
    }
    // a text that needs its whole cell keeps it; one with less room to spare than both sides' stands in
    // the middle of what there is
    const auto s = textRect(screen, wide), q = textRect(paper, wide);
    ASSERT_TRUE(s && q);
    EXPECT_EQ((*q)[2] - (*q)[0], (*s)[2] - (*s)[0]);
    const auto ts = textRect(screen, tight), tq = textRect(paper, tight);
    ASSERT_TRUE(ts && tq);
    EXPECT_EQ(((*ts)[2] - (*ts)[0]) - ((*tq)[2] - (*tq)[0]), 2) << "half of the 4 pixels to spare";
}
