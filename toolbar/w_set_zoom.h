// The zoom dialog of any grid (gf_set_dw_zoom): a sample that shares the grid's rows shows every choice at
// once (zoom percentage, print preview, rulers); only the confirm button carries them over to the grid,
// then opens the printer set-up. The zoom is always that of the view shown: the normal zoom with the
// preview off, the preview zoom with it on.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace toolbar {

// Opens w_set_zoom for `dw` as a sheet of the main frame (a window of its own when no frame is open).
void gf_set_dw_zoom(rt::dw::DataWindow& dw);

class w_set_zoom : public rt::Window {
public:
    w_set_zoom();

    rt::CheckBox* cbx_2;  // rulers
    rt::CheckBox* cbx_1;  // preview
    rt::dw::DataWindow* dw_1;
    rt::StaticText* st_1;
    rt::CommandButton* cb_2;  // close without applying
    rt::CommandButton* cb_1;  // confirm
    rt::EditMask* em_1;       // the percentage
    rt::RadioButton* rb_5;    // custom
    rt::RadioButton* rb_4;    // 50
    rt::RadioButton* rb_3;    // 75
    rt::RadioButton* rb_2;    // 100
    rt::RadioButton* rb_1;    // 200
    rt::GroupBox* gb_3;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;

    rt::Ref<rt::dw::DataWindow> idw_target;

    void wf_apply_zoom(int percent);
    void wf_mark_zoom_choice(const std::string& zoom);
    void ue_custom_zoom();
};

}  // namespace toolbar
