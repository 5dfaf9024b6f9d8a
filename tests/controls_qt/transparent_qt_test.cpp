// Transparent drawing on screen: a picture registered on a real window is hidden, and the window then shows
// its own background where the picture had the key colour and the picture's colours elsewhere, read back
// from the window's pixels; the picture painted over stays through the window's repaints.
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "commonfun/nvo_tm.h"
#include "runtime/core/core.h"
#include "runtime/draw/image.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "tests/common/offscreen_app.h"
#include "tests/runtime/qt/grid_input.h"

namespace {

namespace fs = std::filesystem;
namespace draw = rt::draw;

QRgb rgbAt(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y) & 0xFFFFFF; }

TEST(TransparentOnScreen, TheKeyColourShowsTheWindowBehindThePicture) {
    testqt::OffscreenApp qapp;
    const fs::path dir = fs::temp_directory_path() / ("md_transparent_qt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 20 x 10 pixels: the left half magenta (the key), the right half blue.
    draw::Image art(20, 10, draw::Image::pixel(draw::rgb(0, 0, 255)));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) art.at(x, y) = draw::Image::pixel(draw::rgb(255, 0, 255));
    const std::string file = (dir / "art.png").string();
    ASSERT_TRUE(art.writePng(file));
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        auto win = std::make_shared<rt::Window>();
        win->setBackColor(draw::rgb(0, 160, 0));
        win->resize(rt::pixelsToUnitsX(120), rt::pixelsToUnitsY(80));
        auto* pic = win->add<rt::Picture>("p_1");
        pic->move(rt::pixelsToUnitsX(30), rt::pixelsToUnitsY(20));
        pic->resize(rt::pixelsToUnitsX(20), rt::pixelsToUnitsY(10));
        pic->setPictureName(file);
        application.openObject(win);
        gridinput::settle();
        QWidget* client = front.renderer().clientWidget(*win);
        ASSERT_NE(client, nullptr);
        const int px = rt::unitsToPixelsX(pic->x()), py = rt::unitsToPixelsY(pic->y());
        ASSERT_EQ(rgbAt(client, px + 2, py + 2), qRgb(255, 0, 255) & 0xFFFFFF) << "the picture shows before";

        commonfun::nvo_tm tm;
        EXPECT_EQ(tm.of_set_transparent(pic, draw::rgb(255, 0, 255)), 1);
        gridinput::settle();
        EXPECT_FALSE(front.renderer().widgetOf(*pic)->isVisible());
        EXPECT_EQ(rgbAt(client, px + 2, py + 2), qRgb(0, 160, 0) & 0xFFFFFF) << "the key colour shows the window";
        EXPECT_EQ(rgbAt(client, px + 15, py + 5), qRgb(0, 0, 255) & 0xFFFFFF) << "the rest shows the picture";
        EXPECT_EQ(rgbAt(client, px - 2, py + 5), qRgb(0, 160, 0) & 0xFFFFFF);

        // The window repaints: the composite is still shown, and a redraw asked for paints it again.
        client->repaint();
        EXPECT_EQ(rgbAt(client, px + 15, py + 5), qRgb(0, 0, 255) & 0xFFFFFF);
        tm.of_redraw_all();
        gridinput::settle();
        EXPECT_EQ(rgbAt(client, px + 15, py + 5), qRgb(0, 0, 255) & 0xFFFFFF);
        EXPECT_EQ(rgbAt(client, px + 9, py + 9), qRgb(0, 160, 0) & 0xFFFFFF);
        EXPECT_EQ(tm.of_set_transparent(pic, draw::rgb(255, 0, 255)), 0);
        rt::close(*win);
    }
    fs::remove_all(dir);
}

}  // namespace
