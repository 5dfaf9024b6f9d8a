#include "card/card_definitions.h"

#include "card/card_account.h"
#include "card/consumption_records.h"
#include "runtime/dw/library.h"

namespace card {

namespace {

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

constexpr const char* kLogDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=状态类型 dbname="card_operation_log.状态类型" )
 column=(type=decimal(2) updatewhereclause=yes name=操作金额 dbname="card_operation_log.操作金额" )
 column=(type=datetime updatewhereclause=yes name=操作时间 dbname="card_operation_log.操作时间" )
 column=(type=char(20) updatewhereclause=yes name=操作员 dbname="card_operation_log.操作员" )
 retrieve="select 状态类型, 操作金额, 操作时间, 操作员 from card_operation_log where 会员卡号 = :as_card order by 操作时间 desc, id desc" arguments=(("as_card", string)) )
text(band=header alignment="2" text="类型" border="0" color="0" x="9" y="8" height="64" width="300" name=状态类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="金额" border="0" color="0" x="320" y="8" height="64" width="400" name=操作金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="时间" border="0" color="0" x="730" y="8" height="64" width="650" name=操作时间_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="操作员" border="0" color="0" x="1390" y="8" height="64" width="400" name=操作员_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="300" name=状态类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="1" tabsequence=32766 border="0" color="33554432" x="320" y="4" height="64" width="400" format="#,##0.00" name=操作金额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="730" y="4" height="64" width="650" format="yyyy-mm-dd hh:mm:ss" name=操作时间 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="1390" y="4" height="64" width="400" name=操作员 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";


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

constexpr const char* kListDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) update=yes updatewhereclause=yes key=yes name=会员卡号 dbname="member_card.会员卡号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=会员姓名 dbname="member_card.会员姓名" )
 column=(type=char(20) update=yes updatewhereclause=yes name=卡类型 dbname="member_card.卡类型" )
 column=(type=char(20) update=yes updatewhereclause=yes name=卡状态 dbname="member_card.卡状态" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=卡余额 dbname="member_card.卡余额" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=卡积分 dbname="member_card.卡积分" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=累计消费金额 dbname="member_card.累计消费金额" )
 column=(type=char(30) update=yes updatewhereclause=yes name=推荐人 dbname="member_card.推荐人" )
 column=(type=char(30) update=yes updatewhereclause=yes name=联系电话 dbname="member_card.联系电话" )
 column=(type=datetime update=yes updatewhereclause=yes name=发卡日期 dbname="member_card.发卡日期" )
 retrieve="select 会员卡号, 会员姓名, 卡类型, 卡状态, 卡余额, 卡积分, 累计消费金额, 推荐人, 联系电话, 发卡日期 from member_card order by 会员卡号" update="member_card" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="9" y="8" height="64" width="400" name=会员卡号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="400" name=会员卡号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="419" y="8" height="64" width="350" name=会员姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="419" y="4" height="64" width="350" name=会员姓名 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡类型" border="0" color="0" x="779" y="8" height="64" width="300" name=卡类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="779" y="4" height="64" width="300" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡状态" border="0" color="0" x="1089" y="8" height="64" width="250" name=卡状态_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="1089" y="4" height="64" width="250" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡余额" border="0" color="0" x="1349" y="8" height="64" width="330" name=卡余额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1349" y="4" height="64" width="330" format="#,##0.00" name=卡余额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡积分" border="0" color="0" x="1689" y="8" height="64" width="250" name=卡积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1689" y="4" height="64" width="250" format="points" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="累计消费金额" border="0" color="0" x="1949" y="8" height="64" width="350" name=累计消费金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=32766 border="0" color="33554432" x="1949" y="4" height="64" width="350" format="#,##0.00" name=累计消费金额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="推荐人" border="0" color="0" x="2309" y="8" height="64" width="350" name=推荐人_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=32766 border="0" color="33554432" x="2309" y="4" height="64" width="350" name=推荐人 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="联系电话" border="0" color="0" x="2669" y="8" height="64" width="350" name=联系电话_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=32766 border="0" color="33554432" x="2669" y="4" height="64" width="350" name=联系电话 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="发卡日期" border="0" color="0" x="3029" y="8" height="64" width="450" name=发卡日期_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=10 alignment="0" tabsequence=32766 border="0" color="33554432" x="3029" y="4" height="64" width="450" format="yyyy-mm-dd" name=发卡日期 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kTypeChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=卡类型 dbname="卡类型" )
 retrieve="select 卡类型 from card_type order by 卡类型" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="390" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kStateChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=卡状态 dbname="卡状态" )
 retrieve="select 卡状态 from card_state order by 卡状态" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="390" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kLevelChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=编号 dbname="编号" )
 column=(type=char(40) updatewhereclause=yes name=会员卡级别 dbname="会员卡级别" )
 retrieve="select 编号, 会员卡级别 from card_level order by 编号" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="390" name=编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="409" y="4" height="64" width="390" name=会员卡级别 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kConsumptionLines = R"DW(release 9;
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
 column=(type=decimal(2) update=yes updatewhereclause=yes name=zk dbname="member_consumption_line.zk" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=jine dbname="member_consumption_line.jine" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=zk_jine dbname="member_consumption_line.zk_jine" )
 column=(type=char(4) update=yes updatewhereclause=yes name=io dbname="member_consumption_line.io" )
 column=(type=char(20) update=yes updatewhereclause=yes name=操作员 dbname="member_consumption_line.操作员" )
 retrieve="select id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io, 操作员 from member_consumption_line where id_2 = :as_id order by id" update="member_consumption_line" updatewhere=0 updatekeyinplace=yes arguments=(("as_id", string)) )
