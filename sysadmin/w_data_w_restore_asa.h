// Restoring the database from a backup file: the file is checked first (a damaged file, one of another
// program or of a newer version is refused with nothing changed; a file whose records break the record
// rules asks whether to go ahead), the current database is kept as a dated copy beside it (the newest few
// stay), the file's pages replace the database's and the program connects again.
#pragma once

#include "runtime/core/controls.h"
#include "sysadmin/w_dialog_frame.h"

namespace sysadmin {

class w_data_w_restore_asa : public w_dialog_frame {
public:
    w_data_w_restore_asa();

    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_filename;
    rt::CommandButton* cb_4;  // browse
    rt::GroupBox* gb_3;

    void restore();
};

inline constexpr const char* kRestoreTitle = "禾川餐饮管理系统";
inline constexpr const char* kRestoreQuestion = "您确定要恢复以前的数据库吗?\r\n这将覆盖掉现在的数据库。";
inline constexpr const char* kRestoreDone = "数据库恢复成功。";
inline constexpr const char* kRestoreFailed = "对不起，数据库恢复未成功。";
inline constexpr const char* kRestoreBrokenRules = "所选备份文件中有记录不符合数据规则：";
inline constexpr const char* kRestoreAnyway = "仍要用它恢复数据库吗？选“否”则不做任何改变。";

}  // namespace sysadmin
