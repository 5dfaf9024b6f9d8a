// The second timed services window: built as the first, with picks of its own; its `cb_3` closes it.
#pragma once

#include "tableservice/timed_services_window.h"

namespace tableservice {

class w_bj : public timed_services_window {
public:
    w_bj();
};

}  // namespace tableservice
