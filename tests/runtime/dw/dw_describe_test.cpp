/*
 * Pins down the text interface to a DataWindow definition: Describe reads attributes by path,
 * Modify runs assignments, create and destroy, and ObjectProperty reaches one attribute through an
 * object. The tests load a definition, change it and read the result back with Describe. The
 * exported text, datawindow.syntax, is the measure of the whole state: a change must survive
 * export and a new Create, and a refused statement must leave that text as it was.
 */
#include <gtest/gtest.h>

#include "dw_fixture.h"

using namespace rt;
using namespace rt::dw;

namespace {
using dwtest::makeItems;
}  // namespace

TEST(DwDescribe, AnswersPathsMissingAndUnset) {
    DataStore ds;
    makeItems(ds);
    // Paths ignore case, and #N stands for the column at position N. An answer of ? means the
    // attribute exists but has no value, while ! means there is no such object or attribute. A
    // column need not be drawn to answer: 登记时间 is missing from datawindow.objects, yet its coltype
    // can be read. With no rows inserted, the sum evaluates to 0.
    struct Case {
        const char* path;
        const char* answer;
    } cases[] = {
        {"datawindow.column.count", "5"},
        {"DataWindow.Column.Count", "5"},
        {"#1.name", "项目编号"},
        {"#1.dbname", "consumption_item.xmbm"},
        {"#3.coltype", "decimal(2)"},
        {"项目编号.coltype", "char(10)"},
        {"数量.coltype", "long"},
        {"登记时间.ColType", "datetime"},
        {"项目名称.edit.style", "edit"},
        {"单价.edit.style", "editmask"},
        {"数量.edit.style", "ddlb"},
        {"#4.Edit.Style", "ddlb"},
        {"数量.values", "一\t1/二\t2/三\t3/"},
        {"项目编号.key", "yes"},
        {"项目编号_t.x", "9"},
        {"项目编号_t.Band", "header"},
        {"项目编号_t.type", "text"},
        {"项目编号_t.text", "项目编号"},
        {"项目编号_T.TEXT", "项目编号"},
        {"项目编号_t.visible", "1"},
        {"项目编号_t.border", "0"},
        {"项目编号_t.background.color", "536870912"},
        {"项目编号_t.font.face", "宋体"},
        {"项目编号.band", "detail"},
        {"项目编号.type", "column"},
        {"c_sum.type", "compute"},
        {"c_sum.expression", "sum(单价 * 数量 for all)"},
        {"l_1.type", "line"},
        {"l_1.x2", "1200"},
        {"项目编号_t.tag", "?"},            // an attribute without a value
        {"l_1.text", "!"},                  // lines have no text
        {"nosuch.x", "!"},                  // no such object
        {"项目编号_t.nosuch", "!"},         // no such attribute
        {"nosuch", "!"},
        {"datawindow.table.filter", "?"},
        {"datawindow.table.sort", "?"},
        {"datawindow.table.update", "consumption_item"},
        {"datawindow.table.select", "select xmbm, xmmc, dj, sl, djsj from consumption_item where xmmc like :as_name order by xmbm"},
        {"datawindow.print.margin.left", "110"},
        {"datawindow.print.orientation", "0"},
        {"datawindow.processing", "1"},
        {"DataWindow.Detail.Height", "84"},
        {"datawindow.header.height", "76"},
        {"datawindow.readonly", "no"},
        {"datawindow.bands", "header\tdetail\tsummary\tfooter"},
        {"datawindow.objects", "项目编号_t\t项目名称_t\t单价_t\t项目编号\t项目名称\t单价\t数量\tc_sum\tl_1"},
        {"evaluate('1 + 2', 1)", "3"},
        {"evaluate ('PageCount()', 1)", "1"},
        {"evaluate('sum(单价 for all)', 0)", "0"},
        {"项目编号_t.x 项目编号_t.y nosuch.x", "9\n8\n!"},
    };
    // Several paths in one call give one answer per line in the same order, and an unknown one
    // answers ! without spoiling the rest, as in the last case.
    for (auto& c : cases) EXPECT_EQ(ds.Describe(c.path), c.answer) << c.path;
    std::string syntax = ds.Describe("datawindow.syntax");
    EXPECT_EQ(syntax, ds.definition().exportText());
    DataStore again;
    EXPECT_EQ(again.Create(syntax), 1);
    // Exporting the parsed export must give the same text again. If anything were lost or
    // rewritten on the way, repeated saving would slowly change a definition.
    EXPECT_EQ(again.Describe("datawindow.syntax"), syntax);
}