text(band=header alignment="2" text="商品编号" border="0" color="0" x="9" y="8" height="64" width="350" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=30 border="0" color="33554432" x="9" y="4" height="64" width="350" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="商品名称" border="0" color="0" x="369" y="8" height="64" width="450" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="369" y="4" height="64" width="450" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单价" border="0" color="0" x="829" y="8" height="64" width="280" name=jia_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=50 border="0" color="33554432" x="829" y="4" height="64" width="280" format="#,##0.00" name=jia font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="数量" border="0" color="0" x="1119" y="8" height="64" width="220" name=shu_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=60 border="0" color="33554432" x="1119" y="4" height="64" width="220" format="#,##0.00" name=shu font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣%" border="0" color="0" x="1349" y="8" height="64" width="200" name=zk_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=70 border="0" color="33554432" x="1349" y="4" height="64" width="200" format="#,##0.00" name=zk font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="金额" border="0" color="0" x="1559" y="8" height="64" width="300" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="1" tabsequence=32766 border="0" color="33554432" x="1559" y="4" height="64" width="300" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折后单价" border="0" color="0" x="1869" y="8" height="64" width="300" name=zk_jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="1" tabsequence=32766 border="0" color="33554432" x="1869" y="4" height="64" width="300" format="#,##0.00" name=zk_jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary alignment="1" expression="sum(jine for all)" border="0" color="0" x="1559" y="8" height="64" width="300" format="#,##0.00" name=compute_4 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kConsumptionHeader = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=id dbname="member_consumption.id" )
 column=(type=char(30) update=yes updatewhereclause=yes name=bianhao dbname="member_consumption.bianhao" )
 column=(type=char(40) update=yes updatewhereclause=yes name=name dbname="member_consumption.name" )
 column=(type=datetime update=yes updatewhereclause=yes name=riqi dbname="member_consumption.riqi" )
 column=(type=char(4) update=yes updatewhereclause=yes name=io dbname="member_consumption.io" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=jine dbname="member_consumption.jine" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=zk dbname="member_consumption.zk" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=zk_jine dbname="member_consumption.zk_jine" )
 column=(type=char(200) update=yes updatewhereclause=yes name=bj dbname="member_consumption.bj" )
 column=(type=char(20) update=yes updatewhereclause=yes name=操作员 dbname="member_consumption.操作员" )
 column=(type=char(10) update=yes updatewhereclause=yes name=付款方式 dbname="member_consumption.付款方式" )
 retrieve="select id, bianhao, name, riqi, io, jine, zk, zk_jine, bj, 操作员, 付款方式 from member_consumption where id = :as_id" update="member_consumption" updatewhere=0 updatekeyinplace=yes arguments=(("as_id", string)) )
