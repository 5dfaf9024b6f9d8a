// The resize service: keeps a window's registered controls anchored or scaled when the window changes
// size. A window sets the service's original size, registers controls by percentages (of the width or
// height change given to X, Y, Width, Height) or by a mode word, or as scaled in proportion, and raises
// "ue_resize" [size type, width, height] on each resize. Geometry is kept as single-precision reals, so
// many small changes add up without drift; controls get the truncations. Results: 1 done, -1 refused.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace toolbar {

struct s_resize_control {
    rt::Ref<rt::GraphicObject> wo_control;
    std::string s_classname;
    std::string s_kind;
    bool b_scale = false;
    bool b_movex = false;
    bool b_movey = false;
    bool b_scalewidth = false;
    bool b_scaleheight = false;
    float r_x = 0, r_y = 0, r_width = 0, r_height = 0;
    int i_keptwidth = 0;
    int i_keptheight = 0;
    int i_movex = 0, i_movey = 0, i_scalewidth = 0, i_scaleheight = 0;
};

class pfc_n_cst_resize : public rt::NonVisualObject {
public:
    pfc_n_cst_resize();

    long il_minwidth = 0;
    long il_minheight = 0;
    long il_prevwidth = -1;
    long il_prevheight = -1;
    int ii_tolerance = 1;  // window units; 1 keeps the stored fractions
    std::vector<s_resize_control> istr_registered;  // slot n is istr_registered[n - 1]

    int ue_resize(const rt::Value& sizeType, const rt::Value& width, const rt::Value& height);
    int of_unregister(rt::Control* control);
    static std::string of_get_kind(const rt::Object* control);
    int of_register_mode(rt::Control* control, const rt::Value& mode);
    int of_set_min_size(const rt::Value& width, const rt::Value& height);
    int of_set_orig_size(const rt::Value& width, const rt::Value& height);
    int of_get_bounds(const std::vector<rt::Control*>* controls, int& minx, int& miny, int& maxx, int& maxy);
    int of_apply_resize(const rt::Value& width, const rt::Value& height);
    int of_register(rt::Control* control, const rt::Value& scale, const rt::Value& movex, const rt::Value& movey,
                    const rt::Value& scalewidth, const rt::Value& scaleheight);
    int of_register_percent(rt::Control* control, const rt::Value& movex, const rt::Value& movey,
                            const rt::Value& scalewidth, const rt::Value& scaleheight);

    bool initialised() const { return !(il_prevwidth == -1 && il_prevheight == -1); }
};

}  // namespace toolbar
