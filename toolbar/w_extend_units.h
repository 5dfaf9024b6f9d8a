// The units prompt of a timed-service extension: a response window opened with a text naming the service
// (table and item); OK closes it with the typed whole number of units as the message's number, Cancel
// (or the close box) with 0. Any window that adds time to a timed service may open it by class name.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace toolbar {

class w_extend_units : public rt::Window {
public:
    w_extend_units();

    rt::StaticText* st_1;   // the service the units are for
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_units;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;

private:
    bool answered_ = false;
};

}  // namespace toolbar
