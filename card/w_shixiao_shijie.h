// The accident form shown only: the accident registration's form (w_shigu_dengji) without its entry.
#pragma once

#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace card {

class w_shixiao_shijie : public rt::Window {
public:
    w_shixiao_shijie();
    rt::dw::DataWindow* dw_1;
};

}  // namespace card
