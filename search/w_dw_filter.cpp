/*
 * Turns the typed rows of a small grid into one filter expression and sets it on the target grid.
 * On opening it lists the target's visible columns as choices, each stored with a type letter in
 * front; that letter later decides which values are offered and how the typed value is written
 * into the expression. wf_build_condition leaves its result in is_condition and wf_apply_condition
 * reads it there, so they run in that order. The grid layouts are text definitions registered by
 * name, and the field and value drop-downs are child grids filled from code.
 */
#include "search/w_dw_filter.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/dw/library.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace search {

namespace {

// The column order is part of the contract: wf_build_condition reads relation, field, comparison
// and value as columns 1 to 4. In the values lists each entry is the shown text, a tab, the stored
// code and a slash, and the stored codes must stay among those knownComparison accepts. The name
// rowclear is what the click handler looks for.
const char* kConditionGrid = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=88 color="536870912" )
table(column=(type=char(10) updatewhereclause=no name=s_relation dbname="s_relation" values="并且	and/或者	or/" )
 column=(type=char(101) updatewhereclause=no name=s_field dbname="s_field" )
 column=(type=char(10) updatewhereclause=no name=s_compare dbname="s_compare" values="等于	=/不等于	<>/大于	>/大于等于	>=/小于	</小于等于	<=/包含	like/开头是	like%/结尾是	%like/" )
 column=(type=char(200) updatewhereclause=no name=s_value dbname="s_value" ) )
text(band=header alignment="2" text="关系" border="6" color="33554432" x="9" y="8" height="64" width="240" name=s_relation_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="字段" border="6" color="33554432" x="258" y="8" height="64" width="560" name=s_field_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="比较" border="6" color="33554432" x="827" y="8" height="64" width="320" name=s_compare_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="值" border="6" color="33554432" x="1156" y="8" height="64" width="700" name=s_value_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="5" color="33554432" x="9" y="8" height="72" width="240" name=s_relation ddlb.limit=0 ddlb.allowedit=no font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=2 alignment="0" tabsequence=20 border="5" color="33554432" x="258" y="8" height="72" width="560" name=s_field dddw.name=d_dw_filter_fields dddw.displaycolumn=shown dddw.datacolumn=field dddw.allowedit=no font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=3 alignment="0" tabsequence=30 border="5" color="33554432" x="827" y="8" height="72" width="320" name=s_compare ddlb.limit=0 ddlb.allowedit=no font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=4 alignment="0" tabsequence=40 border="5" color="33554432" x="1156" y="8" height="72" width="700" name=s_value dddw.name=d_dw_filter_values dddw.displaycolumn=name dddw.datacolumn=id dddw.allowedit=yes font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
text(band=detail alignment="2" text="清除" border="6" color="33554432" x="1866" y="8" height="72" width="140" name=rowclear font.face="宋体" font.height="-9" background.mode="2" background.color="67108864" )
)DW";

// The user sees "shown" while s_field stores "field", the type letter plus the column name. That
// is why both this column and s_field are char(101): one letter and up to 100 characters of name.
const char* kFieldList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=72 color="536870912" )
table(column=(type=char(100) updatewhereclause=no name=shown dbname="shown" )
 column=(type=char(101) updatewhereclause=no name=field dbname="field" )
 column=(type=char(10) updatewhereclause=no name=unused dbname="unused" )
 column=(type=char(200) updatewhereclause=no name=dbname dbname="dbname" ) )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="64" width="540" name=shown font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// "name" is displayed and "id" is what lands in s_value. Ids are text whatever the source column's
// type, because s_value is a text column.
const char* kValueList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=72 color="536870912" )
table(column=(type=char(200) updatewhereclause=no name=id dbname="id" )
 column=(type=char(200) updatewhereclause=no name=name dbname="name" ) )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="64" width="680" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// Runs during static initialization, so the definitions exist before a window asks for them. The
// two list names must match the dddw.name entries in the condition grid, and the first one the
// SetDataObject call in the constructor.
bool registered = [] {
    rt::dw::registerDefinition("d_dw_filter", kConditionGrid);
    rt::dw::registerDefinition("d_dw_filter_fields", kFieldList);
    rt::dw::registerDefinition("d_dw_filter_values", kValueList);
    return true;
}();

