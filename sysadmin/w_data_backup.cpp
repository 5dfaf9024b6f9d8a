/*
 * Lets the user pick a target file and copies the live database to it in one call. The chosen path
 * is kept in sle_filename, which is display-only, so begin() works with what browse() put there.
 * The begin button starts disabled and browse() enables it, which fixes the order of the two
 * steps.
 */
#include "sysadmin/w_data_backup.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "sysadmin/database_files.h"
#include "sysadmin/w_data_backup_asa.h"

namespace sysadmin {

// The separator stays at the end: "D:\bak\a.jyt" with "a.jyt" gives "D:\bak\". An empty name is
// handled apart because find would report it at position 0 and the result would be empty; instead
// the whole path comes back, as it does when the name does not occur.
std::string folderBefore(const std::string& path, const std::string& fileName) {
    const auto at = fileName.empty() ? std::string::npos : path.find(fileName);
    return at == std::string::npos ? path : path.substr(0, at);
}

w_data_backup::w_data_backup() {
    declareClass("w_data_backup");
    setTitle("数据备份");
    resize(2000, 1300);
    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->move(x, y);
        s->resize(w, 72);
        return s;
    };
    st_path = label("st_path", "", 400, 360, 1500);
    st_3 = label("st_3", "备份文件夹：", 100, 360, 300);
    st_2 = label("st_2", "备份文件：", 100, 240, 300);
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->setText("请先选择备份文件,再按\"开始\"备份。");
    mle_1->setDisplayOnly(true);
    mle_1->move(100, 500);
    mle_1->resize(1800, 200);
    st_1 = label("st_1", "将数据库备份为 *.jyt 文件", 100, 100, 1200);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("浏览...");
    cb_3->move(1640, 225);
    cb_3->resize(260, 100);
    cb_exit = add<rt::CommandButton>("cb_exit");
    cb_exit->setText("退出");
    cb_exit->move(1100, 1000);
    cb_exit->resize(320, 100);
    cb_begin = add<rt::CommandButton>("cb_begin");
    cb_begin->setText("开始");
    cb_begin->move(600, 1000);
    cb_begin->resize(320, 100);
    cb_begin->setEnabled(false);
    sle_filename = add<rt::SingleLineEdit>("sle_filename");
    sle_filename->setDisplayOnly(true);
    sle_filename->move(400, 230);
    sle_filename->resize(1200, 88);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(40, 40);
    gb_1->resize(1920, 880);
    st_b = label("st_b", "", 100, 800, 1800);

    cb_3->on("clicked", [this](rt::EventArgs&) {
        browse();
        return 0L;
    });
    cb_begin->on("clicked", [this](rt::EventArgs&) {
        begin();
        return 0L;
    });
    cb_exit->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_data_backup::browse() {
    std::string path, name;
    // A result other than 1 changes nothing, so an earlier choice stays and the button keeps its
    // state.
    if (rt::getFileSaveName("输入备份文件", path, name, "jyt", "备份文件(*.jyt),*.jyt") != 1) return;
    sle_filename->setText(path);
    st_path->setText(folderBefore(path, name));
    cb_begin->setEnabled(true);
}

void w_data_backup::begin() {
    std::string error;
    // The empty argument stands where w_data_backup_asa passes its progress callback; no progress
    // is shown here.
    if (backupDatabase(corefun::sqlca(), sle_filename->text(), {}, &error))
        rt::messageBox("提示", kBackupDone, rt::Icon::Information, rt::Buttons::OK, 1);
    else
        rt::messageBox("提示", std::string(kBackupFailed) + "\r\n" + error, rt::Icon::StopSign, rt::Buttons::OK, 1);
    // Closes after a failure as well, so another try means opening the window again.
    rt::close(*this);
}

}  // namespace sysadmin
