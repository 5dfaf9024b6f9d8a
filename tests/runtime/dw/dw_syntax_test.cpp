/*
 * Tests the parser for grid definitions: text goes in, a definition object or an error position
 * comes out. Round trips check that exported text parses back to the same export, and lookups
 * check single attributes of the parsed parts. The registered-definition test adds the path from a
 * name through the library to a ready DataStore.
 */
#include <gtest/gtest.h>

#include "dw_fixture.h"
#include "runtime/dw/syntax.h"

using namespace rt::dw;

TEST(DwSyntax, ParsesTheGoodsListAndKeepsEveryPart) {
    SyntaxError err;
    auto def = parseDefinition(dwtest::kItemSyntax, &err);
    // Stops the test on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(def) << err.text();
    EXPECT_EQ(def->release, "9");
    ASSERT_EQ(def->columns.size(), 5u);
    EXPECT_EQ(def->columns[0].name(), "项目编号");
    EXPECT_EQ(def->columns[0].type(), "char(10)");
    EXPECT_TRUE(def->columns[0].isKey());
    EXPECT_EQ(def->columns[2].kind(), rt::Kind::Decimal);
    // Pairs of display text and stored value: a tab separates the two and a slash ends each pair.
    EXPECT_EQ(def->columns[3].get("values"), "一\t1/二\t2/三\t3/");
    EXPECT_EQ(def->arguments().size(), 1u);
    EXPECT_EQ(def->arguments()[0].name, "as_name");
    EXPECT_EQ(def->arguments()[0].kind(), rt::Kind::String);
    ASSERT_TRUE(def->object("项目编号_T"));  // names ignore case
    EXPECT_EQ(def->object("项目编号_t")->get("font.face"), "宋体");
    EXPECT_EQ(def->datawindow()->get("print.margin.left"), "110");
    EXPECT_EQ(def->band("detail")->get("height"), "84");
}

// Compares the first export with the second, not with the input, because export may tidy blanks
// and order. What must hold is that the exported text no longer changes.
TEST(DwSyntax, ExportParseExportIsStable) {
    const char* texts[] = {
        dwtest::kItemSyntax,
        // doubled blanks, a missing blank before an attribute, a repeated attribute, fractional numbers,
        // a "default<TAB>expression" value, group bands, a trailing htmltable clause and initial data
        "release 6;\n datawindow(units=0  processing=0 print.margin.left = 110 )\n"
        "header(height=200 color=\"536870912\" ) detail(height=68)\n"
        "table(column=(type=char(20) updatewhereclause=no name=cDisplayName dbname=\"cDisplayName\" )\n"
        " column=(type=long name=iSelected dbname=\"iSelected\" ) )\n"
        "group(level=1 header.height=76 trailer.height=0 by=(\"cDisplayName\" ) header.color=\"536870912\" )\n"
        "compute(band=detail alignment=\"0\" expression=\"getrow()\"border=\"0\" x=\"1.5\" y=\"23.5\" name=mako_getrow font.face=\"Arial\" font.face=\"宋体\" )\n"
        "text(band=header text=\"列 标 题\" visible=\"0\tif( button_disabled ='Y',1,0)\" name=t_1 )\n"
        "htmltable(border=\"1\" )\n"
        "data(\"a\", 1, \"b\", null)\n",
    };
    for (const char* text : texts) {
        SyntaxError err;
        auto a = parseDefinition(text, &err);
        ASSERT_TRUE(a) << err.text();
        std::string once = a->exportText();
        auto b = parseDefinition(once, &err);
        // Prints the exported text on failure, as that is what the parser rejected.
        ASSERT_TRUE(b) << err.text() << "\n" << once;
        EXPECT_EQ(b->exportText(), once);
    }
    auto d = parseDefinition(texts[1]);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->object("mako_getrow")->get("font.face"), "宋体");  // the later one holds
    EXPECT_EQ(d->object("mako_getrow")->get("border"), "0");
    EXPECT_EQ(d->object("mako_getrow")->get("y"), "23.5");
    EXPECT_EQ(d->object("t_1")->get("visible"), "0\tif( button_disabled ='Y',1,0)");
    EXPECT_EQ(d->datawindow()->get("print.margin.left"), "110");
    EXPECT_EQ(d->groups().size(), 1u);
    // "processing=" and its digit come first in the exported text
    std::string out = d->exportText();
    auto at = out.find("processing=");
    ASSERT_NE(at, std::string::npos);
    // The text searched for is 11 characters long, so at + 11 is the character right after the
    // equals sign.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(out[at + 11])));
}

TEST(DwSyntax, ReportsWhereTheSyntaxBreaks) {
    struct Case {
        const char* text;
        // Both count from 1. In the first case the line has 18 characters and the error sits at
        // column 19, just past the end; for the unclosed string it is column 34, the opening
        // quote, not the end of the text.
        int line, column;
    } cases[] = {
        {"release 9;\ndatawindow(units=0", 2, 19},
        {"release 9;\ntable(column=(type=char(10) name=\"abc)", 2, 34},
        {"release ;", 1, 9},
        {"", 1, 1},
    };
    for (const auto& c : cases) {
        SyntaxError err;
        EXPECT_FALSE(parseDefinition(c.text, &err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_EQ(err.column, c.column) << c.text << " " << err.text();
    }
}

TEST(DwSyntax, DefinitionLibraryFindsNamesIgnoringCase) {
    registerDefinition("d_Test_Items", dwtest::kItemSyntax);
    EXPECT_TRUE(findDefinition("D_TEST_ITEMS"));
    EXPECT_FALSE(findDefinition("d_none"));
    // The constructor looks the definition up by name. DataObject then returns the spelling passed
    // here, not the registered one.
    DataStore ds("d_test_items");
    EXPECT_EQ(ds.columnCount(), 5);
    EXPECT_EQ(ds.DataObject(), "d_test_items");
    // An unknown name is reported by the return value.
    EXPECT_EQ(ds.SetDataObject("d_none"), -1);
}

TEST(DwSyntax, ASecondTableClauseAddsToTheFirst) {
    auto d = parseDefinition("release 8;\ndatawindow(units=0)\ntable(column=(type=char(10) name=a dbname=\"a\") retrieve=\"x\")\n"
                             "table(column=(type=long name=b dbname=\"b\") retrieve=\"y\")\n");
    ASSERT_TRUE(d);
    // Columns of both clauses are collected in order, but the later retrieve replaces the earlier
    // one.
    EXPECT_EQ(d->columns.size(), 2u);
    EXPECT_EQ(d->retrieve(), "y");
    std::string once = d->exportText();
    EXPECT_EQ(parseDefinition(once)->exportText(), once);
}