// The type letter of a column from its type description: c text, d date, t date-time, i time, n number.
char typeLetter(const std::string& coltype) {
    // Five characters are enough to tell the types apart: "datetime" becomes "datet" and gives t,
    // while "date" stays whole and gives d. "timestamp" becomes "times" and counts as a number, as
    // does everything not recognised, such as "decimal(2)".
    const std::string t = rt::lower(rt::left(coltype, 5));
    if (t == "char(" || t == "char" || t == "charc" || rt::left(t, 4) == "char" || rt::left(t, 4) == "varc") return 'c';
    if (t == "datet") return 't';
    if (t == "date") return 'd';
    if (t == "time" || t == "times") return t == "times" ? 'n' : 'i';
    return 'n';
}

// The comparisons the grid offers; a text that is not one of them makes no condition.
bool knownComparison(const std::string& c) {
    // The match is exact, so the caller trims and lowers the text first.
    for (const char* k : {"=", "<>", ">", ">=", "<", "<=", "like", "like%", "%like"})
        if (c == k) return true;
    return false;
}

// A "like" form as a test every character of the typed text stands in as itself.
std::string likeTest(const std::string& subject, const std::string& form, const std::string& value) {
    // Plain text functions are used instead of a pattern match, so no character acts as a
    // wildcard. The form "like%" with 50% typed on column c tests whether the first three
    // characters of c, the length of the literal, equal 50%.
    const std::string lit = rt::dw::quoteLiteral(value);
    if (form == "like%") return "Left(" + subject + ", Len(" + lit + ")) = " + lit;
    if (form == "%like") return "Right(" + subject + ", Len(" + lit + ")) = " + lit;
    return "Pos(" + subject + ", " + lit + ") > 0";
}

}  // namespace

