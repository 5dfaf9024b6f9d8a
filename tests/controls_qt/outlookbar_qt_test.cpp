// The outlook bar on screen: its items drawn as their pictures, the item under the pointer raised, the
// item pressed while the button is down and raised again when it comes up, the group buttons opening their
// groups; all through the pointer on the toolkit's widget, read back from the pixels it shows.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "commonfun/uo_outlookbar.h"
#include "runtime/core/core.h"
#include "runtime/draw/image.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "tests/runtime/qt/grid_input.h"
#include "tests/common/offscreen_app.h"

namespace {

namespace fs = std::filesystem;

class w_outlook_demo : public rt::Window {
public:
    w_outlook_demo() {
        declareClass("w_outlook_demo");
        setTitle("导航");
        setWidth(1200);
        setHeight(1600);
        auto bar = std::dynamic_pointer_cast<rt::Control>(rt::createObject("uo_outlookbar"));
        bar->move(0, 0);
        bar->resize(460, 1500);
        dw_1 = static_cast<commonfun::uo_outlookbar*>(adopt(std::move(bar), "dw_1"));
        on("open", [this](rt::EventArgs&) {
            dw_1->of_init();
            dw_1->of_add_icon(rt::Value("收银"), rt::Value("结帐"), rt::Value("pics\\red.bmp"), rt::Value(1L), rt::Value("w_a"), rt::Value("W"));
            dw_1->of_add_icon(rt::Value("收银"), rt::Value("开台"), rt::Value("pics\\red.bmp"), rt::Value(2L), rt::Value("w_b"), rt::Value("W"));
            dw_1->of_add_icon(rt::Value("查询"), rt::Value("报表"), rt::Value("pics\\blue.bmp"), rt::Value(1L), rt::Value("w_c"), rt::Value("W"));
            dw_1->of_refresh();
            return 0L;
        });
        dw_1->on("ue_itemclicked", [this](rt::EventArgs& a) {
            clicked.push_back(a.argString(2));
            return 0L;
        });
    }
    commonfun::uo_outlookbar* dw_1;
    std::vector<std::string> clicked;
};

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    gridinput::settle();
}

// The box of pixels of the colour around `inside` (the picture as drawn, its border included or not).
QRect colourBox(const QImage& img, QPoint inside, QRgb colour) {
    auto is = [&](int x, int y) { return x >= 0 && y >= 0 && x < img.width() && y < img.height() && (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF); };
    int l = inside.x(), r = inside.x(), t = inside.y(), b = inside.y();
    while (is(l - 1, inside.y())) --l;
    while (is(r + 1, inside.y())) ++r;
    while (is(inside.x(), t - 1)) --t;
    while (is(inside.x(), b + 1)) ++b;
    return QRect(QPoint(l, t), QPoint(r, b));
}