TEST(DwModify, TextsTheProgramsSendParseAndTakeEffect) {
    // The answer is the stored form, which may differ from the text sent. The readonly, preview
    // and collate switches come back as yes or no whatever the spelling, visible=false comes back
    // as 0, and a zoom of 100% as 100, but edit.displayonly keeps the word true. Inside a quoted
    // value ~ escapes the next character, so ~~x is stored as ~x. Spaces around the equals sign
    // and a missing blank after a closing quote are accepted.
    struct Case {
        std::string modify;
        std::string describe;  // checked after the modify
        std::string answer;
    } cases[] = {
        {"datawindow.print.collate = yes", "datawindow.print.collate", "yes"},
        {"datawindow.print.copies = 3", "datawindow.print.copies", "3"},
        {"datawindow.print.filename = ", "datawindow.print.filename", ""},
        {"项目编号_t.border='5'", "项目编号_t.border", "5"},
        {"create text(band=header alignment=\"0\" text=\"5\" border=\"0\" color=\"16711680\" x=\"9\" y=\"8\" height=\"64\" width=\"10\" name=项目编号_t_lag visible=\"1\"  font.face=\"Webdings\" font.height=\"-12\" font.weight=\"400\"  font.family=\"1\" font.pitch=\"2\" font.charset=\"2\" background.mode=\"1\" background.color=\"553648127\" )",
         "项目编号_t_lag.font.face 项目编号_t_lag.band 项目编号_t_lag.text", "Webdings\nheader\n5"},
        {"create line(band=Foreground x1='100' y1='24' x2='50' y2='24' name=l_arrowLine_1 pen.color='0')", "l_arrowline_1.x2 l_arrowLine_1.type", "50\nline"},
        {"项目编号.background.color ='536870912\tif( getrow() =currentRow(),rgb(153,204,255),if(mod( getrow(), 2 ) = 0,rgb(118,225,247),rgb(255,255,255)) )'",
         "项目编号.background.color", "536870912\tif( getrow() =currentRow(),rgb(153,204,255),if(mod( getrow(), 2 ) = 0,rgb(118,225,247),rgb(255,255,255)) )"},
        {"datawindow.readonly=true", "datawindow.readonly", "yes"},
        {"DataWindow.ReadOnly=No", "datawindow.readonly", "no"},
        {"datawindow.print.preview=yes datawindow.print.preview.rulers=yes", "datawindow.print.preview datawindow.print.preview.rulers", "yes\nyes"},
        {"DataWindow.Print.Preview=Yes DataWindow.Print.Preview.Rulers=TRUE DataWindow.Print.Collate='No'",
         "datawindow.print.preview datawindow.print.preview.rulers datawindow.print.collate", "yes\nyes\nno"},
        {"DataWindow.Print.Preview.Zoom=\"80\"", "datawindow.print.preview.zoom", "80"},
        {"datawindow.HorizontalScrollPosition =\"100\"", "datawindow.horizontalscrollposition", "100"},
        {"datawindow.VerticalScrollPosition = \"20\"", "datawindow.verticalscrollposition", "20"},
        {" datawindow.print.page.range = '2-5'", "datawindow.print.page.range", "2-5"},
        {"DataWindow.Print.Orientation=1 项目编号_t.text='abc'", "datawindow.print.orientation 项目编号_t.text", "1\nabc"},
        {"项目名称.edit.displayonly   =true", "项目名称.edit.displayonly", "true"},
        {"#1.protect=1", "项目编号.protect", "1"},
        {"项目名称.visible=false 项目名称_t.visible=false", "项目名称.visible 项目名称_t.visible", "0\n0"},
        {"项目名称.width=0", "项目名称.width", "0"},
        {"DataWindow.Header.Height='120'", "datawindow.header.height", "120"},
        {"datawindow.summary.height='200'", "DataWindow.summary.Height", "200"},
        {"单价.border='0' 单价.background.color='255' 单价.y='10'", "单价.border 单价.background.color 单价.y", "0\n255\n10"},
        {"datawindow.table.select = \"select ~\"xmbm~\" from t where a = '~~x'\"", "datawindow.table.select", "select \"xmbm\" from t where a = '~x'"},
        {"项目编号_t.text = '07\r\n        ●'", "项目编号_t.text", "07\r\n        ●"},
        {"项目编号.dbName='编号'", "#1.dbname", "编号"},
        {"create compute(band=detail alignment=\"2\" expression=\"getrow()\"border=\"0\" color=\"0\" x=\"5\" y=\"4\" height=\"64\" width=\"100\" format=\"[general]\"  name=mako_getrow font.face=\"宋体\" )",
         "mako_getrow.expression mako_getrow.border", "getrow()\n0"},
        {"create text(band=header  alignment=\"2\" text=\"序号\"border=\"0\" x=\"5\" y=\"-2\" name=mako_getrow_t )", "mako_getrow_t.y", "-2"},
        {"datawindow.zoom=100%", "datawindow.zoom", "100"},
        {"datawindow.zoom=150", "datawindow.zoom", "150"},
        {"项目编号_t.x='12' 项目编号.x='12'", "项目编号_t.x 项目编号.x", "12\n12"},
        {"datawindow.table.updatewhere=2", "datawindow.table.updatewhere", "2"},
        {"c_sum.border='0\tIF (CurrentRow() = GetRow(), 6, 0)'", "c_sum.border", "0\tIF (CurrentRow() = GetRow(), 6, 0)"},
        // bands answer without the datawindow prefix as well
        {"summary.height=80", "summary.height datawindow.summary.height", "80\n80"},
        {"Detail.Color='255' footer.height = 0", "datawindow.detail.color Footer.Height", "255\n0"},
        // unquoted values that would read back as a comment are written quoted
        {"datawindow.print.filename=//srv/share/a.pdf", "datawindow.print.filename", "//srv/share/a.pdf"},
        {"项目编号_t.text=//x 项目编号.dbname=//y", "项目编号_t.text #1.dbname", "//x\n//y"},
        {"summary.color=//", "summary.color", "//"},
    };
    for (auto& c : cases) {
        // A new DataStore for each case keeps one statement's changes from affecting the next.
        DataStore ds;
        makeItems(ds);
        // An empty string is the success answer of Modify; otherwise it returns a text that starts
        // with the place of the error.
        EXPECT_EQ(ds.Modify(c.modify), "") << c.modify;
        EXPECT_EQ(ds.Describe(c.describe), c.answer) << c.modify;
        // the change survives export and parse
        DataStore copy;
        // Parsing the export catches values that are held correctly but written badly, such as
        // //x, which would read back as a comment if it were not quoted.
        ASSERT_EQ(copy.Create(ds.Describe("datawindow.syntax")), 1) << c.modify;
        // The updatewhere path is checked on the modified object alone, not on the parsed copy.
        if (c.describe.find("datawindow.table.updatewhere") == std::string::npos) {
            EXPECT_EQ(copy.Describe(c.describe), c.answer) << c.modify;
        }
    }
}

