// Backing up the database to a file the user types or picks: the online copy with its progress shown,
// checked before the target is replaced; the outcome is told.
#pragma once

#include "runtime/core/controls.h"
#include "sysadmin/w_dialog_frame.h"

namespace sysadmin {

class w_data_backup_asa : public w_dialog_frame {
public:
    w_data_backup_asa();

    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_filename;
    rt::CommandButton* cb_4;  // browse
    rt::MultiLineEdit* mle_1;
    rt::GroupBox* gb_3;
    rt::Rectangle* r_progress;
    rt::StaticText* st_progress;

    void backup();
    void browse();

private:
    void showProgress(long done, long total);
};

inline constexpr const char* kBackupNoTarget = "请输入备份数据库名称!";
inline constexpr const char* kBackupDone = "数据库备份成功。";
inline constexpr const char* kBackupFailed = "对不起，数据库备份未成功。";

// The name a backup is proposed under: the system's name and the day ("yyyymmdd").
std::string proposedBackupName();

}  // namespace sysadmin
