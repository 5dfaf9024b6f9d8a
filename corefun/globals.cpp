#include "corefun/globals.h"

namespace corefun {

Globals& globals() {
    static Globals g;
    return g;
}

void setSQLCA(rt::sql::Transaction* tx) { globals().SQLCA = tx; }

}  // namespace corefun
