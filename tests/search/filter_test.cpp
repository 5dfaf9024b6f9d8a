// The filter window on a grid of text, number, money, date, date-time and coded columns: the field list,
// the value lists, the filling-in of relation and comparison, the translation (with a quote and a percent
// sign typed), the three ways of meeting the current filter, "show all", and a refused condition.
#include "runtime/core/user.h"
#include "runtime/dw/library.h"
#include "search/registration.h"
#include "search/w_dw_filter.h"
#include "tests/corefun/cf_fixture.h"

namespace {

// Two grid definitions are kept here as source text, registered under names, and used to open a
// window whose list holds four known rows. Each test then opens the modal filter window on that
// list, and a callback plays the user while the opening call waits. What the filter did is read
// afterwards from the list itself, through its visible rows and its stored filter text, or during
// the callback from the filter window's own rows and condition. The callback has to be in place
// before the window opens, and it has to press a button that closes it.
const char* kGoods = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(40) updatewhereclause=no name=mc dbname="mc" )
 column=(type=long updatewhereclause=no name=sl dbname="sl" )
 column=(type=decimal(2) updatewhereclause=no name=dj dbname="dj" )
 column=(type=date updatewhereclause=no name=rq dbname="rq" )
 column=(type=datetime updatewhereclause=no name=sj dbname="sj" )
 column=(type=char(1) updatewhereclause=no name=xb dbname="xb" values="男	M/女	F/" )
 column=(type=char(10) updatewhereclause=no name=hidden dbname="hidden" )
 column=(type=long updatewhereclause=no name=lb dbname="lb" ) )
text(band=header alignment="2" text="名称" border="6" color="33554432" x="9" y="8" height="64" width="400" name=mc_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="数量" border="6" color="33554432" x="420" y="8" height="64" width="200" name=sl_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单价" border="6" color="33554432" x="630" y="8" height="64" width="300" name=dj_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="日期" border="6" color="33554432" x="940" y="8" height="64" width="300" name=rq_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="时间" border="6" color="33554432" x="1250" y="8" height="64" width="400" name=sj_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="400" name=mc font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="1" tabsequence=20 border="0" color="33554432" x="420" y="4" height="72" width="200" name=sl font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=30 border="0" color="33554432" x="630" y="4" height="72" width="300" name=dj format="#,##0.00" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=40 border="0" color="33554432" x="940" y="4" height="72" width="300" name=rq font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=50 border="0" color="33554432" x="1250" y="4" height="72" width="400" name=sj font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=60 border="0" color="33554432" x="1660" y="4" height="72" width="200" name=xb ddlb.limit=0 tag="性别" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="0" tabsequence=0 border="0" color="33554432" x="1870" y="4" height="72" width="200" name=hidden visible="0" tag="隐藏" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=70 border="0" color="33554432" x="2080" y="4" height="72" width="300" name=lb tag="类别" dddw.name=d_filter_kinds dddw.displaycolumn=name dddw.datacolumn=id font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The column names id and name must match dddw.datacolumn and dddw.displaycolumn of the lb column
// above. Only name is laid out in the detail band; id exists in the table alone and supplies the
// stored value.
const char* kKinds = R"DW(release 9;
datawindow(units=0 processing=1 )
table(column=(type=long name=id dbname="id" )
 column=(type=char(20) name=name dbname="name" ) )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" x="9" y="4" height="64" width="300" name=name )
)DW";

// The constructor already refers to d_filter_goods, so the definition has to be registered before
// an instance is created; SetUp keeps that order.
class ListWindow : public rt::Window {
public:
    ListWindow() {
        declareClass("w_filter_list_test");
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->SetDataObject("d_filter_goods");
    }
    rt::dw::DataWindow* dw_1;
};

