// The units prompt of the timed services: opened with a table number as its text, it asks how many units
// of time to add and answers the number in the message object's numeric parameter (nothing on cancel).
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace tableservice {

class w_sales_call_units : public rt::Window {
public:
    w_sales_call_units();

    rt::StaticText* st_1;     // the table
    rt::StaticText* st_2;     // the units' caption, on their line: the refusal names them by it
    rt::EditMask* em_1;       // units
    rt::CommandButton* cb_1;  // OK
    rt::CommandButton* cb_2;  // cancel
};

}  // namespace tableservice