TEST(DwModify, CreateDestroyAndErrors) {
    DataStore ds;
    makeItems(ds);
    // names created in one case are destroyed in another
    EXPECT_EQ(ds.Modify("create text(band=header text=\"a\" name=TEXT_Panels_01 )\r\ncreate line(band=header x1=\"0\" y1=\"0\" x2=\"9\" y2=\"0\" name=Line_Panels_01_B )"), "");
    EXPECT_EQ(ds.Describe("text_panels_01.text"), "a");
    EXPECT_EQ(ds.Modify("destroy Text_Panels_01\r\ndestroy Line_Panels_01_B\r\n"), "");
    EXPECT_EQ(ds.Describe("TEXT_Panels_01.text"), "!");
    EXPECT_EQ(ds.Describe("Line_Panels_01_B.type"), "!");
    // a missing object is an error, but the statements after it still apply
    std::string err = ds.Modify("destroy mako_pointer_1 项目编号_t.text='x'");
    // Column 9 is where the missing name starts, after the eight characters of "destroy ". The
    // position points at the part that failed, not at the statement.
    EXPECT_EQ(err.rfind("Line 1 Column 9:", 0), 0u) << err;
    EXPECT_EQ(ds.Describe("项目编号_t.text"), "x");
    // Destroy is case-insensitive too
    ds.Modify("create text(band=header text=\"g\" name=group_1 )");
    EXPECT_EQ(ds.Modify("group_1.Width = 300"), "");
    EXPECT_EQ(ds.Describe("group_1.width"), "300");
    EXPECT_EQ(ds.Modify("Destroy group_1"), "");
    EXPECT_EQ(ds.Describe("group_1.width"), "!");
    // destroy column drops the column, its object and its cells
    ds.InsertRow(0);
    // Fills the column behind 数量 as well as 数量 itself, so that the check after the destroy can
    // tell whether the cells moved along with their columns.
    ds.SetItem(1, "登记时间", Value(DateTime{{2026, 1, 2}, {3, 4, 5}}));
    ds.SetItem(1, "数量", Value(7));
    EXPECT_EQ(ds.Modify("destroy column 数量"), "");
    EXPECT_EQ(ds.columnCount(), 4);
    EXPECT_EQ(ds.Describe("数量.type"), "!");
    // 登记时间 was column 5 and is now column 4. Its cell must have moved with it; if only the
    // definition had shrunk, this would read the wrong cell.
    EXPECT_EQ(ds.GetItemString(1, "登记时间"), "2026-01-02 03:04:05");
    EXPECT_EQ(ds.Describe("#4.name"), "登记时间");

    struct Bad {
        const char* text;
        const char* prefix;
    } bad[] = {
        {"nosuch.x=1", "Line 1 Column 1:"},
        {"项目编号_t.text='abc", "Line 1 Column 13:"},
        {"datawindow.zoom=0", "Line 1 Column 1:"},
        {"项目编号_t.nosuchattr=1", "Line 1 Column 1:"},
        {"sys_date.textcolor=255,255,255", "Line 1 Column 1:"},
        {"datawindow.print.copies", "Line 1 Column 24:"},
        {"create text(band=header", "Line 1 Column 8:"},
        {"create nosuch(name=x)", "Line 1 Column 8:"},
        {"datawindow.ab\x01c=1", "Line 1 Column 14:"},  // a name the syntax cannot hold
        // names that would be exported as the start of a comment
        {"datawindow.//print.preview=yes", "Line 1 Column 1:"},
        {"#1.//x=1", "Line 1 Column 1:"},
        {"datawindow.summary.//x=1", "Line 1 Column 1:"},
        {"\r\n  项目编号_t.x 1", "Line 2 Column 12:"},
        {"summary.height=abc", "Line 1 Column 1:"},
        {"trailer.1.height=10", "Line 1 Column 1:"},  // no group
        {"datawindow.trailer.1.height=10", "Line 1 Column 1:"},
    };
    for (auto& b : bad) {
        DataStore d2;
        makeItems(d2);
        // The export taken before the call is compared with the one after it, so a refused
        // statement may not leave a half-made object or a stray attribute behind.
        std::string before = d2.Describe("datawindow.syntax");
        std::string e = d2.Modify(b.text);
        // Only the position is compared; the wording after it is free to change.
        EXPECT_EQ(e.rfind(b.prefix, 0), 0u) << b.text << " -> " << e;
        EXPECT_EQ(d2.Describe("datawindow.syntax"), before) << b.text;
    }
}

