/*
 * Checks and stores the style code and the requestor, a refused value leaving the stored one as it
 * was, and builds the ClickedObject that the click handlers receive.
 */
#include "widgets/wfc_n_cst_dwsrv.h"

namespace widgets {

wfc_n_cst_dwsrv::wfc_n_cst_dwsrv() { declareClass("wfc_n_cst_dwsrv"); }

int wfc_n_cst_dwsrv::of_store_style(std::optional<int> style) {
    if (!style || *style < 0 || *style > 2) return -1;
    ii_style = *style;
    return 1;
}

int wfc_n_cst_dwsrv::of_set_requestor(rt::dw::DataWindow* dw) {
    if (!dw || !dw->isValid()) return -1;
    idw_requestor = dw;
    return 1;
}

ClickedObject clickedObject(rt::dw::DataWindow& dw, const std::string& name) {
    if (name.empty() || rt::sameName(name, "datawindow")) return {"datawindow", ""};
    std::string band = dw.Describe(name + ".band");
    // Describe's "!" and "?" become an empty band.
    if (band == "!" || band == "?") band.clear();
    return {name, band};
}

}  // namespace widgets
