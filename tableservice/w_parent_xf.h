// An empty window ancestor (the add-consumption window and the booking management derive from it): no
// controls, no instance data, nothing in its events.
#pragma once

#include "runtime/core/window.h"

namespace tableservice {

class w_parent_xf : public rt::Window {
public:
    w_parent_xf();
};

}  // namespace tableservice
