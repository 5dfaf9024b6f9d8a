/*
 * Holds the DataWindow definitions behind the card windows and enters them in the runtime's
 * library under their data-object names. Forms are written out as release 9 source, while grids
 * are put together from GridColumn lists by small builders that end in cardGrid. On the way to the
 * library a text may pass through withPointsFormats, which turns the points marker into a display
 * mask, or through overPaidLines, which changes the table two goods logs read from.
 * registerCardDefinitions ties this together; it runs during static initialization and may be
 * called again later, as a window's constructor does.
 */
#include "card/card_definitions.h"

#include "card/card_account.h"
#include "card/consumption_records.h"
#include "runtime/dw/library.h"
#include "widgets/grid_definition.h"

namespace card {

namespace {

using widgets::GridColumn;

// A form of one card that only displays: no column carries update=yes and the table names no
// update table. The select list fills the table's columns by position, and the id of a column
// object is that same position (id=5 is 卡余额), so a column that moves has to move in the select, in
// the table and in the ids together. A tabsequence of 32766 keeps a column out of the tab order.
// The rows stand 80 units apart (y 8, 88, 168) in a detail of 330. 卡积分 carries the points marker,
// so this text has to pass withPointsFormats before it is registered.
constexpr const char* kCardDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=330 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes key=yes name=会员卡号 dbname="member_card.会员卡号" )
 column=(type=char(40) updatewhereclause=yes name=会员姓名 dbname="member_card.会员姓名" )
 column=(type=char(20) updatewhereclause=yes name=卡类型 dbname="member_card.卡类型" )
 column=(type=char(20) updatewhereclause=yes name=卡状态 dbname="member_card.卡状态" )
 column=(type=decimal(2) updatewhereclause=yes name=卡余额 dbname="member_card.卡余额" )
 column=(type=decimal(2) updatewhereclause=yes name=卡积分 dbname="member_card.卡积分" )
 retrieve="select 会员卡号, 会员姓名, 卡类型, 卡状态, 卡余额, 卡积分 from member_card where 会员卡号 = :as_card" arguments=(("as_card", string)) )