// Googletest builds a new fixture for each test, so SetUp opens a new window with the same four
// rows, and a filter set on one test's list is not carried into the next.
class FilterTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        search::registerClasses();
        rt::dw::registerDefinition("d_filter_goods", kGoods);
        rt::dw::registerDefinition("d_filter_kinds", kKinds);
        // The local pointer ends with SetUp while list is used all through the test, so list
        // relies on the application keeping the opened window alive.
        auto w = std::make_shared<ListWindow>();
        rt::app().openObject(w);
        list = w->dw_1;
        rt::dw::DataWindowChild* kinds = nullptr;
        // The child list exists because lb names d_filter_kinds as its drop-down. A failed
        // assertion here makes Googletest skip the test body, so no test runs with a null child.
        ASSERT_EQ(list->GetChild("lb", kinds), 1);
        for (auto [id, name] : {std::pair{1L, "菜品"}, std::pair{2L, "酒水"}}) {
            // Row 0 means append; the returned number is the new row, which the SetItem calls then
            // fill.
            const long k = kinds->InsertRow(0);
            kinds->SetItem(k, "id", rt::Value(id));
            kinds->SetItem(k, "name", rt::Value(name));
        }
        struct Row {
            const char* mc;
            long sl;
            const char* dj;
            rt::Date rq;
            const char* sj;
            const char* xb;
        };
        // The values are spread so that each comparison splits the rows: quantities 2, 5, 10 and
        // 30, two rows on the same day at different times, two rows for each code, one name with a
        // quote and one with a percent sign. The lb column stays unset.
        const Row rows[] = {
            {"王府井烤鸭", 2, "88.00", {2004, 1, 5}, "2004-01-05 12:30:00", "M"},
            {"老王's 酱肉", 5, "12.50", {2004, 1, 6}, "2004-01-06 18:00:00", "F"},
            {"100%果汁", 10, "8.00", {2004, 2, 1}, "2004-02-01 09:15:00", "F"},
            {"米饭", 30, "1.00", {2004, 1, 5}, "2004-01-05 19:45:00", "M"},
        };
        for (const Row& r : rows) {
            const long n = list->InsertRow(0);
            list->SetItem(n, "mc", rt::Value(r.mc));
            list->SetItem(n, "sl", rt::Value(r.sl));
            // The parse result is dereferenced without a check, so the dj texts in the table above
            // must be valid decimals; the same goes for the sj texts two lines down.
            list->SetItem(n, "dj", rt::Value(*rt::Decimal::parse(r.dj)));
            list->SetItem(n, "rq", rt::Value(r.rq));
            list->SetItem(n, "sj", rt::Value(*rt::DateTime::parse(r.sj)));
            list->SetItem(n, "xb", rt::Value(r.xb));
        }
    }
    // Opens the filter window on the list; `fill` types the conditions and presses a button while the
    // window waits for its answer.
    void filter(const std::function<void(search::w_dw_filter&)>& fill) {
        // Registered first because the opening call below returns only once the window has closed.
        // The cast is to a reference, so a window of another class throws instead of passing a
        // null pointer on.
        driver.onModal("w_dw_filter", [&](rt::Window& w) { fill(dynamic_cast<search::w_dw_filter&>(w)); });
        rt::openWithParm("w_dw_filter", rt::Parm(list));
    }
    // A condition row as the user enters it: the field picked, the comparison and the value typed.
    static void row(search::w_dw_filter& f, long r, const std::string& field, const std::string& compare,
                    const std::string& value, const std::string& relation = "") {
        auto& g = *f.dw_1;
        g.SetRow(r);
        // SetText writes to the edit field of the current cell, so row and column are set first.
        // AcceptText then commits the text, which also lets the window react to the chosen field.
        g.SetColumn("s_field");
        g.SetText(field);
        g.AcceptText();
        // Choosing a field fills in "and", so a relation given by the caller is written after the
        // field is accepted. An empty argument leaves the filled-in one.
        if (!relation.empty()) g.SetItem(r, "s_relation", rt::Value(relation));
        // The comparison goes in before the value column is entered, because entering that column
        // fills "=" into a row that has no comparison yet.
        g.SetColumn("s_compare");
        g.SetText(compare);
        g.AcceptText();
        g.SetColumn("s_value");
        g.SetText(value);
        g.AcceptText();
    }
    // RowCount covers only the rows that pass the filter, numbered from 1. No sort is set, so the
    // names come in the order SetUp inserted them, and expected lists must be written in that
    // order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (long r = 1; r <= list->RowCount(); ++r) out.push_back(list->GetItemString(r, "mc"));
        return out;
    }
    rt::dw::DataWindow* list = nullptr;
};

using V = std::vector<std::string>;