text(band=header alignment="2" text="单号" border="0" color="0" x="9" y="8" height="64" width="460" name=id_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="460" name=id font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="479" y="8" height="64" width="330" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="479" y="4" height="64" width="330" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="819" y="8" height="64" width="300" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="819" y="4" height="64" width="300" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="日期" border="0" color="0" x="1129" y="8" height="64" width="560" name=riqi_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="1129" y="4" height="64" width="560" name=riqi font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="应收" border="0" color="0" x="1699" y="8" height="64" width="260" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1699" y="4" height="64" width="260" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣" border="0" color="0" x="1969" y="8" height="64" width="200" name=zk_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=32766 border="0" color="33554432" x="1969" y="4" height="64" width="200" format="#,##0.00" name=zk font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="优惠" border="0" color="0" x="2179" y="8" height="64" width="260" name=zk_jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="1" tabsequence=32766 border="0" color="33554432" x="2179" y="4" height="64" width="260" format="#,##0.00" name=zk_jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="备注" border="0" color="0" x="2449" y="8" height="64" width="400" name=bj_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=32766 border="0" color="33554432" x="2449" y="4" height="64" width="400" name=bj font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kConsumptionCard = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(40) updatewhereclause=yes name=name dbname="name" )
 column=(type=char(20) updatewhereclause=yes name=car_jb dbname="car_jb" )
 column=(type=char(20) updatewhereclause=yes name=卡类型 dbname="卡类型" )
 column=(type=char(20) updatewhereclause=yes name=卡状态 dbname="卡状态" )
 column=(type=decimal(2) updatewhereclause=yes name=卡余额 dbname="卡余额" )
 column=(type=decimal(2) updatewhereclause=yes name=卡积分 dbname="卡积分" )
 retrieve="select 会员卡号, 会员姓名, 会员卡级别, 卡类型, 卡状态, 卡余额, 卡积分 from member_card where 会员卡号 = :as_card" arguments=(("as_card", string)) )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="9" y="8" height="64" width="330" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="330" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="349" y="8" height="64" width="300" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="349" y="4" height="64" width="300" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="级别" border="0" color="0" x="659" y="8" height="64" width="200" name=car_jb_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="659" y="4" height="64" width="200" name=car_jb font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡类型" border="0" color="0" x="869" y="8" height="64" width="250" name=卡类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="869" y="4" height="64" width="250" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡状态" border="0" color="0" x="1129" y="8" height="64" width="220" name=卡状态_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=32766 border="0" color="33554432" x="1129" y="4" height="64" width="220" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡余额" border="0" color="0" x="1359" y="8" height="64" width="300" name=卡余额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1359" y="4" height="64" width="300" format="#,##0.00" name=卡余额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡积分" border="0" color="0" x="1669" y="8" height="64" width="250" name=卡积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=32766 border="0" color="33554432" x="1669" y="4" height="64" width="250" format="points" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kRedemptionLines = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=80 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=id dbname="points_redemption.id" )
 column=(type=char(30) update=yes updatewhereclause=yes name=bianhao dbname="points_redemption.bianhao" )
 column=(type=char(60) update=yes updatewhereclause=yes name=name dbname="points_redemption.name" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=shu dbname="points_redemption.shu" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=jf dbname="points_redemption.jf" )
 column=(type=datetime update=yes updatewhereclause=yes name=riqi dbname="points_redemption.riqi" )
 retrieve="select id, bianhao, name, shu, jf, riqi from points_redemption where 1 = 0" update="points_redemption" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="兑换商品" border="0" color="0" x="9" y="8" height="64" width="600" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="数量" border="0" color="0" x="620" y="8" height="64" width="300" name=shu_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="积分" border="0" color="0" x="930" y="8" height="64" width="300" name=jf_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="卡号" border="0" color="0" x="1240" y="8" height="64" width="400" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="600" name=name dddw.name=d_dddw_redemption_goods dddw.displaycolumn=name dddw.datacolumn=name dddw.allowedit=yes font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=20 border="0" color="33554432" x="620" y="4" height="64" width="300" format="#,##0.00" name=shu font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="930" y="4" height="64" width="300" format="points" name=jf font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="1240" y="4" height="64" width="400" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary alignment="1" expression="sum(jf for all)" border="0" color="0" x="930" y="8" height="64" width="300" format="points" name=compute_2 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kRedemptionGoodsChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(60) updatewhereclause=yes name=name dbname="name" )
 column=(type=decimal(2) updatewhereclause=yes name=兑换积分 dbname="兑换积分" )
 retrieve="select g.name, p.兑换积分 from redemption_goods g left join goods_points p on p.id = g.id order by g.name" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="500" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="1" tabsequence=32766 border="0" color="33554432" x="520" y="4" height="64" width="250" format="points" name=兑换积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kGoodsWithoutPoints = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=id dbname="id" )
 column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(60) updatewhereclause=yes name=name dbname="name" )
 column=(type=decimal(2) updatewhereclause=yes name=兑换积分 dbname="兑换积分" )
 retrieve="select g.id, g.bianhao, g.name, p.兑换积分 from redemption_goods g left join goods_points p on p.id = g.id where coalesce(p.兑换积分, 0) = 0 order by g.bianhao" )
