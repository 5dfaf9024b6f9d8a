// The query builder on a list of text, number, date and money columns: conditions joined by and/or, put
// after the list's own where clause in brackets, with a quote and a semicolon in typed values, give the
// rows an independent query with bound values gives; words outside the grid's lists are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "printing/registration.h"
#include "printing/w_query.h"
#include "runtime/core/core.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/decimal.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"

namespace {

namespace user = rt::user;

// The probe list has five columns but four heading texts, as note has no note_t; the column list
// of the query window is built from that difference. Its where clause hides rows with a negative
// qty, which shows whether an added condition stays inside it. A later test rewrites this text by
// exact search and replace, so a changed spelling or spacing here can leave those replacements
// without a match.
const char* kProbe = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=name dbname="name" )
 column=(type=long updatewhereclause=yes name=qty dbname="qty" )
 column=(type=date updatewhereclause=yes name=made dbname="made" )
 column=(type=decimal(2) updatewhereclause=yes name=price dbname="price" )
 column=(type=char(40) updatewhereclause=yes name=note dbname="note" )
 retrieve="select name, qty, made, price, note from qb_probe where qty >= 0" )
text(band=header alignment="2" text="名称" border="0" color="0" x="9" y="8" height="60" width="400" name=name_t )
text(band=header alignment="2" text="数量" border="0" color="0" x="418" y="8" height="60" width="200" name=qty_t )
text(band=header alignment="2" text="日期" border="0" color="0" x="627" y="8" height="60" width="300" name=made_t )
text(band=header alignment="2" text="单价" border="0" color="0" x="936" y="8" height="60" width="200" name=price_t )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="0" x="9" y="8" height="60" width="400" name=name )
column(band=detail id=2 alignment="1" tabsequence=20 border="0" color="0" x="418" y="8" height="60" width="200" name=qty )
column(band=detail id=3 alignment="0" tabsequence=30 border="0" color="0" x="627" y="8" height="60" width="300" name=made )
column(band=detail id=4 alignment="1" tabsequence=40 border="0" color="0" x="936" y="8" height="60" width="200" name=price )
column(band=detail id=5 alignment="0" tabsequence=50 border="0" color="0" x="1145" y="8" height="60" width="200" name=note )
)DW";

// A target of every type word the query builder acts on, each column with its heading; it is never
// retrieved: the checks are made as the values are typed.
const char* kTypes = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=integer updatewhereclause=yes name=n_int dbname="n_int" )
 column=(type=numeric(10,2) updatewhereclause=yes name=n_num dbname="n_num" )
 column=(type=decimal(2) updatewhereclause=yes name=n_dec dbname="n_dec" )
 column=(type=long updatewhereclause=yes name=n_long dbname="n_long" )
 column=(type=char(10) updatewhereclause=yes name=t dbname="t" )
 column=(type=date updatewhereclause=yes name=d dbname="d" )
 column=(type=datetime updatewhereclause=yes name=dt dbname="dt" )
 column=(type=time updatewhereclause=yes name=tm dbname="tm" )
 retrieve="select n_int, n_num, n_dec, n_long, t, d, dt, tm from qb_types" )
text(band=header alignment="2" text="n_int" border="0" color="0" x="9" y="8" height="60" width="200" name=n_int_t )
text(band=header alignment="2" text="n_num" border="0" color="0" x="219" y="8" height="60" width="200" name=n_num_t )
text(band=header alignment="2" text="n_dec" border="0" color="0" x="429" y="8" height="60" width="200" name=n_dec_t )
text(band=header alignment="2" text="n_long" border="0" color="0" x="639" y="8" height="60" width="200" name=n_long_t )
text(band=header alignment="2" text="t" border="0" color="0" x="849" y="8" height="60" width="200" name=t_t )
text(band=header alignment="2" text="d" border="0" color="0" x="1059" y="8" height="60" width="200" name=d_t )
text(band=header alignment="2" text="dt" border="0" color="0" x="1269" y="8" height="60" width="200" name=dt_t )
text(band=header alignment="2" text="tm" border="0" color="0" x="1479" y="8" height="60" width="200" name=tm_t )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="0" x="9" y="8" height="60" width="200" name=n_int )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="0" x="219" y="8" height="60" width="200" name=n_num )
column(band=detail id=3 alignment="0" tabsequence=30 border="0" color="0" x="429" y="8" height="60" width="200" name=n_dec )
column(band=detail id=4 alignment="0" tabsequence=40 border="0" color="0" x="639" y="8" height="60" width="200" name=n_long )
column(band=detail id=5 alignment="0" tabsequence=50 border="0" color="0" x="849" y="8" height="60" width="200" name=t )
column(band=detail id=6 alignment="0" tabsequence=60 border="0" color="0" x="1059" y="8" height="60" width="200" name=d )
column(band=detail id=7 alignment="0" tabsequence=70 border="0" color="0" x="1269" y="8" height="60" width="200" name=dt )
column(band=detail id=8 alignment="0" tabsequence=80 border="0" color="0" x="1479" y="8" height="60" width="200" name=tm )
)DW";