w_dw_filter::w_dw_filter() {
    (void)registered;
    declareClass("w_dw_filter");
    setTitle("数据过滤");
    setWindowType(rt::WindowType::Response);
    setWidth(2300);
    setHeight(1000);

    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("正在过滤数据,请稍候...");
    st_1->move(60, 760);
    st_1->resize(900, 72);
    st_1->setVisible(false);
    // Shared by the three mode buttons, which differ only in name, text and horizontal place.
    auto radio = [this](const char* name, const char* text, int x) {
        auto* r = add<rt::RadioButton>(name);
        r->setText(text);
        r->move(x, 40);
        r->resize(420, 72);
        return r;
    };
    rb_refilter = radio("rb_refilter", "重新过滤", 60);
    rb_query_plus = radio("rb_query_plus", "追加查询", 520);
    rb_query_in_filter = radio("rb_query_in_filter", "在结果中查询", 980);
    // By default the new condition replaces the target's filter instead of being joined to it.
    rb_refilter->setChecked(true);
    auto button = [this](const char* name, const char* text, int x) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, 860);
        b->resize(330, 100);
        return b;
    };
    cb_3 = button("cb_3", "显示全部", 1120);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 140);
    dw_1->resize(2200, 600);
    dw_1->setTabOrder(10);
    dw_1->SetDataObject("d_dw_filter");
    cb_2 = button("cb_2", "关闭", 1880);
    cb_2->setCancel(true);  // Esc closes without touching the target, as the program's other dialogs do
    cb_1 = button("cb_1", "确定", 1500);
    cb_1->setTabOrder(20);

    // The target arrives as the message object of the opening call. Without one the handler stops
    // before adding rows, and wf_apply_condition later returns without doing anything. The field
    // list is filled before the first row exists, so the choices are ready when the user gets
    // there.
    on("open", [this](rt::EventArgs&) {
        idw_target = rt::message().objectAs<rt::dw::DataWindow>();
        if (!idw_target) return 0L;
        buildFieldList();
        if (rt::sql::Transaction* tx = corefun::SQLCA()) dw_1->SetTransObject(tx);
        for (int i = 1; i <= 3; ++i) dw_1->InsertRow(0);
        dw_1->SetRow(1);
        dw_1->SetColumn("s_field");
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        // Row 0 or less means the click was not on a data row. An emptied row needs no deleting,
        // because wf_build_condition skips rows without a field.
        if (row < 1 || !rt::sameName(a.argString(3), "rowclear")) return 0L;
        for (const char* c : {"s_relation", "s_field", "s_compare", "s_value"}) dw_1->SetItem(row, c, rt::Value(""));
        return 0L;
    });
    dw_1->on("itemchanged", [this](rt::EventArgs& a) {
        if (!rt::sameName(a.argString(1), "s_field")) return 0L;
        // The event comes before the new text is stored in the row, so reading s_field back would
        // still give the old field. The new one is therefore handed over directly.
        const std::string field = a.argString(2);
        ue_set_value_editor(static_cast<long>(a.argLong(0)), &field);
        return 0L;
    });
    // The value list is shared by all rows, so it is refilled for the current row's field whenever
    // focus enters the field or value cell.
    dw_1->events.itemFocusChanged = [this](long, const std::string& column) {
        if (rt::sameName(column, "s_field") || rt::sameName(column, "s_value")) ue_set_value_editor();
    };
    dw_1->on("rowfocuschanged", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(0));
        // Refilling the value list must not lose the row's value.
        const rt::Value kept = row > 0 ? dw_1->GetItem(row, "s_value") : rt::Value();
        ue_set_value_editor();
        if (row > 0) dw_1->SetItem(row, "s_value", kept);
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        wf_build_condition();
        wf_apply_condition("run");
        rt::close(*this);
        return 0L;
    });
    // Shows the expression as it would be applied, joined with the target's filter if that mode is
    // chosen, and leaves the target alone.
    cb_1->on("rbuttondown", [this](rt::EventArgs&) {
        wf_build_condition();
        wf_apply_condition("display");
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        // A test that is true for each row. wf_apply_condition recognises this exact text and
        // never joins it with the current filter, so all rows come back whichever mode button is
        // set.
        is_condition = "1=1";
        wf_apply_condition("run");
        rt::close(*this);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

// Gives null when the column has no child grid; callers check for that before filling it.
rt::dw::DataWindowChild* w_dw_filter::child(const char* column) {
    rt::dw::DataWindowChild* c = nullptr;
    dw_1->GetChild(column, c);
    return c;
}

// Offers only the target's columns that are visible and have a label. Describe answers "!" for
// something that does not exist and "?" for something without a value, so both count as no label.
void w_dw_filter::buildFieldList() {
    rt::dw::DataWindow& target = *idw_target;
    rt::dw::DataWindowChild* fields = child("s_field");
    if (!fields) return;
    const int count = std::atoi(target.Describe("datawindow.column.count").c_str());
    for (int n = 1; n <= count; ++n) {
        const std::string name = rt::trim(target.Describe("#" + std::to_string(n) + ".name"));
        std::string shown = target.Describe(name + "_t.text");
        // Without a heading text named after the column, the column's tag serves as its label.
        if (shown == "?" || shown == "!") shown = target.Describe(name + ".tag");
        shown = rt::trim(shown);
        const std::string visible = target.Describe(name + ".visible");
        // Visibility must be exactly "1"; a column whose visibility is given by an expression is
        // left out too.
        if (shown.empty() || shown == "?" || shown == "!" || visible != "1") continue;
        const char letter = typeLetter(target.Describe(name + ".coltype"));
        const std::string dbname = rt::trim(target.Describe("#" + std::to_string(n) + ".dbname"));
        const long row = fields->InsertRow(0);
        fields->SetItem(row, "shown", rt::Value(shown));
        // A char(20) column named city is stored as "ccity", a decimal column named price as
        // "nprice". ue_set_value_editor and wf_build_condition both split this again into first
        // character and rest.
        fields->SetItem(row, "field", rt::Value(std::string(1, letter) + name));
        fields->SetItem(row, "dbname", rt::Value(dbname));
    }
}

// Copies the rows of the target column's own drop-down grid, so the user picks by display text and
// the condition gets the data value. The old list is dropped first, so each early return after
// that leaves an empty list instead of another field's values.
void w_dw_filter::wf_value_list_from_dddw(const std::string& column) {
    rt::dw::DataWindowChild* values = child("s_value");
    if (!values) return;
    values->Reset();
    rt::dw::DataWindowChild* source = nullptr;
    if (!idw_target || idw_target->GetChild(column, source) != 1) return;
    const std::string data = idw_target->Describe(column + ".dddw.DataColumn");
    const std::string display = idw_target->Describe(column + ".dddw.DisplayColumn");
    // Three letters identify the type: "char(10)" gives "cha" and "decimal(2)" gives "dec". Data
    // columns of other types, dates for instance, offer no list.
    const std::string type = rt::lower(rt::left(source->Describe(data + ".ColType"), 3));
    const bool text = type == "cha";
    const bool number = type == "int" || type == "dec" || type == "num" || type == "lon" || type == "ulo";
    if (!text && !number) return;
    for (long i = 1; i <= source->RowCount(); ++i) {
        const long r = values->InsertRow(0);
        const rt::Value id = source->GetItem(i, data);
        // Number ids are turned into text to fit the list, and a null id becomes empty text.
        values->SetItem(r, "id", rt::Value(text ? source->GetItemString(i, data) : id.isNull() ? std::string() : id.toString()));
        values->SetItem(r, "name", rt::Value(source->GetItemString(i, display)));
    }
}

// Does the same for a column whose choices are written in its definition as text, tab, code,
// slash. For "Yes[tab]1/No[tab]0/" the first pass adds Yes with id 1 and keeps "No[tab]0/", the
// second adds No with id 0 and leaves nothing, which ends the loop.
void w_dw_filter::wf_value_list_from_values(const std::string& column) {
    rt::dw::DataWindowChild* values = child("s_value");
    if (!values) return;
    values->Reset();
    std::string rest = idw_target ? idw_target->Describe(column + ".Values") : std::string();
    while (rest.find('\t') != std::string::npos) {
        const std::size_t tab = rest.find('\t');
        const std::string shown = rest.substr(0, tab);
        const std::size_t slash = rest.find('/');
        std::string data;
        if (slash != std::string::npos) {
            data = slash > tab ? rest.substr(tab + 1, slash - tab - 1) : std::string();
            rest = rest.substr(slash + 1);
        } else {
            // The last entry may lack its closing slash; the remainder is then its code.
            data = rest.substr(tab + 1);
            rest.clear();
        }
        const long r = values->InsertRow(0);
        values->SetItem(r, "id", rt::Value(data));
        values->SetItem(r, "name", rt::Value(shown));
    }
}

// Fits the value list to the row's field and fills in defaults. Row 0 means the current row, and
// chosenField overrides the stored field while a change is still under way. An empty field leaves
// the list as it is.
void w_dw_filter::ue_set_value_editor(long row, const std::string* chosenField) {
    if (row < 1) row = dw_1->GetRow();
    if (row < 1) return;
    const std::string field = chosenField ? *chosenField : dw_1->GetItemString(row, "s_field");
    if (!field.empty()) {
        const char letter = field[0];
        // Only text and number columns can bring a list, taken from the edit style the target uses
        // for them. Other types, and columns with a plain edit style, get an empty list so that no
        // earlier field's values remain.
        if (letter == 'c' || letter == 'n') {
            const std::string column = field.substr(1);
            const std::string style = idw_target ? idw_target->Describe(column + ".edit.style") : std::string();
            if (style == "dddw")
                wf_value_list_from_dddw(column);
            else if (style == "ddlb")
                wf_value_list_from_values(column);
            else if (rt::dw::DataWindowChild* values = child("s_value"))
                values->Reset();
        } else if (rt::dw::DataWindowChild* values = child("s_value")) {
            values->Reset();
        }
        // Typing stays possible even when a list is offered.
        dw_1->Modify("s_value.dddw.allowedit=yes");
    }
    // Defaults are given only for the cell that has focus and never overwrite a choice: "and" once
    // a field is set, "=" on reaching the value. Without the second one a row with no comparison
    // chosen would be skipped when the condition is built.
    const std::string current = dw_1->GetColumnName();
    if (current == "s_field" && !field.empty() && dw_1->GetItemString(row, "s_relation").empty())
        dw_1->SetItem(row, "s_relation", rt::Value("and"));
    if (current == "s_value" && !field.empty() && dw_1->GetItemString(row, "s_compare").empty())
        dw_1->SetItem(row, "s_compare", rt::Value("="));
}

void w_dw_filter::wf_build_condition() {
    is_condition.clear();
    // Takes in the text of the cell still being edited, which would otherwise be missing from the
    // rows read below.
    dw_1->AcceptText();
    // This reorders the rows on screen as well. The first row that yields a test contributes no
    // relation, so which relation goes unused depends on this order and not on the order of
    // typing.
    dw_1->SetSort("s_compare A");
    dw_1->Sort();
    const long rows = dw_1->RowCount();
    for (long row = 1; row <= rows; ++row) {
        const std::string field = dw_1->GetItemString(row, 2);
        const std::string compareText = rt::trim(dw_1->GetItemString(row, 3));
        if (field.empty() || compareText.empty()) continue;
        const std::string compare = rt::lower(compareText);
        if (!knownComparison(compare)) continue;
        const std::string value = dw_1->GetItemString(row, 4);
        // The first condition has no joining word; later ones join with "or" or, also when emptied, "and".
        const std::string relation =
            is_condition.empty() ? std::string()
                                 : (rt::lower(rt::trim(dw_1->GetItemString(row, 1))) == "or" ? " or " : " and ");
        const char letter = field[0];
        const std::string column = field.substr(1);
        const bool like = compare == "like" || compare == "like%" || compare == "%like";
        std::string test;
        if (letter == 'c') {
            test = like ? likeTest(column, compare, value) : column + compare + rt::dw::quoteLiteral(value);
        } else if (like) {
            // The text functions need text, so a number, date or time column is converted before a
            // "like" test.
            test = likeTest("String(" + column + ")", compare, value);
        } else if (letter == 'n') {
            // The number is parsed and printed again, so the expression receives the parsed number
            // and not the raw typed text.
            test = column + compare + rt::Decimal::fromText(rt::trim(value)).toString();
        } else if (letter == 'd' || letter == 't') {
            const auto when = rt::DateTime::parse(rt::trim(value));
            if (!when) {
                rt::messageBox("警告", "日期格式不对！", rt::Icon::StopSign, rt::Buttons::OK);
                return;
            }
            // A date column is compared with a date literal, dropping any time typed. A date-time
            // column is compared as text on both sides; with year first and fixed widths, text
            // order equals time order down to the second.
            if (letter == 'd')
                test = column + compare + "date('" + rt::formatDate(when->date, "yyyy/mm/dd") + "')";
            else
                test = "string(" + column + ",'yyyy-mm-dd hh:mm:ss')" + compare +
                       rt::dw::quoteLiteral(rt::formatDateTime(*when, "yyyy-mm-dd hh:mm:ss"));
        } else if (letter == 'i') {
            const auto t = rt::Time::parse(rt::trim(value));
            if (!t) {
                rt::messageBox("警告", "时间格式不对！", rt::Icon::StopSign, rt::Buttons::OK);
                return;
            }
            // A value parsed as half past eight, compared by >= on column t, gives
            // t>=time('08:30:00').
            test = column + compare + "time('" + rt::formatTime(*t, "hh:mm:ss") + "')";
        } else {
            continue;
        }
        is_condition += relation + test;
    }
}

std::string w_dw_filter::wf_apply_condition(const std::string& mode) {
    dw_1->AcceptText();
    const rt::Pointer previousPointer = rt::setPointer(rt::Pointer::HourGlass);
    // Puts the old pointer back on each way out, including the early returns.
    struct PointerBack {
        rt::Pointer p;
        ~PointerBack() { rt::setPointer(p); }
    } back{previousPointer};
    if (is_condition.empty() || !idw_target) return {};
    rt::dw::DataWindow& target = *idw_target;
    // Kept so that "display" can undo the joining below. Otherwise a later run would join the
    // current filter a second time.
    const std::string plain = is_condition;
    if (mode != "display") {
        rt::setRedraw(target, false);
        st_1->setVisible(true);
    }
    // Describe gives "?" when the target has no filter; the new condition then stands alone in
    // each mode.
    std::string current = target.Describe("datawindow.table.filter");
    if (current == "?") current.clear();
    // With a=1 in force and b>2 typed, widening gives "(a=1) or (b>2)". The brackets keep any
    // "and" or "or" inside either part from regrouping with the joining word.
    if (is_condition != "1=1" && (rb_query_in_filter->checked() || rb_query_plus->checked())) {
        std::string word;
        if (rb_query_in_filter->checked()) word = "and";
        if (rb_query_plus->checked()) word = "or";
        if (!current.empty()) is_condition = "(" + current + ") " + word + " (" + is_condition + ")";
    }
    if (mode == "display") {
        rt::messageBox("条件显示", is_condition, rt::Icon::Information, rt::Buttons::OK);
        is_condition = plain;
        return is_condition;
    }
    // Either step can refuse the condition: setting the expression or running it. Filter is not
    // called when SetFilter has already failed.
    if (target.SetFilter(is_condition) != 1 || target.Filter() != 1) {
        // The engine refused the condition: the target keeps the filter it had.
        target.SetFilter(current);
        target.Filter();
        rt::setRedraw(target, true);
        st_1->setVisible(false);
        rt::messageBox("提示", kFilterRefused, rt::Icon::Exclamation, rt::Buttons::OK);
        return is_condition;
    }
    // Sorts the rows the new filter let in while redraw is still off, so only the final order is
    // painted.
    target.Sort();
    rt::setRedraw(target, true);
    return is_condition;
}

// Does nothing while the screen size is unknown. Pixels become layout units before subtracting,
// because the window's own size is in those units: a screen 4000 units wide puts a window of 2300
// at 850.
void w_dw_filter::wf_center() {
    const rt::Application& a = rt::app();
    if (a.screenWidth < 1 || a.screenHeight < 1) return;
    setX(static_cast<int>((rt::pixelsToUnitsX(a.screenWidth) - width()) * 0.5));
    setY(static_cast<int>((rt::pixelsToUnitsY(a.screenHeight) - height()) * 0.5));
}

}  // namespace search