TEST_F(FilterTest, FieldListValueListsAndFillingIn) {
    filter([&](search::w_dw_filter& f) {
        rt::dw::DataWindowChild* fields = nullptr;
        ASSERT_EQ(f.dw_1->GetChild("s_field", fields), 1);
        // The table has eight columns and one of them is invisible, which leaves seven.
        ASSERT_EQ(fields->RowCount(), 7);  // the hidden column is not offered
        EXPECT_EQ(fields->GetItemString(1, "shown"), "名称");
        // The entry is a one-letter type prefix followed by the column name: c for char, n for
        // both long and decimal, d for date, t for datetime. So the char column mc gives "cmc" and
        // the decimal dj gives "ndj".
        EXPECT_EQ(fields->GetItemString(1, "field"), "cmc");
        EXPECT_EQ(fields->GetItemString(2, "field"), "nsl");
        EXPECT_EQ(fields->GetItemString(3, "field"), "ndj");
        EXPECT_EQ(fields->GetItemString(4, "field"), "drq");
        EXPECT_EQ(fields->GetItemString(5, "field"), "tsj");
        EXPECT_EQ(fields->GetItemString(6, "shown"), "性别");  // the tag without a header text
        EXPECT_EQ(f.dw_1->RowCount(), 3);

        // Choosing a coded field fills "and" and its value list; entering the value fills "=".
        auto& g = *f.dw_1;
        g.SetRow(2);
        g.SetColumn("s_field");
        g.SetText("cxb");
        g.AcceptText();
        EXPECT_EQ(g.GetItemString(2, "s_relation"), "and");
        rt::dw::DataWindowChild* values = nullptr;
        ASSERT_EQ(g.GetChild("s_value", values), 1);
        ASSERT_EQ(values->RowCount(), 2);
        EXPECT_EQ(values->GetItemString(1, "id"), "M");
        EXPECT_EQ(values->GetItemString(2, "name"), "女");
        g.SetColumn("s_value");
        // Checked before any text is typed: moving into the value column is enough to fill the
        // comparison.
        EXPECT_EQ(g.GetItemString(2, "s_compare"), "=");
        g.SetText("F");
        g.AcceptText();
        // A drop-down field offers its list's entries, numbers as their text.
        g.SetRow(3);
        g.SetColumn("s_field");
        g.SetText("nlb");
        g.AcceptText();
        // The child pointer fetched for the coded field is still used here; choosing another field
        // in another row refills that same list.
        ASSERT_EQ(values->RowCount(), 2);
        EXPECT_EQ(values->GetItemString(2, "id"), "2");
        EXPECT_EQ(values->GetItemString(2, "name"), "酒水");
        // "rowclear" empties that row only.
        row(f, 1, "cmc", "like", "王");
        // The arguments are x, y, row and object name, so this is a click on "rowclear" in row 2
        // while another row may be current.
        rt::app().deliver([&] { g.triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(2L), rt::Value("rowclear")}); });
        EXPECT_EQ(g.GetItemString(2, "s_field"), "");
        EXPECT_EQ(g.GetItemString(2, "s_value"), "");
        EXPECT_EQ(g.GetItemString(1, "s_field"), "cmc");
        rt::user::click(*f.cb_2);
    });
    EXPECT_EQ(list->RowCount(), 4);  // closed without a change
}

