// The goods consumption count log: a log list.
#pragma once

#include "card/w_log_list.h"

namespace card {

class w_goods_xiaofei_count_log_search : public w_log_list {
public:
    w_goods_xiaofei_count_log_search();
};

}  // namespace card
