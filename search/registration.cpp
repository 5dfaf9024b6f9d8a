#include "search/registration.h"

#include "runtime/core/object.h"
#include "search/w_dw_filter.h"

namespace search {

void registerClasses() { rt::registerClass<w_dw_filter>("w_dw_filter", "window"); }

namespace {
const bool registeredAtStart = [] {
    registerClasses();
    return true;
}();
}  // namespace

}  // namespace search
