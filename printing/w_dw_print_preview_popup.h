// The report preview: prints the copy as a report, upright.
#pragma once

#include "printing/preview_window.h"

namespace printing {

class w_dw_print_preview_popup : public preview_window {
public:
    w_dw_print_preview_popup();

protected:
    void wf_print() override;
};

}  // namespace printing
