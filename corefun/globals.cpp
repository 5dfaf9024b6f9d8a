#include "corefun/globals.h"

#include "runtime/core/error.h"

namespace corefun {

Globals& globals() {
    static Globals g;
    return g;
}

void setSQLCA(rt::sql::Transaction* tx) { globals().SQLCA = tx; }

rt::sql::Transaction& sqlca() {
    rt::sql::Transaction* t = SQLCA();
    if (!t) rt::runtimeError(rt::kErrNullObject, "Null object reference: SQLCA");
    return *t;
}

}  // namespace corefun
