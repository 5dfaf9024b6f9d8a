// The frame's tool-bar buttons under a real pointer: Qt mouse events on the button's widget, the look read
// from the pixels of its edge lines. A button pressed and left, or clicked and left, ends flat and lets go
// of the mouse.
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <random>

#include "runtime/draw/image.h"
#include "tests/common/qt_input.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "toolbar/uo_toolbar.h"
#include "toolbar/uo_toolbar_button.h"

namespace deskqt {
namespace {

namespace fs = std::filesystem;
using toolbar::uo_toolbar_button;

class tbp_frame : public rt::Window {
public:
    tbp_frame() {
        declareClass("tbp_frame");
        setWidth(3000);
        setHeight(1200);
        setBackColor(rt::rgb(192, 192, 192));
        uo_toolbar_driver = add<toolbar::uo_toolbar>("uo_toolbar_driver");
        uo_toolbar_driver->setBackColor(rt::rgb(192, 192, 192));
    }
    toolbar::uo_toolbar* uo_toolbar_driver;
};

class ToolbarButtonPointer : public ::testing::Test {
protected:
    void SetUp() override {
        qtinput::app();
        toolbar::registerToolbarDrawingClasses();
        static std::mt19937_64 rng(std::random_device{}());
        dir = fs::temp_directory_path() / ("md_tbpointer_" + std::to_string(rng()));
        fs::create_directories(dir / "pics");
        oldDir = fs::current_path();
        fs::current_path(dir);
        rt::draw::Image img(16, 16, rt::draw::Image::pixel(rt::draw::rgb(255, 0, 0)));
        ASSERT_TRUE(img.writePng("pics/kt.ico"));
        application = std::make_unique<rt::Application>();
        driver = std::make_unique<rt::HeadlessDriver>(*application);
        screen = std::make_unique<qtinput::Screen>(*application);

        item = bar->addItem("m_file", "［来宾登记］")->addItem("m_add", "顾客开台（Ｐ）");
        item->setTag("pics\\kt.ico");
        item->setToolbarItemText("开台");
        item->on("clicked", [this](rt::EventArgs&) {
            ++clicks;
            return 0L;
        });
        auto w = std::make_shared<tbp_frame>();
        frame = w.get();
        application->openObject(w);
        frame->uo_toolbar_driver->of_build_from_menu(bar.get());
        ASSERT_EQ(frame->uo_toolbar_driver->buttons().size(), 1u);
        button = frame->uo_toolbar_driver->buttons()[0];
        screen->activate(*frame);
        widget = screen->widget(*button);
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override {
        screen.reset();
        driver.reset();
        application.reset();
        qtinput::settle();
        fs::current_path(oldDir);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The colour the screen shows on the button's top edge line: the face colour when flat, white when
    // raised, grey when sunken.
    QRgb topEdge() {
        qtinput::settle();
        const QImage img = widget->grab().toImage();
        const int x = rt::unitsToPixelsX(button->ln_top->beginX()) + 6, y = rt::unitsToPixelsY(button->ln_top->beginY());
        return img.pixel(x, y) & 0xFFFFFF;
    }
    // A point of the frame's client area to the right of the button, in the button widget's pixels.
    QPoint outside() const { return QPoint(widget->width() + 60, widget->height() / 2); }
    QPoint inside() const { return widget->rect().center(); }
    // The pointer as the window system reports it to the button's window (a held button stays held).
    QPoint onWindow(QPoint inButton) const { return widget->mapTo(widget->window(), inButton); }
    QWindow* window() const { return widget->window()->windowHandle(); }
    void moveTo(QPoint inButton) {
        QTest::mouseMove(window(), onWindow(inButton));
        qtinput::settle();
    }
    void press(QPoint inButton) {
        QTest::mousePress(window(), Qt::LeftButton, {}, onWindow(inButton));
        qtinput::settle();
    }
    void release(QPoint inButton) {
        QTest::mouseRelease(window(), Qt::LeftButton, {}, onWindow(inButton));
        qtinput::settle();
    }

    static constexpr QRgb kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kGrey = 0x808080;
    fs::path dir, oldDir;
    std::unique_ptr<rt::Application> application;
    std::unique_ptr<rt::HeadlessDriver> driver;
    std::unique_ptr<qtinput::Screen> screen;
    std::shared_ptr<rt::Menu> bar = std::make_shared<rt::Menu>();
    rt::Menu* item = nullptr;
    tbp_frame* frame = nullptr;
    uo_toolbar_button* button = nullptr;
    QWidget* widget = nullptr;
    int clicks = 0;
};

TEST_F(ToolbarButtonPointer, PressedAndReleasedOutsideEndsFlatWithoutAClick) {
    moveTo(inside());
    EXPECT_EQ(topEdge(), kWhite) << "hover: raised";
    press(inside());
    EXPECT_EQ(topEdge(), kGrey) << "pressed: sunken";
    moveTo(inside() + QPoint(1, 0));
    moveTo(outside());
    EXPECT_EQ(topEdge(), kFace) << "pressed and outside: flat";
    release(outside());
    moveTo(outside() + QPoint(5, 0));  // the pointer goes on outside
    EXPECT_EQ(topEdge(), kFace);
    EXPECT_EQ(button->look(), "Flat");
    EXPECT_EQ(uo_toolbar_button::capture(), nullptr);
    EXPECT_EQ(clicks, 0);
    // Back over it: raised again, and a click there runs the item.
    moveTo(inside());
    EXPECT_EQ(topEdge(), kWhite);
    press(inside());
    release(inside());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolbarButtonPointer, ClickedAndLeftAtOnceEndsFlat) {
    moveTo(inside());
    press(inside());
    release(inside());
    EXPECT_EQ(clicks, 1);
    moveTo(outside());  // the first move after the click is already outside
    EXPECT_EQ(topEdge(), kFace);
    EXPECT_EQ(uo_toolbar_button::capture(), nullptr);
    // Hover and leave, and pressed, out and back in: the other rows of the button's states.
    moveTo(inside());
    EXPECT_EQ(topEdge(), kWhite);
    moveTo(outside());
    EXPECT_EQ(topEdge(), kFace);
    moveTo(inside());
    press(inside());
    moveTo(inside() + QPoint(1, 0));
    moveTo(outside());
    moveTo(inside());
    EXPECT_EQ(topEdge(), kGrey) << "pressed and back inside: sunken";
    release(inside());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace deskqt
