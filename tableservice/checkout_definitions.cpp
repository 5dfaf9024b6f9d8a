/*
 * Builds the layout texts of the check-out grids and of the printed bill and hands them to the
 * runtime under the names the header declares. The on-screen grids go through gridDefinition,
 * while the bill goes through billLayout, which writes the layout text itself and puts title rows
 * above the captions. Each definition lists its columns in the order of its select, so the two
 * must be changed together. Registration runs once per process and has to come before a window or
 * a print asks for one of the names.
 */
#include "tableservice/checkout_definitions.h"

#include <string>
#include <vector>

#include "runtime/dw/library.h"
#include "widgets/grid_definition.h"

namespace tableservice {

using widgets::gridDefinition;

namespace {

// One column of the printed bill. The texts are not owned, so they must outlive the list; here
// they are literals. The type goes into the table clause and also decides whether the column is
// aligned as a figure.
struct ColumnSpec {
    const char* type;     // "char(20)", "decimal(2)", "long", "datetime"
    const char* name;     // column name (the select's column in the same position)
    const char* caption;  // header text; nullptr: not shown
    int width;
    const char* format;   // display format or nullptr
};

// A printed bill: the table clause from the columns, a caption and a detail column for each shown one, and
// the `headColumns` as rows of the header band above the captions (the bill's title lines).
std::string billLayout(const std::vector<ColumnSpec>& cols, const std::string& select, const std::string& arguments,
                 const std::vector<ColumnSpec>& headColumns = {}) {
    // Four title rows give a header 80 + 4 * 76 = 384 high: the titles stand at y 4, 80, 156 and
    // 232, and the captions at 8 + 304 = 312, below the last title, which ends at 300.
    const int headRows = static_cast<int>(headColumns.size());
    std::string d = "release 9;\ndatawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )\n";
    d += "header(height=" + std::to_string(80 + headRows * 76) + " color=\"536870912\" )\n";
    d += "summary(height=0 color=\"536870912\" )\nfooter(height=0 color=\"536870912\" )\n";
    d += "detail(height=76 color=\"536870912\" )\ntable(";
    // The title columns must be in this list as well: being named in headColumns only changes
    // where a column is drawn, not whether it is retrieved.
    for (const ColumnSpec& c : cols)
        d += std::string("column=(type=") + c.type + " updatewhereclause=yes name=" + c.name + " dbname=\"" + c.name +
             "\" )\n ";
    // The select stands unescaped between double quotes, so its own text may hold single quotes
    // only. The outer parentheses of the argument list are added here, unlike for gridDefinition,
    // whose callers write them themselves.
    d += "retrieve=\"" + select + "\"";
    if (!arguments.empty()) d += " arguments=(" + arguments + ")";
    d += " )\n";
    int id = 0;
    int x = 9;
    int headRow = 0;
    for (const ColumnSpec& c : cols) {
        // Counted for title and hidden columns too, because the id is the column's place in the
        // table clause: after four titles the first bill column has id 5. Skipping one would make
        // the later columns show the wrong values.
        ++id;
        bool inHead = false;
        for (const ColumnSpec& h : headColumns)
            if (std::string(h.name) == c.name) inHead = true;
        // Tested before the caption, since the title columns have none and would otherwise be
        // dropped as not shown. A title takes the next header row and leaves x alone.
        if (inHead) {
            d += "column(band=header id=" + std::to_string(id) + " alignment=\"0\" tabsequence=0 border=\"0\" color=\"0\" x=\"9\" y=\"" +
                 std::to_string(4 + headRow * 76) + "\" height=\"68\" width=\"2400\" name=" + c.name +
                 " font.face=\"宋体\" font.height=\"-10\" background.mode=\"1\" background.color=\"536870912\" )\n";
            ++headRow;
            continue;
        }
        // Such a column is still retrieved but takes no room on the paper.
        if (!c.caption) continue;
        d += std::string("text(band=header alignment=\"2\" text=\"") + c.caption + "\" border=\"0\" color=\"0\" x=\"" +
             std::to_string(x) + "\" y=\"" + std::to_string(8 + headRows * 76) + "\" height=\"64\" width=\"" +
             std::to_string(c.width) + "\" name=" + c.name + "_t font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        // Amounts and quantities stand right on the bill too, where their places line up.
        const bool figure = std::string(c.type).rfind("decimal", 0) == 0 || std::string(c.type) == "long";
        // Alignment 1 is right and 0 is left. The prefix test above accepts a decimal of whatever
        // number of places.
        d += "column(band=detail id=" + std::to_string(id) + " alignment=\"" + (figure ? "1" : "0") +
             "\" tabsequence=0 border=\"0\" color=\"0\" x=\"" + std::to_string(x) + "\" y=\"4\" height=\"68\" width=\"" + std::to_string(c.width) + "\" name=" + c.name +
             (c.format ? std::string(" format=\"") + c.format + "\"" : std::string()) +
             " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        // On the narrow bill the first column starts at 9 and is 420 wide, so the next starts at 9
        // + 420 + 10 = 439 and the third at 439 + 220 + 10 = 669.
        x += c.width + 10;
    }
    return d;
}

// Two places and no grouping: 1234.5 shows as 1234.50, and a half as 0.50.
constexpr const char* kMoney = "####0.00";
constexpr const char* kTime = "yyyy-mm-dd hh:mm:ss";

// The select has no where clause, so a retrieve reads the open lines of all tables. quoteOfShown
// fetches these columns by name, the id included, so a renamed or removed column breaks the quote.
std::string linesDefinition() {
    return gridDefinition({{"餐台编号", "char(20)", "", "餐台编号", 260},
                           {"消费项目", "char(60)", "", "消费项目", 420},
                           {"单价", "decimal(2)", "", "单价", 240, false, false, kMoney},
                           {"数量", "long", "", "数量", 160},
                           {"总金", "decimal(2)", "", "总金", 260, false, false, kMoney},
                           {"消费开始时间", "datetime", "", "消费开始时间", 520, false, false, kTime},
                           {"操作员", "char(20)", "", "操作员", 240},
                           {"主单餐台", "char(20)", "", "主单餐台", 260},
                           {"餐台类型", "char(20)", "", "主单", 260},
                           {"包厢类型", "char(40)", "", "包厢类型", 300},
                           {"id", "long", "", "序号", 160}},
                          "select 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员, 主单餐台, 餐台类型, 包厢类型, id "
                          "from bill_item order by 餐台编号, id");
}

// The bills of the opened table's group: the paying table's own bill, every bill merged under it, and
// the opened table's bill.
std::string groupDefinition() {
    // With table 5 opened and merged under table 3, as_master is 3 and as_table is 5: the first
    // test finds the bill of 3, the second the bills under it, the third the bill of 5. A bill
    // that meets two tests still comes once, as they share one where clause.
    return gridDefinition({{"主单餐台", "char(20)", "", "餐台", 260}, {"餐台类型", "char(20)", "", "主单", 260}},
                          "select 主单餐台, 餐台类型 from bill where 主单餐台 = :as_master or 餐台类型 = :as_master "
                          "or 主单餐台 = :as_table order by 主单餐台",
                          "((\"as_master\", string), (\"as_table\", string))");
}

// Like the lines, this reads the bills of all tables. quoteOfShown takes 主单餐台 and 餐台类型 from it by
// name.
std::string billsDefinition() {
    return gridDefinition({{"主单餐台", "char(20)", "", "餐台", 260},
                           {"餐台类型", "char(20)", "", "主单", 260},
                           {"包厢类型", "char(40)", "", "包厢类型", 300},
                           {"初始消费", "decimal(2)", "", "初始消费", 260, false, false, kMoney},
                           {"开台时间", "datetime", "", "开台时间", 520, false, false, kTime},
                           {"id", "long", "", "序号", 160}},
                          "select 主单餐台, 餐台类型, 包厢类型, 初始消费, 开台时间, id from bill order by 主单餐台");
}

// The printed check-out bill: the stored lines of one check-out number with the check-out row's amounts;
// the header shows the titles, the number, the table, the operator and the two times.
std::string billPrintDefinition(bool a4) {
    // A4 doubles the widths of the bill columns, so 消费项目 goes from 420 to 840. The title rows keep
    // the fixed width billLayout gives them.
    const int w = a4 ? 2 : 1;
    std::vector<ColumnSpec> head = {{"char(100)", "title1", nullptr, 0, nullptr},
                                    {"char(100)", "title2", nullptr, 0, nullptr},
                                    {"char(100)", "title3", nullptr, 0, nullptr},
                                    {"char(120)", "bill_head", nullptr, 0, nullptr}};
    // The titles lead the list because the select returns them first; billLayout recognises them
    // by name.
    std::vector<ColumnSpec> cols = head;
    cols.push_back({"char(60)", "消费项目", "消费项目", 420 * w, nullptr});
    cols.push_back({"decimal(2)", "单价", "单价", 220 * w, kMoney});
    cols.push_back({"long", "数量", "数量", 140 * w, nullptr});
    cols.push_back({"decimal(2)", "总金", "总金", 240 * w, kMoney});
    cols.push_back({"decimal(2)", "应收金额", "应收", 240 * w, kMoney});
    cols.push_back({"decimal(2)", "实收金额", "实收", 240 * w, kMoney});
    cols.push_back({"decimal(2)", "找零", "找零", 200 * w, kMoney});
    cols.push_back({"char(20)", "结账方式", "方式", 220 * w, nullptr});
    // A null joined with || would make the whole header line null, hence the coalesce around the
    // two times. The left join keeps the history lines even without a check-out row, and repeats
    // that row's amounts beside each line. The arguments are filled by position, so
    // printCheckoutBill must pass them in this order.
    return billLayout(cols,
                "select :as_title1 as title1, :as_title2 as title2, :as_title3 as title3, "
                "'单号:' || :as_no || '  餐台:' || :as_table || '  操作员:' || :as_operator || '  开台:' || "
                "coalesce(:adt_open, '') || '  结帐:' || coalesce(:adt_now, '') as bill_head, "
                "h.消费项目, h.单价, h.数量, h.总金, c.应收金额, c.实收金额, c.找零, h.结账方式 "
                "from bill_history h left join checkout c on c.单号 = h.单号 where h.单号 = :as_no order by h.id",
                "(\"adt_open\", datetime), (\"adt_now\", datetime), (\"as_no\", string), (\"as_table\", string), "
                "(\"as_operator\", string), (\"as_title1\", string), (\"as_title2\", string), (\"as_title3\", string)",
                head);
}

std::string creditUnitsDefinition() {
    return gridDefinition({{"挂帐单位", "char(60)", "", "挂帐单位", 600}, {"责任人", "char(40)", "", "责任人", 400}},
                          "select 挂帐单位, 责任人 from credit_unit order by 挂帐单位");
}

// Only rows whose type is exactly 挂帐 are listed, so a row given another type drops out at the next
// retrieve. The number settles the order of bills with the same time.
std::string onAccountListDefinition() {
    return gridDefinition({{"单号", "char(20)", "", "单号", 360},
                           {"应收金额", "decimal(2)", "", "应收金额", 260, false, false, kMoney},
                           {"挂帐单位", "char(60)", "", "挂帐单位", 400},
                           {"结账时间", "datetime", "", "结账时间", 520, false, false, kTime}},
                          "select 单号, 应收金额, 挂帐单位, 结账时间 from checkout where 结账方式 = '挂帐' "
                          "order by 结账时间, 单号");
}

std::string onAccountLinesDefinition() {
    return gridDefinition({{"单号", "char(20)", "", "单号", 360},
                           {"餐台编号", "char(20)", "", "餐台编号", 260},
                           {"消费项目", "char(60)", "", "消费项目", 420},
                           {"单价", "decimal(2)", "", "单价", 240, false, false, kMoney},
                           {"数量", "long", "", "数量", 160},
                           {"总金", "decimal(2)", "", "总金", 260, false, false, kMoney},
                           {"消费开始时间", "datetime", "", "消费开始时间", 520, false, false, kTime}},
                          "select 单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间 from bill_history "
                          "where 单号 = :as_no order by id",
                          "((\"as_no\", string))");
}

}  // namespace

// The static local runs its initialiser on the first call only, and later calls cost just a check.
// That lets both the class registration and billLayoutName call it without knowing which comes
// first.
void registerCheckoutDefinitions() {
    static const bool done = [] {
        rt::dw::registerDefinition(kDwCheckoutLines, linesDefinition());
        rt::dw::registerDefinition(kDwCheckoutGroup, groupDefinition());
        rt::dw::registerDefinition(kDwCheckoutBills, billsDefinition());
        rt::dw::registerDefinition(kDwBillNarrow, billPrintDefinition(false));
        rt::dw::registerDefinition(kDwBillA4, billPrintDefinition(true));
        rt::dw::registerDefinition(kDwCreditUnits, creditUnitsDefinition());
        rt::dw::registerDefinition(kDwOnAccountList, onAccountListDefinition());
        rt::dw::registerDefinition(kDwOnAccountLines, onAccountLinesDefinition());
        return true;
    }();
    (void)done;
}

}  // namespace tableservice