text(band=detail alignment="1" text="会员卡号:" border="0" color="0" x="9" y="8" height="64" width="300" name=t_1 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="320" y="8" height="64" width="600" name=会员卡号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员姓名:" border="0" color="0" x="940" y="8" height="64" width="300" name=t_2 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="1250" y="8" height="64" width="500" name=会员姓名 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡类型:" border="0" color="0" x="9" y="88" height="64" width="300" name=t_3 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="320" y="88" height="64" width="600" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡状态:" border="0" color="0" x="940" y="88" height="64" width="300" name=t_4 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="1250" y="88" height="64" width="500" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡余额:" border="0" color="0" x="9" y="168" height="64" width="300" name=t_5 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="320" y="168" height="64" width="600" format="#,##0.00" name=卡余额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡积分:" border="0" color="0" x="940" y="168" height="64" width="300" name=t_6 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1250" y="168" height="64" width="500" format="points" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The grids of the card windows, in their own look (widgets::kCardListLook): `updateTable` "" for one that never
// saves.
std::string cardGrid(const std::vector<GridColumn>& columns, std::string_view retrieve, std::string_view arguments,
                     std::string_view updateTable, const widgets::GridLayout& layout = {},
                     const widgets::GridLook& look = widgets::kCardListLook) {
    // The grids of this code all come through this call, so a change here reaches lists, code
    // tables and drop-downs alike. GridUse::List is fixed for them. The order of the last two
    // arguments differs from this function's own: gridDefinition takes the look before the layout.
    return widgets::gridDefinition(columns, retrieve, arguments, updateTable, widgets::GridUse::List, look, layout);
}
// The read-only lists of the card windows.
std::string cardList(const std::vector<GridColumn>& columns, std::string_view retrieve, std::string_view arguments = {},
                     const widgets::GridLayout& layout = {}) {
    // The empty update table is what makes the list read-only. A caller that needs a save has to
    // use cardGrid with a table name and columns marked as saved.
    return cardGrid(columns, retrieve, arguments, {}, layout);
}
// The card windows' code tables: every column saved, typed in the order of the columns.
std::string cardCodeTable(const std::vector<GridColumn>& columns, std::string_view retrieve, const char* table) {
    // No arguments are passed, so the select must not name any, and the layout stays at its
    // default. The columns should come from saved() with the same table name as `table`, because
    // the save writes to `table` while each column's database name is built from the name given to
    // saved().
    return cardGrid(columns, retrieve, {}, table);
}
// Describes one column that is written back. The database name is put together from table and
// column: saved("goods_unit", "产品单位编号", ...) gives goods_unit.产品单位编号. At least one column of a
// saved grid needs `key` set, since the save finds its row through the key.
GridColumn saved(const char* table, const char* column, const char* type, const char* caption, int width,
                 bool key = false, const char* format = "") {
    // The two flags before the format are "saved" and "key". Read-only lists that build a
    // GridColumn directly write false, false in these places just to reach the format behind them.
    return GridColumn(column, type, std::string(table) + "." + column, caption, width, true, key, format);
}
// The argument list exactly as DataWindow source spells it: one string called as_card. The selects
// refer to it as :as_card, so the name here and the name in the select have to change together,
// and the caller's Retrieve must pass one string.
constexpr const char* kCardArgument = "((\"as_card\", string))";

// The operations of one card, newest first. Entries that share the same 操作时间 are ordered by id,
// the higher id on top, so their order stays fixed between two retrieves. The id serves only for
// sorting; it is not in the select list and therefore has no column here.
std::string logDefinition() {
    return cardList({{"状态类型", "char(20)", "card_operation_log.状态类型", "类型", 300},
                     {"操作金额", "decimal(2)", "card_operation_log.操作金额", "金额", 400, false, false, "#,##0.00"},
                     {"操作时间", "datetime", "card_operation_log.操作时间", "时间", 650, false, false, "yyyy-mm-dd hh:mm:ss"},
                     {"操作员", "char(20)", "card_operation_log.操作员", "操作员", 400}},
                    "select 状态类型, 操作金额, 操作时间, 操作员 from card_operation_log where 会员卡号 = :as_card "
                    "order by 操作时间 desc, id desc",
                    kCardArgument);
}

// The card of a purchase under the column names that window uses. The select names its columns
// differently, and the two meet by position: 会员卡号 lands in bianhao, 会员姓名 in name and 会员卡级别 in
// car_jb. Reordering one side alone would put values under the wrong captions. car_jb receives
// what member_card stores for the level, which the card record's drop-down fills with the 编号 of
// card_level, not with the level's text.
std::string consumptionCard() {
    return cardList({{"bianhao", "char(30)", "bianhao", "会员卡号", 330},
                     widgets::GridColumn{"name", "char(40)", "name", "会员姓名", 300}.fittingTexts(),
                     {"car_jb", "char(20)", "car_jb", "级别", 200},
                     {"卡类型", "char(20)", "卡类型", "卡类型", 250},
                     {"卡状态", "char(20)", "卡状态", "卡状态", 220},
                     {"卡余额", "decimal(2)", "卡余额", "卡余额", 300, false, false, "#,##0.00"},
                     {"卡积分", "decimal(2)", "卡积分", "卡积分", 250, false, false, "points"}},
                    "select 会员卡号, 会员姓名, 会员卡级别, 卡类型, 卡状态, 卡余额, 卡积分 from member_card where 会员卡号 = :as_card",
                    kCardArgument);
}

// Lists the purchase headers with io = 't' for every card, as no argument narrows the select. The
// rows are sorted by id, which is text, so they follow the order of the numbers only among ids of
// equal length. riqi is a datetime shown as a day only; the time stays in the value.
std::string memberLog() {
    return cardList({{"id", "char(20)", "id", "单号", 460},
                     {"bianhao", "char(30)", "bianhao", "会员卡号", 330},
                     widgets::GridColumn{"name", "char(40)", "name", "会员姓名", 300}.fittingTexts(),
                     {"riqi", "datetime", "riqi", "日期", 300, false, false, "yyyy-mm-dd"},
                     {"jine", "decimal(2)", "jine", "应收", 250, false, false, "#,##0.00"},
                     {"zk", "decimal(2)", "zk", "折扣", 200, false, false, "#,##0.00"},
                     {"zk_jine", "decimal(2)", "zk_jine", "优惠", 250, false, false, "#,##0.00"},
                     {"bj", "char(200)", "bj", "备注", 400},
                     {"操作员", "char(20)", "操作员", "操作员", 250}},
                    "select id, bianhao, name, riqi, jine, zk, zk_jine, bj, 操作员 from member_consumption where io = 't' order by id");
}

// One row per goods code over the lines with io = 't'. max(l.name) picks a single name when the
// same code was sold under several. The left join keeps goods that are no longer in the goods
// table; their purchase price, like an empty one, counts as 0, so their profit equals the sales
// amount. The cost uses the price that goods holds now, not one stored with the line. The join
// relies on one goods row per 商品编号: a second one would count each line twice.
std::string goodsProfitLog() {
    return cardList({{"bianhao", "char(30)", "bianhao", "商品编号", 330},
                     widgets::GridColumn{"name", "char(60)", "name", "商品名称", 400}.fittingTexts(),
                     {"shu", "decimal(2)", "shu", "数量", 200, false, false, "#,##0.00"},
                     {"jine", "decimal(2)", "jine", "销售金额", 280, false, false, "#,##0.00"},
                     {"cost", "decimal(2)", "cost", "进货成本", 280, false, false, "#,##0.00"},
                     {"profit", "decimal(2)", "profit", "利润", 280, false, false, "#,##0.00"}},
                    "select l.bianhao, max(l.name) as name, money(sum(l.shu)) as shu, money(sum(l.jine)) as jine, "
                    "money(sum(dmul(l.shu, coalesce(g.进货价格, 0)))) as cost, money(sum(l.jine) - sum(dmul(l.shu, "
                    "coalesce(g.进货价格, 0)))) as profit from member_consumption_line l left join goods g on g.商品编号 = "
                    "l.bianhao where l.io = 't' group by l.bianhao order by l.bianhao");
}

// Counts lines, not pieces: three lines of one goods code with shu 1, 2 and 2 give times 3 and a
// quantity of 5. Grouping is by code alone, so a renamed article stays one row under the name
// max() picks. The text "from member_consumption_line l " must stay as it is, with its trailing
// space, because overPaidLines searches for it.
std::string goodsCountLog() {
    return cardList({{"bianhao", "char(30)", "bianhao", "商品编号", 330},
                     widgets::GridColumn{"name", "char(60)", "name", "商品名称", 400}.fittingTexts(),
                     {"times", "long", "times", "销售次数", 220},
                     {"shu", "decimal(2)", "shu", "数量", 220, false, false, "#,##0.00"},
                     {"jine", "decimal(2)", "jine", "金额", 280, false, false, "#,##0.00"}},
                    "select l.bianhao, max(l.name) as name, count(*) as times, money(sum(l.shu)) as shu, "
                    "money(sum(l.jine)) as jine from member_consumption_line l where l.io = 't' group by l.bianhao "
                    "order by l.bianhao");
}

// The member search lists the card's holder as 顾客姓名, the customer search as 会员姓名.
std::string cardHolders(const char* nameColumn, const char* select) {
    // `nameColumn` serves as column name, database name and caption at once. The select has to
    // deliver the card number first and the holder's name second, whatever alias it gives the
    // name. No arguments and no update table are passed, so these lists show all cards and never
    // save.
    return cardList({{"会员卡号", "char(30)", "会员卡号", "会员卡号", 400}, {nameColumn, "char(40)", nameColumn, nameColumn, 400}},
                    select);
}



// The editable form of one card; its columns all carry update=yes. updatewhere=0 makes the save
// find its row by the key 会员卡号 alone, and updatekeyinplace=yes changes a key by an update instead
// of a delete and an insert. 会员卡级别 shows the level's text but stores its 编号, while 卡类型 and 卡状态
// store the text they show. The check boxes store "t" and "f". The 23 fields stand two to a row,
// 84 units apart: the twelfth row lies at y = 8 + 11 * 84 = 932, and one more row needs 84 more
// units of detail height.
constexpr const char* kRecordDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=1036 color="536870912" )
table(column=(type=char(30) update=yes updatewhereclause=yes key=yes name=会员卡号 dbname="member_card.会员卡号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=会员姓名 dbname="member_card.会员姓名" )
 column=(type=char(20) update=yes updatewhereclause=yes name=卡类型 dbname="member_card.卡类型" )
 column=(type=char(20) update=yes updatewhereclause=yes name=卡状态 dbname="member_card.卡状态" )
 column=(type=char(30) update=yes updatewhereclause=yes name=推荐人 dbname="member_card.推荐人" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=卡余额 dbname="member_card.卡余额" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=卡积分 dbname="member_card.卡积分" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=累计消费金额 dbname="member_card.累计消费金额" )
 column=(type=char(260) update=yes updatewhereclause=yes name=会员照片 dbname="member_card.会员照片" )
 column=(type=char(20) update=yes updatewhereclause=yes name=会员卡级别 dbname="member_card.会员卡级别" )
 column=(type=date update=yes updatewhereclause=yes name=会员生日 dbname="member_card.会员生日" )
 column=(type=char(200) update=yes updatewhereclause=yes name=卡密码 dbname="member_card.卡密码" )
 column=(type=date update=yes updatewhereclause=yes name=到期日期 dbname="member_card.到期日期" )
 column=(type=char(4) update=yes updatewhereclause=yes name=限期使用 dbname="member_card.限期使用" )
 column=(type=long update=yes updatewhereclause=yes name=使用次数 dbname="member_card.使用次数" )
 column=(type=char(4) update=yes updatewhereclause=yes name=限次使用 dbname="member_card.限次使用" )
 column=(type=char(4) update=yes updatewhereclause=yes name=性别 dbname="member_card.性别" )
 column=(type=char(30) update=yes updatewhereclause=yes name=身份证号 dbname="member_card.身份证号" )
 column=(type=char(30) update=yes updatewhereclause=yes name=联系电话 dbname="member_card.联系电话" )
 column=(type=char(200) update=yes updatewhereclause=yes name=联系地址 dbname="member_card.联系地址" )
 column=(type=char(100) update=yes updatewhereclause=yes name=工作单位 dbname="member_card.工作单位" )
 column=(type=datetime update=yes updatewhereclause=yes name=发卡日期 dbname="member_card.发卡日期" )
 column=(type=char(200) update=yes updatewhereclause=yes name=备注 dbname="member_card.备注" )
 retrieve="select 会员卡号, 会员姓名, 卡类型, 卡状态, 推荐人, 卡余额, 卡积分, 累计消费金额, 会员照片, 会员卡级别, 会员生日, 卡密码, 到期日期, 限期使用, 使用次数, 限次使用, 性别, 身份证号, 联系电话, 联系地址, 工作单位, 发卡日期, 备注 from member_card where 会员卡号 = :as_card" update="member_card" updatewhere=0 updatekeyinplace=yes arguments=(("as_card", string)) )
text(band=detail alignment="1" text="会员卡号:" border="0" color="0" x="9" y="8" height="64" width="330" name=会员卡号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="5" color="33554432" x="349" y="8" height="68" width="800" name=会员卡号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员姓名:" border="0" color="0" x="1209" y="8" height="64" width="330" name=会员姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="5" color="33554432" x="1549" y="8" height="68" width="800" name=会员姓名 edit.limit=40 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡类型:" border="0" color="0" x="9" y="92" height="64" width="330" name=卡类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=30 border="5" color="33554432" x="349" y="92" height="68" width="800" name=卡类型 dddw.name=d_dddw_card_type dddw.displaycolumn=卡类型 dddw.datacolumn=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡状态:" border="0" color="0" x="1209" y="92" height="64" width="330" name=卡状态_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=40 border="5" color="33554432" x="1549" y="92" height="68" width="800" name=卡状态 dddw.name=d_dddw_card_state dddw.displaycolumn=卡状态 dddw.datacolumn=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="推荐人:" border="0" color="0" x="9" y="176" height="64" width="330" name=推荐人_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=50 border="5" color="33554432" x="349" y="176" height="68" width="800" name=推荐人 edit.limit=30 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡余额:" border="0" color="0" x="1209" y="176" height="64" width="330" name=卡余额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=60 border="5" color="33554432" x="1549" y="176" height="68" width="800" name=卡余额 format="#,##0.00" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡积分:" border="0" color="0" x="9" y="260" height="64" width="330" name=卡积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=70 border="5" color="33554432" x="349" y="260" height="68" width="800" format="points" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="累计消费:" border="0" color="0" x="1209" y="260" height="64" width="330" name=累计消费金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="1" tabsequence=80 border="5" color="33554432" x="1549" y="260" height="68" width="800" name=累计消费金额 format="#,##0.00" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员照片:" border="0" color="0" x="9" y="344" height="64" width="330" name=会员照片_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=90 border="5" color="33554432" x="349" y="344" height="68" width="800" name=会员照片 edit.limit=260 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员卡级别:" border="0" color="0" x="1209" y="344" height="64" width="330" name=会员卡级别_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=10 alignment="0" tabsequence=100 border="5" color="33554432" x="1549" y="344" height="68" width="800" name=会员卡级别 dddw.name=d_dddw_card_level dddw.displaycolumn=会员卡级别 dddw.datacolumn=编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员生日:" border="0" color="0" x="9" y="428" height="64" width="330" name=会员生日_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=11 alignment="0" tabsequence=110 border="5" color="33554432" x="349" y="428" height="68" width="800" name=会员生日 format="yyyy-mm-dd" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡密码:" border="0" color="0" x="1209" y="428" height="64" width="330" name=卡密码_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=12 alignment="0" tabsequence=120 border="5" color="33554432" x="1549" y="428" height="68" width="800" name=卡密码 edit.password=yes font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="到期日期:" border="0" color="0" x="9" y="512" height="64" width="330" name=到期日期_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=13 alignment="0" tabsequence=130 border="5" color="33554432" x="349" y="512" height="68" width="800" name=到期日期 format="yyyy-mm-dd" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="限期使用:" border="0" color="0" x="1209" y="512" height="64" width="330" name=限期使用_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=14 alignment="0" tabsequence=140 border="5" color="33554432" x="1549" y="512" height="68" width="800" name=限期使用 checkbox.on="t" checkbox.off="f" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="使用次数:" border="0" color="0" x="9" y="596" height="64" width="330" name=使用次数_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=15 alignment="1" tabsequence=150 border="5" color="33554432" x="349" y="596" height="68" width="800" name=使用次数  font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="限次使用:" border="0" color="0" x="1209" y="596" height="64" width="330" name=限次使用_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=16 alignment="0" tabsequence=160 border="5" color="33554432" x="1549" y="596" height="68" width="800" name=限次使用 checkbox.on="t" checkbox.off="f" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="性别:" border="0" color="0" x="9" y="680" height="64" width="330" name=性别_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=17 alignment="0" tabsequence=170 border="5" color="33554432" x="349" y="680" height="68" width="800" name=性别 ddlb.limit=0 values="男	男/女	女/" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="身份证号:" border="0" color="0" x="1209" y="680" height="64" width="330" name=身份证号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=18 alignment="0" tabsequence=180 border="5" color="33554432" x="1549" y="680" height="68" width="800" name=身份证号 edit.limit=30 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="联系电话:" border="0" color="0" x="9" y="764" height="64" width="330" name=联系电话_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=19 alignment="0" tabsequence=190 border="5" color="33554432" x="349" y="764" height="68" width="800" name=联系电话 edit.limit=30 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="联系地址:" border="0" color="0" x="1209" y="764" height="64" width="330" name=联系地址_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=20 alignment="0" tabsequence=200 border="5" color="33554432" x="1549" y="764" height="68" width="800" name=联系地址 edit.limit=200 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="工作单位:" border="0" color="0" x="9" y="848" height="64" width="330" name=工作单位_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=21 alignment="0" tabsequence=210 border="5" color="33554432" x="349" y="848" height="68" width="800" name=工作单位 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="发卡日期:" border="0" color="0" x="1209" y="848" height="64" width="330" name=发卡日期_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=22 alignment="0" tabsequence=220 border="5" color="33554432" x="1549" y="848" height="68" width="800" name=发卡日期 format="yyyy-mm-dd hh:mm" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="备注:" border="0" color="0" x="9" y="932" height="64" width="330" name=备注_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=23 alignment="0" tabsequence=230 border="5" color="33554432" x="349" y="932" height="68" width="800" name=备注 edit.limit=200 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The lists the card windows save but no one types in: every cell outside the tab order.
std::vector<GridColumn> untyped(std::vector<GridColumn> columns) {
    // The list comes in by value, so the caller's columns stay as they were. A tab order set
    // earlier with withTab is overwritten. The saved and key flags are left alone, which means
    // values set by code are still written back by the save.
    for (GridColumn& c : columns) c.tab = kUntabbed;
    return columns;
}
// The counterpart of kCardArgument for documents: one string that the selects read as :as_id. For
// a purchase header it is the header's own id, for the lines it is their id_2.
constexpr const char* kIdArgument = "((\"as_id\", string))";

// All cards by number, in a list whose columns are saved though none can be typed in, so changes
// to it come from code. Columns and select list run in the same order and have to stay that way.
// 发卡日期 holds a datetime but shows only the day. 卡积分 carries the points marker, so the definition
// is registered through withPointsFormats.
std::string listDefinition() {
    const char* t = "member_card";
    return cardGrid(untyped({saved(t, "会员卡号", "char(30)", "会员卡号", 400, true),
                             saved(t, "会员姓名", "char(40)", "会员姓名", 350).fittingTexts(),
                             saved(t, "卡类型", "char(20)", "卡类型", 300),
                             saved(t, "卡状态", "char(20)", "卡状态", 250),
                             saved(t, "卡余额", "decimal(2)", "卡余额", 330, false, "#,##0.00"),
                             saved(t, "卡积分", "decimal(2)", "卡积分", 250, false, "points"),
                             saved(t, "累计消费金额", "decimal(2)", "累计消费金额", 350, false, "#,##0.00"),
                             saved(t, "推荐人", "char(30)", "推荐人", 350),
                             saved(t, "联系电话", "char(30)", "联系电话", 350),
                             saved(t, "发卡日期", "datetime", "发卡日期", 450, false, "yyyy-mm-dd")}),
                    "select 会员卡号, 会员姓名, 卡类型, 卡状态, 卡余额, 卡积分, 累计消费金额, 推荐人, 联系电话, 发卡日期 "
                    "from member_card order by 会员卡号",
                    {}, t);
}

// The drop-down lists of the card record: the code and what it shows, no captions.
std::string choices(const std::vector<GridColumn>& columns, std::string_view retrieve) {
    // Only the look differs from the other grids. No update table and no arguments are given, so a
    // drop-down offers the full result of its select. The column names matter more than usual
    // here, because dddw.displaycolumn and dddw.datacolumn of the using field refer to them by
    // name.
    return cardGrid(columns, retrieve, {}, {}, {}, widgets::kCardChoiceLook);
}

// The goods lines of one purchase. id is the line's key and id_2 holds the id of the header it
// belongs to, which is what :as_id selects by. Price, quantity, discount and goods code can be
// typed; name, jine and zk_jine are outside the tab order, so code has to fill them when a line
// changes.
std::string consumptionLines() {
    const char* t = "member_consumption_line";
    // Columns of width 0 without a caption (id, id_2, io and 操作员) are the ones the layout at the
    // end leaves out. They are still retrieved and saved, so a new line needs them set by code
    // before the save. The layout also pairs jine with the name compute_4; code that reads that
    // figure depends on the name.
    return cardGrid({saved(t, "id", "char(20)", "", 0, true), saved(t, "id_2", "char(20)", "", 0),
                     saved(t, "bianhao", "char(30)", "商品编号", 350),
                     saved(t, "name", "char(60)", "商品名称", 450).withTab(kUntabbed).fittingTexts(),
                     saved(t, "jia", "decimal(2)", "单价", 280, false, "#,##0.00"),
                     saved(t, "shu", "decimal(2)", "数量", 220, false, "#,##0.00"),
                     saved(t, "zk", "decimal(2)", "折扣%", 200, false, "#,##0.00"),
                     saved(t, "jine", "decimal(2)", "金额", 300, false, "#,##0.00").withTab(kUntabbed),
                     saved(t, "zk_jine", "decimal(2)", "折后单价", 300, false, "#,##0.00").withTab(kUntabbed),
                     saved(t, "io", "char(4)", "", 0), saved(t, "操作员", "char(20)", "", 0)},
                    "select id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io, 操作员 from member_consumption_line "
                    "where id_2 = :as_id order by id",
                    kIdArgument, t, {{"bianhao", "name", "jia", "shu", "zk", "jine", "zk_jine"}, {{"jine", "compute_4"}}});
}

// The header that goes with consumptionLines: its id is the value the lines carry in id_2. As id
// is the key, the select brings one row or none. Nothing here can be typed, so amounts, discount
// and note are put in by code and then saved. io, 操作员 and 付款方式 have width 0 and are missing from
// the layout, yet they are written with the rest.
std::string consumptionHeader() {
    const char* t = "member_consumption";
    return cardGrid(untyped({saved(t, "id", "char(20)", "单号", 460, true),
                             saved(t, "bianhao", "char(30)", "会员卡号", 330),
                             saved(t, "name", "char(40)", "会员姓名", 300).fittingTexts(),
                             saved(t, "riqi", "datetime", "日期", 560),
                             saved(t, "io", "char(4)", "", 0),
                             saved(t, "jine", "decimal(2)", "应收", 260, false, "#,##0.00"),
                             saved(t, "zk", "decimal(2)", "折扣", 200, false, "#,##0.00"),
                             saved(t, "zk_jine", "decimal(2)", "优惠", 260, false, "#,##0.00"),
                             saved(t, "bj", "char(200)", "备注", 400),
                             saved(t, "操作员", "char(20)", "", 0),
                             saved(t, "付款方式", "char(10)", "", 0)}),
                    "select id, bianhao, name, riqi, io, jine, zk, zk_jine, bj, 操作员, 付款方式 from member_consumption "
                    "where id = :as_id",
                    kIdArgument, t, {{"id", "bianhao", "name", "riqi", "jine", "zk", "zk_jine", "bj"}, {}});
}

// The goods are picked from the drop-down of the name; the card and the points follow from it.
std::string redemptionLines() {
    // An entry list for new redemptions. The condition 1 = 0 makes a retrieve bring no rows while
    // the columns are still described for the save, so the window starts empty and only inserts.
    // The layout sets the order on screen (name, shu, jf, bianhao), which differs from the order
    // of columns and select list; those two must agree with each other. jf is paired with
    // compute_2, and the layout leaves out id and riqi, which have to be set by code.
    const char* t = "points_redemption";
    // Only name (10) and shu (20) take the cursor, in that order. The drop-down has name as its
    // display column and its data column, so the row stores the goods' name and no id, and
    // allowedit lets the user type into the field. shu keeps two decimals but its format shows
    // whole numbers.
    return cardGrid({saved(t, "id", "char(20)", "", 0, true),
                     saved(t, "bianhao", "char(30)", "卡号", 400).withTab(kUntabbed),
                     saved(t, "name", "char(60)", "兑换商品", 600)
                         .fittingTexts()
                         .withTab(10)
                         .withEdit("dddw.name=d_dddw_redemption_goods dddw.displaycolumn=name dddw.datacolumn=name "
                                   "dddw.allowedit=yes"),
                     saved(t, "shu", "decimal(2)", "数量", 300, false, "#,##0").withTab(20),
                     saved(t, "jf", "decimal(2)", "积分", 300, false, "points").withTab(kUntabbed),
                     saved(t, "riqi", "datetime", "", 0)},
                    "select id, bianhao, name, shu, jf, riqi from points_redemption where 1 = 0", {}, t,
                    {{"name", "shu", "jf", "bianhao"}, {{"jf", "compute_2"}}});
}

// The list behind the name field of redemptionLines, which refers to it as d_dddw_redemption_goods
// and to its column as name; neither can be renamed alone. The left join also offers goods without
// an entry in goods_points, and for those 兑换积分 is null, so code that reads the points of a picked
// row has to expect that.
std::string redemptionGoodsChoices() {
    return choices({{"name", "char(60)", "name", "", 500},
                    {"兑换积分", "decimal(2)", "兑换积分", "", 250, false, false, "points"}},
                   "select g.name, p.兑换积分 from redemption_goods g left join goods_points p on p.id = g.id order by g.name");
}

// The redemption goods without points per unit (`withPoints` false) or with them.
std::string goodsPoints(bool withPoints) {
    // The two variants split redemption_goods between them without overlap. coalesce turns a
    // missing goods_points entry into 0, so goods with no entry and goods with 0 points both fall
    // under "=", and anything else, such as 50, falls under "<>". Without the coalesce a missing
    // entry would compare as null and show in neither list. The id is fetched with width 0 and
    // left out of the layout: it is there for code that has to find the row in goods_points. No
    // update table is given, so changes are written by other means.
    return cardGrid({{"id", "char(20)", "id", "", 0},
                     {"bianhao", "char(30)", "bianhao", "编号", 200},
                     widgets::GridColumn{"name", "char(60)", "name", "兑换商品", 270}.fittingTexts(),
                     {"兑换积分", "decimal(2)", "兑换积分", "兑换积分", 260, false, false, "points"}},
                    std::string("select g.id, g.bianhao, g.name, p.兑换积分 from redemption_goods g left join goods_points p "
                                "on p.id = g.id where coalesce(p.兑换积分, 0) ") +
                        (withPoints ? "<>" : "=") + " 0 order by g.bianhao",
                    {}, {}, {{"bianhao", "name", "兑换积分"}, {}});
}

// The form for the receipt and bill settings. The key id is column 1 of the table but has no
// object on the form, so the object ids run from 2 to 12, still counted by table position. The two
// check boxes store different values: 打印小票 writes "t" or "f", A4格式 writes "1" or "0", and code
// that tests them has to use the matching pair. The edit limits equal the column sizes (100, 200,
// 60). Fields stand one to a row, 84 units apart, the last at y = 8 + 10 * 84 = 848.
constexpr const char* kPrintSettings = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=942 color="536870912" )
table(column=(type=long update=yes updatewhereclause=yes key=yes name=id dbname="print_setting.id" )
 column=(type=char(100) update=yes updatewhereclause=yes name=title_1 dbname="print_setting.title_1" )
 column=(type=char(100) update=yes updatewhereclause=yes name=title_2 dbname="print_setting.title_2" )
 column=(type=char(100) update=yes updatewhereclause=yes name=title_3 dbname="print_setting.title_3" )
 column=(type=char(100) update=yes updatewhereclause=yes name=title_4 dbname="print_setting.title_4" )
 column=(type=char(4) update=yes updatewhereclause=yes name=打印小票 dbname="print_setting.打印小票" )
 column=(type=char(200) update=yes updatewhereclause=yes name=小票打印机 dbname="print_setting.小票打印机" )
 column=(type=char(60) update=yes updatewhereclause=yes name=结账单格式 dbname="print_setting.结账单格式" )
 column=(type=char(100) update=yes updatewhereclause=yes name=结账单标题1 dbname="print_setting.结账单标题1" )
 column=(type=char(100) update=yes updatewhereclause=yes name=结账单标题2 dbname="print_setting.结账单标题2" )
 column=(type=char(100) update=yes updatewhereclause=yes name=结账单标题3 dbname="print_setting.结账单标题3" )
 column=(type=char(4) update=yes updatewhereclause=yes name=A4格式 dbname="print_setting.A4格式" )
 retrieve="select id, title_1, title_2, title_3, title_4, 打印小票, 小票打印机, 结账单格式, 结账单标题1, 结账单标题2, 结账单标题3, A4格式 from print_setting order by id" update="print_setting" updatewhere=0 updatekeyinplace=yes )
text(band=detail alignment="1" text="小票标题1:" border="0" color="0" x="9" y="8" height="64" width="400" name=title_1_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=10 border="5" color="33554432" x="420" y="8" height="68" width="1400" name=title_1 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="小票标题2:" border="0" color="0" x="9" y="92" height="64" width="400" name=title_2_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=20 border="5" color="33554432" x="420" y="92" height="68" width="1400" name=title_2 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="小票标题3:" border="0" color="0" x="9" y="176" height="64" width="400" name=title_3_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=30 border="5" color="33554432" x="420" y="176" height="68" width="1400" name=title_3 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="小票标题4:" border="0" color="0" x="9" y="260" height="64" width="400" name=title_4_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=40 border="5" color="33554432" x="420" y="260" height="68" width="1400" name=title_4 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="打印小票:" border="0" color="0" x="9" y="344" height="64" width="400" name=打印小票_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=50 border="5" color="33554432" x="420" y="344" height="68" width="1400" name=打印小票 checkbox.on="t" checkbox.off="f" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="小票打印机:" border="0" color="0" x="9" y="428" height="64" width="400" name=小票打印机_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="0" tabsequence=60 border="5" color="33554432" x="420" y="428" height="68" width="1400" name=小票打印机 edit.limit=200 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="结账单格式:" border="0" color="0" x="9" y="512" height="64" width="400" name=结账单格式_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=70 border="5" color="33554432" x="420" y="512" height="68" width="1400" name=结账单格式 edit.limit=60 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="结账单标题1:" border="0" color="0" x="9" y="596" height="64" width="400" name=结账单标题1_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=80 border="5" color="33554432" x="420" y="596" height="68" width="1400" name=结账单标题1 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="结账单标题2:" border="0" color="0" x="9" y="680" height="64" width="400" name=结账单标题2_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=10 alignment="0" tabsequence=90 border="5" color="33554432" x="420" y="680" height="68" width="1400" name=结账单标题2 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="结账单标题3:" border="0" color="0" x="9" y="764" height="64" width="400" name=结账单标题3_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=11 alignment="0" tabsequence=100 border="5" color="33554432" x="420" y="764" height="68" width="1400" name=结账单标题3 edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="A4格式:" border="0" color="0" x="9" y="848" height="64" width="400" name=A4格式_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=12 alignment="0" tabsequence=110 border="5" color="33554432" x="420" y="848" height="68" width="1400" name=A4格式 checkbox.on="1" checkbox.off="0" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";


// 产品单位编号 is the key the save works by. The goods refer to 产品单位名称 instead, so renaming a unit
// touches goods that use the old text although the key stays the same.
std::string goodsUnits() {
    return cardCodeTable({saved("goods_unit", "产品单位编号", "char(20)", "单位编号", 400, true),
                          saved("goods_unit", "产品单位名称", "char(20)", "单位名称", 500)},
                         "select 产品单位编号, 产品单位名称 from goods_unit order by 产品单位编号", "goods_unit");
}

// 编号 is the key and also what member_card stores as a card's level, so the text of a level can
// change without touching the cards, while a changed 编号 leaves them pointing to the old one. 折扣 is
// captioned as a percentage and keeps two decimals.
std::string cardLevels() {
    return cardCodeTable({saved("card_level", "编号", "char(20)", "编号", 300, true),
                          saved("card_level", "会员卡级别", "char(40)", "会员卡级别", 450),
                          saved("card_level", "折扣", "decimal(2)", "折扣%", 250, false, "#,##0.00")},
                         "select 编号, 会员卡级别, 折扣 from card_level order by 编号", "card_level");
}

// The text of the type is its own key; there is no separate code, and member_card stores the same
// text. 折扣率 keeps four decimals, and its mask shows two at least and four at most: 0.9 appears as
// 0.90, 0.875 as 0.875.
std::string cardTypes() {
    return cardCodeTable({saved("card_type", "卡类型", "char(20)", "卡类型", 500, true),
                          saved("card_type", "折扣率", "decimal(4)", "折扣率", 300, false, "0.00##")},
                         "select 卡类型, 折扣率 from card_type order by 卡类型", "card_type");
}

// A single column that is key and content in one. Changing a state's text therefore changes the
// key, and the cards that store the old text are not altered by this definition.
std::string cardStates() {
    return cardCodeTable({saved("card_state", "卡状态", "char(20)", "卡状态", 500, true)},
                         "select 卡状态 from card_state order by 卡状态", "card_state");
}

// The page form of a receipt: one text line a row.
constexpr const char* kReceiptLines = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=72 color="536870912" )
table(column=(type=char(200) updatewhereclause=no name=line dbname="line" ) )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="0" x="9" y="4" height="64" width="2400" name=line font.face="宋体" font.height="-10" background.mode="1" background.color="536870912" )
)DW";
// The purchase headers of member_consumption, one a row, as the reprint (a day's) and the journal (a
// period's) list them: the id the clock makes at its widest (14 digits) and all five columns within a list of
// 1,700 units.
std::string consumptionHeaders(std::string_view select, std::string_view arguments) {
    // The select passed in has to deliver id, bianhao, name, riqi, jine and zk_jine in this order,
    // whatever its condition. riqi is fetched with width 0 and kept out of the layout, so code can
    // read it while the list doesn't show it. The visible widths add up to 480 + 330 + 250 + 270 +
    // 270 = 1600 units, which leaves 100 of the 1,700 for anything wider.
    return cardGrid({{"id", "char(20)", "member_consumption.id", "单号", 480},
                     {"bianhao", "char(30)", "member_consumption.bianhao", "会员卡号", 330},
                     widgets::GridColumn{"name", "char(40)", "member_consumption.name", "会员姓名", 250}.fittingTexts(),
                     {"riqi", "datetime", "member_consumption.riqi", "", 0},
                     {"jine", "decimal(2)", "member_consumption.jine", "应收", 270, false, false, "#,##0.00"},
                     {"zk_jine", "decimal(2)", "member_consumption.zk_jine", "优惠", 270, false, false, "#,##0.00"}},
                    select, arguments, {}, {{"id", "bianhao", "name", "jine", "zk_jine"}, {}});
}

