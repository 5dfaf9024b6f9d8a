// The split bar on the Qt front end: dragged with the left button held, it follows the pointer within its
// limits and, on release, the lists on both sides are laid out again.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "commonfun/u_st_splitbar.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "tests/common/offscreen_app.h"

namespace {

class w_split_screen : public rt::Window {
public:
    w_split_screen() {
        declareClass("w_split_screen");
        resize(rt::pixelsToUnitsX(400), rt::pixelsToUnitsY(200));
        left = add<rt::ListBox>("lb_left");
        left->move(0, 0);
        left->resize(900, 600);
        bar = add<commonfun::u_st_splitbar>("st_split");
        bar->move(900, 0);
        bar->resize(18, 600);
        right = add<rt::ListBox>("lb_right");
        right->move(918, 0);
        right->resize(870, 600);
        bar->on("constructor", [this](rt::EventArgs&) {
            bar->of_add_control(left, 1);
            bar->of_add_control(right, 2);
            bar->of_set_min_size(180);
            return 0L;
        });
    }
    rt::ListBox* left;
    rt::ListBox* right;
    commonfun::u_st_splitbar* bar;
};

void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(SplitBarOnScreen, DraggingMovesTheBarAndTheListsWithinTheLimits) {
    testqt::OffscreenApp qapp;
    rt::Application application;
    rt::qt::QtFrontEnd front(application);
    auto w = std::make_shared<w_split_screen>();
    application.openObject(w);
    for (int i = 0; i < 5; ++i) qapp.processEvents();
    QWidget* bar = front.renderer().widgetOf(*w->bar);
    ASSERT_NE(bar, nullptr);
    const int leftWidth = w->left->width();

    // Press on the bar, move 60 pixels right with the button held, let go.
    send(bar, QEvent::MouseButtonPress, QPoint(2, 20), Qt::LeftButton, Qt::LeftButton);
    send(bar, QEvent::MouseMove, QPoint(62, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->bar->backColor(), w->bar->il_drag_color);
    EXPECT_EQ(w->left->width(), leftWidth);  // only the bar moves during the drag
    const int barX = w->bar->x();
    EXPECT_GT(barX, 900);
    // The bar's leading edge sits on the pointer: released where it stands.
    send(bar, QEvent::MouseButtonRelease, QPoint(0, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w->bar->backColor(), w->bar->il_bar_color);
    EXPECT_EQ(w->bar->x(), barX);
    EXPECT_EQ(w->left->width(), leftWidth + (barX - 900));
    EXPECT_EQ(w->right->x(), barX + w->bar->ii_bar_size);
    EXPECT_EQ(w->right->x() + w->right->width(), 918 + 870);

    // Far to the right: the bar stops where the right list keeps its minimum width.
    send(bar, QEvent::MouseButtonPress, QPoint(2, 20), Qt::LeftButton, Qt::LeftButton);
    send(bar, QEvent::MouseMove, QPoint(500, 20), Qt::NoButton, Qt::LeftButton);
    send(bar, QEvent::MouseButtonRelease, QPoint(0, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w->bar->x(), w->bar->of_get_limit(2));
    EXPECT_EQ(w->right->x(), w->bar->x() + w->bar->ii_bar_size);
    EXPECT_EQ(w->right->x() + w->right->width(), 918 + 870);
    EXPECT_EQ(w->right->width(), w->bar->of_get_min_size());
    rt::close(*w);
}

}  // namespace
