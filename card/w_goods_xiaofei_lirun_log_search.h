// The goods consumption profit log: a log list.
#pragma once

#include "card/w_log_list.h"

namespace card {

class w_goods_xiaofei_lirun_log_search : public w_log_list {
public:
    w_goods_xiaofei_lirun_log_search();
};

}  // namespace card
