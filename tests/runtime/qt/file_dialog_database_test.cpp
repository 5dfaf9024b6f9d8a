// A file dialog browsing the program's folder must leave the database file alone: a file of the process that
// SQLite did not open, once closed, drops every lock the process holds on it, and another program then takes
// the write-ahead log away from under the program's connection (its later commits say stored but are lost).
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "database/database.h"
#include "runtime/core/application.h"
#include "runtime/qt/ui_driver.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path dir;
    Folder() {
        char tmpl[] = "/tmp/md_dialog_XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

bool insertRoomType(rt::sql::Transaction& tx, const std::string& code) {
    rt::sql::UnitOfWork unit(tx);
    return unit.ok() && tx.execute("insert into room_type values (?, ?)", {rt::Value(code), rt::Value("厅" + code)}) == 0 &&
           unit.commit() == 0;
}

// Browses the folder in the open dialog the way a person does: every entry's name, size, type and icon in
// the detail view, then closes it.
void browseThenClose(QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->setViewMode(QFileDialog::Detail);
    auto* model = dlg->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    auto* poll = new QTimer(dlg);
    auto* ticks = new int(0);
    QObject::connect(poll, &QTimer::timeout, dlg, [=] {
        const QModelIndex root = model->index(dlg->directory().absolutePath());
        for (int row = 0; row < model->rowCount(root); ++row)
            for (int col = 0; col < model->columnCount(root); ++col)
                for (int role : {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole}) model->data(model->index(row, col, root), role);
        if (++*ticks == 60) {
            delete ticks;
            dlg->reject();
        }
    });
    poll->start(20);
}

TEST(FileDialogDatabase, BrowsingTheProgramFolderLosesNoCommitOfEitherProgram) {
    Folder f;
    const std::string db = (f.dir / "mealdesk.db").string();
    std::string error;
    ASSERT_TRUE(db::createDatabase(db, false, &error)) << error;
    rt::sql::Transaction tx;
    tx.Database = db;
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    ASSERT_TRUE(insertRoomType(tx, "a"));

    rt::qt::QtUiDriver driver;
    for (const char* filter : {"数据库文件(*.db),*.db", "所有文件(*.*),*.*"}) {
        QTimer::singleShot(0, [] {
            auto* poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, [poll] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    poll->deleteLater();
                    poll->stop();
                    browseThenClose(w);
                }
            });
            poll->start(10);
        });
        rt::FileDialogRequest r;
        r.title = "打开备份数据库文件";
        r.filter = filter;
        r.initialDir = f.dir.string();
        EXPECT_EQ(driver.getFileOpenName(r).result, 0);
    }

    // Another program (this test program started afresh: a fork alone would share SQLite's record of this
    // process's locks) writes and closes; then this program commits again.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("MD_SECOND_PROGRAM_DB", db.c_str(), 1);
        ::execl("/proc/self/exe", "test_qt", "--gtest_filter=FileDialogDatabase.SecondProgram", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(insertRoomType(tx, "c"));
    ASSERT_EQ(tx.disconnect(), 0);

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "select group_concat(餐厅类型编号, ',') from (select 餐厅类型编号 from room_type order by 1)", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const char* codes = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_STREQ(codes ? codes : "", "a,b,c");
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// The second program of the test above: writes one row and closes (run only when started by it).
TEST(FileDialogDatabase, SecondProgram) {
    const char* db = std::getenv("MD_SECOND_PROGRAM_DB");
    if (!db) GTEST_SKIP() << "started by BrowsingTheProgramFolderLosesNoCommitOfEitherProgram";
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db, &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(h, 5000);
    EXPECT_EQ(sqlite3_exec(h, "insert into room_type values ('b', '厅b')", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(h), SQLITE_OK);
}

}  // namespace