// A register that is edited straight in the grid. 登记编号 is the key and the one column outside the
// tab order, so the user can't type it and a new row needs its number from elsewhere. The other
// columns, 登记时间 included, are open for typing. The select has no condition, so the whole register
// is loaded in the order of the numbers.
std::string customerRegister() {
    const char* t = "customer_register";
    return cardGrid({saved(t, "登记编号", "long", "登记编号", 220, true).withTab(kUntabbed),
                     saved(t, "顾客姓名", "char(40)", "顾客姓名", 300),
                     saved(t, "性别", "char(4)", "性别", 120),
                     saved(t, "联系电话", "char(30)", "联系电话", 330),
                     saved(t, "身份证号", "char(30)", "身份证号", 450),
                     saved(t, "联系地址", "char(200)", "联系地址", 600),
                     saved(t, "登记时间", "datetime", "登记时间", 420, false, "yyyy-mm-dd hh:mm"),
                     saved(t, "备注", "char(200)", "备注", 500)},
                    "select 登记编号, 顾客姓名, 性别, 联系电话, 身份证号, 联系地址, 登记时间, 备注 from customer_register "
                    "order by 登记编号",
                    {}, t);
}




// An entry form for new accident records: the condition 1 = 0 retrieves no row, so the form works
// on rows inserted by code. The key 登记编号 is shown but lies outside the tab order (32766); the
// other 19 fields can be typed, in steps of ten from 20 to 200. Table, select list and object ids
// share one order, as in the other forms. The 20 fields fill ten rows of two, 84 units apart, the
// last at y = 8 + 9 * 84 = 764, within a detail of 868.
constexpr const char* kAccident = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=868 color="536870912" )
table(column=(type=long update=yes updatewhereclause=yes key=yes name=登记编号 dbname="accident_registration.登记编号" )
 column=(type=char(20) update=yes updatewhereclause=yes name=车辆牌号 dbname="accident_registration.车辆牌号" )
 column=(type=char(30) update=yes updatewhereclause=yes name=事故编号 dbname="accident_registration.事故编号" )
 column=(type=datetime update=yes updatewhereclause=yes name=事故日期 dbname="accident_registration.事故日期" )
 column=(type=char(200) update=yes updatewhereclause=yes name=事故地点 dbname="accident_registration.事故地点" )
 column=(type=char(20) update=yes updatewhereclause=yes name=车辆类型 dbname="accident_registration.车辆类型" )
 column=(type=char(40) update=yes updatewhereclause=yes name=车主 dbname="accident_registration.车主" )
 column=(type=char(40) update=yes updatewhereclause=yes name=驾驶员 dbname="accident_registration.驾驶员" )
 column=(type=char(30) update=yes updatewhereclause=yes name=驾驶证号 dbname="accident_registration.驾驶证号" )
 column=(type=char(30) update=yes updatewhereclause=yes name=联系电话 dbname="accident_registration.联系电话" )
 column=(type=char(20) update=yes updatewhereclause=yes name=事故类型 dbname="accident_registration.事故类型" )
 column=(type=char(200) update=yes updatewhereclause=yes name=事故原因 dbname="accident_registration.事故原因" )
 column=(type=char(40) update=yes updatewhereclause=yes name=责任认定 dbname="accident_registration.责任认定" )
 column=(type=char(100) update=yes updatewhereclause=yes name=保险公司 dbname="accident_registration.保险公司" )
 column=(type=char(40) update=yes updatewhereclause=yes name=保单号 dbname="accident_registration.保单号" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=损失金额 dbname="accident_registration.损失金额" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=赔付金额 dbname="accident_registration.赔付金额" )
 column=(type=char(20) update=yes updatewhereclause=yes name=经办人 dbname="accident_registration.经办人" )
 column=(type=datetime update=yes updatewhereclause=yes name=登记时间 dbname="accident_registration.登记时间" )
 column=(type=char(200) update=yes updatewhereclause=yes name=备注 dbname="accident_registration.备注" )
 retrieve="select 登记编号, 车辆牌号, 事故编号, 事故日期, 事故地点, 车辆类型, 车主, 驾驶员, 驾驶证号, 联系电话, 事故类型, 事故原因, 责任认定, 保险公司, 保单号, 损失金额, 赔付金额, 经办人, 登记时间, 备注 from accident_registration where 1 = 0" update="accident_registration" updatewhere=0 updatekeyinplace=yes )