text(band=header alignment="2" text="编号" border="0" color="0" x="9" y="8" height="64" width="200" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="兑换商品" border="0" color="0" x="219" y="8" height="64" width="270" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="兑换积分" border="0" color="0" x="499" y="8" height="64" width="260" name=兑换积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="200" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="219" y="4" height="64" width="270" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=32766 border="0" color="33554432" x="499" y="4" height="64" width="260" format="points" name=兑换积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kGoodsWithPoints = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=id dbname="id" )
 column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(60) updatewhereclause=yes name=name dbname="name" )
 column=(type=decimal(2) updatewhereclause=yes name=兑换积分 dbname="兑换积分" )
 retrieve="select g.id, g.bianhao, g.name, p.兑换积分 from redemption_goods g left join goods_points p on p.id = g.id where coalesce(p.兑换积分, 0) <> 0 order by g.bianhao" )
text(band=header alignment="2" text="编号" border="0" color="0" x="9" y="8" height="64" width="200" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="兑换商品" border="0" color="0" x="219" y="8" height="64" width="270" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="兑换积分" border="0" color="0" x="499" y="8" height="64" width="260" name=兑换积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="200" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="219" y="4" height="64" width="270" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=32766 border="0" color="33554432" x="499" y="4" height="64" width="260" format="points" name=兑换积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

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

constexpr const char* kGoodsUnits = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=产品单位编号 dbname="goods_unit.产品单位编号" )
 column=(type=char(20) update=yes updatewhereclause=yes name=产品单位名称 dbname="goods_unit.产品单位名称" )
 retrieve="select 产品单位编号, 产品单位名称 from goods_unit order by 产品单位编号" update="goods_unit" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="单位编号" border="0" color="0" x="9" y="8" height="64" width="400" name=产品单位编号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="400" name=产品单位编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单位名称" border="0" color="0" x="419" y="8" height="64" width="500" name=产品单位名称_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="419" y="4" height="64" width="500" name=产品单位名称 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kCardLevels = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=编号 dbname="card_level.编号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=会员卡级别 dbname="card_level.会员卡级别" )
 column=(type=decimal(2) update=yes updatewhereclause=yes name=折扣 dbname="card_level.折扣" )
 retrieve="select 编号, 会员卡级别, 折扣 from card_level order by 编号" update="card_level" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="编号" border="0" color="0" x="9" y="8" height="64" width="300" name=编号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="300" name=编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员卡级别" border="0" color="0" x="319" y="8" height="64" width="450" name=会员卡级别_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="319" y="4" height="64" width="450" name=会员卡级别 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣%" border="0" color="0" x="779" y="8" height="64" width="250" name=折扣_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=30 border="0" color="33554432" x="779" y="4" height="64" width="250" format="#,##0.00" name=折扣 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kCardTypes = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=卡类型 dbname="card_type.卡类型" )
 column=(type=decimal(4) update=yes updatewhereclause=yes name=折扣率 dbname="card_type.折扣率" )
 retrieve="select 卡类型, 折扣率 from card_type order by 卡类型" update="card_type" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="卡类型" border="0" color="0" x="9" y="8" height="64" width="500" name=卡类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="500" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣率" border="0" color="0" x="519" y="8" height="64" width="300" name=折扣率_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="1" tabsequence=20 border="0" color="33554432" x="519" y="4" height="64" width="300" format="0.00##" name=折扣率 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kCardStates = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=卡状态 dbname="card_state.卡状态" )
 retrieve="select 卡状态 from card_state order by 卡状态" update="card_state" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="卡状态" border="0" color="0" x="9" y="8" height="64" width="500" name=卡状态_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="500" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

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
// 1,700 units. `retrieve` is the select and its arguments.
std::string consumptionHeaders(const std::string& retrieve) {
    return std::string(R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=id dbname="member_consumption.id" )
 column=(type=char(30) updatewhereclause=yes name=bianhao dbname="member_consumption.bianhao" )
 column=(type=char(40) updatewhereclause=yes name=name dbname="member_consumption.name" )
 column=(type=datetime updatewhereclause=yes name=riqi dbname="member_consumption.riqi" )
 column=(type=decimal(2) updatewhereclause=yes name=jine dbname="member_consumption.jine" )
 column=(type=decimal(2) updatewhereclause=yes name=zk_jine dbname="member_consumption.zk_jine" )
)DW") + retrieve + R"DW(
text(band=header alignment="2" text="单号" border="0" color="0" x="9" y="8" height="64" width="480" name=id_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="500" y="8" height="64" width="330" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="840" y="8" height="64" width="250" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="应收" border="0" color="0" x="1100" y="8" height="64" width="270" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="优惠" border="0" color="0" x="1380" y="8" height="64" width="270" name=zk_jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="480" name=id font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="500" y="4" height="64" width="330" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="840" y="4" height="64" width="250" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1100" y="4" height="64" width="270" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1380" y="4" height="64" width="270" format="#,##0.00" name=zk_jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
}
constexpr const char* kMemberLog = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes name=id dbname="id" )
 column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(40) updatewhereclause=yes name=name dbname="name" )
 column=(type=datetime updatewhereclause=yes name=riqi dbname="riqi" )
 column=(type=decimal(2) updatewhereclause=yes name=jine dbname="jine" )
 column=(type=decimal(2) updatewhereclause=yes name=zk dbname="zk" )
 column=(type=decimal(2) updatewhereclause=yes name=zk_jine dbname="zk_jine" )
 column=(type=char(200) updatewhereclause=yes name=bj dbname="bj" )
 column=(type=char(20) updatewhereclause=yes name=操作员 dbname="操作员" )
 retrieve="select id, bianhao, name, riqi, jine, zk, zk_jine, bj, 操作员 from member_consumption where io = 't' order by id" )