TEST_F(FilterTest, ConditionsOnEveryKindOfColumn) {
    struct Case {
        const char* field;
        const char* compare;
        const char* value;
        V shown;
    };
    // Boundaries decide several cases. Price "<" 8 leaves out the row at exactly 8.00, while ">="
    // 12.5 keeps the one at 12.50. After 18:00 on 5 January, the 12:30 row of that day drops out
    // and the 19:45 row stays. "%like" with "%" asks for names ending in a percent sign; "100%果汁"
    // has it in the middle, so nothing matches, whereas a wildcard would have matched every name.
    // "abc" counts as 0, and no quantity is 0.
    const Case cases[] = {
        {"cmc", "like", "王", {"王府井烤鸭", "老王's 酱肉"}},
        {"cmc", "like", "'s", {"老王's 酱肉"}},             // a quote is a character like any other
        {"cmc", "like%", "100%", {"100%果汁"}},            // so is a percent sign
        {"cmc", "%like", "%", {}},
        {"cmc", "=", "米饭", {"米饭"}},
        {"nsl", ">", "5", {"100%果汁", "米饭"}},
        {"nsl", "=", "abc", {}},                           // not a number: 0
        {"ndj", ">=", "12.5", {"王府井烤鸭", "老王's 酱肉"}},
        {"ndj", "<", "8", {"米饭"}},
        {"drq", "=", "2004-1-5", {"王府井烤鸭", "米饭"}},
        {"tsj", ">", "2004-01-05 18:00", {"老王's 酱肉", "100%果汁", "米饭"}},
        {"cxb", "=", "F", {"老王's 酱肉", "100%果汁"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.compare + " " + c.value);
        std::string condition;
        filter([&](search::w_dw_filter& f) {
            row(f, 1, c.field, c.compare, c.value);
            rt::user::click(*f.cb_1);
        });
        EXPECT_EQ(names(), c.shown);
        // Every row again.
        filter([&](search::w_dw_filter& f) { rt::user::click(*f.cb_3); });
        // Showing all rows between cases gives each one the full list to start from, even after a
        // case that left no rows.
        EXPECT_EQ(list->RowCount(), 4);
    }
}

TEST_F(FilterTest, TranslationOrderRelationsAndBadDates) {
    filter([&](search::w_dw_filter& f) {
        row(f, 1, "cmc", "like", "王");
        row(f, 2, "nsl", ">", "1", "or");
        f.dw_1->SetItem(2, "s_relation", rt::Value(""));  // emptied by the user: joins with "and"
        // Called directly, so the condition text can be read without being applied to the list.
        f.wf_build_condition();
        EXPECT_EQ(f.is_condition, "sl>1 and Pos(mc, '王') > 0");  // ">" sorts before "like"
        EXPECT_EQ(f.dw_1->GetItemString(1, "s_compare"), "");  // the empty row sorts first
        EXPECT_EQ(f.dw_1->GetItemString(2, "s_compare"), ">");

        // A bad date stops the translation; the rows before it stand.
        row(f, 1, "drq", ">=", "2004-13-45");
        // The reply is queued before the call that raises the message box, since that call waits
        // for an answer.
        driver.answer(1);
        f.wf_build_condition();
        EXPECT_EQ(driver.lastMessage()->text, "日期格式不对！");
        // Only the ">" row came before the bad date. The "like" row sorts after it and is not
        // reached, so its part is missing from the text.
        EXPECT_EQ(f.is_condition, "sl>1");
        rt::user::click(*f.cb_2);
    });
}

TEST_F(FilterTest, MeetingTheCurrentFilter) {
    // This drops the row with quantity 30 and leaves 2, 5 and 10.
    list->SetFilter("sl < 20");
    list->Filter();
    ASSERT_EQ(list->RowCount(), 3);
    // Shown with the right button: the combined text, the target untouched.
    filter([&](search::w_dw_filter& f) {
        f.rb_query_in_filter->setChecked(true);
        row(f, 1, "cmc", "like", "王");
        driver.answer(1);
        rt::app().deliver([&] { f.cb_1->triggerEvent("rbuttondown"); });
        EXPECT_EQ(driver.lastMessage()->title, "条件显示");
        EXPECT_EQ(driver.lastMessage()->text, "(sl < 20) and (Pos(mc, '王') > 0)");
        // The window's own condition holds just the part built from its rows; the join with the
        // current filter shows up in the message text.
        EXPECT_EQ(f.is_condition, "Pos(mc, '王') > 0");
        rt::user::click(*f.cb_1);
    });
    EXPECT_EQ(list->Describe("datawindow.table.filter"), "(sl < 20) and (Pos(mc, '王') > 0)");
    EXPECT_EQ(names(), (V{"王府井烤鸭", "老王's 酱肉"}));

    // Widening: (f) or (c).
    filter([&](search::w_dw_filter& f) {
        rt::user::click(*f.rb_query_plus);
        row(f, 1, "nsl", "=", "30");
        rt::user::click(*f.cb_1);
    });
    // The row with quantity 30 was hidden by the earlier filter and comes back, so widening looks
    // at the whole list and not just the visible rows. The row with quantity 10 meets neither side
    // and stays out.
    EXPECT_EQ(names(), (V{"王府井烤鸭", "老王's 酱肉", "米饭"}));

    // Replacing.
    filter([&](search::w_dw_filter& f) {
        // No mode is chosen here, so the new window starts out replacing; the widening picked in
        // the window before does not carry over.
        row(f, 1, "nsl", "=", "10");
        rt::user::click(*f.cb_1);
    });
    EXPECT_EQ(list->Describe("datawindow.table.filter"), "sl=10");

    // "Show all" whatever the mode.
    filter([&](search::w_dw_filter& f) {
        rt::user::click(*f.rb_query_in_filter);
        rt::user::click(*f.cb_3);
    });
    EXPECT_EQ(list->RowCount(), 4);

    // No usable row: nothing applied, the window closes.
    filter([&](search::w_dw_filter& f) { rt::user::click(*f.cb_1); });
    // "1=1" is the filter text left by "show all" above, which shows that the confirm button wrote
    // nothing without a usable row.
    EXPECT_EQ(list->Describe("datawindow.table.filter"), "1=1");
}

TEST_F(FilterTest, ARefusedConditionKeepsTheFilterAndSaysSo) {
    list->SetFilter("sl < 20");
    list->Filter();
    filter([&](search::w_dw_filter& f) {
        // The condition is set by hand and applied directly, because rows filled from the field
        // list can only name columns the list has.
        f.is_condition = "nosuchcolumn = 1";
        driver.answer(1);
        f.wf_apply_condition("run");
        EXPECT_EQ(driver.lastMessage()->text, search::kFilterRefused);
        rt::user::click(*f.cb_2);
    });
    // The mode is still replacing, so finding the old text and the same three rows shows that the
    // refused condition was neither stored nor run.
    EXPECT_EQ(list->Describe("datawindow.table.filter"), "sl < 20");
    EXPECT_EQ(list->RowCount(), 3);
}

}  // namespace
