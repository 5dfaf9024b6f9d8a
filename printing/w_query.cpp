/*
 * Narrows another window's list by a grid of conditions. On open the list arrives as the message
 * object; its select is saved and its headed columns fill the grid's drop-down. of_build_select
 * turns the grid rows into a condition, and withCondition places it in the saved select where
 * partsOf finds room. The query button sets that select on the list, retrieves, and puts the saved
 * one back, so that a later window on the same list again starts from the original. The second
 * page only shows the built text.
 */
#include "printing/w_query.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/library.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"

namespace printing {

namespace {

// Where the list's own select takes a condition: the position of its top-level WHERE (npos: none) and of the
// first GROUP BY, HAVING or ORDER BY after it (the end: none). Words inside quotes or parentheses (a
// sub-select) do not count.
struct SelectParts {
    std::size_t where = std::string::npos;
    std::size_t tail = std::string::npos;
};

// One pass from left to right: depth counts open parentheses and quote holds the character that
// ends the current literal. In select a from t where b in (select c from d where e=1) order by a,
// the inner where is met at depth 1 and skipped, so where marks the outer one and tail marks
// order.
SelectParts partsOf(const std::string& select) {
    SelectParts parts;
    auto lower = [&](std::size_t i) { return static_cast<char>(std::tolower(static_cast<unsigned char>(select[i]))); };
    // Matches whole words only; word must be given in lower case. The length test comes first
    // because it keeps select[i + k] in range, and the tests on both sides keep where from
    // matching inside somewhere or where_used.
    auto wordAt = [&](std::size_t i, std::string_view word) {
        if (i + word.size() > select.size()) return false;
        if (i > 0 && (std::isalnum(static_cast<unsigned char>(select[i - 1])) || select[i - 1] == '_')) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (lower(i + k) != word[k]) return false;
        const std::size_t end = i + word.size();
        return end == select.size() || !(std::isalnum(static_cast<unsigned char>(select[end])) || select[end] == '_');
    };
    // "group by" / "order by" with any blanks between the two words.
    auto pairAt = [&](std::size_t i, std::string_view first) {
        if (!wordAt(i, first)) return false;
        std::size_t j = i + first.size();
        while (j < select.size() && std::isspace(static_cast<unsigned char>(select[j]))) ++j;
        return j > i + first.size() && wordAt(j, "by");
    };
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < select.size(); ++i) {
        const char c = select[i];
        // A doubled quote, as in 'it''s', closes the literal and reopens it at once, so it needs
        // no case of its own.
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        else if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0) {
            if (parts.where == std::string::npos && wordAt(i, "where")) parts.where = i;
            else if (pairAt(i, "group") || pairAt(i, "order") || wordAt(i, "having")) {
                // This is also reached with no WHERE found, as in select a from t order by a:
                // where stays npos and only tail is set.
                parts.tail = i;
                break;
            }
        }
    }
    return parts;
}

// The list's select with the condition: after its own WHERE (joined by AND) or as its WHERE, and always before
// its GROUP BY, HAVING and ORDER BY.
std::string withCondition(const std::string& select, const std::string& condition) {
    const SelectParts parts = partsOf(select);
    // The parentheses hold an "or" from the grid together: without them, where a=1 AND b=2 or c=3
    // would let in rows whose a is not 1. No blank follows " where" because the condition already
    // begins with one.
    const std::string added = parts.where != std::string::npos ? " AND (" + condition + ")" : " where" + condition;
    if (parts.tail == std::string::npos) return select + added;
    std::string head = select.substr(0, parts.tail);
    while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) head.pop_back();
    return head + added + " " + select.substr(parts.tail);
}