text(band=header alignment="2" text="单号" border="0" color="0" x="9" y="8" height="64" width="400" name=id_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="400" name=id font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="419" y="8" height="64" width="330" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="419" y="4" height="64" width="330" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="759" y="8" height="64" width="300" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="759" y="4" height="64" width="300" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="日期" border="0" color="0" x="1069" y="8" height="64" width="300" name=riqi_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=32766 border="0" color="33554432" x="1069" y="4" height="64" width="300" format="yyyy-mm-dd" name=riqi font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="应收" border="0" color="0" x="1379" y="8" height="64" width="250" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1379" y="4" height="64" width="250" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣" border="0" color="0" x="1639" y="8" height="64" width="200" name=zk_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1639" y="4" height="64" width="200" format="#,##0.00" name=zk font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="优惠" border="0" color="0" x="1849" y="8" height="64" width="250" name=zk_jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=32766 border="0" color="33554432" x="1849" y="4" height="64" width="250" format="#,##0.00" name=zk_jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="备注" border="0" color="0" x="2109" y="8" height="64" width="400" name=bj_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=32766 border="0" color="33554432" x="2109" y="4" height="64" width="400" name=bj font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="操作员" border="0" color="0" x="2519" y="8" height="64" width="250" name=操作员_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=32766 border="0" color="33554432" x="2519" y="4" height="64" width="250" name=操作员 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kGoodsProfitLog = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(60) updatewhereclause=yes name=name dbname="name" )
 column=(type=decimal(2) updatewhereclause=yes name=shu dbname="shu" )
 column=(type=decimal(2) updatewhereclause=yes name=jine dbname="jine" )
 column=(type=decimal(2) updatewhereclause=yes name=cost dbname="cost" )
 column=(type=decimal(2) updatewhereclause=yes name=profit dbname="profit" )
 retrieve="select l.bianhao, max(l.name) as name, money(sum(l.shu)) as shu, money(sum(l.jine)) as jine, money(sum(dmul(l.shu, coalesce(g.进货价格, 0)))) as cost, money(sum(l.jine) - sum(dmul(l.shu, coalesce(g.进货价格, 0)))) as profit from member_consumption_line l left join goods g on g.商品编号 = l.bianhao where l.io = 't' group by l.bianhao order by l.bianhao" )
