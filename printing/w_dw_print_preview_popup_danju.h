// The receipt preview: prints the copy as a receipt.
#pragma once

#include "printing/preview_window.h"

namespace printing {

class w_dw_print_preview_popup_danju : public preview_window {
public:
    w_dw_print_preview_popup_danju();

protected:
    void wf_print() override;
};

}  // namespace printing
