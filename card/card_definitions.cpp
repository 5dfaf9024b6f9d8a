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

}  // namespace

void registerCardDefinitions() {
    rt::dw::registerDefinition(kMemberCardDataObject, kCardDefinition);
    rt::dw::registerDefinition(kCardLogDataObject, kLogDefinition);
}

namespace {
const bool registered = (registerCardDefinitions(), true);
}

}  // namespace card
