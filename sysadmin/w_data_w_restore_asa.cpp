#include "sysadmin/w_data_w_restore_asa.h"

#include <filesystem>

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/database_files.h"

namespace sysadmin {

namespace {

// Where the dated copies of replaced databases are and how many stay.
std::string keptCopiesNote() {
    const std::string db = databaseFileOf(corefun::sqlca());
    std::string folder = db.empty() ? std::string() : std::filesystem::path(db).parent_path().string();
    if (!db.empty() && folder.empty()) folder = ".";
    return "原数据库另存为带日期的副本，只保留最近 " + std::to_string(kKeptCopies) + " 份，放在：\r\n" + folder;
}

// One line per broken rule, in the user's words: what it means, how many records break it, the first of
// them (amounts as money).
std::string brokenRulesText(const std::vector<db::BrokenInvariant>& broken) {
    std::string text;
    for (const auto& b : broken) {
        std::string said = b.said.empty() ? b.name : b.said;
        if (said.ends_with("。")) said.resize(said.size() - std::string("。").size());
        text += "\r\n· " + said + "：" + std::to_string(b.rows) + " 条记录不符，例如 " + b.shown;
    }
    return text;
}

}  // namespace

w_data_w_restore_asa::w_data_w_restore_asa() : w_dialog_frame("数据恢复", "开始恢复") {
    declareClass("w_data_w_restore_asa");
    st_1 = add<rt::StaticText>("st_1");
    st_1->move(100, 24);
    st_1->resize(1800, 300);  // three lines: what it does, the kept copies and their folder
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("备份文件：");
    st_2->move(100, 350);
    st_2->resize(300, 72);
    sle_filename = add<rt::SingleLineEdit>("sle_filename");
    sle_filename->move(400, 340);
    sle_filename->resize(1200, 88);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("浏览...");
    cb_4->move(1640, 335);
    cb_4->resize(260, 100);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->move(40, 20);
    gb_3->resize(1920, 880);

    // The folder of the kept copies is that of the database the program is connected to when it opens.
    on("open", [this](rt::EventArgs&) {
        st_1->setText("用备份文件替换正在使用的数据库。\r\n" + keptCopiesNote());
        return 0L;
    });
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
    // The file is copied and judged before the questions: a file that cannot be restored never asks.
    RestoreSource copy(corefun::sqlca(), source);
    if (!copy.refusal().empty()) {
        rt::messageBox(kRestoreTitle, std::string(kRestoreFailed) + "\r\n" + copy.refusal(), rt::Icon::StopSign,
                       rt::Buttons::OK, 1);
        return;
    }
    if (!copy.brokenRules().empty() &&
        rt::messageBox(kRestoreTitle, std::string(kRestoreBrokenRules) + brokenRulesText(copy.brokenRules()) +
                                          "\r\n" + kRestoreAnyway,
                       rt::Icon::Exclamation, rt::Buttons::YesNo, 2) != 1)
        return;
    if (rt::messageBox(kRestoreTitle, kRestoreQuestion, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) return;
    std::string kept, error;
    if (!copy.replace(&kept, &error)) {
        rt::messageBox(kRestoreTitle, std::string(kRestoreFailed) + "\r\n" + error, rt::Icon::StopSign, rt::Buttons::OK, 1);
        return;
    }
    const std::string done = std::string(kRestoreDone) + "\r\n原数据库已另存为: " + kept;
    if (!corefun::sqlca().isConnected()) {
        // The database is the restored one; only this program's connection to it is missing.
        rt::messageBox(kRestoreTitle, done + "\r\n" + error + "\r\n请重新启动程序。", rt::Icon::Exclamation,
                       rt::Buttons::OK, 1);
        return;
    }
    // The table board shows the restored tables at once, not the replaced ones until it is clicked.
    if (rt::Window* board = rt::app().findWindow("w_main_splash")) board->triggerEvent("wf_refresh_tables");
    rt::messageBox(kRestoreTitle, done, rt::Icon::Information, rt::Buttons::OK, 1);
}

}  // namespace sysadmin
