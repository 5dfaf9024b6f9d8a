// Accident registration: one entry row; the save needs a plate number and refuses an accident number (trimmed)
// that another row holds; the close asks about unsaved values. `w_shixiao_shijie` shows its form only.
#pragma once

#include "card/w_card_window.h"
#include "runtime/dw/controls.h"

namespace card {

// What an accident costs and what is paid for it are money not below zero (the accident form's fields).
void giveAccidentMeanings(rt::dw::DataWindow& dw);

class w_shigu_dengji : public w_card_window {
public:
    w_shigu_dengji();

    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_3;  // save
    rt::CommandButton* cb_2;  // close, asking
    rt::GroupBox* gb_1;

    void save();
    // Closes the window; every close asks about unsaved values first.
    void closeAsking();

private:
    // The close question's save.
    void saveOnClosing();
};

}  // namespace card
