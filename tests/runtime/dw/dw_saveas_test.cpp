/*
 * Saves rows to real files in the temporary directory and checks what a reader finds there. The
 * rows come either from a DataStore through SaveAs or straight from an XlsWriter. Spreadsheets are
 * read back by Perl scripts on Spreadsheet::ParseExcel, whose printed lines the tests search for
 * exact cells; text, CSV and HTML files are compared as bytes. The save hook is shared state
 * outside any one DataStore, so the test that sets it must also clear it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dw_fixture.h"
#include "runtime/dw/xls_writer.h"

using namespace rt;
using namespace rt::dw;

namespace {

// ASSERT_EQ needs a void function and on failure leaves only this helper, so the calling test goes
// on with whatever rows there are. The rows get codes X1 to X3, prices 38.50 to 38.52 and
// quantities 1 to 3; the tests below spell these values out.
void fillThreeDishes(Engine& e) {
    ASSERT_EQ(e.Create(dwtest::kItemSyntax), 1);
    const char* names[] = {"红烧肉", "清蒸鱼", "米饭"};
    for (int i = 0; i < 3; ++i) {
        long r = e.InsertRow(0);
        e.SetItem(r, "项目编号", Value("X" + std::to_string(i + 1)));
        e.SetItem(r, "项目名称", Value(names[i]));
        e.SetItem(r, "单价", Value(Decimal::fromScaled(3850 + i, 2)));
        e.SetItem(r, "数量", Value(i + 1));
        // Half past twelve gives the date a fraction, 12.5 / 24 = 0.5208333333, which the
        // spreadsheet test expects behind the day number 46372.
        e.SetItem(r, "登记时间", Value(DateTime{{2026, 12, 16}, {12, 30, 0}}));
    }
}

// Only builds a path and creates nothing. The process id keeps test runs going on at the same time
// apart; within one process the same name gives the same path again, so a second writer replaces
// the first one's file.
std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("md_dw_" + std::to_string(::getpid()) + "_" + name)).string();
}

// Reads in binary so that the "\r\n" line ends the tests look for arrive unchanged on every
// platform. A file that cannot be opened gives an empty text.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every cell of the first sheet as "row,col=value" lines, read by an independent reader.
std::string readXls(const std::string& path) {
    std::string script = tempFile("read.pl");
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before perl starts. Each line it prints is "row,col=shown|type|unformatted" with indexes
    // from 0; a text cell leaves the last part empty, and a cell that is not there prints nothing.
    std::ofstream(script) << "use strict; use Spreadsheet::ParseExcel; binmode STDOUT, ':utf8';\n"
                             "my $wb = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or die 'unreadable';\n"
                             "my $ws = ($wb->worksheets)[0];\n"
                             "my ($r0, $r1) = $ws->row_range; my ($c0, $c1) = $ws->col_range;\n"
                             "for my $r ($r0 .. $r1) { for my $c ($c0 .. $c1) { my $cell = $ws->get_cell($r, $c) or next;\n"
                             "  my $u = $cell->type eq 'Text' ? '' : $cell->unformatted;\n"
                             "  print \"$r,$c=\", $cell->value, \"|\", $cell->type, \"|$u\\n\"; } }\n";
    std::string out;
    // Perl's error output joins the result, so a missing module or an unreadable workbook shows in
    // the message of the expectation that fails.
    FILE* p = ::popen(("perl " + script + " " + path + " 2>&1").c_str(), "r");
    if (!p) return "no perl";
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    ::pclose(p);
    std::filesystem::remove(script);
    return out;
}

}  // namespace

TEST(DwSaveAs, ExcelReadsBackWithChineseTextNumbersAndDates) {
    DataStore ds;
    fillThreeDishes(ds);
    ds.SetFilter("数量 <> 2");  // only the rows that pass the filter
    ds.Filter();
    // The heading row takes the name set here for column 1, while column 0 still shows its
    // original database name.
    ds.Modify("项目名称.dbName='项目名称'");
    std::string path = tempFile("out.xls");
    ASSERT_EQ(ds.SaveAs(path, SaveAsType::Excel, true), 1);
    std::string cells = readXls(path);
    // heading row from the database names, then rows 1 and 3
    EXPECT_NE(cells.find("0,0=consumption_item.xmbm|Text|\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("0,1=项目名称|Text|\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("1,1=红烧肉|Text|\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("2,1=米饭|Text|\n"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("清蒸鱼"), std::string::npos) << cells;
    // The search starts at the bar before the type, so it checks the stored number 38.5 and leaves
    // open how the cell displays it.
    EXPECT_NE(cells.find("|Numeric|38.5\n"), std::string::npos) << cells;
    // Sheet row 2 is the third dish, quantity 3: the filter took out the second one and row 0 is
    // the heading.
    EXPECT_NE(cells.find("2,3=3|Numeric|3\n"), std::string::npos) << cells;
    // 2026-12-16 12:30 as a serial day number with a date format
    EXPECT_NE(cells.find("1,4=2026-12-16 12:30:00|Numeric|46372.5208333333\n"), std::string::npos) << cells;
    std::filesystem::remove(path);

    // Without a heading the first data row moves up to row 0. The earlier file is already removed,
    // so this read can only see the new one.
    ASSERT_EQ(ds.SaveAs(path, SaveAsType::Excel, false), 1);
    cells = readXls(path);
    EXPECT_NE(cells.find("0,0=X1|Text|\n"), std::string::npos) << cells;
    std::filesystem::remove(path);
}

// A column's number format goes with its numbers: an amount stays a number and reads with its places; a
// column without one (or past the list) stays general, and so do the headings. The same format for two
// columns is one format in the file.
TEST(DwSaveAs, NumbersKeepTheirColumnsFormat) {
    XlsWriter w;
    w.setHeading({Value("金额"), Value("数量"), Value("实收"), Value("备注")});
    // Three formats for four columns: the second is empty and the fourth is past the end of the
    // list, so 2.5 and 7 must both show plainly.
    w.setNumberFormats({"#,##0.00", "", "#,##0.00"});
    w.addRow({Value(Decimal::fromScaled(28, 0)), Value(Decimal::fromScaled(25, 1)), Value(Decimal::fromScaled(123456, 2)),
              Value(7)});
    w.addRow({Value(Decimal(0)), Value(3), Value(Decimal::fromScaled(-5, 2)), Value("x")});
    const std::string path = tempFile("formats.xls");
    ASSERT_TRUE(w.save(path));
    const std::string cells = readXls(path);
    // Each text holds the cell as displayed and, after the type, the bare number: 123456 scaled by
    // 2 is stored as 1234.56 and displayed as 1,234.56.
    struct Case {
        const char* cell;
    } cases[] = {{"0,0=金额|Text|\n"},        {"1,0=28.00|Numeric|28\n"},    {"1,1=2.5|Numeric|2.5\n"},
                 {"1,2=1,234.56|Numeric|1234.56\n"}, {"1,3=7|Numeric|7\n"},   {"2,0=0.00|Numeric|0\n"},
                 {"2,1=3|Numeric|3\n"},         {"2,2=-0.05|Numeric|-0.05\n"}};
    for (const Case& c : cases) EXPECT_NE(cells.find(c.cell), std::string::npos) << c.cell << "\n" << cells;
    std::filesystem::remove(path);
}

TEST(DwSaveAs, LargeSheetsNeedMoreThanOneFatSector) {
    XlsWriter w;
    for (int i = 0; i < 30000; ++i) w.addRow({Value("第" + std::to_string(i) + "行"), Value(i), Value::null(Kind::String)});
    std::string path = tempFile("big.xls");
    ASSERT_TRUE(w.save(path));
    // A compound file with 512-byte sectors lists 128 sectors in one FAT sector, which covers 64
    // KB. The bound here is 734,003 bytes, so a file above it needs at least twelve of them.
    EXPECT_GT(std::filesystem::file_size(path), 7u * 1024 * 1024 / 10);
    std::string cells = readXls(path);
    EXPECT_NE(cells.find("29999,0=第29999行|Text|\n"), std::string::npos) << cells.substr(0, 300);
    EXPECT_NE(cells.find("29999,1=29999|Numeric|29999\n"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(DwSaveAs, TextCsvAndHtml) {
    DataStore ds;
    fillThreeDishes(ds);
    // A comma and quotes in one value: the CSV file must put the field in quotes and double those
    // inside it, while the other fields stay bare.
    ds.SetItem(2, "项目名称", Value("鱼, \"清蒸\""));
    std::string path = tempFile("out.txt");
    ASSERT_EQ(ds.SaveAs(path, SaveAsType::Text, true), 1);
    std::string text = slurp(path);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "consumption_item.xmbm\tconsumption_item.xmmc\tconsumption_item.dj\tconsumption_item.sl\tconsumption_item.djsj");
    EXPECT_NE(text.find("X1\t红烧肉\t38.50\t1\t2026-12-16 12:30:00\r\n"), std::string::npos) << text;
    ASSERT_EQ(ds.SaveAs(path, SaveAsType::CSV, false), 1);
    text = slurp(path);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "X1,红烧肉,38.50,1,2026-12-16 12:30:00");
    EXPECT_NE(text.find("X2,\"鱼, \"\"清蒸\"\"\",38.51"), std::string::npos) << text;
    ds.SetItem(3, "项目名称", Value("<b>&"));
    ASSERT_EQ(ds.SaveAs(path, SaveAsType::HTMLTable, true), 1);
    text = slurp(path);
    EXPECT_NE(text.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(text.find("<th>consumption_item.xmmc</th>"), std::string::npos);
    EXPECT_NE(text.find("<td>&lt;b&gt;&amp;</td>"), std::string::npos) << text;
    std::filesystem::remove(path);
    // no writable place: -1
    EXPECT_EQ(ds.SaveAs("/nonexistent-dir/x.xls", SaveAsType::Excel, true), -1);
    // without arguments the hook chooses; cancelled is -1
    setSaveAsHook([](std::string&, SaveAsType&, bool&) { return false; });
    EXPECT_EQ(ds.SaveAs(), -1);
    // The hook answers through its reference parameters and captures the local path by reference,
    // so it must not outlive this test.
    setSaveAsHook([&](std::string& p, SaveAsType& t, bool& h) {
        p = path;
        t = SaveAsType::CSV;
        h = true;
        return true;
    });
    EXPECT_EQ(ds.SaveAs(), 1);
    // rfind from position 0 matches only at the start, so this checks that the file begins with
    // the heading the hook asked for.
    EXPECT_EQ(slurp(path).rfind("consumption_item.xmbm,", 0), 0u);
    setSaveAsHook(nullptr);
    std::filesystem::remove(path);
}

namespace {

// Every sheet of a workbook as the independent reader sees it: "sheet <name> <first row>-<last row>" and the
// heading row's texts, then "ids <count> <first> <last>" over the first column of every data row of every
// sheet in order, and "gap <where>" for the first row whose id is not the one before plus one.
std::string readXlsSheets(const std::string& path) {
    std::string script = tempFile("sheets.pl");
    // Row 0 of each sheet counts as its heading and the ids start at row 1. The last id is carried
    // from sheet to sheet, so a row lost or repeated where one sheet ends and the next begins is
    // reported as a gap too. Only the first gap is kept.
    std::ofstream(script)
        << "use strict; use Spreadsheet::ParseExcel; binmode STDOUT, ':utf8';\n"
           "my $wb = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or die 'unreadable';\n"
           "my ($n, $first, $last, $gap) = (0, undef, undef, '');\n"
           "for my $ws ($wb->worksheets) { my ($r0, $r1) = $ws->row_range;\n"
           "  my @h = map { my $c = $ws->get_cell(0, $_); $c ? $c->value : '' } 0 .. 1;\n"
           "  print 'sheet ', $ws->get_name, \" $r0-$r1 \", join('|', @h), \"\\n\";\n"
           "  for my $r (1 .. $r1) { my $c = $ws->get_cell($r, 0); my $v = $c ? $c->value : 'none';\n"
           "    $gap = \"$r: $v\" if $gap eq '' && defined $last && $v ne $last + 1;\n"
           "    $first //= $v; $last = $v; ++$n; } }\n"
           "print \"ids $n $first $last\\n\"; print \"gap $gap\\n\" if $gap ne '';\n";
    std::string out;
    FILE* p = ::popen(("perl " + script + " " + path + " 2>&1").c_str(), "r");
    if (!p) return "no perl";
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    ::pclose(p);
    std::filesystem::remove(script);
    return out;
}

}  // namespace

TEST(DwSaveAs, RowsPastOneSheetGoOnOnFurtherSheetsUnderTheHeadingAgain) {
    DataStore ds;
    ASSERT_EQ(ds.Create(dwtest::kItemSyntax), 1);
    const long total = 70000;  // one full sheet of data and a part of a second
    for (long i = 1; i <= total; ++i) {
        long r = ds.InsertRow(0);
        ds.SetItem(r, "项目编号", Value(std::to_string(i)));
        ds.SetItem(r, "项目名称", Value("第" + std::to_string(i) + "行"));
        ds.SetItem(r, "数量", Value(i));
    }
    ds.Modify("项目编号.dbName=''");
    std::string path = tempFile("rows.xls");
    ASSERT_EQ(ds.SaveAs(path, SaveAsType::Excel, true), 1);
    std::string sheets = readXlsSheets(path);
    // 65,535 data rows under the heading on each full sheet; every row is there once, in order.
    EXPECT_NE(sheets.find("sheet Sheet1 0-65535 项目编号|consumption_item.xmmc\n"), std::string::npos) << sheets;
    // 70,000 - 65,535 leaves 4,465 rows, numbered 1 to 4465 under the repeated heading in row 0.
    EXPECT_NE(sheets.find("sheet Sheet1 (2) 0-4465 项目编号|consumption_item.xmmc\n"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("ids 70000 1 70000\n"), std::string::npos) << sheets;
    EXPECT_EQ(sheets.find("gap"), std::string::npos) << sheets;

    // Without the heading a sheet holds 65,536 rows; a third sheet starts where the second is full.
    XlsWriter w;
    // One row more than two full sheets, 131,073 in all, so the third sheet holds a single row and
    // its range reads 0-0.
    for (long i = 1; i <= 2 * 65536 + 1; ++i) w.addRow({Value(i)});
    EXPECT_EQ(w.sheetCount(), 3u);
    ASSERT_TRUE(w.save(path));
    // With no heading, the reader's id count would skip the first row of each sheet, so only the
    // "sheet" lines are checked. Their heading texts are here the first values: 1, 65537 and
    // 131073.
    sheets = readXlsSheets(path);
    EXPECT_NE(sheets.find("sheet Sheet1 0-65535 1|\n"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("sheet Sheet1 (2) 0-65535 65537|\n"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("sheet Sheet1 (3) 0-0 131073|\n"), std::string::npos) << sheets;
    std::filesystem::remove(path);
}

TEST(DwSaveAs, AGridWiderThanASheetIsRefusedAndNothingIsWritten) {
    XlsWriter w;
    // One column more than the 256 an xls sheet can have. The writer takes the row; fits() and
    // save() are what report it.
    w.addRow(std::vector<Value>(257, Value(1)));
    std::string path = tempFile("wide.xls");
    EXPECT_FALSE(w.fits());
    EXPECT_FALSE(w.save(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DwSaveAs, DatesBeforeMarch1900ReadBackAsWritten) {
    struct Case {
        Value value;
        const char* shown;  // as the reader formats it
    };
    // No heading is set, so the index of a case is also its sheet row, and the loop below builds
    // the cell's address from it.
    const std::vector<Case> cases = {
        {Value(Date{1900, 1, 1}), "1900-01-01"},  // the runtime's "no date"
        {Value(Date{1900, 1, 2}), "1900-01-02"},
        {Value(Date{1900, 2, 28}), "1900-02-28"},
        {Value(Date{1900, 3, 1}), "1900-03-01"},
        {Value(Date{2026, 12, 16}), "2026-12-16"},
        {Value(DateTime{{1900, 2, 1}, {8, 30, 0}}), "1900-02-01 08:30:00"},
        {Value(Date{1899, 12, 31}), "1899-12-31"},  // no serial number: kept as its text
    };
    XlsWriter w;
    for (const Case& c : cases) w.addRow({c.value});
    std::string path = tempFile("dates.xls");
    ASSERT_TRUE(w.save(path));
    std::string cells = readXls(path);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NE(cells.find(std::to_string(i) + ",0=" + cases[i].shown + "|"), std::string::npos)
            << cases[i].shown << "\n" << cells;
    // The 1900 date system counts a 29 February 1900 that never was, as day 60. So 28 February is
    // 59 and 1 March is 61, and days before 1 January 1900, which is 1, have no number.
    EXPECT_EQ(XlsWriter::serialDay(Date{1900, 1, 1}), 1.0);
    EXPECT_EQ(XlsWriter::serialDay(Date{1900, 2, 28}), 59.0);
    EXPECT_EQ(XlsWriter::serialDay(Date{1900, 3, 1}), 61.0);
    EXPECT_EQ(XlsWriter::serialDay(Date{1899, 12, 31}), std::nullopt);
    std::filesystem::remove(path);
}

TEST(DwSaveAs, TextsUpToTheFormatsLimitAreKeptWhole) {
    // The length counts characters, not bytes: one-byte and three-byte UTF-8 characters take
    // turns, so a limit applied to bytes would cut the text elsewhere. A shorter text is the
    // beginning of every longer one.
    auto text = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += (i % 3 == 0) ? "菜" : (i % 3 == 1 ? "a" : "汤");
        return s;
    };
    // Long texts among short ones, so that strings start and break at many places of the string table.
    XlsWriter w;
    w.addRow({Value(text(4001)), Value("短")});
    // A record of the format holds at most 8,224 bytes. At two bytes a character the longest text
    // here takes 65,534, so it runs over several records.
    w.addRow({Value(text(32767)), Value(text(9000))});
    w.addRow({Value(text(40000)), Value("末")});  // beyond the limit: its first 32,767 characters
    std::string path = tempFile("texts.xls");
    ASSERT_TRUE(w.save(path));
    std::string cells = readXls(path);
    // On failure only the size is printed, as the cells hold over a hundred thousand characters.
    EXPECT_NE(cells.find("0,0=" + text(4001) + "|Text|\n"), std::string::npos) << cells.size();
    EXPECT_NE(cells.find("0,1=短|Text|\n"), std::string::npos);
    EXPECT_NE(cells.find("1,0=" + text(32767) + "|Text|\n"), std::string::npos);
    EXPECT_NE(cells.find("1,1=" + text(9000) + "|Text|\n"), std::string::npos);
    // The first 32,767 characters of text(40000) equal text(32767), and the bar right behind them
    // proves that nothing more was kept.
    EXPECT_NE(cells.find("2,0=" + text(32767) + "|Text|\n"), std::string::npos);
    EXPECT_NE(cells.find("2,1=末|Text|\n"), std::string::npos);
    std::filesystem::remove(path);
}
