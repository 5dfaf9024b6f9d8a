#include "sysadmin/w_data_w_restore_asa.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/database_files.h"

namespace sysadmin {

w_data_w_restore_asa::w_data_w_restore_asa() : w_dialog_frame("数据恢复", "开始恢复") {
    declareClass("w_data_w_restore_asa");
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("用备份文件替换正在使用的数据库(原数据库将另存为带日期的副本)：");
    st_1->move(100, 80);
    st_1->resize(1800, 72);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("备份文件：");
    st_2->move(100, 240);
    st_2->resize(300, 72);
    sle_filename = add<rt::SingleLineEdit>("sle_filename");
    sle_filename->move(400, 230);
    sle_filename->resize(1200, 88);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("浏览...");
    cb_4->move(1640, 225);
    cb_4->resize(260, 100);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->move(40, 20);
    gb_3->resize(1920, 880);

    cb_4->on("clicked", [this](rt::EventArgs&) {
        std::string path, name;
        if (rt::getFileOpenName("打开备份数据库文件", path, name, "db", "禾川餐饮管理系统(*.db),*.db") == 1)
            sle_filename->setText(path);
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        restore();
        return 0L;
    });
}

void w_data_w_restore_asa::restore() {
    std::string source = sle_filename->text();
    if (source.empty()) {
        std::string name;
        if (rt::getFileOpenName("打开备份数据库文件", source, name, "db", "禾川餐饮管理系统(*.db),*.db") != 1) return;
        sle_filename->setText(source);
    }
    // The file is judged before the question: a file that cannot be restored never asks.
    if (const std::string why = checkDatabaseFile(source); !why.empty()) {
        rt::messageBox(kRestoreTitle, std::string(kRestoreFailed) + "\r\n" + why, rt::Icon::StopSign, rt::Buttons::OK, 1);
        return;
    }
    if (rt::messageBox(kRestoreTitle, kRestoreQuestion, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) return;
    std::string kept, error;
    if (restoreDatabase(corefun::sqlca(), source, &kept, &error)) {
        // The table board shows the restored tables at once, not the replaced ones until it is clicked.
        if (rt::Window* board = rt::app().findWindow("w_main_splash")) board->triggerEvent("wf_refresh_tables");
        rt::messageBox(kRestoreTitle, std::string(kRestoreDone) + "\r\n原数据库已另存为: " + kept, rt::Icon::Information,
                       rt::Buttons::OK, 1);
    } else {
        rt::messageBox(kRestoreTitle, std::string(kRestoreFailed) + "\r\n" + error, rt::Icon::StopSign, rt::Buttons::OK, 1);
    }
}

}  // namespace sysadmin
