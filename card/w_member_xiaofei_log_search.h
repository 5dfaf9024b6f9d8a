// The member consumption log: a log list.
#pragma once

#include "card/w_log_list.h"

namespace card {

class w_member_xiaofei_log_search : public w_log_list {
public:
    w_member_xiaofei_log_search();
};

}  // namespace card
