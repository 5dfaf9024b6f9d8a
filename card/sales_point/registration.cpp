#include "card/sales_point/registration.h"

#include "card/card_registration.h"
#include "card/sales_point/w_sales_pos.h"
#include "runtime/core/object.h"

namespace card {

void registerSalesPointClasses() {
    registerCardClasses();  // the goods picker the sales point opens
    rt::registerClass<w_sales_pos>("w_sales_pos", "window");
}

namespace {
const bool registered = (registerSalesPointClasses(), true);
}

}  // namespace card