text(band=detail alignment="1" text="登记编号:" border="0" color="0" x="9" y="8" height="64" width="330" name=登记编号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="1" tabsequence=32766 border="5" color="33554432" x="349" y="8" height="68" width="900" name=登记编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="车辆牌号:" border="0" color="0" x="1309" y="8" height="64" width="330" name=车辆牌号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="5" color="33554432" x="1649" y="8" height="68" width="900" name=车辆牌号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="事故编号:" border="0" color="0" x="9" y="92" height="64" width="330" name=事故编号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=30 border="5" color="33554432" x="349" y="92" height="68" width="900" name=事故编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="事故日期:" border="0" color="0" x="1309" y="92" height="64" width="330" name=事故日期_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=40 border="5" color="33554432" x="1649" y="92" height="68" width="900" format="yyyy-mm-dd hh:mm" name=事故日期 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="事故地点:" border="0" color="0" x="9" y="176" height="64" width="330" name=事故地点_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=50 border="5" color="33554432" x="349" y="176" height="68" width="900" name=事故地点 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="车辆类型:" border="0" color="0" x="1309" y="176" height="64" width="330" name=车辆类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=60 border="5" color="33554432" x="1649" y="176" height="68" width="900" name=车辆类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="车主:" border="0" color="0" x="9" y="260" height="64" width="330" name=车主_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="0" tabsequence=70 border="5" color="33554432" x="349" y="260" height="68" width="900" name=车主 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="驾驶员:" border="0" color="0" x="1309" y="260" height="64" width="330" name=驾驶员_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=80 border="5" color="33554432" x="1649" y="260" height="68" width="900" name=驾驶员 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="驾驶证号:" border="0" color="0" x="9" y="344" height="64" width="330" name=驾驶证号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=90 border="5" color="33554432" x="349" y="344" height="68" width="900" name=驾驶证号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="联系电话:" border="0" color="0" x="1309" y="344" height="64" width="330" name=联系电话_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=10 alignment="0" tabsequence=100 border="5" color="33554432" x="1649" y="344" height="68" width="900" name=联系电话 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="事故类型:" border="0" color="0" x="9" y="428" height="64" width="330" name=事故类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=11 alignment="0" tabsequence=110 border="5" color="33554432" x="349" y="428" height="68" width="900" name=事故类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="事故原因:" border="0" color="0" x="1309" y="428" height="64" width="330" name=事故原因_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=12 alignment="0" tabsequence=120 border="5" color="33554432" x="1649" y="428" height="68" width="900" name=事故原因 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="责任认定:" border="0" color="0" x="9" y="512" height="64" width="330" name=责任认定_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=13 alignment="0" tabsequence=130 border="5" color="33554432" x="349" y="512" height="68" width="900" name=责任认定 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="保险公司:" border="0" color="0" x="1309" y="512" height="64" width="330" name=保险公司_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=14 alignment="0" tabsequence=140 border="5" color="33554432" x="1649" y="512" height="68" width="900" name=保险公司 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="保单号:" border="0" color="0" x="9" y="596" height="64" width="330" name=保单号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=15 alignment="0" tabsequence=150 border="5" color="33554432" x="349" y="596" height="68" width="900" name=保单号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="损失金额:" border="0" color="0" x="1309" y="596" height="64" width="330" name=损失金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=16 alignment="1" tabsequence=160 border="5" color="33554432" x="1649" y="596" height="68" width="900" format="#,##0.00" name=损失金额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="赔付金额:" border="0" color="0" x="9" y="680" height="64" width="330" name=赔付金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=17 alignment="1" tabsequence=170 border="5" color="33554432" x="349" y="680" height="68" width="900" format="#,##0.00" name=赔付金额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="经办人:" border="0" color="0" x="1309" y="680" height="64" width="330" name=经办人_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=18 alignment="0" tabsequence=180 border="5" color="33554432" x="1649" y="680" height="68" width="900" name=经办人 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="登记时间:" border="0" color="0" x="9" y="764" height="64" width="330" name=登记时间_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=19 alignment="0" tabsequence=190 border="5" color="33554432" x="349" y="764" height="68" width="900" format="yyyy-mm-dd hh:mm" name=登记时间 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="备注:" border="0" color="0" x="1309" y="764" height="64" width="330" name=备注_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=20 alignment="0" tabsequence=200 border="5" color="33554432" x="1649" y="764" height="68" width="900" name=备注 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";



// The goods to choose from, by code. The last two columns have width 0 and are missing from the
// layout, so they serve code and not the eye. bianhao repeats 商品编号 under the name the purchase
// lines use for a goods code, and 拼音 comes from the select as an empty text with room for 60
// characters. Both stand at the end of the column list and of the select, which are matched by
// position. 折扣 shows two to four decimals.
std::string goodsPicker() {
    return cardList({{"商品编号", "char(30)", "商品编号", "商品编号", 330},
                     widgets::GridColumn{"商品名称", "char(60)", "商品名称", "商品名称", 500}.fittingTexts(),
                     {"商品单位", "char(20)", "商品单位", "单位", 150},
                     {"预售价", "decimal(2)", "预售价", "售价", 270, false, false, "#,##0.00"},
                     {"商品数量", "decimal(2)", "商品数量", "库存", 250, false, false, "#,##0.00"},
                     {"折扣", "decimal(4)", "折扣", "折扣", 200, false, false, "0.00##"},
                     {"bianhao", "char(30)", "bianhao", "", 0},
                     {"拼音", "char(60)", "拼音", "", 0}},
                    "select 商品编号, 商品名称, 商品单位, 预售价, 商品数量, 折扣, 商品编号 as bianhao, '' as 拼音 from goods "
                    "order by 商品编号",
                    {}, {{"商品编号", "商品名称", "商品单位", "预售价", "商品数量", "折扣"}, {}});
}

// A goods log over the lines as paid: a member purchase's lines count at their share of what the head was
// paid after the card level's discount, a sales point line at its own amount.
std::string overPaidLines(std::string d) {
    // The exact text to look for, trailing space included. The definition handed in must contain
    // it: if it doesn't, find returns npos and replace throws std::out_of_range, which would
    // happen while the definitions are being registered.
    const std::string from = "from member_consumption_line l ";
    // Puts a subquery in the place of the table and calls it l again, so the outer select goes on
    // reading l.jine and gets the paid amount without being rewritten. The subquery offers only
    // bianhao, name, shu, jine and io; an outer select that needs another column of the lines has
    // to have it added here. Lines with b_3 set, or without a header, stay in the result through
    // the left join with the columns of h null, and paidLineAmount() has to work with the aliases
    // l and h and with those nulls.
    d.replace(d.find(from), from.size(),
              "from (select l.bianhao, l.name, l.shu, " + paidLineAmount() + " as jine, l.io from member_consumption_line l "
              "left join member_consumption h on h.id = l.id_2 and l.b_3 is null) l ");
    return d;
}

}  // namespace

