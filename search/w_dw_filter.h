// The filter window: narrows any grid (the target, the window's object parameter) by up to three
// conditions typed in the grid dw_1 (relation, field, comparison, value), replacing the target's filter,
// narrowing it ("and") or widening it ("or"). It changes nothing but the target's filter.
//
// Typed values reach the grid engine only as escaped literals; the "like" forms match every typed character
// as itself (a % or a quote included). A condition the engine refuses is reported and the target keeps its
// filter.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace search {

inline constexpr const char* kFilterRefused = "过滤条件不能执行，请检查输入的条件！";

class w_dw_filter : public rt::Window {
public:
    w_dw_filter();

    rt::StaticText* st_1;               // shown while a filter is applied
    rt::RadioButton* rb_refilter;       // the new condition alone
    rt::RadioButton* rb_query_plus;     // (current) or (new)
    rt::RadioButton* rb_query_in_filter;// (current) and (new)
    rt::CommandButton* cb_3;            // show all
    rt::dw::DataWindow* dw_1;           // the conditions
    rt::CommandButton* cb_2;            // close
    rt::CommandButton* cb_1;            // apply (right button: show the condition)

    rt::Ref<rt::dw::DataWindow> idw_target;
    std::string is_condition;

    // Translates the grid's rows into is_condition (sorted by comparison, joined by their relations).
    void wf_build_condition();
    // "run" applies is_condition (combined with the target's filter by the chosen mode); "display" shows
    // it. Returns is_condition after the call, "" when there was nothing to apply.
    std::string wf_apply_condition(const std::string& mode);
    void wf_value_list_from_dddw(const std::string& column);
    void wf_value_list_from_values(const std::string& column);
    void ue_set_value_editor(long row = 0, const std::string* field = nullptr);
    void wf_center();

private:
    void buildFieldList();
    rt::dw::DataWindowChild* child(const char* column);
};

}  // namespace search
