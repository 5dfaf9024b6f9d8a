/*
 * Hands its class name, title and data object to the shared base.
 */
#include "card/w_member_xiaofei_log_search.h"

#include "card/card_definitions.h"

namespace card {

w_member_xiaofei_log_search::w_member_xiaofei_log_search()
    : w_log_list("w_member_xiaofei_log_search", "会员消费日志", kMemberLogDataObject) {}

}  // namespace card