// The objects marked format="points" show points as the card windows show them (pointsFormat): a column by
// its value, a figure by its expression.
std::string withPointsFormats(std::string definition) {
    // A static inside the function is set up at the first call. That matters because the first
    // call comes from the initializer at the end of this code, before main.
    static const std::string marker = "format=\"points\"";
    // Goes through the markers from front to back. The replaced text may be longer or shorter than
    // the marker, so positions are worked out anew in each round and none is kept from before.
    for (std::size_t at = definition.find(marker); at != std::string::npos; at = definition.find(marker, at)) {
        // Finds the line the marker stands on, which presumes that a definition puts each object
        // on a line of its own. When no line break comes before, rfind gives npos and adding 1
        // wraps it to 0, the start of the text.
        const std::size_t start = definition.rfind('\n', at) + 1;
        // On a last line without a line break the count becomes far too large, and substr cuts it
        // to what is left.
        const std::string object = definition.substr(start, definition.find('\n', at) - start);
        std::string value;
        // The expression is looked for first, because a computed figure has a name as well and
        // that name is not the value to format. The 12 is the length of expression=" and the 6
        // that of " name=" with its leading space; the space keeps dddw.name= from matching. For
        // the line of 卡积分 in the card form the value becomes 卡积分. An expression is read up to the
        // next double quote and a name up to the next space. If a line has neither, the value
        // stays empty.
        if (const std::size_t e = object.find("expression=\""); e != std::string::npos)
            value = object.substr(e + 12, object.find('"', e + 12) - e - 12);
        else if (const std::size_t n = object.find(" name="); n != std::string::npos)
            value = object.substr(n + 6, object.find(' ', n + 6) - n - 6);
        // The mask is placed between double quotes in the source, so what pointsFormat returns
        // must not contain a bare double quote, or the object's line would end its format too
        // early.
        const std::string shown = "format=\"" + pointsFormat(value) + "\"";
        definition.replace(at, marker.size(), shown);
        // Continues behind the inserted mask, so the search doesn't read its own result again.
        at += shown.size();
    }
    return definition;
}