// Each test gets its own folder, database file, application and list. The window under test is
// driven through edit() and condition(), then the names the list shows are compared with the names
// from a query that does not pass through the builder.
class QueryBuilderTest : public ::testing::Test {
protected:
    // The order matters: the window classes are registered before a test opens w_query by name,
    // the table is filled before the list reads it, and the transaction connects before the list
    // uses it. A failed ASSERT here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override {
        printing::registerPrintToolClasses();
        dir = programdir::enter("md_query_", &oldDir);
        // The stream opened on the next line is a temporary, so the file exists, empty and closed
        // again, before the first statement runs on it.
        db = (dir / "q.db").string();
        { std::ofstream(db.c_str()); }
        dbchecks::exec(db, "create table qb_probe (name varchar(40), qty integer, made date, price decimal(12,2), note varchar(40))");
        struct R { const char* name; long long qty; const char* made; const char* price; };
        // The rows sit on the edges the conditions test: prices 12.49, 12.50 and 12.51 around one
        // limit, dates 2027-01-05 and 2027-01-06 side by side, and names that differ by a closing
        // semicolon. The a;b row has qty -1, so the list's own where must keep it out, whatever
        // condition is added.
        const R rows[] = {{"茶", 3, "2027-01-05", "12.50"}, {"O'Brien;", 7, "2027-02-01", "8.00"},
                          {"咖啡", 12, "2027-03-10", "30.25"}, {"a;b", -1, "2027-03-11", "99.00"},
                          {"茶点", 0, "2026-12-31", "12.49"}, {"O'Brien", 5, "2027-01-06", "12.51"}};
        // The values are bound, so the quote in O'Brien; reaches the table as it stands. Every row
        // gets the note 'x'.
        for (const R& r : rows)
            dbchecks::exec(db, "insert into qb_probe values (?, ?, ?, ?, 'x')",
                           {rt::Value(std::string(r.name)), rt::Value(r.qty), rt::Value(*rt::Date::parse(r.made)),
                            rt::Value(*rt::Decimal::parse(r.price))});
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = db;
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        target = std::make_unique<rt::dw::DataWindow>();
        ASSERT_EQ(target->Create(kProbe), 1);
        target->SetTransObject(tx.get());
        // Six rows are inserted and the one with qty -1 is cut by the list's where clause, which
        // leaves 5. Later tests use the same number to see that the list is back to its own
        // select.
        ASSERT_EQ(target->Retrieve(), 5);
    }
    // Windows go first because they may still point at the list, then the list, then the
    // transaction it reads through, and the folder with the database file last.
    void TearDown() override {
        // The loop runs over a copy of the window list, so destroying a window cannot disturb the
        // iteration, and the shared pointers keep each window object alive until the loop is done.
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows()))
            if (w->isValid()) w->destroy();
        target.reset();
        tx.reset();
        programdir::leave(dir, oldDir);
    }
    // The window gets a pointer to the fixture's own list, so what it does to the rows is seen
    // directly in target. The returned reference is good until the window closes; the query button
    // closes it, so a test that goes on must call open() again.
    printing::w_query& open() {
        rt::openWithParm("w_query", rt::Parm(static_cast<rt::Object*>(target.get())));
        auto* w = dynamic_cast<printing::w_query*>(application.findWindow("w_query"));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The user edits a cell: the grid's item-changed handling runs as it does for typing.
    static int edit(printing::w_query& w, long row, const char* column, const std::string& text) {
        // Row and column are set before the text, since the text belongs to the current cell.
        // AcceptText then runs the checks and gives 1 for a taken value and -1 for a refused one.
        w.dw_1->SetRow(row);
        w.dw_1->SetColumn(column);
        w.dw_1->SetText(text);
        return w.dw_1->AcceptText();
    }
    // Fills one grid row, which must exist already: row 2 is there once row 1 has been given a
    // joining word. The column comes first because its type decides how the value is checked, and
    // the joining word last because it adds the next row. An ASSERT that fails here leaves this
    // helper but not the calling test.
    void condition(printing::w_query& w, long row, const char* column, const char* relation, const std::string& value,
                   const char* join = nullptr) {
        ASSERT_EQ(edit(w, row, "col_name", column), 1);
        ASSERT_EQ(edit(w, row, "col_relation", relation), 1);
        // An empty value is not typed at all, because a number column would refuse it with a
        // message.
        if (value.size()) {
            ASSERT_EQ(edit(w, row, "col_value", value), 1) << value;
        }
        if (join) {
            ASSERT_EQ(edit(w, row, "col_compare", join), 1);
        }
    }
    // The names are sorted here and in independent(), so the comparison is about which rows are
    // shown and not about the order the database returns them in.
    std::vector<std::string> shownNames() {
        std::vector<std::string> out;
        for (long r = 1; r <= target->RowCount(); ++r) out.push_back(target->GetItemString(r, "name"));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The brackets keep an or inside the list's own limit. For "name = ? or price > ?" with 茶 and
    // 12.50 they give 茶, 咖啡 and O'Brien; without them the a;b row at 99.00 would come in as well,
    // although its qty is -1.
    std::vector<std::string> independent(const std::string& where, const std::vector<rt::Value>& params) {
        auto out = dbchecks::rows(db, "select name from qb_probe where qty >= 0 and (" + where + ")", params);
        std::sort(out.begin(), out.end());
        return out;
    }

    std::filesystem::path dir, oldDir;
    std::string db;
    // The application is declared before the driver that is built on it, so it is also destroyed
    // after it.
    rt::Application application;
    rt::HeadlessDriver driver{application};
    // Declared before the list, so that the list would be destroyed first even without the resets
    // in TearDown.
    std::unique_ptr<rt::sql::Transaction> tx;
    std::unique_ptr<rt::dw::DataWindow> target;
};

TEST_F(QueryBuilderTest, ListsTheColumnsWithHeadingsAndStartsWithOneRow) {
    auto& w = open();
    rt::dw::DataWindowChild* list = nullptr;
    ASSERT_EQ(w.dw_1->GetChild("col_name", list), 1);
    ASSERT_EQ(list->RowCount(), 4) << "the column without a heading is left out";
    EXPECT_EQ(list->GetItemString(1, "column_ch"), "名称");
    // The second field joins the column name and its type word with a slash and drops the size, so
    // char(40) becomes char and decimal(2) becomes decimal. This joined text is also what the
    // tests enter in col_name.
    EXPECT_EQ(list->GetItemString(1, "column_en"), "name/char");
    EXPECT_EQ(list->GetItemString(4, "column_en"), "price/decimal");
    EXPECT_EQ(w.dw_1->RowCount(), 1);
    // A date column switches the value to the date picker for every row, a text column back.
    ASSERT_EQ(edit(w, 1, "col_name", "made/date"), 1);
    EXPECT_EQ(w.dw_1->Describe("col_datetime.visible"), "1");
    EXPECT_EQ(w.dw_1->Describe("col_value.visible"), "0");
    ASSERT_EQ(edit(w, 1, "col_name", "name/char"), 1);
    EXPECT_EQ(w.dw_1->Describe("col_value.visible"), "1");
}

TEST_F(QueryBuilderTest, TypedValuesAreCheckedByTheColumnsType) {
    auto& w = open();
    ASSERT_EQ(edit(w, 1, "col_name", "qty/long"), 1);
    EXPECT_EQ(edit(w, 1, "col_value", "12a"), 1) << "a long column takes any text, it is quoted later";
    ASSERT_EQ(edit(w, 1, "col_name", "price/decimal"), 1);
    // The same text 12a that the long column took is refused once the row names a decimal column,
    // and so is an empty text. The answer is queued before the edit because the message comes up
    // while the edit is being accepted.
    for (const char* bad : {"12a", ""}) {
        driver.answer("ok");
        EXPECT_EQ(edit(w, 1, "col_value", bad), -1) << bad;
        EXPECT_EQ(driver.lastMessage()->text, "数据类型错误，请输入数字!");
    }
    EXPECT_EQ(edit(w, 1, "col_value", "12.5"), 1);
    // A joining word adds a row; the row button deletes its row but never the last one.
    ASSERT_EQ(edit(w, 1, "col_compare", "and"), 1);
    EXPECT_EQ(w.dw_1->RowCount(), 2);
    // The first argument is the row whose button was pressed. Pressing it on row 2 leaves one row;
    // pressing it on the remaining row 1 changes nothing.
    w.dw_1->triggerEvent("buttonclicked", {2L, 0L, ""});
    EXPECT_EQ(w.dw_1->RowCount(), 1);
    w.dw_1->triggerEvent("buttonclicked", {1L, 0L, ""});
    EXPECT_EQ(w.dw_1->RowCount(), 1);
}

// Every type word with its check: integer, numeric and decimal a number (not empty), date and datetime a
// date (while the value column is shown, here for the char column of the second row); long, char and time
// none.
TEST_F(QueryBuilderTest, EveryTypeWordGetsItsOwnCheck) {
    // This list has no transaction and lives in the test body, so it is gone before TearDown runs.
    // The window that points at it is therefore closed at the end of the body.
    rt::dw::DataWindow types;
    ASSERT_EQ(types.Create(kTypes), 1);
    rt::openWithParm("w_query", rt::Parm(static_cast<rt::Object*>(&types)));
    auto* found = dynamic_cast<printing::w_query*>(application.findWindow("w_query"));
    ASSERT_NE(found, nullptr);
    printing::w_query& w = *found;
    rt::dw::DataWindowChild* list = nullptr;
    ASSERT_EQ(w.dw_1->GetChild("col_name", list), 1);
    std::vector<std::string> listed;
    for (long r = 1; r <= list->RowCount(); ++r) listed.push_back(list->GetItemString(r, "column_en"));
    EXPECT_EQ(listed, (std::vector<std::string>{"n_int/integer", "n_num/numeric", "n_dec/decimal", "n_long/long",
                                                "t/char", "d/date", "dt/datetime", "tm/time"}));
    // The joining word adds a second row, which is needed below to switch the value column on
    // while row 1 names a date column.
    ASSERT_EQ(edit(w, 1, "col_compare", "and"), 1);
    ASSERT_EQ(w.dw_1->RowCount(), 2);
    const std::string number = "数据类型错误，请输入数字!", date = "数据类型错误，请输入日期型数据!";
    // Per column: the texts refused with their message (the cell keeps its value), then one that is taken.
    const struct {
        const char* column;
        std::vector<std::string> refused;
        const std::string* refusal;
        const char* taken;
    } cases[] = {
        {"n_int/integer", {"12a", ""}, &number, "12"}, {"n_num/numeric", {"12a", ""}, &number, "12.5"},
        {"n_dec/decimal", {"x"}, &number, "12.5"},     {"n_long/long", {}, nullptr, "12a"},
        {"t/char", {}, nullptr, "12a"},                {"d/date", {"12a"}, &date, "2027-01-05"},
        {"dt/datetime", {"12a"}, &date, "2027-01-06"}, {"tm/time", {}, nullptr, "12a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Row 1 gets the column under test first and row 2 the char column last, because the
        // latest column choice switches the whole grid between value and date picker. The other
        // way round, d/date would leave col_value hidden and its date check would not be
        // exercised.
        ASSERT_EQ(edit(w, 1, "col_name", c.column), 1);
        ASSERT_EQ(edit(w, 2, "col_name", "t/char"), 1);  // the value column shown in every row
        ASSERT_EQ(w.dw_1->Describe("col_value.visible"), "1");
        // Read after the column change, so it is whatever the cell holds just before the refused
        // texts are typed.
        const std::string kept = w.dw_1->GetItemString(1, "col_value");
        for (const std::string& text : c.refused) {
            // Counting the messages proves that each refusal brings exactly one; lastMessage()
            // alone could still be the message of the text before.
            const std::size_t before = driver.messages().size();
            driver.answer("ok");
            EXPECT_EQ(edit(w, 1, "col_value", text), -1) << text;
            ASSERT_EQ(driver.messages().size(), before + 1) << text;
            EXPECT_EQ(driver.lastMessage()->title, "错误");
            EXPECT_EQ(driver.lastMessage()->text, *c.refusal) << text;
            EXPECT_EQ(w.dw_1->GetItemString(1, "col_value"), kept) << text;
        }
        // A taken text must raise no message. For long, char and time that text is 12a, the one
        // the number and date columns refuse.
        const std::size_t before = driver.messages().size();
        EXPECT_EQ(edit(w, 1, "col_value", c.taken), 1);
        EXPECT_EQ(driver.messages().size(), before);
        EXPECT_EQ(w.dw_1->GetItemString(1, "col_value"), c.taken);
    }
    rt::close(w);
}

TEST_F(QueryBuilderTest, ConditionsGiveTheRowsOfAnIndependentQuery) {
    using V = rt::Value;
    const rt::Value p1250(*rt::Decimal::parse("12.50"));
    // One grid row is four texts, with an empty join for the last one. The where text and its
    // bound values state the same condition independently of the builder.
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;  // column, relation, value, join
        std::string where;
        std::vector<rt::Value> params;
    };
    // Expected names, worked out from the fixture rows: qty from 5 and made before 2027-03-01
    // gives O'Brien; and O'Brien. The prefix O' gives the same two, the builder adding the percent
    // sign itself. The semicolon case gives 茶 (3) and 茶点 (0) through its second condition. Price
    // 12.5 gives 茶 alone, not its neighbours at 12.49 and 12.51. The date from 2027-01-06 on gives
    // O'Brien;, 咖啡 and O'Brien.
    const std::vector<Case> cases = {
        {"text with a quote and a semicolon", {{"name/char", "=", "O'Brien;", ""}}, "name = ?", {V(std::string("O'Brien;"))}},
        {"or of text and money", {{"name/char", "=", "茶", "or"}, {"price/decimal", ">", "12.50", ""}},
         "name = ? or price > ?", {V(std::string("茶")), p1250}},
        {"and binds before the list's own where", {{"qty/long", ">=", "5", "and"}, {"made/date", "<", "2027-03-01", ""}},
         "qty >= ? and made < ?", {V(5LL), V(*rt::Date::parse("2027-03-01"))}},
        {"prefix match", {{"name/char", "like", "O'", ""}}, "name like ?", {V(std::string("O'%"))}},
        {"a semicolon cannot end the statement", {{"name/char", "=", "x'; delete from qb_probe; --", "or"},
                                                  {"qty/long", "<", "4", ""}},
         "name = ? or qty < ?", {V(std::string("x'; delete from qb_probe; --")), V(4LL)}},
        {"money equal to the cent", {{"price/decimal", "=", "12.5", ""}}, "price = ?", {p1250}},
        {"a date picked with like is on or after", {{"made/date", "like", "2027-01-06", ""}}, "made >= ?",
         {V(*rt::Date::parse("2027-01-06"))}},
    };
    for (const Case& c : cases) {
        // The round before left the list with its filtered rows. Getting 5 again shows that a
        // plain retrieve goes back to the list's own select.
        ASSERT_EQ(target->Retrieve(), 5);
        auto& w = open();
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const auto& r = c.rows[i];
            // Grid rows count from 1. The second row exists by the time it is filled because the
            // first one was given its joining word in the round before.
            condition(w, static_cast<long>(i + 1), r[0].c_str(), r[1].c_str(), r[2],
                      r[3].empty() ? nullptr : r[3].c_str());
        }
        // Turning to the second tab writes the built statement into mle_1. It is copied now
        // because the window is closed by the query button, and it then serves as the failure
        // text.
        user::selectTab(*w.tab_1, 2);
        const std::string shown = w.mle_1->text();
        EXPECT_NE(shown.find(" AND ("), std::string::npos) << c.what << ": " << shown;
        user::selectTab(*w.tab_1, 1);
        user::click(*w.cb_1);
        EXPECT_EQ(shownNames(), independent(c.where, c.params)) << c.what << ": " << shown;
        EXPECT_EQ(target->Describe("datawindow.table.select"),
                  "select name, qty, made, price, note from qb_probe where qty >= 0")
            << "the list keeps its own select";
        EXPECT_EQ(application.findWindow("w_query"), nullptr);
    }
    // The typed delete did not run: the table still has its six rows, including the one the list
    // does not show.
    EXPECT_EQ(dbchecks::value(db, "select count(*) from qb_probe").toLong(), 6);
}

