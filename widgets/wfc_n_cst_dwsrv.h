// The list services of the grid control ancestor (`wfc_u_dw`): non-visual objects the control creates on
// demand, binds to itself (the requestor) and feeds with its clicks and typing.
//
// wfc_n_base raises "constructor" and "destructor" by name; wfc_n_cst_dwsrv keeps the requestor, a style
// code and the suffix of the header texts ("_t": the header of column x is x_t). A handler a service does not
// have counts as handled: the base versions do nothing and answer 0.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/object.h"
#include "runtime/core/system.h"
#include "runtime/dw/controls.h"
#include "widgets/wfc_n_base.h"

namespace widgets {

// The clicked object of a grid event: its name ("datawindow" for the control's background) and band.
struct ClickedObject {
    std::string name;
    std::string band;
};

class wfc_n_cst_dwsrv : public wfc_n_base {
public:
    wfc_n_cst_dwsrv();

    int of_store_style(std::optional<int> style);
    int of_set_style(std::optional<int> style) { return of_store_style(style); }
    // -1 for a null or destroyed control (the old binding stays), else 1.
    int of_set_requestor(rt::dw::DataWindow* dw);
    rt::dw::DataWindow* requestor() const { return idw_requestor.get(); }
    int style() const { return ii_style; }
    const std::string& headerSuffix() const { return is_header_suffix; }

    // The control's events, handed over by wfc_u_dw. Answers follow the family's convention: 1 done, 0 not
    // concerned, -1 a bad argument.
    virtual int ue_on_clicked(int, int, long, const ClickedObject*) { return 0; }
    virtual int ue_on_doubleclicked(int, int, long, const ClickedObject*) { return 0; }
    virtual int ue_on_editchanged(long, const std::string&, std::string&) { return 0; }
    virtual void ue_on_itemfocuschanged(long, const std::string&) {}

protected:
    int ii_style = 0;
    std::string is_header_suffix = "_t";
    rt::Ref<rt::dw::DataWindow> idw_requestor;
};

// The object the grid reports for a click: its band from the grid's own description.
ClickedObject clickedObject(rt::dw::DataWindow& dw, const std::string& name);

}  // namespace widgets
