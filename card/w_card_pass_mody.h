// The small card password change dialog: Enter in the card number accepts a card (length, existence; any
// state), Enter in the present password verifies it, the new password twice, and the save stores it
// hashed. The save does nothing until the card accepted last has had its password verified. Ctrl+E saves,
// Ctrl+X closes.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace card {

class w_card_pass_mody : public rt::Window {
public:
    w_card_pass_mody();

    rt::CommandButton* cb_1;  // save
    rt::CommandButton* cb_2;  // close
    rt::SingleLineEdit* sle_1;  // present password
    rt::SingleLineEdit* sle_2;  // new password
    rt::SingleLineEdit* sle_3;  // new password again (stored)
    rt::SingleLineEdit* sle_4;  // card number
    rt::StaticText *st_1, *st_2, *st_3, *st_4;

    std::string is_card_no;
    bool ib_card_accepted = false;
    bool ib_password_verified = false;

    void save();

private:
    void cardEntered();
    void oldEntered();
    void repeatEntered();
};

}  // namespace card