// col_value and col_datetime lie on the same spot (x=887, width 600), and itemChanged shows one
// and hides the other. In a values list a tab parts the shown word from the stored code and a
// slash parts the entries. of_build_select checks the stored codes against its own sets, so a
// relation added here must be added there too, or its rows are refused.
const char* kConditionGrid = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=88 color="536870912" )
table(column=(type=char(120) updatewhereclause=no name=col_name dbname="col_name" )
 column=(type=char(10) updatewhereclause=no name=col_relation dbname="col_relation" values="等于	=/不等于	<>/大于	>/大于等于	>=/小于	</小于等于	<=/包含	like/" )
 column=(type=char(200) updatewhereclause=no name=col_value dbname="col_value" )
 column=(type=datetime updatewhereclause=no name=col_datetime dbname="col_datetime" )
 column=(type=char(10) updatewhereclause=no name=col_compare dbname="col_compare" values="并且	and/或者	or/" )
 column=(type=number updatewhereclause=no name=bz dbname="bz" initial="1" ) )
text(band=header alignment="2" text="字段" border="6" color="33554432" x="9" y="8" height="64" width="560" name=col_name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="关系" border="6" color="33554432" x="578" y="8" height="64" width="300" name=col_relation_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="值" border="6" color="33554432" x="887" y="8" height="64" width="600" name=col_value_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="连接" border="6" color="33554432" x="1496" y="8" height="64" width="240" name=col_compare_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="5" color="33554432" x="9" y="8" height="72" width="560" name=col_name dddw.name=d_query_columns dddw.displaycolumn=column_ch dddw.datacolumn=column_en dddw.allowedit=no font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=2 alignment="0" tabsequence=20 border="5" color="33554432" x="578" y="8" height="72" width="300" name=col_relation ddlb.limit=0 ddlb.allowedit=no font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=3 alignment="0" tabsequence=30 border="5" color="33554432" x="887" y="8" height="72" width="600" name=col_value font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=4 alignment="0" tabsequence=40 border="5" color="33554432" x="887" y="8" height="72" width="600" format="yyyy-mm-dd" name=col_datetime visible="0" font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
column(band=detail id=5 alignment="0" tabsequence=50 border="5" color="33554432" x="1496" y="8" height="72" width="240" name=col_compare ddlb.limit=0 ddlb.allowedit=no font.face="宋体" font.height="-9" background.mode="2" background.color="16777215" )
button(band=detail text="删除" x="1745" y="8" height="72" width="160" name=b_delete action="0" font.face="宋体" font.height="-9" )
)DW";

// The drop-down behind col_name: it shows column_ch, and the grid stores column_en. It has no
// retrieve; the open handler inserts its rows.
const char* kColumnList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=72 color="536870912" )
table(column=(type=char(100) updatewhereclause=no name=column_ch dbname="column_ch" )
 column=(type=char(120) updatewhereclause=no name=column_en dbname="column_en" ) )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="64" width="540" name=column_ch font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The initializer of this constant does the registering, so that the names are known when the
// constructor asks for d_query_condition.
const bool definitionsRegistered = [] {
    rt::dw::registerDefinition("d_query_condition", kConditionGrid);
    rt::dw::registerDefinition("d_query_columns", kColumnList);
    return true;
}();

// kye/decimal gives decimal. Text without a slash gives an empty type, which itemChanged treats as
// neither a number nor a date.
std::string typeWordOf(const std::string& nameAndType) {
    const size_t slash = nameAndType.rfind('/');
    return slash == std::string::npos ? std::string() : nameAndType.substr(slash + 1);
}

bool isDateType(const std::string& t) { return t == "date" || t == "time" || t == "datetime"; }

// A value inside single quotes: a quote in it is doubled, so it cannot end the literal.
std::string sqlText(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// The select written between double quotes of a Modify: the tilde escapes a tilde or a quote.
std::string modifyQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The names from databaseColumn stand in double quotes, which would otherwise end the
        // Modify string early: "kye" > 5 is written as ~"kye~" > 5.
        if (c == '~' || c == '"') out += '~';
        out += c;
    }
    return out + "\"";
}

}  // namespace

