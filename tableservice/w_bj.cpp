/*
 * Gives the inherited window its own class name, title and cb_3 handler.
 */
#include "tableservice/w_bj.h"

#include "runtime/core/system.h"

namespace tableservice {

w_bj::w_bj() {
    declareClass("w_bj");
    setTitle("计时服务（二）");
    cb_3->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace tableservice
