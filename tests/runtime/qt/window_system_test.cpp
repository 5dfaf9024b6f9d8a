// What the window system does to a window (maximise, minimise, restore, move, resize) comes back into the
// model with one "resize" [size type, width, height], and the model does not push its old geometry back;
// the title bar offers maximise only to a window that resizes; a window that draws its own frame gets none
// of the system's and shows in its shape.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"

namespace {

struct ResizeSeen {
    long sizeType;
    long width;
    long height;
};

struct w_sizable : rt::Window {
    w_sizable(bool resizable, bool maxBox) {
        declareClass("w_sizable");
        setWindowType(rt::WindowType::Popup);
        setTitle("可调");
        setResizable(resizable);
        setMaxBox(maxBox);
        resize(1600, 1200);
        move(400, 300);
        on("resize", [this](rt::EventArgs& a) {
            seen.push_back({a.argLong(0), a.argLong(1), a.argLong(2)});
            return 0L;
        });
    }
    std::vector<ResizeSeen> seen;
};

class WindowSystemTest : public ::testing::Test {
protected:
    rt::Application application;
    rt::qt::QtFrontEnd front{application};

    QWidget* top(rt::Window& w) { return front.renderer().topWidget(w); }
    QWidget* client(rt::Window& w) { return front.renderer().clientWidget(w); }
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

TEST_F(WindowSystemTest, StateSizeAndPlaceTheWindowSystemGivesComeBackIntoTheModel) {
    auto w = application.openObject(std::make_shared<w_sizable>(true, true)).cast<w_sizable>();
    ASSERT_TRUE(w.isValid());
    QWidget* t = top(*w);
    ASSERT_NE(t, nullptr);
    settle();
    w->seen.clear();

    // Maximised by the window manager: one resize, with the maximised size type and the new client size.
    t->showMaximized();
    settle();
    EXPECT_EQ(w->windowState(), rt::WindowState::Maximized);
    ASSERT_EQ(w->seen.size(), 1u);
    EXPECT_EQ(w->seen[0].sizeType, 1);
    EXPECT_EQ(w->seen[0].width, rt::pixelsToUnitsX(client(*w)->width()));
    EXPECT_EQ(w->seen[0].height, rt::pixelsToUnitsY(client(*w)->height()));
    EXPECT_EQ(w->width(), w->seen[0].width);
    // The model's old place and size are not pushed back over the maximised window.
    const QRect screen = t->screen()->availableGeometry();
    EXPECT_TRUE(t->isMaximized());
    EXPECT_EQ(t->frameGeometry().topLeft(), screen.topLeft());
    EXPECT_EQ(w->x(), rt::pixelsToUnitsX(t->pos().x()));

    // Restored: the normal size type and the normal size again.
    w->seen.clear();
    t->showNormal();
    settle();
    EXPECT_EQ(w->windowState(), rt::WindowState::Normal);
    ASSERT_FALSE(w->seen.empty());
    EXPECT_EQ(w->seen.back().sizeType, 0);
    EXPECT_EQ(w->seen.back().width, w->width());

    // Minimised and restored: the state follows, with the minimised size type.
    w->seen.clear();
    t->showMinimized();
    settle();
    EXPECT_EQ(w->windowState(), rt::WindowState::Minimized);
    ASSERT_EQ(w->seen.size(), 1u);
    EXPECT_EQ(w->seen[0].sizeType, 2);
    t->showNormal();
    settle();
    EXPECT_EQ(w->windowState(), rt::WindowState::Normal);

    // Moved and resized by the user: the model's place and size, one resize for the new size only.
    w->seen.clear();
    t->move(120, 90);
    settle();
    EXPECT_EQ(w->x(), rt::pixelsToUnitsX(120));
    EXPECT_EQ(w->y(), rt::pixelsToUnitsY(90));
    EXPECT_TRUE(w->seen.empty());
    t->resize(500, 400);
    settle();
    ASSERT_EQ(w->seen.size(), 1u);
    EXPECT_EQ(w->seen[0].sizeType, 0);
    EXPECT_EQ(w->width(), rt::pixelsToUnitsX(client(*w)->width()));
    EXPECT_EQ(t->pos(), QPoint(120, 90));

    // The program's own maximise is a resize too, as the window system answers it.
    w->seen.clear();
    w->setWindowState(rt::WindowState::Maximized);
    settle();
    EXPECT_TRUE(t->isMaximized());
    ASSERT_FALSE(w->seen.empty());
    EXPECT_EQ(w->seen.back().sizeType, 1);
}

TEST_F(WindowSystemTest, OnlyAWindowThatResizesOffersMaximise) {
    struct Case {
        bool resizable, maxBox, maximizeOffered, fixedSize;
    };
    for (const Case c : {Case{true, true, true, false}, Case{true, false, false, false},
                         Case{false, true, false, true}, Case{false, false, false, true}}) {
        auto w = application.openObject(std::make_shared<w_sizable>(c.resizable, c.maxBox)).cast<w_sizable>();
        ASSERT_TRUE(w.isValid());
        QWidget* t = top(*w);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(bool(t->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximizeOffered)
            << c.resizable << c.maxBox;
        EXPECT_TRUE(t->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(t->minimumSize() == t->maximumSize(), c.fixedSize) << c.resizable << c.maxBox;
        rt::close(*w);
    }
}

struct w_own_frame : rt::Window {
    w_own_frame() {
        declareClass("w_own_frame");
        setWindowType(rt::WindowType::Popup);
        resize(1200, 1000);
        move(200, 200);
        on("open", [this](rt::EventArgs&) {
            setOwnFrame(true);
            const int w = rt::unitsToPixelsX(width()), h = rt::unitsToPixelsY(height());
            // A notch at the top left corner.
            setShape({{10, 0, w - 10, 10}, {0, 10, w, h - 10}});
            return 0L;
        });
    }
};

TEST_F(WindowSystemTest, AWindowThatDrawsItsOwnFrameHasNoneOfTheSystemsAndShowsInItsShape) {
    auto w = application.openObject(std::make_shared<w_own_frame>()).cast<w_own_frame>();
    ASSERT_TRUE(w.isValid());
    QWidget* t = top(*w);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(t->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(t->mask().contains(QPoint(12, 2)));
    EXPECT_TRUE(t->mask().contains(QPoint(2, 12)));
    w->setOwnFrame(false);
    EXPECT_FALSE(t->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(t->mask().isEmpty());
}

}  // namespace
