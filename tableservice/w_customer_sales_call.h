// The timed services window: guests with timed services, add time, extend, attendant release. Its
// `cb_3` closes the units prompt when one is open.
#pragma once

#include "tableservice/timed_services_window.h"

namespace tableservice {

class w_customer_sales_call : public timed_services_window {
public:
    w_customer_sales_call();
};

}  // namespace tableservice
