// The picture window on screen: it grows into view from its centre, stays, closes itself and slides away,
// as the toolkit shows it (the part of the window in view is its mask while an animation runs).
#include <QAnimationDriver>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "tests/common/offscreen_app.h"
#include "toolbar/registration.h"
#include "toolbar/w_animate.h"
#include "toolbar/w_message.h"

namespace {

// Animations run on the test's clock, not the machine's: each check sees the frame it names however busy the
// machine is (a frame looked for on the wall clock may already be past when the check comes).
class SteppedAnimations : public QAnimationDriver {
public:
    // The time since the driver was started, as the toolkit's own driver counts it.
    qint64 elapsed() const override { return now_ - startedAt_; }
    void step(qint64 ms) {
        // An animation just started joins the timer two turns of the event loop later: let it join before the
        // time passes, or it misses this step.
        settle();
        now_ += ms;
        advance();
        settle();
    }

protected:
    void start() override {
        startedAt_ = now_;
        QAnimationDriver::start();
    }

private:
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    qint64 now_ = 0, startedAt_ = 0;
};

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

    SteppedAnimations clock;
    clock.install();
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
    clock.step(500);
    ASSERT_FALSE(top->mask().isEmpty());
    shown = top->mask().boundingRect();
    EXPECT_GT(shown.width(), full.width() / 5);
    EXPECT_LT(shown.width(), full.width());
    EXPECT_NEAR(shown.center().x(), full.center().x(), 3);
    EXPECT_NEAR(shown.center().y(), full.center().y(), 3);
    // After its second the whole window is in view, until it closes itself (its timer runs on the program's
    // clock).
    clock.step(600);
    EXPECT_TRUE(top->mask().isEmpty());
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(leaving(), nullptr);

    QElapsedTimer wall;
    wall.start();
    while (w.isValid() && wall.elapsed() < 5000) QTest::qWait(20);
    ASSERT_FALSE(w.isValid()) << "closed by its timer";
    // A picture of it leaves toward the left and the bottom: half-way its right edge and its top have come in.
    QWidget* ghost = leaving();
    ASSERT_NE(ghost, nullptr);
    clock.step(150);
    ASSERT_EQ(leaving(), ghost) << "the picture stays while it slides";
    ASSERT_FALSE(ghost->mask().isEmpty());
    const QRect part = ghost->mask().boundingRect();
    EXPECT_EQ(part.left(), 0);
    EXPECT_LT(part.right(), ghost->width() - 1);
    EXPECT_GT(part.top(), 0);
    EXPECT_EQ(part.bottom(), ghost->height() - 1);
    // At its end it is gone.
    clock.step(200);
    qapp.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(leaving(), nullptr);
    clock.uninstall();
}

}  // namespace
