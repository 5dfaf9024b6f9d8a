#include "card/card_definitions.h"

#include "runtime/dw/library.h"

namespace card {

namespace {

constexpr const char* kCardDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=0 )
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
column(band=detail id=5 alignment="0" tabsequence=32766 border="0" color="33554432" x="320" y="168" height="64" width="600" format="#,##0.00" name=卡余额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡积分:" border="0" color="0" x="940" y="168" height="64" width="300" name=t_6 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=32766 border="0" color="33554432" x="1250" y="168" height="64" width="500" format="#,##0.00" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kLogDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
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
datawindow(units=0 timer_interval=0 color=1073741824 processing=0 )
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
column(band=detail id=1 alignment="0" tabsequence=10 border="5" color="33554432" x="349" y="8" height="68" width="800" name=会员卡号 edit.limit=30 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员姓名:" border="0" color="0" x="1209" y="8" height="64" width="330" name=会员姓名_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="5" color="33554432" x="1549" y="8" height="68" width="800" name=会员姓名 edit.limit=40 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡类型:" border="0" color="0" x="9" y="92" height="64" width="330" name=卡类型_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=30 border="5" color="33554432" x="349" y="92" height="68" width="800" name=卡类型 dddw.name=d_dddw_card_type dddw.displaycolumn=卡类型 dddw.datacolumn=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡状态:" border="0" color="0" x="1209" y="92" height="64" width="330" name=卡状态_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=40 border="5" color="33554432" x="1549" y="92" height="68" width="800" name=卡状态 dddw.name=d_dddw_card_state dddw.displaycolumn=卡状态 dddw.datacolumn=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="推荐人:" border="0" color="0" x="9" y="176" height="64" width="330" name=推荐人_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=50 border="5" color="33554432" x="349" y="176" height="68" width="800" name=推荐人 edit.limit=30 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡余额:" border="0" color="0" x="1209" y="176" height="64" width="330" name=卡余额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=60 border="5" color="33554432" x="1549" y="176" height="68" width="800" name=卡余额 format="#,##0.00" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡积分:" border="0" color="0" x="9" y="260" height="64" width="330" name=卡积分_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="0" tabsequence=70 border="5" color="33554432" x="349" y="260" height="68" width="800" name=卡积分 format="#,##0" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="累计消费:" border="0" color="0" x="1209" y="260" height="64" width="330" name=累计消费金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=80 border="5" color="33554432" x="1549" y="260" height="68" width="800" name=累计消费金额 format="#,##0.00" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员照片:" border="0" color="0" x="9" y="344" height="64" width="330" name=会员照片_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=90 border="5" color="33554432" x="349" y="344" height="68" width="800" name=会员照片 edit.limit=260 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员卡级别:" border="0" color="0" x="1209" y="344" height="64" width="330" name=会员卡级别_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=10 alignment="0" tabsequence=100 border="5" color="33554432" x="1549" y="344" height="68" width="800" name=会员卡级别 dddw.name=d_dddw_card_level dddw.displaycolumn=会员卡级别 dddw.datacolumn=编号 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="会员生日:" border="0" color="0" x="9" y="428" height="64" width="330" name=会员生日_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=11 alignment="0" tabsequence=110 border="5" color="33554432" x="349" y="428" height="68" width="800" name=会员生日 format="yyyy-mm-dd" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="卡密码:" border="0" color="0" x="1209" y="428" height="64" width="330" name=卡密码_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=12 alignment="0" tabsequence=120 border="5" color="33554432" x="1549" y="428" height="68" width="800" name=卡密码 edit.limit=40 edit.password=yes font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="到期日期:" border="0" color="0" x="9" y="512" height="64" width="330" name=到期日期_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=13 alignment="0" tabsequence=130 border="5" color="33554432" x="349" y="512" height="68" width="800" name=到期日期 format="yyyy-mm-dd" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="限期使用:" border="0" color="0" x="1209" y="512" height="64" width="330" name=限期使用_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=14 alignment="0" tabsequence=140 border="5" color="33554432" x="1549" y="512" height="68" width="800" name=限期使用 checkbox.on="t" checkbox.off="f" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="1" text="使用次数:" border="0" color="0" x="9" y="596" height="64" width="330" name=使用次数_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=15 alignment="0" tabsequence=150 border="5" color="33554432" x="349" y="596" height="68" width="800" name=使用次数  font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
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
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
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
column(band=detail id=6 alignment="1" tabsequence=32766 border="0" color="33554432" x="1689" y="4" height="64" width="250" format="#,##0.00" name=卡积分 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="累计消费金额" border="0" color="0" x="1949" y="8" height="64" width="330" name=累计消费金额_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=7 alignment="1" tabsequence=32766 border="0" color="33554432" x="1949" y="4" height="64" width="330" format="#,##0.00" name=累计消费金额 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="推荐人" border="0" color="0" x="2289" y="8" height="64" width="350" name=推荐人_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=8 alignment="0" tabsequence=32766 border="0" color="33554432" x="2289" y="4" height="64" width="350" name=推荐人 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="联系电话" border="0" color="0" x="2649" y="8" height="64" width="350" name=联系电话_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=9 alignment="0" tabsequence=32766 border="0" color="33554432" x="2649" y="4" height="64" width="350" name=联系电话 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="发卡日期" border="0" color="0" x="3009" y="8" height="64" width="450" name=发卡日期_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=10 alignment="0" tabsequence=32766 border="0" color="33554432" x="3009" y="4" height="64" width="450" format="yyyy-mm-dd" name=发卡日期 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

constexpr const char* kTypeChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=卡类型 dbname="卡类型" )
 retrieve="select 卡类型 from card_type order by 卡类型" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="390" name=卡类型 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kStateChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=76 color="536870912" )
table(column=(type=char(40) updatewhereclause=yes name=卡状态 dbname="卡状态" )
 retrieve="select 卡状态 from card_state order by 卡状态" )
column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="33554432" x="9" y="4" height="64" width="390" name=卡状态 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";
constexpr const char* kLevelChoices = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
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

}  // namespace

void registerCardDefinitions() {
    rt::dw::registerDefinition(kMemberCardDataObject, kCardDefinition);
    rt::dw::registerDefinition(kCardLogDataObject, kLogDefinition);
    rt::dw::registerDefinition(kMemberRecordDataObject, kRecordDefinition);
    rt::dw::registerDefinition(kMemberListDataObject, kListDefinition);
    rt::dw::registerDefinition("d_dddw_card_type", kTypeChoices);
    rt::dw::registerDefinition("d_dddw_card_state", kStateChoices);
    rt::dw::registerDefinition("d_dddw_card_level", kLevelChoices);
}

namespace {
const bool registered = (registerCardDefinitions(), true);
}

}  // namespace card
