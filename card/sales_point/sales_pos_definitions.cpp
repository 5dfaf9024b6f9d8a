#include "card/sales_point/sales_pos_definitions.h"

#include "runtime/dw/library.h"

namespace card {

namespace {

// The goods lines of a sale, stored as sales point lines of member_consumption_line (never retrieved: a
// sale starts empty).
constexpr const char* kSaleLines = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=80 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=id dbname="member_consumption_line.id" )
 column=(type=char(20) update=yes updatewhereclause=yes name=id_2 dbname="member_consumption_line.id_2" )
 column=(type=char(30) update=yes updatewhereclause=yes name=bianhao dbname="member_consumption_line.bianhao" )
 column=(type=char(60) update=yes updatewhereclause=yes name=name dbname="member_consumption_line.name" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=jia dbname="member_consumption_line.jia" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=shu dbname="member_consumption_line.shu" )
 column=(type=decimal(4) update=yes updatewhereclause=yes name=zk dbname="member_consumption_line.zk" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=jine dbname="member_consumption_line.jine" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=zk_jine dbname="member_consumption_line.zk_jine" )
 column=(type=char(30) update=yes updatewhereclause=yes name=b_1 dbname="member_consumption_line.b_1" )
 column=(type=char(40) update=yes updatewhereclause=yes name=b_2 dbname="member_consumption_line.b_2" )
 column=(type=datetime update=yes updatewhereclause=yes name=b_3 dbname="member_consumption_line.b_3" )
 column=(type=char(4) update=yes updatewhereclause=yes name=io dbname="member_consumption_line.io" )
 column=(type=char(20) update=yes updatewhereclause=yes name=操作员 dbname="member_consumption_line.操作员" )
 column=(type=char(10) update=yes updatewhereclause=yes name=付款方式 dbname="member_consumption_line.付款方式" )
 retrieve="select id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, b_1, b_2, b_3, io, 操作员, 付款方式 from member_consumption_line where id = :as_id" update="member_consumption_line" updatewhere=0 updatekeyinplace=yes arguments=(("as_id", string)) )
text(band=header alignment="2" text="商品编号" border="0" color="0" x="9" y="8" height="64" width="380" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="380" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="商品名称" border="0" color="0" x="399" y="8" height="64" width="700" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="399" y="4" height="64" width="700" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单价" border="0" color="0" x="1109" y="8" height="64" width="330" name=jia_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=20 border="0" color="33554432" x="1109" y="4" height="64" width="330" format="#,##0.00" name=jia font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="数量" border="0" color="0" x="1449" y="8" height="64" width="280" name=shu_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=30 border="0" color="33554432" x="1449" y="4" height="64" width="280" format="#,##0.00" name=shu font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣" border="0" color="0" x="1739" y="8" height="64" width="250" name=zk_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=40 border="0" color="33554432" x="1739" y="4" height="64" width="250" format="0.00##" name=zk font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折后单价" border="0" color="0" x="1999" y="8" height="64" width="350" name=zk_jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="1" tabsequence=32766 border="0" color="33554432" x="1999" y="4" height="64" width="350" format="#,##0.00" name=zk_jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="金额" border="0" color="0" x="2359" y="8" height="64" width="380" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="1" tabsequence=32766 border="0" color="33554432" x="2359" y="4" height="64" width="380" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=summary alignment="1" text="合计：" border="0" color="0" x="1999" y="8" height="64" width="350" name=total_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary alignment="1" expression="sum(jine for all)" border="0" color="0" x="2359" y="8" height="64" width="380" format="#,##0.00" name=compute_total font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The customer's card, read only.
constexpr const char* kSaleCard = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=会员卡号 dbname="会员卡号" )
 column=(type=char(40) updatewhereclause=yes name=会员姓名 dbname="会员姓名" )
 column=(type=char(20) updatewhereclause=yes name=卡类型 dbname="卡类型" )
 column=(type=char(20) updatewhereclause=yes name=卡状态 dbname="卡状态" )
 column=(type=decimal(2) updatewhereclause=yes name=卡余额 dbname="卡余额" )
 column=(type=decimal(2) updatewhereclause=yes name=卡积分 dbname="卡积分" )
 retrieve="select 会员卡号, 会员姓名, 卡类型, 卡状态, 卡余额, 卡积分 from member_card where 会员卡号 = :as_card" arguments=(("as_card", string)) )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="9" y="8" height="64" width="420" name=会员卡号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="420" name=会员卡号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="439" y="8" height="64" width="420" name=会员姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="439" y="4" height="64" width="420" name=会员姓名 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡类型" border="0" color="0" x="869" y="8" height="64" width="330" name=卡类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="869" y="4" height="64" width="330" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡状态" border="0" color="0" x="1209" y="8" height="64" width="300" name=卡状态_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="1209" y="4" height="64" width="300" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡余额" border="0" color="0" x="1519" y="8" height="64" width="380" name=卡余额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1519" y="4" height="64" width="380" format="#,##0.00" name=卡余额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡积分" border="0" color="0" x="1909" y="8" height="64" width="380" name=卡积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1909" y="4" height="64" width="380" format="#,##0~tif(mod(卡积分, 1) = 0, '#,##0', '#,##0.00')" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The header of the line being added: kept in the window only.
constexpr const char* kSaleHead = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=id dbname="id" )
 column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(40) updatewhereclause=yes name=name dbname="name" )
 column=(type=datetime updatewhereclause=yes name=riqi dbname="riqi" )
 column=(type=char(4) updatewhereclause=yes name=io dbname="io" )
 retrieve="select '' as id, '' as bianhao, '' as name, null as riqi, '' as io where 1 = 0" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="380" name=id font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="399" y="4" height="64" width="380" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="789" y="4" height="64" width="380" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

}  // namespace

void registerSalesPosDefinitions() {
    rt::dw::registerDefinition(kSaleLinesDataObject, kSaleLines);
    rt::dw::registerDefinition(kSaleCardDataObject, kSaleCard);
    rt::dw::registerDefinition(kSaleHeadDataObject, kSaleHead);
}

}  // namespace card
