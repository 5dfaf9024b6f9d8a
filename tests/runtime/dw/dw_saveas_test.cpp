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

void fill(Engine& e) {
    ASSERT_EQ(e.Create(dwtest::kItemSyntax), 1);
    const char* names[] = {"红烧肉", "清蒸鱼", "米饭"};
    for (int i = 0; i < 3; ++i) {
        long r = e.InsertRow(0);
        e.SetItem(r, "项目编号", Value("X" + std::to_string(i + 1)));
        e.SetItem(r, "项目名称", Value(names[i]));
        e.SetItem(r, "单价", Value(Decimal::fromScaled(3850 + i, 2)));
        e.SetItem(r, "数量", Value(i + 1));
        e.SetItem(r, "登记时间", Value(DateTime{{2026, 12, 16}, {12, 30, 0}}));
    }
}

std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("md_dw_" + std::to_string(::getpid()) + "_" + name)).string();
}

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every cell of the first sheet as "row,col=value" lines, read by an independent reader.
std::string readXls(const std::string& path) {
    std::string script = tempFile("read.pl");
    std::ofstream(script) << "use strict; use Spreadsheet::ParseExcel; binmode STDOUT, ':utf8';\n"
                             "my $wb = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or die 'unreadable';\n"
                             "my $ws = ($wb->worksheets)[0];\n"
                             "my ($r0, $r1) = $ws->row_range; my ($c0, $c1) = $ws->col_range;\n"
                             "for my $r ($r0 .. $r1) { for my $c ($c0 .. $c1) { my $cell = $ws->get_cell($r, $c) or next;\n"
                             "  my $u = $cell->type eq 'Text' ? '' : $cell->unformatted;\n"
                             "  print \"$r,$c=\", $cell->value, \"|\", $cell->type, \"|$u\\n\"; } }\n";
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

TEST(DwSaveAs, ExcelReadsBackWithChineseTextNumbersAndDates) {
    DataStore ds;
    fill(ds);
    ds.SetFilter("数量 <> 2");  // only the rows that pass the filter
    ds.Filter();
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
    EXPECT_NE(cells.find("|Numeric|38.5\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("2,3=3|Numeric|3\n"), std::string::npos) << cells;
    // 2026-12-16 12:30 as a serial day number with a date format
    EXPECT_NE(cells.find("1,4=2026-12-16 12:30:00|Numeric|46372.5208333333\n"), std::string::npos) << cells;
    std::filesystem::remove(path);

    ASSERT_EQ(ds.SaveAs(path, SaveAsType::Excel, false), 1);
    cells = readXls(path);
    EXPECT_NE(cells.find("0,0=X1|Text|\n"), std::string::npos) << cells;
    std::filesystem::remove(path);
}

TEST(DwSaveAs, LargeSheetsNeedMoreThanOneFatSector) {
    XlsWriter w;
    for (int i = 0; i < 30000; ++i) w.addRow({Value("第" + std::to_string(i) + "行"), Value(i), Value::null(Kind::String)});
    std::string path = tempFile("big.xls");
    ASSERT_TRUE(w.save(path));
    EXPECT_GT(std::filesystem::file_size(path), 7u * 1024 * 1024 / 10);
    std::string cells = readXls(path);
    EXPECT_NE(cells.find("29999,0=第29999行|Text|\n"), std::string::npos) << cells.substr(0, 300);
    EXPECT_NE(cells.find("29999,1=29999|Numeric|29999\n"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(DwSaveAs, TextCsvAndHtml) {
    DataStore ds;
    fill(ds);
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
    setSaveAsHook([&](std::string& p, SaveAsType& t, bool& h) {
        p = path;
        t = SaveAsType::CSV;
        h = true;
        return true;
    });
    EXPECT_EQ(ds.SaveAs(), 1);
    EXPECT_EQ(slurp(path).rfind("consumption_item.xmbm,", 0), 0u);
    setSaveAsHook(nullptr);
    std::filesystem::remove(path);
}
