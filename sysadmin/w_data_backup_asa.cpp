/*
 * Copies the live database to a typed or picked file while drawing a progress band. backup() takes
 * the target from the edit box and passes showProgress() to backupDatabase as the callback for the
 * amounts done and in total. Because the callback yields, events can run in the middle of the
 * copy, and the OK and close buttons are therefore disabled around it. backup() leaves the window
 * open, whatever the outcome.
 */
#include "sysadmin/w_data_backup_asa.h"

#include <algorithm>

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/datetime.h"
#include "sysadmin/database_files.h"

namespace sysadmin {

namespace {
constexpr int kBandWidth = 1700;
}

std::string proposedBackupName() {
    std::string day;
    // Takes the ten characters of the day and drops the dashes, so yyyy-mm-dd becomes yyyymmdd. A
    // second backup on the same day is proposed under the same name.
    for (char c : rt::DateTime::now().toString().substr(0, 10))
        if (c != '-') day += c;
    return "禾川会员管理系统数据库备份" + day + ".db";
}

w_data_backup_asa::w_data_backup_asa() : w_dialog_frame("数据备份", "开始备份") {
    declareClass("w_data_backup_asa");
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("将正在使用的数据库备份到下面的文件(备份时系统可继续使用)：");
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
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->setText("备份完成后将检查备份文件的完整性,检查通过才替换原有的同名文件。");
    mle_1->setDisplayOnly(true);
    mle_1->move(100, 380);
    mle_1->resize(1800, 200);
    st_progress = add<rt::StaticText>("st_progress");
    st_progress->move(100, 640);
    st_progress->resize(1800, 72);
    r_progress = add<rt::Rectangle>("r_progress");
    r_progress->move(100, 740);
    r_progress->resize(0, 60);
    r_progress->setFillColor(0xB06020L);  // a blue band (0x00BBGGRR)
    r_progress->setLineColor(0xB06020L);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->move(40, 20);
    gb_3->resize(1920, 880);
    sle_filename->setText(proposedBackupName());

    cb_4->on("clicked", [this](rt::EventArgs&) {
        browse();
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        backup();
        return 0L;
    });
}

void w_data_backup_asa::browse() {
    std::string path = sle_filename->text(), name;
    // The dialog is given the current text of the box; unless it returns 1, that text stays.
    if (rt::getFileSaveName("请输入备份文件名", path, name, "db", "备份文件(*.db),*.db") != 1) return;
    sle_filename->setText(path);
}

void w_data_backup_asa::showProgress(long done, long total) {
    // A total of 0 counts as finished, which also avoids a division by zero. 50 of 200 gives 25
    // percent and a band 425 wide; the clamp keeps the band between 0 and 1700.
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
    r_progress->setWidth(kBandWidth * std::clamp(percent, 0, 100) / 100);
    st_progress->setText("备份进度：" + std::to_string(percent) + "%  (" + std::to_string(done) + "/" +
                         std::to_string(total) + ")");
    rt::yield();
}

void w_data_backup_asa::backup() {
    // A copy of the text: browsing during the backup changes the box, not the target in use.
    const std::string target = sle_filename->text();
    if (target.empty()) {
        rt::messageBox("提示", kBackupNoTarget, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // One backup at a time: the buttons wait while the pages are copied.
    cb_ok->setEnabled(false);
    cb_close->setEnabled(false);
    std::string error;
    const bool ok = backupDatabase(corefun::sqlca(), target, [this](long d, long t) { showProgress(d, t); }, &error);
    // Enabled again before the result is looked at, so a failed backup can be repeated.
    cb_ok->setEnabled(true);
    cb_close->setEnabled(true);
    if (ok) rt::messageBox("提示", kBackupDone, rt::Icon::Information, rt::Buttons::OK, 1);
    else rt::messageBox("提示", std::string(kBackupFailed) + "\r\n" + error, rt::Icon::StopSign, rt::Buttons::OK, 1);
}

}  // namespace sysadmin
