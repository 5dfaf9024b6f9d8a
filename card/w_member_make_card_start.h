// The member record window: issues a card (no parameter: a blank record, the number must be new, the
// referrer's card gains the referral points, with their points line, in the same unit of work) or modifies
// one (the card number as parameter: balance, type, points, spending and the password are display-only; a
// password is changed where the present one is asked for). The password typed into a new record is stored
// hashed; a balance and points typed when the card is issued are logged as its first deposit and points
// line in the same unit. A modified card's new state is logged under its word, and a new number must be
// free (the database carries the card's records to it). Closing it retrieves the member card list again
// when that list is open.
#pragma once

#include <string>

#include "card/w_card_window.h"
#include "runtime/dw/controls.h"

namespace card {

class w_member_make_card_start : public w_card_window {
public:
    w_member_make_card_start();

    rt::SingleLineEdit* sle_isdelpic;  // the last photo file this window wrote
    rt::PictureButton* pb_1;           // the member card look-up, for the referrer
    rt::CommandButton* cb_4;
    rt::CommandButton* cb_1;           // take photo
    rt::dw::DataWindow* dw_1;          // the member record
    rt::dw::DataWindow* dw_print;
    rt::CommandButton* cb_3;           // save
    rt::CommandButton* cb_2;           // close, asking about unsaved entries
    rt::GroupBox* gb_1;

    std::string is_card_no;
    std::string is_photo_flag;

    bool issuing() const { return issuing_; }
    void save();
    // Closes the window; every close asks about unsaved entries first.
    void closeAsking();
    void takePhoto();
    void pickPhoto(long row);

private:
    // Asks about unsaved entries and saves them when told to; false keeps the window open.
    // Entries the close question asks for, and its save (the card number and name checked only).
    bool pending();
    void saveOnClosing();
    bool untouchedBlank();
    bool askBlank_ = false;  // while its 关闭 closes it
    // The required fields, in order; false after the message of the first one missing.
    bool requiredFilled(bool all);
    // The checks before a save: the required fields (`all`: every one), then a new or changed number not
    // taken; false after the message of the first that fails.
    bool changesPass(bool all);
    // The number fits the card number's places; false after the message.
    bool numberFits();
    // The number is not taken; false after the duplicate message.
    bool numberIsNew();
    // The save of dw_1 in the unit (the typed password hashed first; an issuing balance and points, or a
    // changed state, logged after); 1 when it succeeded.
    int saveRecord();
    bool issuing_ = true;
};

inline constexpr const char* kRecordSaved = "数据保存成功！";
inline constexpr const char* kRecordNotSaved = "数据保存失败！";
inline constexpr const char* kCardNumberRepeated = "<会员卡号 >数据重复，请重新输入!.....";
// A card number holds at most this many places (bytes, as the card check counts them): a longer one is
// refused whole, never cut.
inline constexpr long long kCardNumberPlaces = 30;
inline constexpr const char* kCardNumberTooLong = "会员卡号不能超过30位，请重新输入!.....";
inline std::string cardNumberLengthWrong(long long places) {
    return "卡号位数不正确，会员卡号应为" + std::to_string(places) + "位，请重新输入!.....";
}
// No card-number length in the card settings (or none above 0): every card window refuses every number.
inline constexpr const char* kCardLengthNotSet = "未设置卡号位数，发出的会员卡无法使用，不能发卡!.....";
inline constexpr const char* kCardNumberNotDigits = "会员卡号只能由数字组成，请重新输入!.....";

// The folder under the program directory where photos taken for members are written.
inline constexpr const char* kPhotoFolder = "source/client_main";

}  // namespace card