// The one place that connects names and texts. Windows find a definition by the name used here, so
// a new definition only takes effect once it has a line in this function. Each call builds the
// texts again and registers them under the same names. The library has to accept calls before
// main, because the first one comes from static initialization.
void registerCardDefinitions() {
    // A text that contains the points marker must go through withPointsFormats here; registered
    // directly it would keep the word points as its mask. The mask is worked out now and becomes a
    // fixed part of the registered text.
    rt::dw::registerDefinition(kMemberCardDataObject, withPointsFormats(kCardDefinition));
    rt::dw::registerDefinition(kCardLogDataObject, logDefinition());
    rt::dw::registerDefinition(kMemberRecordDataObject, withPointsFormats(kRecordDefinition));
    rt::dw::registerDefinition(kMemberListDataObject, withPointsFormats(listDefinition()));
    // The two purchase definitions contain money and quantities but no points marker, so they are
    // registered as they are built.
    rt::dw::registerDefinition(kConsumptionLinesDataObject, consumptionLines());
    rt::dw::registerDefinition(kConsumptionHeaderDataObject, consumptionHeader());
    rt::dw::registerDefinition(kConsumptionCardDataObject, withPointsFormats(consumptionCard()));
    rt::dw::registerDefinition(kRedemptionLinesDataObject, withPointsFormats(redemptionLines()));
    // The drop-downs are registered under literal names because the forms and grids name them
    // inside their own source, here in the dddw.name of the redemption lines. A changed name has
    // to be changed in both places.
    rt::dw::registerDefinition("d_dddw_redemption_goods", withPointsFormats(redemptionGoodsChoices()));
    // The same builder makes both lists, so their columns are identical and code can treat a row
    // from either in the same way.
    rt::dw::registerDefinition(kGoodsWithoutPointsDataObject, withPointsFormats(goodsPoints(false)));
    rt::dw::registerDefinition(kGoodsWithPointsDataObject, withPointsFormats(goodsPoints(true)));
    // Plain source without points fields, so it needs no further treatment.
    rt::dw::registerDefinition(kPrintSettingsDataObject, kPrintSettings);
    rt::dw::registerDefinition(kGoodsUnitsDataObject, goodsUnits());
    rt::dw::registerDefinition(kCardLevelsDataObject, cardLevels());
    rt::dw::registerDefinition(kCardTypesDataObject, cardTypes());
    rt::dw::registerDefinition(kCardStatesDataObject, cardStates());
    // This definition has neither a select nor an update table. Its rows have to be inserted by
    // code, one for each printed line, and a line holds up to 200 characters.
    rt::dw::registerDefinition(kReceiptLinesDataObject, kReceiptLines);
    // The day is compared on the first ten characters of both sides, so the time in riqi and in
    // the argument plays no part: yyyy-mm-dd hh:mm:ss is cut to yyyy-mm-dd. This needs both to be
    // text that begins in that form.
    rt::dw::registerDefinition(kDayConsumptionsDataObject,
                               consumptionHeaders("select id, bianhao, name, riqi, jine, zk_jine from member_consumption "
                                                  "where substr(riqi, 1, 10) = substr(:ad_day, 1, 10) order by id",
                                                  "((\"ad_day\", datetime))"));
    // Both ends of the period belong to it, as between includes them. Only riqi is cut to ten
    // characters; the arguments are declared as date and have to arrive as bare yyyy-mm-dd text.
    // With a time left on riqi, purchases of the last day would sort after :ad_end and be missing.
    rt::dw::registerDefinition(kPeriodConsumptionsDataObject,
                               consumptionHeaders("select id, bianhao, name, riqi, jine, zk_jine from member_consumption "
                                                  "where substr(riqi, 1, 10) between :ad_start and :ad_end order by id",
                                                  "((\"ad_start\", date), (\"ad_end\", date))"));
    rt::dw::registerDefinition(kMemberLogDataObject, memberLog());
    // The two goods logs are written against the line table itself and turned to paid amounts only
    // here. Since the group sums are taken outside the subquery, sales amount, profit and the
    // count log's amount all follow the paid figures, while quantity and cost don't change.
    rt::dw::registerDefinition(kGoodsProfitLogDataObject, overPaidLines(goodsProfitLog()));
    rt::dw::registerDefinition(kGoodsCountLogDataObject, overPaidLines(goodsCountLog()));
    rt::dw::registerDefinition(kCustomerRegisterDataObject, customerRegister());
    rt::dw::registerDefinition(kAccidentDataObject, kAccident);
    // Both searches read the same cards in the same order and differ only in the name of the
    // second column, so code that reads the picked holder has to use the name belonging to its own
    // data object.
    rt::dw::registerDefinition(kMemberSearchDataObject,
                               cardHolders("顾客姓名", "select 会员卡号, 会员姓名 as 顾客姓名 from member_card order by 会员卡号"));
    rt::dw::registerDefinition(kCustomerSearchDataObject,
                               cardHolders("会员姓名", "select 会员卡号, 会员姓名 from member_card order by 会员卡号"));
    rt::dw::registerDefinition(kGoodsPickerDataObject, goodsPicker());
    // Used by the 卡类型 field of the card record through dddw.name. The one column is both shown and
    // stored, and its name must stay 卡类型, since the field names it as display and data column. The
    // choices come from the table that the card type window maintains.
    rt::dw::registerDefinition("d_dddw_card_type",
                               choices({{"卡类型", "char(40)", "卡类型", "", 390}}, "select 卡类型 from card_type order by 卡类型"));
    // Works like the list of types, for the 卡状态 field of the card record.
    rt::dw::registerDefinition("d_dddw_card_state",
                               choices({{"卡状态", "char(40)", "卡状态", "", 390}}, "select 卡状态 from card_state order by 卡状态"));
    // Needs two columns, because the card record stores 编号 and shows 会员卡级别. Leaving out either one
    // would break the field's display or its value.
    rt::dw::registerDefinition("d_dddw_card_level", choices({{"编号", "char(40)", "编号", "", 390}, {"会员卡级别", "char(40)", "会员卡级别", "", 390}},
                                                       "select 编号, 会员卡级别 from card_level order by 编号"));
}

namespace {
// Runs the registration during static initialization; the variable's value, which the comma
// expression makes true, has no use of its own. The definition texts above are constexpr, so they
// are ready by then. The initializer runs only if this object is linked into the program, which a
// linker does for a static library only when something refers to it; windows that call
// registerCardDefinitions themselves don't depend on this line.
const bool registered = (registerCardDefinitions(), true);
}

}  // namespace card