text(band=header alignment="2" text="商品编号" border="0" color="0" x="9" y="8" height="64" width="330" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="330" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="商品名称" border="0" color="0" x="349" y="8" height="64" width="400" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="349" y="4" height="64" width="400" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="数量" border="0" color="0" x="759" y="8" height="64" width="200" name=shu_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=32766 border="0" color="33554432" x="759" y="4" height="64" width="200" format="#,##0.00" name=shu font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="销售金额" border="0" color="0" x="969" y="8" height="64" width="280" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=32766 border="0" color="33554432" x="969" y="4" height="64" width="280" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="进货成本" border="0" color="0" x="1259" y="8" height="64" width="280" name=cost_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1259" y="4" height="64" width="280" format="#,##0.00" name=cost font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="利润" border="0" color="0" x="1549" y="8" height="64" width="280" name=profit_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1549" y="4" height="64" width="280" format="#,##0.00" name=profit font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kGoodsCountLog = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(60) updatewhereclause=yes name=name dbname="name" )
 column=(type=long updatewhereclause=yes name=times dbname="times" )
 column=(type=decimal(2) updatewhereclause=yes name=shu dbname="shu" )
 column=(type=decimal(2) updatewhereclause=yes name=jine dbname="jine" )
 retrieve="select l.bianhao, max(l.name) as name, count(*) as times, money(sum(l.shu)) as shu, money(sum(l.jine)) as jine from member_consumption_line l where l.io = 't' group by l.bianhao order by l.bianhao" )
text(band=header alignment="2" text="商品编号" border="0" color="0" x="9" y="8" height="64" width="330" name=bianhao_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="330" name=bianhao font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="商品名称" border="0" color="0" x="349" y="8" height="64" width="400" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="349" y="4" height="64" width="400" name=name font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="销售次数" border="0" color="0" x="759" y="8" height="64" width="220" name=times_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=32766 border="0" color="33554432" x="759" y="4" height="64" width="220" name=times font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="数量" border="0" color="0" x="989" y="8" height="64" width="220" name=shu_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=32766 border="0" color="33554432" x="989" y="4" height="64" width="220" format="#,##0.00" name=shu font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="金额" border="0" color="0" x="1219" y="8" height="64" width="280" name=jine_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1219" y="4" height="64" width="280" format="#,##0.00" name=jine font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kCustomerRegister = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=long update=yes updatewhereclause=yes key=yes name=登记编号 dbname="customer_register.登记编号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=顾客姓名 dbname="customer_register.顾客姓名" )
 column=(type=char(4) update=yes updatewhereclause=yes name=性别 dbname="customer_register.性别" )
 column=(type=char(30) update=yes updatewhereclause=yes name=联系电话 dbname="customer_register.联系电话" )
 column=(type=char(30) update=yes updatewhereclause=yes name=身份证号 dbname="customer_register.身份证号" )
 column=(type=char(200) update=yes updatewhereclause=yes name=联系地址 dbname="customer_register.联系地址" )
 column=(type=datetime update=yes updatewhereclause=yes name=登记时间 dbname="customer_register.登记时间" )
 column=(type=char(200) update=yes updatewhereclause=yes name=备注 dbname="customer_register.备注" )
 retrieve="select 登记编号, 顾客姓名, 性别, 联系电话, 身份证号, 联系地址, 登记时间, 备注 from customer_register order by 登记编号" update="customer_register" updatewhere=0 updatekeyinplace=yes )