TEST(OutlookBarOnScreen, PicturesAndTheHighlightFollowThePointer) {
    testqt::OffscreenApp qapp;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("md_outlookbar_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "pics");
    fs::current_path(dir);
    const QRgb red = qRgb(220, 30, 30), blue = qRgb(30, 30, 220);
    ASSERT_TRUE(rt::draw::Image(32, 32, rt::draw::Image::pixel(rt::draw::rgb(220, 30, 30))).writePng("pics/red.bmp"));
    ASSERT_TRUE(rt::draw::Image(32, 32, rt::draw::Image::pixel(rt::draw::rgb(30, 30, 220))).writePng("pics/blue.bmp"));
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        commonfun::registerOutlookBar();
        auto win = std::make_shared<w_outlook_demo>();
        w_outlook_demo* w = win.get();
        application.openObject(win);
        gridinput::settle();
        auto* bar = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*w->dw_1));
        ASSERT_NE(bar, nullptr);
        bar->refresh();
        gridinput::settle();
        ASSERT_EQ(w->dw_1->RowCount(), 2);

        // Both items of the open group show their picture; nothing is highlighted before the pointer comes.
        const QPoint p1 = gridinput::cellPoint(*bar, "f_bitmap", 1), p2 = gridinput::cellPoint(*bar, "f_bitmap", 2);
        ASSERT_GE(p1.x(), 0);
        ASSERT_GE(p2.x(), 0);
        QImage img = bar->grab().toImage();
        const QRect pic1 = colourBox(img, p1, red), pic2 = colourBox(img, p2, red);
        ASSERT_GT(pic1.width(), 20) << "the first item's picture is drawn";
        ASSERT_GT(pic2.width(), 20) << "the second item's picture is drawn";
        const QPoint edgeTL = pic2.topLeft() - QPoint(1, 1), edgeBR = pic2.bottomRight() + QPoint(1, 1);
        const QRgb restEdge = img.pixel(edgeTL);

        // The pointer over the second item: its picture is raised (light top-left edge, drawn around the
        // picture, which stays whole), the first stays plain.
        send(bar, QEvent::MouseMove, p2, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(w->dw_1->GetRow(), 2);
        img = bar->grab().toImage();
        const QColor raisedEdge = img.pixelColor(edgeTL);
        EXPECT_NE(raisedEdge.rgb() & 0xFFFFFF, red & 0xFFFFFF);
        EXPECT_GT(raisedEdge.lightness(), img.pixelColor(edgeBR).lightness())
            << "raised: light at the top left, shadow at the bottom right";
        EXPECT_EQ(img.pixel(pic1.topLeft()) & 0xFFFFFF, red & 0xFFFFFF);
        // Pressed: the top-left edge turns dark; the owner hears the click with the item's object.
        send(bar, QEvent::MouseButtonPress, p2, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(w->dw_1->is_item_border, "5");
        img = bar->grab().toImage();
        EXPECT_LT(img.pixelColor(edgeTL).lightness(), img.pixelColor(edgeBR).lightness())
            << "pressed: shadow at the top left, light at the bottom right";
        EXPECT_NE(img.pixel(edgeTL) & 0xFFFFFF, red & 0xFFFFFF);
        EXPECT_EQ(w->clicked, std::vector<std::string>{"w_b"});
        // Released: raised again.
        send(bar, QEvent::MouseButtonRelease, p2, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(w->dw_1->is_item_border, "6");
        img = bar->grab().toImage();
        EXPECT_GT(img.pixelColor(edgeTL).lightness(), img.pixelColor(edgeBR).lightness());
        // Off the items: no highlight at all.
        send(bar, QEvent::MouseMove, QPoint(2, bar->height() - 3), Qt::NoButton, Qt::NoButton);
        img = bar->grab().toImage();
        EXPECT_EQ(img.pixel(pic2.topLeft()) & 0xFFFFFF, red & 0xFFFFFF);
        EXPECT_EQ(img.pixel(edgeTL), restEdge);

        // The second group's button opens it: its one item shows its own picture.
        const QPoint g2 = gridinput::cellPoint(*bar, "group_2", -1);
        ASSERT_GE(g2.x(), 0);
        send(bar, QEvent::MouseButtonPress, g2, Qt::LeftButton, Qt::LeftButton);
        send(bar, QEvent::MouseButtonRelease, g2, Qt::LeftButton, Qt::NoButton);
        bar->refresh();
        gridinput::settle();
        EXPECT_EQ(w->dw_1->ii_current_group, 2);
        ASSERT_EQ(w->dw_1->RowCount(), 1);
        const QPoint q1 = gridinput::cellPoint(*bar, "f_bitmap", 1);
        ASSERT_GE(q1.x(), 0);
        img = bar->grab().toImage();
        EXPECT_GT(colourBox(img, q1, blue).width(), 20);
        const char* out = std::getenv("OUTLOOKBAR_SCREENSHOT");
        if (out) img.save(QString::fromUtf8(out), "PNG");
        rt::close(*w);
    }
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