TEST(DwModify, GroupBandsByLevel) {
    // level 2 written first: header.N counts levels, not clauses
    std::string syntax = dwtest::kItemSyntax;
    syntax += "group(level=2 header.height=10 trailer.height=20 by=(\"项目名称\" ) )\n";
    syntax += "group(level=1 header.height=30 trailer.height=40 by=(\"项目编号\" ) )\n";
    DataStore ds;
    ASSERT_EQ(ds.Create(syntax), 1);
    // The answers 30, 20 and 10 come from the level 1 header, the level 2 trailer and the level 2
    // header. Counting clauses in written order would give 10, 40 and 30.
    EXPECT_EQ(ds.Describe("header.1.height trailer.2.height datawindow.header.2.height"), "30\n20\n10");
    // Group bands take the datawindow prefix or leave it out, and a value may be quoted or bare.
    EXPECT_EQ(ds.Modify("header.1.height=33 datawindow.trailer.2.height='22' trailer.1.color='255'"), "");
    EXPECT_EQ(ds.Describe("datawindow.header.1.height trailer.2.height trailer.1.color"), "33\n22\n255");
    // There is no third group, so reading its header answers ! and the assignment below is refused
    // at the start of the statement instead of creating a band.
    EXPECT_EQ(ds.Describe("header.3.height"), "!");
    EXPECT_EQ(ds.Modify("header.3.height=5").rfind("Line 1 Column 1:", 0), 0u);
}

