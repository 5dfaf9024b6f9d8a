// The desk calendar on the Qt front end: opened with the program's pictures and the "defaultskin" skin,
// a day with a note chosen, and saved as a picture (CALENDAR_SCREENSHOT names the file, else calendar.png in
// the test's folder). The skinned caption strip shows the composed caption.
#include <QApplication>
#include <QScrollBar>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "corefun/globals.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sys/format.h"
#include "runtime/sys/ini.h"
#include "staffkit/w_calendar_1.h"
#include "tests/common/make_pictures.h"
#include "tests/common/offscreen_app.h"

namespace {

namespace fs = std::filesystem;

TEST(CalendarOnScreen, SkinnedCalendarIsShownAndSaved) {
    testqt::OffscreenApp qapp;

    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("md_calendar_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    ASSERT_TRUE(testpics::makePictures(dir / "pics"));
    {
        // Each caption button has its pressed picture 400 columns right of its normal one, drawn darker.
        const QImage skin(QString::fromStdString((dir / "pics" / "skin" / "caption.bmp").string()));
        ASSERT_GE(skin.width(), 880 + 50 * 3 + 22);
        for (int k = 0; k < 4; ++k) {
            const QColor normal = skin.pixelColor(480 + 50 * k + 3, 8), pressed = skin.pixelColor(880 + 50 * k + 3, 8);
            EXPECT_NE(pressed, QColor(255, 0, 255)) << k;
            EXPECT_LT(pressed.value(), normal.value()) << k;
        }
    }
    // The guest trees' pictures are among them: a group's head table and a table settled with it.
    for (const char* icon : {"kt.ico", "zt.ico"})
        EXPECT_FALSE(QImage(QString::fromStdString((dir / "pics" / icon).string())).isNull()) << icon;
    rt::setProfileString("content.ini", "defaultskin", "captionbar", "pics\\skin\\caption.bmp");
    rt::setProfileString("content.ini", "defaultskin", "border1", "8388608");
    rt::setProfileString("content.ini", "defaultskin", "border2", "12615680");
    rt::setProfileString("content.ini", "defaultskin", "border3", "15780518");
    rt::setProfileString("content.ini", "defaultskin", "border4", "12615680");
    rt::setProfileString("content.ini", "defaultskin", "Title_Align", "1");
    const std::string today = rt::formatDate(rt::Date::today(), "yyyy/mm/dd");
    rt::setProfileString("calendar.INI", "RECORD", today, "中午 12:00 王先生 包间 8 位", rt::TextCoding::Cp936);

    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        staffkit::registerCalendar();
        auto cal = rt::open<staffkit::w_calendar_1>("w_calendar_1");
        ASSERT_TRUE(cal.isValid());
        EXPECT_TRUE(cal->skinLoaded());
        EXPECT_FALSE(cal->captionImage().isNull());
        for (int i = 0; i < 20; ++i) qapp.processEvents();
        QWidget* w = front.renderer().widgetOf(*cal.get());
        ASSERT_NE(w, nullptr);
        QImage shot = w->window()->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const char* out = std::getenv("CALENDAR_SCREENSHOT");
        const std::string file = out ? out : (old / "calendar.png").string();
        EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG")) << file;
        // The caption strip shows the skin's composed caption: its red close button at the right end.
        QWidget* strip = front.renderer().widgetOf(*cal->uo_caption);
        ASSERT_NE(strip, nullptr);
        const QImage caption = strip->grab().toImage();
        const QColor close = caption.pixelColor(caption.width() - 28 + 2, 8);
        EXPECT_GT(close.red(), 150) << caption.width();
        EXPECT_LT(close.blue(), 120);
        EXPECT_EQ(cal->mle_record->text(), "中午 12:00 王先生 包间 8 位");
        // The pointer over a day cell gives it the hover colour.
        QWidget* grid = front.renderer().widgetOf(*cal->dw_calendar);
        ASSERT_NE(grid, nullptr);
        const std::string target = cal->idwo_selected == "t_9" ? "t_10" : "t_9";
        const int cx = rt::unitsToPixelsX(std::stoi(cal->dw_calendar->Describe(target + ".X")) + 40);
        const int cy = rt::unitsToPixelsY(std::stoi(cal->dw_calendar->Describe(target + ".Y")) + 176 + 40);
        QMouseEvent move(QEvent::MouseMove, QPointF(cx, cy), grid->mapToGlobal(QPointF(cx, cy)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
        EXPECT_EQ(cal->is_hover_cell, target);
        EXPECT_EQ(cal->dw_calendar->Describe(target + ".Background.Color"), "12381951");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(grid, &leave);
        EXPECT_EQ(cal->is_hover_cell, "");
        EXPECT_NE(cal->dw_calendar->Describe(target + ".Background.Color"), "12381951");

        // Over the note editor it takes its hover colours; over the window's own surface it gives them back.
        auto* editor = qobject_cast<QPlainTextEdit*>(front.renderer().widgetOf(*cal->mle_record));
        ASSERT_NE(editor, nullptr);
        QMouseEvent over(QEvent::MouseMove, QPointF(20, 20), editor->viewport()->mapToGlobal(QPointF(20, 20)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &over);
        EXPECT_TRUE(cal->ib_record_hot);
        EXPECT_EQ(cal->mle_record->backColor(), rt::rgb(238, 255, 238));
        QWidget* client = front.renderer().clientWidget(*cal.get());
        ASSERT_NE(client, nullptr);
        QMouseEvent away(QEvent::MouseMove, QPointF(3, 200), client->mapToGlobal(QPointF(3, 200)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &away);
        EXPECT_FALSE(cal->ib_record_hot);
        EXPECT_EQ(cal->mle_record->backColor(), rt::rgb(237, 237, 237));

        // The month arrows are clicked with the pointer: the month moves forward and back.
        const std::string month = cal->ddlb_month->text();
        auto clickAt = [&](rt::Control& c) {
            QWidget* arrow = front.renderer().widgetOf(c);
            ASSERT_NE(arrow, nullptr);
            const QPointF at = arrow->rect().center();
            QMouseEvent down(QEvent::MouseButtonPress, at, arrow->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(arrow, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, arrow->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(arrow, &up);
            for (int i = 0; i < 5; ++i) qapp.processEvents();
        };
        clickAt(*cal->st_nextmonth);
        EXPECT_NE(cal->ddlb_month->text(), month);
        clickAt(*cal->st_priormonth);
        EXPECT_EQ(cal->ddlb_month->text(), month);
        // The day grid shows its six weeks whole, without scroll bars.
        for (QScrollBar* bar : grid->findChildren<QScrollBar*>()) EXPECT_TRUE(bar->isHidden());
        rt::close(*cal);
    }
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