text(band=header alignment="2" text="登记编号" border="0" color="0" x="9" y="8" height="64" width="220" name=登记编号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="1" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="220" name=登记编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="顾客姓名" border="0" color="0" x="239" y="8" height="64" width="300" name=顾客姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="239" y="4" height="64" width="300" name=顾客姓名 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="性别" border="0" color="0" x="549" y="8" height="64" width="120" name=性别_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=30 border="0" color="33554432" x="549" y="4" height="64" width="120" name=性别 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="联系电话" border="0" color="0" x="679" y="8" height="64" width="330" name=联系电话_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=40 border="0" color="33554432" x="679" y="4" height="64" width="330" name=联系电话 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="身份证号" border="0" color="0" x="1019" y="8" height="64" width="450" name=身份证号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=50 border="0" color="33554432" x="1019" y="4" height="64" width="450" name=身份证号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="联系地址" border="0" color="0" x="1479" y="8" height="64" width="600" name=联系地址_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=60 border="0" color="33554432" x="1479" y="4" height="64" width="600" name=联系地址 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="登记时间" border="0" color="0" x="2089" y="8" height="64" width="420" name=登记时间_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="0" tabsequence=70 border="0" color="33554432" x="2089" y="4" height="64" width="420" format="yyyy-mm-dd hh:mm" name=登记时间 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="备注" border="0" color="0" x="2519" y="8" height="64" width="500" name=备注_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=80 border="0" color="33554432" x="2519" y="4" height="64" width="500" name=备注 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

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

constexpr const char* kMemberSearch = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=会员卡号 dbname="会员卡号" )
 column=(type=char(40) updatewhereclause=yes name=顾客姓名 dbname="顾客姓名" )
 retrieve="select 会员卡号, 会员姓名 as 顾客姓名 from member_card order by 会员卡号" )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="9" y="8" height="64" width="400" name=会员卡号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="400" name=会员卡号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="顾客姓名" border="0" color="0" x="419" y="8" height="64" width="400" name=顾客姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="419" y="4" height="64" width="400" name=顾客姓名 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kCustomerSearch = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=会员卡号 dbname="会员卡号" )
 column=(type=char(40) updatewhereclause=yes name=会员姓名 dbname="会员姓名" )
 retrieve="select 会员卡号, 会员姓名 from member_card order by 会员卡号" )
text(band=header alignment="2" text="会员卡号" border="0" color="0" x="9" y="8" height="64" width="400" name=会员卡号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="400" name=会员卡号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="会员姓名" border="0" color="0" x="419" y="8" height="64" width="400" name=会员姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="419" y="4" height="64" width="400" name=会员姓名 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kGoodsPicker = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=商品编号 dbname="商品编号" )
 column=(type=char(60) updatewhereclause=yes name=商品名称 dbname="商品名称" )
 column=(type=char(20) updatewhereclause=yes name=商品单位 dbname="商品单位" )
 column=(type=decimal(2) updatewhereclause=yes name=预售价 dbname="预售价" )
 column=(type=decimal(2) updatewhereclause=yes name=商品数量 dbname="商品数量" )
 column=(type=decimal(4) updatewhereclause=yes name=折扣 dbname="折扣" )
 column=(type=char(30) updatewhereclause=yes name=bianhao dbname="bianhao" )
 column=(type=char(60) updatewhereclause=yes name=拼音 dbname="拼音" )
 retrieve="select 商品编号, 商品名称, 商品单位, 预售价, 商品数量, 折扣, 商品编号 as bianhao, '' as 拼音 from goods order by 商品编号" )
text(band=header alignment="2" text="商品编号" border="0" color="0" x="9" y="8" height="64" width="330" name=商品编号_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="商品名称" border="0" color="0" x="350" y="8" height="64" width="500" name=商品名称_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单位" border="0" color="0" x="860" y="8" height="64" width="150" name=商品单位_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="售价" border="0" color="0" x="1020" y="8" height="64" width="270" name=预售价_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="库存" border="0" color="0" x="1300" y="8" height="64" width="250" name=商品数量_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="折扣" border="0" color="0" x="1560" y="8" height="64" width="200" name=折扣_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="330" name=商品编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=32766 border="0" color="33554432" x="350" y="4" height="64" width="500" name=商品名称 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=32766 border="0" color="33554432" x="860" y="4" height="64" width="150" name=商品单位 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=32766 border="0" color="33554432" x="1020" y="4" height="64" width="270" format="#,##0.00" name=预售价 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="1" tabsequence=32766 border="0" color="33554432" x="1300" y="4" height="64" width="250" format="#,##0.00" name=商品数量 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1560" y="4" height="64" width="200" format="0.00##" name=折扣 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// A goods log over the lines as paid: a member purchase's lines count at their share of what the head was
// paid after the card level's discount, a sales point line at its own amount.
std::string overPaidLines(const char* definition) {
    std::string d = definition;
    const std::string from = "from member_consumption_line l ";
    d.replace(d.find(from), from.size(),
              "from (select l.bianhao, l.name, l.shu, " + paidLineAmount() + " as jine, l.io from member_consumption_line l "
              "left join member_consumption h on h.id = l.id_2 and l.b_3 is null) l ");
    return d;
}

// The objects marked format="points" show points as the card windows show them (pointsFormat): a column by
// its value, a figure by its expression.
std::string withPointsFormats(std::string definition) {
    static const std::string marker = "format=\"points\"";
    for (std::size_t at = definition.find(marker); at != std::string::npos; at = definition.find(marker, at)) {
        const std::size_t start = definition.rfind('\n', at) + 1;
        const std::string object = definition.substr(start, definition.find('\n', at) - start);
        std::string value;
        if (const std::size_t e = object.find("expression=\""); e != std::string::npos)
            value = object.substr(e + 12, object.find('"', e + 12) - e - 12);
        else if (const std::size_t n = object.find(" name="); n != std::string::npos)
            value = object.substr(n + 6, object.find(' ', n + 6) - n - 6);
        const std::string shown = "format=\"" + pointsFormat(value) + "\"";
        definition.replace(at, marker.size(), shown);
        at += shown.size();
    }
    return definition;
}

}  // namespace

