/*
 * Adds to the shared timed services window a button that looks up the units prompt by name and
 * closes it; without an open prompt the click does nothing.
 */
#include "tableservice/w_customer_sales_call.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace tableservice {

w_customer_sales_call::w_customer_sales_call() {
    declareClass("w_customer_sales_call");
    cb_3->setText("关闭加钟");
    cb_3->on("clicked", [](rt::EventArgs&) {
        if (rt::Window* prompt = rt::app().findWindow("w_sales_call_units")) rt::close(*prompt);
        return 0L;
    });
}

}  // namespace tableservice
