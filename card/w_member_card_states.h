// The card-state windows (report lost, disable, return, enable) share this shape: the card number and
// Enter run the card check against the states the member accepts; the save checks the card password (not
// when enabling) and writes the log line and the new state in one unit of work.
#pragma once

#include <string>
#include <vector>

#include "card/w_card_window.h"
#include "runtime/dw/controls.h"

namespace card {

class w_member_card_states : public w_card_window {
public:
    rt::SingleLineEdit* sle_2;  // card password (masked)
    rt::StaticText* st_2;
    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;  // card number
    rt::dw::DataWindow* dw_1;   // the card's record, read only
    rt::dw::DataWindow* dw_print;
    rt::CommandButton* cb_3;    // save
    rt::CommandButton* cb_2;    // close
    rt::GroupBox* gb_3;
    rt::GroupBox* gb_1;

    std::string is_parm;
    std::string is_card_no;
    std::string is_card_state;

    void checkCard();
    void save();

protected:
    struct Words {
        const char* addCaption;
        const char* modifyCaption;  // nullptr: one mode only, no parameter taken
        std::vector<std::string> accepted;
        const char* refused;
        bool password;
        const char* state;  // the kind word and the new state
        const char* done;
        bool centre;        // centred on the screen at open
    };
    explicit w_member_card_states(Words words);

private:
    // The card number whose check passed last (its card is shown); "" when none did.
    std::string checked_;
    bool returning() const;
    std::string refusal(const std::string& state) const;
    Words words_;
};

}  // namespace card
