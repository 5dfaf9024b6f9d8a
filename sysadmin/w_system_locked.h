// The screen lock: the frame stays disabled until the operator who logged in types his password again.
// Only a correct password ends the lock; the window refuses nothing else and writes nothing. While it is
// open every other window of the program is hidden and disabled, and comes back as it was on the unlock.
#pragma once

#include <vector>

#include "runtime/core/controls.h"
#include "widgets/w_banner_window.h"

namespace sysadmin {

class w_system_locked : public widgets::w_banner_window {
public:
    w_system_locked();

    rt::SingleLineEdit* sle_1;  // the password
    rt::CommandButton* cb_3;    // OK
    rt::StaticText* st_1;
    rt::StaticText* st_3;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_4;

    // Compares the typed password with the operator's stored one; on a match the frame comes back.
    void wf_unlock();

private:
    void ok();
    void hideOthers();
    void giveOthersBack();
    bool unlocked_ = false;
    struct Hidden {
        rt::Ref<rt::Window> window;
        bool visible, enabled;
    };
    std::vector<Hidden> hidden_;
};

inline constexpr const char* kLockEmptyTitle = "系统错误！";
inline constexpr const char* kLockRetry = "请输入锁定前用户的正确的密码！\r\n然后再试用\n";
inline constexpr const char* kLockWelcomeTitle = "密码正确！";
inline constexpr const char* kLockWelcome = "欢迎再次进入本系统！\r\n继续使用本软件\n";
inline constexpr const char* kLockWrongTitle = "密码错误！";

}  // namespace sysadmin
