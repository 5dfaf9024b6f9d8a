// The ancestor of the grid services (wfc_n_cst_dwsrv and its members): a "constructor" event raised once
// and a message box the services ask through.
#pragma once

#include <string>

#include "runtime/core/object.h"
#include "runtime/core/system.h"

namespace widgets {

class wfc_n_base : public rt::Object {
public:
    wfc_n_base();
    // Raises "constructor" once; the owner calls it right after creating the object.
    void construct();

    int of_messagebox(const std::string& id, const std::string& title, const std::string& text, rt::Icon icon,
                      rt::Buttons buttons, int defaultButton);
};

}  // namespace widgets
