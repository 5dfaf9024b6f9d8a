// The picture window on screen: it grows into view from its centre, stays, closes itself and slides away,
// as the toolkit shows it (the part of the window in view is its mask while an animation runs).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "toolbar/registration.h"
#include "toolbar/w_message.h"
#include "tests/common/offscreen_app.h"

namespace {

QWidget* leaving() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("md_window_leaving") && w->isVisible()) return w;
    return nullptr;
}

TEST(AnimatedWindowOnScreen, GrowsFromItsCentreStaysAndSlidesAway) {
    testqt::OffscreenApp qapp;
    rt::Application application;
    rt::qt::QtFrontEnd front(application);
    toolbar::registerClasses();

    auto w = rt::open("w_animate");
    ASSERT_TRUE(w.isValid());
    QWidget* top = front.renderer().widgetOf(*w)->window();
    ASSERT_TRUE(top->isVisible());
    const QRect full = top->rect();
    // At the start only a point at the centre is in view; half-way, a centred part of the window.
    QRect shown = top->mask().boundingRect();
    EXPECT_FALSE(top->mask().isEmpty());
    EXPECT_LE(shown.width(), 2);
    EXPECT_NEAR(shown.center().x(), full.center().x(), 2);
    QTest::qWait(500);
    shown = top->mask().boundingRect();
    EXPECT_GT(shown.width(), full.width() / 5);
    EXPECT_LT(shown.width(), full.width());
    EXPECT_NEAR(shown.center().x(), full.center().x(), 3);
    EXPECT_NEAR(shown.center().y(), full.center().y(), 3);
    // After its second the whole window is in view, until it closes itself.
    QTest::qWait(700);
    EXPECT_TRUE(top->mask().isEmpty());
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(leaving(), nullptr);

    QElapsedTimer clock;
    clock.start();
    while (w.isValid() && clock.elapsed() < 3000) QTest::qWait(20);
    ASSERT_FALSE(w.isValid()) << "closed by its timer";
    // A picture of it leaves toward the left and the bottom: its right edge and its top come in.
    QWidget* ghost = leaving();
    ASSERT_NE(ghost, nullptr);
    QTest::qWait(150);
    if (QWidget* g = leaving()) {
        const QRect part = g->mask().boundingRect();
        EXPECT_EQ(part.left(), 0);
        EXPECT_LT(part.right(), g->width() - 1);
        EXPECT_GT(part.top(), 0);
        EXPECT_EQ(part.bottom(), g->height() - 1);
    }
    QTest::qWait(300);
    qapp.processEvents();
    EXPECT_EQ(leaving(), nullptr);
}

}  // namespace
