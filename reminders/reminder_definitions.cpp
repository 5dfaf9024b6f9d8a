// The lists of the reminders.
#include "runtime/dw/library.h"

namespace reminders {

namespace {

// The common start of both kinds of list. It stops before the table, so each list must append its
// table first and then its headings and columns.
const char* kHead = R"(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
)";

// The name gets _t appended, so kye yields kye_t. The query window looks headings up by that
// pattern and leaves out a column that has none. text goes between double quotes unescaped, so it
// must not contain a quote.
std::string heading(const char* name, const char* text, int x, int w) {
    return std::string("text(band=header alignment=\"2\" text=\"") + text + "\" border=\"6\" color=\"33554432\" x=\"" +
           std::to_string(x) + "\" y=\"8\" height=\"64\" width=\"" + std::to_string(w) + "\" name=" + name +
           "_t font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

// id is the column's position in the table, counted from 1, so reordering the table means
// renumbering here. align is 0 for left, 1 for right and 2 for centred; without a format the
// attribute is left out. tabsequence 0 keeps the column from being edited.
std::string column(int id, const char* name, int x, int w, const char* format = nullptr, int align = 0) {
    return "column(band=detail id=" + std::to_string(id) + " alignment=\"" + std::to_string(align) +
           "\" tabsequence=0 border=\"0\" color=\"33554432\" x=\"" + std::to_string(x) + "\" y=\"4\" height=\"72\" width=\"" +
           std::to_string(w) + "\"" + (format ? std::string(" format=\"") + format + "\"" : std::string()) + " name=" + name +
           " font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

// A name a person typed (a member's, a goods item's): it widens on the screen to its widest text.
std::string nameColumn(int id, const char* name, int x, int w) {
    // The attribute goes in front of the first " name=", which column() writes in every case, so
    // the find succeeds.
    std::string c = column(id, name, x, w);
    return c.insert(c.find(" name="), " width.autosize=yes");
}

// The text ends in a line break with the table still open, because cardList has yet to add the
// retrieve and the closing parenthesis.
const char* kCardTable = R"(table(column=(type=char(30) updatewhereclause=yes key=yes name=hykh dbname="member_card.会员卡号" )
 column=(type=char(40) updatewhereclause=yes name=hyxm dbname="member_card.会员姓名" )
 column=(type=char(20) updatewhereclause=yes name=klx dbname="member_card.卡类型" )
 column=(type=decimal(2) updatewhereclause=yes name=kye dbname="member_card.卡余额" )
 column=(type=datetime updatewhereclause=yes name=dqrq dbname="member_card.到期日期" )
 column=(type=datetime updatewhereclause=yes name=hysr dbname="member_card.会员生日" )
 column=(type=char(30) updatewhereclause=yes name=lxdh dbname="member_card.联系电话" )
 column=(type=char(1) updatewhereclause=no name=bz dbname="bz" )
)";

// The dates stand centred under their headings, so a right-aligned balance never runs into them.
std::string cardList(const char* where, const char* arguments) {
    std::string s = std::string(kHead) + kCardTable;
    s.pop_back();  // the table's closing line goes on with the select
    // The selected fields must stay in the order of the table's columns. Each row starts with bz
    // 'n'; the birthday window sets 'y' on the rows it keeps and filters on it. where and
    // arguments belong together: each :name in the one needs its entry in the other.
    s += std::string(" retrieve=\"select 会员卡号, 会员姓名, 卡类型, 卡余额, 到期日期, 会员生日, 联系电话, 'n' as bz "
                     "from member_card ") + where + " order by 会员卡号\"" + arguments + " )\n";
    // Each x is the previous x plus its width plus 9: 9 + 400 + 9 = 418, then 418 + 360 + 9 = 787.
    // The columns below repeat the same numbers to stay under their headings, so a changed width
    // moves everything to its right in both places.
    s += heading("hykh", "会员卡号", 9, 400) + heading("hyxm", "会员姓名", 418, 360) + heading("klx", "卡类型", 787, 300) +
         heading("kye", "卡余额", 1096, 360) + heading("dqrq", "到期日期", 1465, 360) + heading("hysr", "会员生日", 1834, 360) +
         heading("lxdh", "联系电话", 2203, 400);
    s += column(1, "hykh", 9, 400) + nameColumn(2, "hyxm", 418, 360) + column(3, "klx", 787, 300) +
         column(4, "kye", 1096, 360, "#,##0.00", 1) + column(5, "dqrq", 1465, 360, "yyyy-mm-dd", 2) +
         column(6, "hysr", 1834, 360, "yyyy-mm-dd", 2) + column(7, "lxdh", 2203, 400);
    return s;
}

// Unlike the card table, this one carries its retrieve and closes itself. The comparison is
// strict: with a threshold of 10.50 a stock of 10.49 is listed and one of 10.50 is not.
std::string goodsList() {
    std::string s = std::string(kHead) +
                    R"(table(column=(type=char(30) updatewhereclause=yes key=yes name=spbh dbname="goods.商品编号" )
 column=(type=char(60) updatewhereclause=yes name=spmc dbname="goods.商品名称" )
 column=(type=char(40) updatewhereclause=yes name=splb dbname="goods.商品类别" )
 column=(type=char(20) updatewhereclause=yes name=spdw dbname="goods.商品单位" )
 column=(type=decimal(2) updatewhereclause=yes name=spsl dbname="goods.商品数量" )
 retrieve="select 商品编号, 商品名称, 商品类别, 商品单位, 商品数量 from goods where 商品数量 < :ad_threshold order by 商品编号" arguments=(("ad_threshold", decimal)) )
)";
    s += heading("spbh", "商品编号", 9, 400) + heading("spmc", "商品名称", 418, 600) + heading("splb", "商品类别", 1027, 360) +
         heading("spdw", "单位", 1396, 200) + heading("spsl", "库存数量", 1605, 360);
    s += column(1, "spbh", 9, 400) + nameColumn(2, "spmc", 418, 600) + column(3, "splb", 1027, 360) + column(4, "spdw", 1396, 200) +
         column(5, "spsl", 1605, 360, "#,##0.00", 1);
    return s;
}

}  // namespace

// The windows ask for their lists by these names, so a name changed here must be changed in the
// window's constructor too.
void registerDefinitions() {
    rt::dw::registerDefinition("d_member_card_money_buzhu",
                               cardList("where 卡余额 < :ad_threshold", " arguments=((\"ad_threshold\", decimal))"));
    rt::dw::registerDefinition("d_goods_kucun_buzhu", goodsList());
    rt::dw::registerDefinition(
        "d_member_card_daoqi",
        cardList(// A date column against the window's first and last moments, whole days, the index used.
                 "where 到期日期 >= date(:adt_start) and 到期日期 < date(:adt_end, '+1 day')",
                 " arguments=((\"adt_start\", datetime),(\"adt_end\", datetime))"));
    // No condition and no arguments: all members are retrieved, and the window itself picks out
    // the birthdays, which depend on month and day rather than on the stored year.
    rt::dw::registerDefinition("d_member_birthday", cardList("", ""));
}

}  // namespace reminders