// The condition goes before the list's own ORDER BY (and GROUP BY / HAVING), as its WHERE or joined to it;
// words inside a sub-select or a quoted text do not count.
TEST_F(QueryBuilderTest, TheConditionGoesBeforeTheListsOrderBy) {
    struct Case {
        const char* select;
        const char* expected;  // the statement shown, the condition written as COND
    };
    // The three selects have no where, a where with an order by in capitals split over a line
    // break, and an order by that also occurs in a quoted text and in a sub-select. In the last
    // one only the outermost order by may end the where clause.
    const Case cases[] = {
        {"select name, qty, made, price, note from qb_probe order by name",
         "select name, qty, made, price, note from qb_probe whereCOND order by name"},
        {"select name, qty, made, price, note from qb_probe where qty >= 0 ORDER\n BY name desc",
         "select name, qty, made, price, note from qb_probe where qty >= 0 AND (COND) ORDER\n BY name desc"},
        {"select name, qty, made, price, note from qb_probe where note <> 'order by' and qty in (select qty from "
         "qb_probe where qty > 0 order by qty) order by qty",
         "select name, qty, made, price, note from qb_probe where note <> 'order by' and qty in (select qty from "
         "qb_probe where qty > 0 order by qty) AND (COND) order by qty"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(target->SetSQLSelect(c.select), 1) << c.select;
        // The row count differs by select: the first has no where and gives 6, the second 5, the
        // third 4. So only a failed retrieve is ruled out here.
        ASSERT_GE(target->Retrieve(), 0) << c.select;
        auto& w = open();
        condition(w, 1, "name/char", "=", "茶");
        user::selectTab(*w.tab_1, 2);
        std::string expected = c.expected;
        // The builder's condition carries a blank on both sides, which is why the expected text
        // has COND directly after where and inside the brackets without blanks of its own.
        const std::string cond = " \"name\" = '茶' ";
        expected.replace(expected.find("COND"), 4, cond);
        EXPECT_EQ(w.mle_1->text(), expected) << c.select;
        user::selectTab(*w.tab_1, 1);
        user::click(*w.cb_1);
        // 茶 has qty 3 and passes the where clause of each of the three selects, so one expected
        // result serves them all.
        EXPECT_EQ(shownNames(), independent("name = ?", {rt::Value(std::string("茶"))})) << c.select;
        EXPECT_EQ(application.findWindow("w_query"), nullptr);
    }
}

TEST_F(QueryBuilderTest, IncompleteRowsGoAndRestoreRetrievesTheListsOwnRows) {
    auto& w = open();
    ASSERT_EQ(edit(w, 1, "col_name", "name/char"), 1);
    // The joining word adds row 2, so there are now two incomplete rows: a column without a value,
    // and an empty one.
    ASSERT_EQ(edit(w, 1, "col_compare", "and"), 1);
    // With no complete condition left, the builder returns the saved select unchanged, with no
    // empty brackets added.
    EXPECT_EQ(w.of_build_select(), w.is_saved_select);
    EXPECT_EQ(w.dw_1->RowCount(), 1) << "incomplete rows are dropped, one empty row stays";
    // Row 1 is the empty row that stayed. The largest qty is 12, so more than 100 gives an empty
    // list.
    condition(w, 1, "qty/long", ">", "100");
    user::click(*w.cb_1);
    EXPECT_EQ(target->RowCount(), 0);
    // The query button closed the first window. The new one must still know the list's own select,
    // although the list now shows the result of a query.
    auto& again = open();
    user::click(*again.cb_2);
    EXPECT_EQ(target->RowCount(), 5);
}

// Opened without a list, or kept open after its list is gone: every use of the target is the runtime's
// null-object error (the script stops there), never a crash; no column is listed and the grid has no row.
TEST_F(QueryBuilderTest, WithoutItsListEveryUseIsTheNullObjectError) {
    std::vector<int> errors;
    // The handler notes the error number and returns, so the test can go on after each error. It
    // refers to the local vector and is therefore taken off again before the test ends.
    rt::setSystemErrorHandler([&] { errors.push_back(rt::errorObject().number); });
    rt::openWithParm("w_query", rt::Parm(static_cast<rt::Object*>(nullptr)));
    auto* w = dynamic_cast<printing::w_query*>(application.findWindow("w_query"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(errors, std::vector<int>{rt::kErrNullObject}) << "at the open";
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    rt::dw::DataWindowChild* list = nullptr;
    ASSERT_EQ(w->dw_1->GetChild("col_name", list), 1);
    EXPECT_EQ(list->RowCount(), 0);
    // Each of the two buttons adds one error to the one from the open, which makes three. Turning
    // to the second tab adds none.
    user::click(*w->cb_2);
    user::click(*w->cb_1);
    user::selectTab(*w->tab_1, 2);
    EXPECT_EQ(errors, (std::vector<int>{rt::kErrNullObject, rt::kErrNullObject, rt::kErrNullObject}))
        << "还原 and 查询 each stop at the missing list";

    // A list that goes away while the window is open.
    errors.clear();
    auto& kept = open();
    // The list is destroyed while the window still refers to it. The button must notice that the
    // object is gone and report it instead of using the old pointer.
    target.reset();
    user::click(*kept.cb_2);
    EXPECT_EQ(errors, std::vector<int>{rt::kErrNullObject});
    rt::setSystemErrorHandler(nullptr);
}

TEST_F(QueryBuilderTest, AWordTheGridDoesNotOfferIsRefused) {
    auto& w = open();
    // A complete and valid row comes first, so that the relation typed next is the one thing left
    // to refuse.
    condition(w, 1, "qty/long", ">", "1");
    // Typed over the list (the edit takes any text): the builder still takes only the listed words.
    ASSERT_EQ(edit(w, 1, "col_relation", "> 0 or 1 ="), 1);
    driver.answer("ok");
    // The whole condition is dropped and the saved select comes back, together with an error
    // message.
    EXPECT_EQ(w.of_build_select(), w.is_saved_select);
    EXPECT_EQ(driver.lastMessage()->title, "错误");
}

}  // namespace

// A retrieve that fails (here the list's table is gone) says so, where it looked like a list without rows.
TEST_F(QueryBuilderTest, AFailedRetrieveSaysSo) {
    auto& w = open();
    condition(w, 1, "qty/long", ">", "1");
    // Renamed after the list was filled and the condition typed, so the retrieve started by the
    // query button is the first statement to miss the table.
    dbchecks::exec(db, "alter table qb_probe rename to qb_probe_gone");
    driver.answer("ok");
    user::click(*w.cb_1);
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->title, "数据库错误");
    EXPECT_NE(driver.lastMessage()->text.find("qb_probe"), std::string::npos) << driver.lastMessage()->text;
    // The failed query must also leave the list's select as it was, so that a later retrieve does
    // not repeat the condition.
    EXPECT_EQ(target->Describe("datawindow.table.select"),
              "select name, qty, made, price, note from qb_probe where qty >= 0")
        << "the list keeps its own select";
    EXPECT_EQ(application.findWindow("w_query"), nullptr);
}

// A list whose grid columns are named apart from the database columns they read (as the card lists name
// 会员卡号 hykh): the condition is on the database column, so it selects what it says, and a column the
// database does not know fails with the database's message instead of comparing as a constant text.
TEST_F(QueryBuilderTest, AConditionIsOnTheDatabaseColumnTheGridColumnReads) {
    const std::string renamed = [] {
        std::string s = kProbe;
        // Replaces each occurrence and goes on behind the inserted text, so a replacement that
        // contained the searched text could not be replaced again without end.
        auto swap = [&](const std::string& from, const std::string& to) {
            for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
                s.replace(at, from.size(), to);
        };
        // The long searches in the table part must run before the short ones below. If "name=name
        // " were replaced first, the table column would already read name=mc with its old dbname,
        // and this search would find nothing. The blank at the end of the short searches keeps
        // them off heading names such as name_t.
        swap("name=name dbname=\"name\"", "name=mc dbname=\"qb_probe.name\"");
        swap("name=qty dbname=\"qty\"", "name=sl dbname=\"qb_probe.qty\"");
        // The table has no column remark. The list itself still retrieves, because its select
        // names note; only a condition on this column makes the database fail.
        swap("name=note dbname=\"note\"", "name=bj dbname=\"qb_probe.remark\"");
        swap("name=name_t", "name=mc_t");
        swap("name=qty_t", "name=sl_t");
        swap("name=name ", "name=mc ");
        swap("name=qty ", "name=sl ");
        swap("name=note ", "name=bj ");
        // The note column has no heading in the probe list and would not be offered. The added
        // heading bj_t puts bj/char in the column list.
        swap("detail(height=80 color=\"536870912\" )",
             "detail(height=80 color=\"536870912\" )\ntext(band=header alignment=\"2\" text=\"备注\" border=\"0\" "
             "color=\"0\" x=\"1145\" y=\"8\" height=\"60\" width=\"200\" name=bj_t )");
        return s;
    }();
    ASSERT_EQ(target->Create(renamed), 1);
    // The list was created anew, so it is given its transaction again before it retrieves.
    target->SetTransObject(tx.get());
    ASSERT_EQ(target->Retrieve(), 5);
    // Takes the place of shownNames(), which reads a column called name that this list does not
    // have.
    auto names = [&] {
        std::vector<std::string> out;
        for (long r = 1; r <= target->RowCount(); ++r) out.push_back(target->GetItemString(r, "mc"));
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Case {
        const char* column;
        const char* relation;
        const char* value;
        const char* where;  // the same rows by an independent query
        std::vector<rt::Value> params;
    };
    // Of the five rows shown, the first condition gives 茶, the second the other four, and the
    // third the three with qty 5, 7 and 12.
    const Case cases[] = {
        {"mc/char", "=", "茶", "name = ?", {rt::Value(std::string("茶"))}},
        {"mc/char", "<>", "茶", "name <> ?", {rt::Value(std::string("茶"))}},
        {"sl/long", ">", "4", "qty > ?", {rt::Value(4LL)}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(target->Retrieve(), 5);
        auto& w = open();
        condition(w, 1, c.column, c.relation, c.value);
        user::click(*w.cb_1);
        EXPECT_EQ(names(), independent(c.where, c.params)) << c.column << " " << c.relation;
        // The text behind << is read only when the check fails, and then there is a message to
        // read.
        EXPECT_EQ(driver.lastMessage(), nullptr) << driver.lastMessage()->text;
    }
    auto& w = open();
    condition(w, 1, "bj/char", "=", "x");
    user::selectTab(*w.tab_1, 2);
    // The two parts of the database name are quoted one by one. Quoted as a whole, the dot would
    // be part of a single column name.
    EXPECT_NE(w.mle_1->text().find("\"qb_probe\".\"remark\" = 'x'"), std::string::npos) << w.mle_1->text();
    user::selectTab(*w.tab_1, 1);
    driver.answer("ok");
    user::click(*w.cb_1);
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->title, "数据库错误");
    EXPECT_NE(driver.lastMessage()->text.find("remark"), std::string::npos) << driver.lastMessage()->text;
}
