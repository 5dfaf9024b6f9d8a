// The six points settings as the two points set-up windows show and save them: the basis (two radio
// buttons), switch 1 with amount 1, switch 2 with amount 2 and amount 3. Loaded through f_b_jf_setup; saved
// in four statements (the loader's four groups) in one unit of work.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/graphic.h"

namespace card {

struct PointsSettingsPanel {
    rt::RadioButton* rb_2 = nullptr;  // basis "消费"
    rt::RadioButton* rb_1 = nullptr;  // basis "储值"
    rt::StaticText *st_4 = nullptr, *st_3 = nullptr, *st_2 = nullptr, *st_1 = nullptr;
    rt::EditMask* em_3 = nullptr;
    rt::EditMask* em_2 = nullptr;
    rt::CheckBox* cbx_2 = nullptr;
    rt::EditMask* em_1 = nullptr;
    rt::CheckBox* cbx_1 = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    // Creates the controls on `parent` (a window or a tab page), in the order the windows declare them.
    void create(rt::GraphicObject& parent, int x, int y);
    // Loads the settings and shows them: a switch "t" ticks its box (nothing clears one), "储值" selects
    // rb_1 and anything else rb_2, the amounts as plain decimal text.
    void load();
    // Writes the six values and commits. false after the rollback when a statement or the commit failed
    // or an amount is no number ("警告" / "设置失败，请重新设置！" shown).
    bool save();
};

inline constexpr const char* kSettingsSaved = "设置成功！";
inline constexpr const char* kSettingsFailed = "设置失败，请重新设置！";

}  // namespace card
