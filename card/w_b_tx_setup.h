// Reminder settings: five switches, the thresholds of four of them and one free text, saved in one unit.
#pragma once

#include "card/w_autosize_other.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace card {

class w_b_tx_setup : public w_autosize_other {
public:
    w_b_tx_setup();

    rt::StaticText *st_6, *st_5;
    rt::SingleLineEdit* sle_1;
    rt::EditMask* em_5;
    rt::StaticText* st_4;
    rt::CheckBox* cbx_5;
    rt::CommandButton* cb_2;  // close
    rt::CommandButton* cb_3;  // save
    rt::CheckBox* cbx_4;
    rt::EditMask* em_3;
    rt::StaticText* st_3;
    rt::CheckBox* cbx_3;
    rt::EditMask* em_2;
    rt::StaticText* st_2;
    rt::CheckBox* cbx_2;
    rt::EditMask* em_1;
    rt::StaticText* st_1;
    rt::CheckBox* cbx_1;
    rt::GroupBox* gb_1;

    // True when the settings shown were written.
    bool save();

private:
    corefun::ShownEntries entries_{*this, [this] { return save(); }};
};

}  // namespace card
