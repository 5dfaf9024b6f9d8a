// The table board on the Qt front end over the demo restaurant: shown offscreen with a table clicked, and
// saved as a picture (BOARD_SCREENSHOT names the file, else board.png in the test's folder).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QAbstractItemView>
#include <QIcon>
#include <QMdiArea>
#include <QWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "toolbar/w_main_splash.h"
#include "tests/common/offscreen_app.h"

namespace {

namespace fs = std::filesystem;

// The four state pictures of the board: a table top in the state's colour.
void drawStatePictures(const fs::path& pics) {
    fs::create_directories(pics);
    struct P {
        const char* name;
        QColor colour;
    } list[] = {{"table_free.bmp", QColor(60, 170, 80)},
                {"table_busy.bmp", QColor(210, 60, 50)},
                {"table_booked.bmp", QColor(230, 170, 30)},
                {"table_off.bmp", QColor(140, 140, 140)}};
    for (const P& p : list) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter g(&img);
        g.setBrush(p.colour);
        g.setPen(QPen(p.colour.darker(), 2));
        g.drawEllipse(QRectF(4, 6, 24, 14));
        g.drawLine(QPointF(10, 19), QPointF(8, 29));
        g.drawLine(QPointF(22, 19), QPointF(24, 29));
        g.end();
        img.save(QString::fromStdString((pics / p.name).string()), "BMP");
    }
}

struct w_plain_frame : rt::Window {
    w_plain_frame() {
        declareClass("w_plain_frame");
        setWindowType(rt::WindowType::MDIHelp);
        setTitle("前台");
        resize(4000, 2400);
        // The client area follows the frame, as the program's frame lays it out.
        on("resize", [this](rt::EventArgs&) {
            if (rt::Control* mdi = mdiClient()) {
                mdi->move(0, 0);
                mdi->resize(workSpaceWidth(), workSpaceHeight());
            }
            return 0L;
        });
    }
};

TEST(BoardOnScreen, DemoBoardIsShownAndSaved) {
    testqt::OffscreenApp qapp;

    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("md_board_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    drawStatePictures(dir / "pics");
    std::string error;
    ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), true, &error)) << error;
    rt::sql::Transaction tx;
    tx.Database = (dir / "mealdesk.db").string();
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    corefun::setSQLCA(&tx);
    corefun::globals().g_operator.name = "admin";

    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        toolbar::registerBoardClasses();
        auto board = rt::open<toolbar::w_main_splash>("w_main_splash");
        ASSERT_TRUE(board.isValid());
        rt::user::select(*board->ddlb_2, 2);  // small pictures
        int b02 = -1;
        for (int i = 1; i <= board->lv_1->totalItems(); ++i)
            if (board->lv_1->item(i)->label == "B02") b02 = i;
        ASSERT_GT(b02, 0);
        rt::user::clickItem(*board->lv_1, b02);
        for (int i = 0; i < 20; ++i) qapp.processEvents();

        QWidget* w = front.renderer().widgetOf(*board.get());
        ASSERT_NE(w, nullptr);
        QWidget* top = w->window();
        top->resize(std::max(top->width(), 900), std::max(top->height(), 560));
        for (int i = 0; i < 20; ++i) qapp.processEvents();
        QImage shot = top->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const char* out = std::getenv("BOARD_SCREENSHOT");
        const std::string file = out ? out : (old / "board.png").string();
        EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG")) << file;

        // The list shows every table with the picture of its state.
        auto* list = qobject_cast<QAbstractItemView*>(front.renderer().widgetOf(*board->lv_1));
        ASSERT_NE(list, nullptr);
        QAbstractItemModel* model = list->model();
        EXPECT_EQ(model->rowCount(), 30);
        std::set<QRgb> colours;
        for (int i = 0; i < model->rowCount(); ++i) {
            QIcon icon = model->data(model->index(i, 0), Qt::DecorationRole).value<QIcon>();
            ASSERT_FALSE(icon.isNull()) << i;
            colours.insert(icon.pixmap(32, 32).toImage().pixel(16, 12));
        }
        EXPECT_EQ(colours.size(), 4u);  // free, occupied, booked, out of use
        rt::close(*board);

        // In a frame the board fills the frame's client area and follows its size; the empty side bar
        // takes no room.
        rt::registerClass<w_plain_frame>("w_plain_frame", "window");
        rt::Ref<rt::Window> frame = rt::open("w_plain_frame");
        ASSERT_TRUE(frame.isValid());
        QWidget* frameTop = front.renderer().topWidget(*frame.get());
        frameTop->resize(1000, 700);
        auto sheet = rt::openSheet("w_main_splash", *frame.get()).cast<toolbar::w_main_splash>();
        ASSERT_TRUE(sheet.isValid());
        auto* area = qobject_cast<QMdiArea*>(front.renderer().widgetOf(*frame->mdiClient()));
        ASSERT_NE(area, nullptr);
        for (int size : {700, 1000}) {
            frameTop->resize(size + 300, size);
            for (int i = 0; i < 30; ++i) qapp.processEvents();
            QWidget* client = front.renderer().clientWidget(*sheet.get());
            ASSERT_NE(client, nullptr);
            const QSize view = area->viewport()->size();
            EXPECT_LE(std::abs(client->width() - view.width()), 12) << size;  // the sheet's own edges
            EXPECT_LE(std::abs(client->height() - view.height()), 40) << size;  // and title bar
            EXPECT_EQ(sheet->width(), rt::pixelsToUnitsX(client->width())) << size;
            // The tables reach the information panels; the panels end at the right edge.
            EXPECT_FALSE(sheet->dw_1->visible());
            EXPECT_EQ(sheet->lv_1->x(), 20);
            EXPECT_EQ(sheet->lv_1->x() + sheet->lv_1->width() + 20, sheet->gb_2->x());
            EXPECT_EQ(sheet->gb_2->x() + sheet->gb_2->width() + 20, std::max(3620, sheet->width()));
        }
        EXPECT_EQ(rt::close(*frame.get()), 1);
        EXPECT_FALSE(sheet.isValid());
    }
    corefun::setSQLCA(nullptr);
    tx.disconnect();
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
