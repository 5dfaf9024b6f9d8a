// The set-up windows on the Qt front end over the demo restaurant, shown offscreen and saved as pictures
// (SETUP_SCREENSHOTS names the folder, else the test's folder): the table set-up, a code table under the
// set-up banner (its picture closing the band at the right edge) and the backup window after a backup, with
// its progress band full.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/registration.h"
#include "sysadmin/database_files.h"
#include "sysadmin/w_data_backup_asa.h"
#include "sysmanager/registration.h"
#include "sysmanager/w_sys_desk_setting.h"
#include "tests/common/make_pictures.h"
#include "tests/common/offscreen_app.h"

namespace {

namespace fs = std::filesystem;

QImage shoot(QApplication& qapp, rt::qt::QtFrontEnd& front, rt::Window& w, const fs::path& file) {
    for (int i = 0; i < 20; ++i) qapp.processEvents();
    QWidget* widget = front.renderer().widgetOf(w);
    if (!widget) return {};
    QImage shot = widget->window()->grab().toImage();
    shot.save(QString::fromStdString(file.string()), "PNG");
    return shot;
}

TEST(SetupOnScreen, TableSetupCodeTableAndBackupAreShownAndSaved) {
    testqt::OffscreenApp qapp;

    const fs::path old = fs::current_path();
    const char* outDir = std::getenv("SETUP_SCREENSHOTS");
    const fs::path out = outDir ? fs::path(outDir) : old;
    const fs::path dir = fs::temp_directory_path() / ("md_setup_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    ASSERT_TRUE(testpics::makePictures(dir / "pics"));
    std::string error;
    ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), true, &error)) << error;
    rt::sql::Transaction tx;
    tx.Database = (dir / "mealdesk.db").string();
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    corefun::setSQLCA(&tx);
    corefun::globals().gs_operator_name = "admin";
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        sysmanager::registerClasses();
        sysadmin::registerClasses();

        auto desk = rt::open<sysmanager::w_sys_desk_setting>("w_sys_desk_setting");
        ASSERT_TRUE(desk.isValid());
        EXPECT_GT(desk->dw_2->RowCount(), 0);
        rt::user::select(*desk->ddplb_1, 1);
        QImage a = shoot(qapp, front, *desk, out / "setup_tables.png");
        EXPECT_FALSE(a.isNull());
        rt::close(*desk);

        auto categories = rt::open("w_sys_bargain_large_setting");
        ASSERT_TRUE(categories.isValid());
        QImage b = shoot(qapp, front, *categories, out / "setup_code_table.png");
        ASSERT_FALSE(b.isNull());
        {
            // The banner runs to the window's right edge: its picture's blue end, not the window's face.
            QWidget* pic = front.renderer().widgetOf(*categories->control("p_1"));
            ASSERT_NE(pic, nullptr);
            const QImage end = pic->grab().toImage();
            ASSERT_FALSE(end.isNull());
            const QColor right = end.pixelColor(end.width() - 3, end.height() / 2);
            EXPECT_GT(right.blue(), right.red() + 30) << right.name().toStdString();
            const QWidget* top = pic->window();
            EXPECT_GE(pic->mapTo(top, QPoint(pic->width(), 0)).x(), top->width() - 12) << "flush with the right edge";
        }
        rt::close(*categories);

        // The item code table's hint is read whole beside its buttons.
        auto items = rt::open("w_sys_bargain_small_type_setting");
        ASSERT_TRUE(items.isValid());
        shoot(qapp, front, *items, out / "setup_items.png");
        {
            auto* hint = qobject_cast<QLabel*>(front.renderer().widgetOf(*items->control("st_1")));
            QWidget* add = front.renderer().widgetOf(*items->control("cb_4"));
            ASSERT_NE(hint, nullptr);
            ASSERT_NE(add, nullptr);
            EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->width());
            EXPECT_FALSE(hint->geometry().intersects(add->geometry()));
        }
        rt::close(*items);

        auto backup = rt::open<sysadmin::w_data_backup_asa>("w_data_backup_asa");
        ASSERT_TRUE(backup.isValid());
        rt::user::type(*backup->sle_filename, (dir / "backup.db").string());
        std::string why;
        // The progress as the window shows it during the copy, then the finished band.
        ASSERT_TRUE(sysadmin::backupDatabase(tx, (dir / "backup.db").string(), [&](long d, long t) {
            backup->st_progress->setText("备份进度：" + std::to_string(t ? d * 100 / t : 100) + "%");
            backup->r_progress->setWidth(static_cast<int>(1700 * (t ? d : 1) / (t ? t : 1)));
        }, &why)) << why;
        QImage c = shoot(qapp, front, *backup, out / "setup_backup.png");
        EXPECT_FALSE(c.isNull());
        rt::close(*backup);
    }
    corefun::setSQLCA(nullptr);
    tx.disconnect();
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