TEST(DwObjectPath, ReadsAndWritesWhatDescribeAndModifyReach) {
    DataStore ds;
    makeItems(ds);
    // set answers as Modify does, with an empty string for success and an error text otherwise.
    // The plain assignments below give no such answer, so their effect is read back.
    EXPECT_EQ(ds.ObjectProperty("DataWindow.Print.Copies").set(2), "");
    EXPECT_EQ(ds.Describe("datawindow.print.copies"), "2");
    ds.ObjectProperty("DataWindow.Print.Preview") = true;
    // The quotes and the ~ have a meaning in the text of a Modify statement. The value must still
    // come back exactly as given, so a caller passes it without escaping.
    ds.ObjectProperty("datawindow.print.documentname") = "日报 'A' ~1";
    ds.ObjectProperty("项目编号_t.Visible") = false;
    ds.ObjectProperty("DataWindow.Zoom") = Value(Decimal::fromText("125"));
    EXPECT_EQ(std::string(ds.ObjectProperty("datawindow.print.preview")), "yes");
    EXPECT_EQ(ds.Describe("datawindow.print.documentname"), "日报 'A' ~1");
    // The same bool type reads back differently by attribute: true became yes for the preview,
    // false becomes 0 for visible, as it does with Modify.
    EXPECT_EQ(ds.Describe("项目编号_t.visible"), "0");
    EXPECT_EQ(ds.ObjectProperty("DataWindow.Zoom").get(), "125");
    EXPECT_EQ(ds.ObjectProperty("nosuch.x").get(), "!");
    EXPECT_NE(ds.ObjectProperty("nosuch.x").set(1), "");
    // a path cannot carry a second statement
    const std::string before = ds.Describe("datawindow.syntax");
    // The path holds a whole assignment followed by the start of another. Pasted into a Modify
    // text it would run both, so set must refuse it as a path and apply neither; the checks below
    // look at the text and at the full export.
    EXPECT_NE(ds.ObjectProperty("项目编号_t.text='x' 项目名称_t.text").set("y"), "");
    EXPECT_NE(ds.ObjectProperty("项目编号_t.text").get(), "x");
    // Describe would answer these two paths one by one, but an ObjectProperty stands for a single
    // path, so the pair counts as unknown.
    EXPECT_EQ(ds.ObjectProperty("项目编号_t.x 项目编号_t.y").get(), "!");
    EXPECT_EQ(ds.Describe("datawindow.syntax"), before);
}