void registerCardDefinitions() {
    rt::dw::registerDefinition(kMemberCardDataObject, withPointsFormats(kCardDefinition));
    rt::dw::registerDefinition(kCardLogDataObject, kLogDefinition);
    rt::dw::registerDefinition(kMemberRecordDataObject, withPointsFormats(kRecordDefinition));
    rt::dw::registerDefinition(kMemberListDataObject, withPointsFormats(kListDefinition));
    rt::dw::registerDefinition(kConsumptionLinesDataObject, kConsumptionLines);
    rt::dw::registerDefinition(kConsumptionHeaderDataObject, kConsumptionHeader);
    rt::dw::registerDefinition(kConsumptionCardDataObject, withPointsFormats(kConsumptionCard));
    rt::dw::registerDefinition(kRedemptionLinesDataObject, withPointsFormats(kRedemptionLines));
    rt::dw::registerDefinition("d_dddw_redemption_goods", withPointsFormats(kRedemptionGoodsChoices));
    rt::dw::registerDefinition(kGoodsWithoutPointsDataObject, withPointsFormats(kGoodsWithoutPoints));
    rt::dw::registerDefinition(kGoodsWithPointsDataObject, withPointsFormats(kGoodsWithPoints));
    rt::dw::registerDefinition(kPrintSettingsDataObject, kPrintSettings);
    rt::dw::registerDefinition(kGoodsUnitsDataObject, kGoodsUnits);
    rt::dw::registerDefinition(kCardLevelsDataObject, kCardLevels);
    rt::dw::registerDefinition(kCardTypesDataObject, kCardTypes);
    rt::dw::registerDefinition(kCardStatesDataObject, kCardStates);
    rt::dw::registerDefinition(kReceiptLinesDataObject, kReceiptLines);
    rt::dw::registerDefinition(kDayConsumptionsDataObject,
                               consumptionHeaders(" retrieve=\"select id, bianhao, name, riqi, jine, zk_jine from member_consumption "
                                                  "where substr(riqi, 1, 10) = substr(:ad_day, 1, 10) order by id\" "
                                                  "arguments=((\"ad_day\", datetime)) )"));
    rt::dw::registerDefinition(kPeriodConsumptionsDataObject,
                               consumptionHeaders(" retrieve=\"select id, bianhao, name, riqi, jine, zk_jine from member_consumption "
                                                  "where substr(riqi, 1, 10) between :ad_start and :ad_end order by id\" "
                                                  "arguments=((\"ad_start\", date), (\"ad_end\", date)) )"));
    rt::dw::registerDefinition(kMemberLogDataObject, kMemberLog);
    rt::dw::registerDefinition(kGoodsProfitLogDataObject, overPaidLines(kGoodsProfitLog));
    rt::dw::registerDefinition(kGoodsCountLogDataObject, overPaidLines(kGoodsCountLog));
    rt::dw::registerDefinition(kCustomerRegisterDataObject, kCustomerRegister);
    rt::dw::registerDefinition(kAccidentDataObject, kAccident);
    rt::dw::registerDefinition(kMemberSearchDataObject, kMemberSearch);
    rt::dw::registerDefinition(kCustomerSearchDataObject, kCustomerSearch);
    rt::dw::registerDefinition(kGoodsPickerDataObject, kGoodsPicker);
    rt::dw::registerDefinition("d_dddw_card_type", kTypeChoices);
    rt::dw::registerDefinition("d_dddw_card_state", kStateChoices);
    rt::dw::registerDefinition("d_dddw_card_level", kLevelChoices);
}

namespace {
const bool registered = (registerCardDefinitions(), true);
}

}  // namespace card