w_query::w_query() {
    declareClass("w_query");
    setTitle("查询");
    setWidth(2100);
    setHeight(1300);
    tab_1 = add<rt::Tab>("tab_1");
    tab_1->move(20, 20);
    tab_1->resize(2040, 1160);
    tabpage_1 = tab_1->addPage<rt::TabPage>("tabpage_1", "查询条件");
    tabpage_2 = tab_1->addPage<rt::TabPage>("tabpage_2", "查询语句");
    auto button = [this](const char* name, const char* text, int x) {
        auto* b = tabpage_1->add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, 940);
        b->resize(300, 100);
        return b;
    };
    cb_3 = button("cb_3", "关闭", 1680);
    cb_2 = button("cb_2", "还原", 1360);
    cb_1 = button("cb_1", "查询", 1040);
    dw_1 = tabpage_1->add<rt::dw::DataWindow>("dw_1");
    dw_1->move(20, 20);
    dw_1->resize(1960, 900);
    dw_1->SetDataObject("d_query_condition");
    st_1 = tabpage_2->add<rt::StaticText>("st_1");
    st_1->setText("查询条件生成的语句:");
    st_1->move(20, 20);
    st_1->resize(1200, 72);
    mle_1 = tabpage_2->add<rt::MultiLineEdit>("mle_1");
    mle_1->move(20, 110);
    mle_1->resize(1960, 900);

    on("open", [this](rt::EventArgs&) {
        rt::Object* parm = rt::message().object();
        // An object of another kind casts to null and targetLife_ stays empty with it, so the
        // first target() below raises the error.
        idw_target = dynamic_cast<rt::dw::Engine*>(parm);
        targetLife_ = idw_target ? parm : nullptr;
        // Must be read before any setSelect: both buttons and of_build_select fall back on this
        // text.
        is_saved_select = target().Describe("datawindow.table.select");
        // Text that is not a number gives 0 here, so the loop is skipped and the grid gets no row.
        const long n = std::strtol(target().Describe("datawindow.column.count").c_str(), nullptr, 10);
        rt::dw::DataWindowChild* list = nullptr;
        if (dw_1->GetChild("col_name", list) != 1 || !list) return 0L;
        for (long i = 1; i <= n; ++i) {
            const std::string name = target().Describe("#" + std::to_string(i) + ".Name");
            // Describe answers "!" for an object that does not exist, so a column without a
            // heading called name_t is not offered. The type loses its size: decimal(2) becomes
            // decimal, while datetime has no parenthesis and stays whole.
            const std::string header = target().Describe(name + "_t.Text");
            std::string type = target().Describe(name + ".ColType");
            type = type.substr(0, type.find('('));
            if (header == "!") continue;
            const long r = list->InsertRow(0);
            list->SetRow(r);
            list->SetItem(r, "column_ch", rt::Value(header));
            // The type travels with the name in the one stored cell, so itemChanged and
            // of_build_select can tell how to treat the value without asking the list again.
            list->SetItem(r, "column_en", rt::Value(name + "/" + type));
        }
        if (list->RowCount() > 0) dw_1->InsertRow(0);
        return 0L;
    });
    dw_1->on("itemchanged", [this](rt::EventArgs& a) {
        return itemChanged(static_cast<long>(a.argLong(0)), a.argString(1), a.argString(2));
    });
    dw_1->on("buttonclicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(0));
        // The last remaining row is kept, so there is still one to type in.
        if (dw_1->RowCount() > 1 && row >= 1) dw_1->DeleteRow(row);
        return 0L;
    });
    dw_1->on("losefocus", [this](rt::EventArgs&) {
        // Takes over text still in the edit field, so that a value typed just before leaving the
        // grid is there when of_build_select reads it.
        dw_1->AcceptText();
        return 0L;
    });
    tab_1->on("selectionchanged", [this](rt::EventArgs& a) {
        if (a.arg(1).isNull() || a.argLong(1) != 2) return 0L;
        mle_1->setText(of_build_select());
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        const std::string select = of_build_select();
        // The order matters: the retrieve needs the built select in place, and the saved one goes
        // back only afterwards. The list then shows the narrowed rows but holds its own select
        // again. If the grid is incomplete or refused, the built select is the saved one and the
        // retrieve runs without conditions.
        setSelect(select);
        target().Retrieve();
        setSelect(is_saved_select);
        cb_3->triggerEvent("clicked");
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        setSelect(is_saved_select);
        target().Retrieve();
        cb_3->triggerEvent("clicked");
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

rt::dw::Engine& w_query::target() const {
    // idw_target is a plain pointer and does not change when the list is destroyed, so targetLife_
    // is tested as well before it is followed.
    if (!idw_target || !targetLife_) rt::raiseNullObject("idw_target");
    return *idw_target;
}

std::string w_query::databaseColumn(const std::string& name) const {
    // The database column the grid column reads ("table.column" or "column"); each part quoted as a name.
    std::string db = target().Describe(name + ".dbName");
    // Without a usable database name the grid column's own name is taken.
    if (db.empty() || db == "!" || db == "?") db = name;
    std::string out = "\"";
    for (char c : db) {
        // A dot ends one quoted name and begins the next: member_card.kye becomes
        // "member_card"."kye". Quoted as a whole it would be a single name containing a dot.
        if (c == '.') {
            out += "\".\"";
            continue;
        }
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void w_query::setSelect(const std::string& select) {
    target().Modify("datawindow.table.select = " + modifyQuoted(select));
}

// Returns 0 to accept the entry and 1 to reject it. text is the new entry, which the grid does not
// hold yet; that is why the type comes from text when col_name changes, but from the stored cell
// when col_value does.
long w_query::itemChanged(long row, const std::string& column, const std::string& text) {
    if (column == "col_name") {
        const std::string type = typeWordOf(text);
        if (dw_1->GetRow() >= 1) dw_1->SetItem(dw_1->GetRow(), "bz", rt::Value(1LL));
        // Exactly one of the two overlapping value columns is left visible.
        const bool date = isDateType(type);
        dw_1->Modify(std::string("col_datetime.visible=") + (date ? "1" : "0"));
        dw_1->Modify(std::string("col_value.visible=") + (date ? "0" : "1"));
        return 0;
    }
    if (column == "col_value") {
        const std::string type = typeWordOf(dw_1->GetItemString(row, "col_name"));
        // Empty text is refused for these types as well. A type named neither here nor below, such
        // as char, is accepted unchecked.
        if (type == "integer" || type == "numeric" || type == "decimal") {
            if (text.empty() || !rt::Decimal::parse(text)) {
                rt::messageBox("错误", "数据类型错误，请输入数字!");
                return 1;
            }
        } else if (type == "date" || type == "datetime") {
            if (!rt::Date::parse(text) && !rt::DateTime::parse(text)) {
                rt::messageBox("错误", "数据类型错误，请输入日期型数据!");
                return 1;
            }
        }
        return 0;
    }
    if (column == "col_compare") {
        // A joining word calls for a further condition, so a blank row is appended. If it stays
        // blank, of_build_select removes it.
        const long r = dw_1->InsertRow(0);
        dw_1->SetItem(r, "bz", rt::Value(0LL));
        return 0;
    }
    return 0;
}

// Changes the grid as well as reading it: incomplete rows are deleted, so merely opening the
// second page tidies the grid. The remaining rows are then checked and joined from top to bottom.
std::string w_query::of_build_select() {
    auto cell = [this](long r, const char* c) -> rt::Value { return dw_1->GetItem(r, c); };
    auto dateText = [&](long r) -> std::optional<std::string> {
        rt::Value v = cell(r, "col_datetime");
        if (v.isNull()) return std::nullopt;
        const rt::DateTime d = v.toDateTime();
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.date.year, d.date.month, d.date.day);
        return std::string(buf);
    };
    for (long r = 1; r <= dw_1->RowCount();) {
        if (cell(r, "col_name").isNull() || cell(r, "col_relation").isNull() ||
            (cell(r, "col_value").isNull() && !dateText(r))) {
            // Deleting moves the later rows up, so the scan starts again at the first. It ends
            // because each deletion makes the grid shorter.
            dw_1->DeleteRow(r);
            r = 1;
        } else {
            ++r;
        }
    }
    // Only what the grid offers goes into the statement: the target's own columns, the listed relations
    // and joining words. Typed values become quoted literals or checked numbers.
    std::set<std::string> columns;
    if (rt::dw::DataWindowChild* list = nullptr; dw_1->GetChild("col_name", list) == 1 && list)
        for (long i = 1; i <= list->RowCount(); ++i) columns.insert(list->GetItemString(i, "column_en"));
    static const std::set<std::string> relations = {"=", "<>", ">", ">=", "<", "<=", "like"};
    // The empty word has to be allowed because the last row is given it below.
    static const std::set<std::string> joins = {"and", "or", ""};

    std::string condition;
    bool whole = true;
    bool refused = false;
    const long rows = dw_1->RowCount();
    for (long r = 1; r <= rows; ++r) {
        const std::string nameType = cell(r, "col_name").toString();
        std::string relation = cell(r, "col_relation").toString();
        const rt::Value valueCell = cell(r, "col_value");
        const std::string value = valueCell.toString();
        rt::Value compareCell = cell(r, "col_compare");
        // Nothing follows the last row, so its joining word is dropped whatever was chosen; a
        // trailing "and" would break the statement.
        if (r == rows) compareCell = rt::Value(std::string());
        if (compareCell.isNull()) {
            whole = false;
            break;
        }
        const std::string compare = compareCell.toString();
        // Unlike a missing joining word, which quietly yields the saved select, a value outside
        // the sets is also reported by a message.
        if (!columns.count(nameType) || !relations.count(relation) || !joins.count(compare)) {
            refused = true;
            break;
        }
        // The row passed the check against columns, whose entries are built as name/type, so a
        // slash is present.
        const size_t slash = nameType.find('/');
        const std::string name = nameType.substr(0, slash);
        const std::string type = nameType.substr(slash + 1);
        std::string valueText;
        if (type == "char") {
            if (valueCell.isNull()) {
                whole = false;
                break;
            }
            // With like, a typed ab is sent as 'ab%' and matches texts that begin with it.
            valueText = sqlText(relation == "like" ? value + "%" : value);
        } else if (type == "date" || type == "datetime") {
            // A typed value goes before the date column. A date has no prefix to match, so like is
            // turned into >=.
            std::string v = !valueCell.isNull() && !value.empty() ? value : dateText(r).value_or("");
            valueText = " " + sqlText(v) + " ";
            if (relation == "like") relation = ">=";
        } else {
            if (valueCell.isNull()) {
                whole = false;
                break;
            }
            // For a decimal column 12.5 is sent as 125000; for other number types it is sent as
            // the parsed number. Text that does not parse is quoted, so it cannot enter the
            // statement as SQL.
            const auto number = rt::Decimal::parse(value);
            if (number && type == "decimal")
                // Decimal columns hold units of 10^-4: the typed amount is compared in the same units.
                valueText = std::to_string(number->toScaled(rt::Decimal::kStoreScale));
            else if (number)
                valueText = number->toString();
            else
                valueText = sqlText(value);
        }
        // Two rows, kye > 12.5 "and" klx = A, with those database names and kye a decimal, give
        // "kye" > 125000 and "klx" = 'A', with a blank in front that withCondition relies on.
        condition += " " + databaseColumn(name) + " " + relation + " " + valueText + " " + compare;
    }
    // If every row was dropped, a blank one is put back for the next entry.
    if (dw_1->RowCount() == 0) dw_1->InsertRow(0);
    if (refused) {
        rt::messageBox("错误", "查询条件无效，请从列表中选择字段、关系和连接词!");
        return is_saved_select;
    }
    // A loop left early has built only part of the condition, which must not be used: it could end
    // in a dangling "and".
    if (!whole || condition.empty()) return is_saved_select;
    return withCondition(is_saved_select, condition);
}

}  // namespace printing
