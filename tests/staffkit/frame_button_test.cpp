// The skinned frame (skin settings from content.ini, a missing picture, release, activation, the caption
// buttons) and the picture button (its looks, the shared capture flag, the click).
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/program_dir.h"
#include "corefun/globals.h"
#include "runtime/core/core.h"
#include "runtime/draw/raster_canvas.h"
#include "runtime/sys/ini.h"
#include "staffkit/uo_xp_button.h"
#include "staffkit/w_calendar_1.h"
#include "staffkit/w_anc_xe.h"

namespace {

namespace fs = std::filesystem;
using staffkit::uo_xp_button;
using staffkit::w_anc_xe;

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        dir = programdir::enter("md_frame_", &previous);
        fs::create_directories("pics/skin");
        rt::draw::RasterCanvas skin(852, 40);
        static_cast<rt::draw::Canvas&>(skin).fillRect({0, 0, 852, 40}, rt::draw::Brush::solid(rt::draw::rgb(0, 0, 200)));
        static_cast<rt::draw::Canvas&>(skin).fillRect({480, 0, 502, 30}, rt::draw::Brush::solid(rt::draw::rgb(220, 0, 0)));
        skin.writePng("pics/skin/caption.png");
        rt::setProfileString("content.ini", "blue", "captionbar", "pics\\skin\\caption.png");
        rt::setProfileString("content.ini", "blue", "border1", "255");
        rt::setProfileString("content.ini", "blue", "border2", "x");
        rt::setProfileString("content.ini", "blue", "Title_Align", "3");
    }
    ~FrameTest() override { programdir::leave(dir, previous); }
    std::shared_ptr<w_anc_xe> openFrame(const std::string& skin) {
        corefun::globals().gs_skin = skin;
        auto w = std::make_shared<w_anc_xe>();
        w->setTitle("框");
        w->resize(1800, 1200);
        application.openObject(w);
        return w;
    }
    rt::Application application;
    rt::HeadlessDriver driver{application};
    fs::path dir, previous;
};

TEST_F(FrameTest, TheSkinIsReadComposedAndWrittenBackAsCurrent) {
    auto w = openFrame("blue");
    EXPECT_TRUE(w->skinLoaded());
    EXPECT_EQ(w->il_border_color1, 255);
    EXPECT_EQ(w->il_border_color2, 0);  // no number
    EXPECT_EQ(w->ii_title_align, 2);
    EXPECT_EQ(rt::profileString("content.ini", "General", "skin", ""), "blue");
    const int W = rt::unitsToPixelsX(1800);
    EXPECT_EQ(w->captionImage().width(), W);
    // The close button's picture at its place; the title box starts 4 pixels in (no icon), 6 down.
    EXPECT_EQ(rt::draw::Image::colorOf(w->captionImage().at(W - 28, 10)), rt::draw::rgb(220, 0, 0));
    EXPECT_EQ(w->istr_rects[0].left, 4);
    EXPECT_EQ(w->istr_rects[0].top, 6);
    EXPECT_EQ(rt::draw::Image::colorOf(w->frameImage().at(0, 200)), 255u);
    EXPECT_FALSE(w->windowRegion().contains(0, 0));
    // The skin takes the place of the system's frame: the window shows in the region's shape.
    EXPECT_TRUE(w->ownFrame());
    auto shows = [&](int x, int y) {
        for (const auto& r : w->shape())
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        return false;
    };
    EXPECT_FALSE(shows(0, 0));
    EXPECT_TRUE(shows(W / 2, 0));
    EXPECT_TRUE(shows(0, 100));

    w->triggerEvent("deactivate");
    EXPECT_FALSE(w->ib_active);
    w->triggerEvent("activate");
    EXPECT_TRUE(w->ib_active);

    // A press on a button shows its pressed picture; a release over it acts.
    EXPECT_EQ(w->ue_ncpaint(), 1);  // the first non-client paint is the frame's own
    EXPECT_EQ(w->ue_ncpaint(), 0);
    const auto close = w->buttonRect(3);
    const int cx = static_cast<int>(close.left) + 2, cy = static_cast<int>(close.top) + 2;
    EXPECT_EQ(w->ue_nchittest(cx, cy), 20);
    EXPECT_EQ(w->ue_nchittest(static_cast<int>(close.right), static_cast<int>(close.bottom)), 20);  // edges belong
    EXPECT_EQ(w->ue_nchittest(10, 10), 0);
    const auto minimise = w->buttonRect(1);
    EXPECT_EQ(w->ue_nclbuttondown(8, static_cast<int>(minimise.left) + 2, 8), 1);
    EXPECT_EQ(w->il_pressed_button, 2);
    EXPECT_TRUE(w->pressedImage().isNull());  // no minimise box: no pressed picture, no action
    EXPECT_EQ(w->ue_nclbuttonup(8), 0);
    EXPECT_EQ(w->windowState(), rt::WindowState::Normal);
    EXPECT_EQ(w->ue_nclbuttondown(20, cx, cy), 1);
    EXPECT_FALSE(w->pressedImage().isNull());
    EXPECT_EQ(w->pressedX(), close.left);
    // The pointer leaves the buttons with the button held: the press is cleared, the release does nothing.
    w->ue_nchittest(10, 10);
    EXPECT_EQ(w->il_pressed_button, 0);
    EXPECT_EQ(w->ue_nclbuttonup(20), 0);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(w->ue_nclbuttondown(0, 10, 10), 0);  // the caption bar: the system's handling (moving)
    w->setMinBox(true);
    w->ue_nclbuttondown(8, static_cast<int>(minimise.left) + 2, 8);
    w->ue_nclbuttonup(8);
    EXPECT_EQ(w->windowState(), rt::WindowState::Minimized);
    w->setWindowState(rt::WindowState::Normal);
    // Restored, the caption is painted afresh and shows no button pressed.
    w->wf_compose_caption(true);
    EXPECT_TRUE(w->pressedImage().isNull());
    w->ue_nclbuttondown(20, cx, cy);
    w->ue_nclbuttonup(20);
    EXPECT_FALSE(w->isValid());
}

TEST_F(FrameTest, AMissingPictureLeavesTheFrameUnskinnedAndReleaseIsSafe) {
    auto w = openFrame("none");
    EXPECT_FALSE(w->skinLoaded());
    EXPECT_TRUE(w->controlMenu());
    EXPECT_FALSE(w->uo_caption->visible());
    EXPECT_FALSE(w->ownFrame());
    EXPECT_TRUE(w->shape().empty());
    EXPECT_EQ(rt::profileString("content.ini", "General", "skin", "x"), "none");
    w->wf_release_skin();
    w->wf_release_skin();
    corefun::globals().gs_skin = "blue";
    w->wf_load_skin();
    EXPECT_TRUE(w->skinLoaded());
    w->wf_release_skin();
    EXPECT_FALSE(w->skinLoaded());
    w->wf_compose_caption(true);  // nothing to compose with
    EXPECT_TRUE(w->captionImage().isNull());
}

TEST(XpButtonTest, LooksFollowThePointerAndAReleaseOnTheMiddleClicks) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    auto win = std::make_shared<rt::Window>();
    auto* a = win->add<uo_xp_button>("uo_a");
    auto* b = win->add<uo_xp_button>("uo_b");
    b->setX(400);
    application.openObject(win);
    int clicks = 0;
    a->on("ue_clicked", [&](rt::EventArgs&) {
        ++clicks;
        return 0L;
    });
    auto move = [](uo_xp_button* btn, int x, int y) {
        btn->triggerEvent("ue_mousemove", {rt::Value(0L), rt::Value(long(x)), rt::Value(long(y))});
    };
    auto look = [](uo_xp_button* btn) { return btn->p_bkd->pictureName(); };
    uo_xp_button::sb_mouse_over = false;
    // The middle piece fills the gap between the caps.
    EXPECT_EQ(a->p_bkd->x(), a->p_left->width());
    EXPECT_EQ(a->p_bkd->x() + a->p_bkd->width(), a->p_right->x());
    const int mid = a->p_bkd->x() + 10;
    move(a, mid, 5);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_2_2.bmp");
    EXPECT_EQ(uo_xp_button::capture(), a->p_bkd);
    // Height counts as inside, the width as outside.
    move(a, mid, a->p_bkd->height());
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_2_2.bmp");
    move(a, a->p_bkd->x() + a->p_bkd->width(), 5);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_1_2.bmp");
    EXPECT_FALSE(uo_xp_button::sb_mouse_over);
    // Press and release without moving: pressed, then hover and one click.
    move(a, mid, 5);
    a->triggerEvent("ue_lbuttondown", {rt::Value(1L), rt::Value(long(mid)), rt::Value(5L)});
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_3_2.bmp");
    a->triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(long(mid)), rt::Value(5L)});
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_2_2.bmp");
    EXPECT_EQ(clicks, 1);
    // Press, drag away with two moves, release outside: no click, the rest look.
    a->triggerEvent("ue_lbuttondown", {rt::Value(1L), rt::Value(long(mid)), rt::Value(5L)});
    move(a, 2000, 5);
    move(a, 2000, 5);
    a->triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(2000L), rt::Value(5L)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_1_2.bmp");
    // One move off keeps the capture the press found; a release elsewhere still clicks nothing, and the
    // capture goes with the pressed look.
    move(a, mid, 5);
    a->triggerEvent("ue_lbuttondown", {rt::Value(1L), rt::Value(long(mid)), rt::Value(5L)});
    move(a, 2000, 5);
    EXPECT_EQ(uo_xp_button::capture(), a->p_bkd);
    a->triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(2000L), rt::Value(5L)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(uo_xp_button::capture(), nullptr);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_1_2.bmp");
    // Press, release off the middle piece without a move between: no click, and the pressed look ends.
    a->triggerEvent("ue_lbuttondown", {rt::Value(1L), rt::Value(long(mid)), rt::Value(5L)});
    a->triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(2L), rt::Value(5L)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_1_2.bmp");

    // Default and disabled looks.
    a->of_set_enabled(false);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_4_2.bmp");
    EXPECT_EQ(a->st_1->textColor(), rt::rgb(161, 161, 146));
    a->of_set_default(true);
    EXPECT_EQ(look(a), "pics\\xp\\xp_button_5_2.bmp");
    EXPECT_FALSE(a->enabled());
    b->setEnabled(false);  // the flag alone changes no picture
    EXPECT_EQ(look(b), "pics\\xp\\xp_button_1_2.bmp");
}

}  // namespace

namespace {

// What the library's open reads is what its start window finds: a window standing in for the calendar (which
// chooses its own skin as it opens) records the skin name as the open left it.
TEST(StaffkitAppTest, ItsOpenReadsTheSkinNameOfContentIniBeforeTheStartWindow) {
    struct Probe : rt::Window {
        Probe() {
            declareClass("w_calendar_1");
            on("open", [](rt::EventArgs&) {
                seen().push_back(corefun::globals().gs_skin);
                return 0L;
            });
        }
        static std::vector<std::string>& seen() {
            static std::vector<std::string> s;
            return s;
        }
    };
    std::filesystem::path previous;
    const auto dir = programdir::enter("md_staffkit_skin_", &previous);
    rt::registerClass<Probe>("w_calendar_1", "window");
    {
        auto app = rt::createObject<rt::Application>("staffkit");
        rt::HeadlessDriver driver{*app};
        corefun::globals().gs_skin = "left over";
        rt::setProfileString("content.ini", "General", "skin", "blue");
        auto closeAll = [&] {
            for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(app->openWindows())) w->destroy();
        };
        app->deliver([&] { app->triggerEvent("open"); });
        closeAll();
        std::filesystem::remove(dir / "content.ini");
        app->deliver([&] { app->triggerEvent("open"); });
        closeAll();
        app->destroy();
    }
    staffkit::registerCalendar();
    programdir::leave(dir, previous);
    EXPECT_EQ(Probe::seen(), (std::vector<std::string>{"blue", ""})) << "a missing file leaves the name empty";
}

TEST(StaffkitAppTest, StartedByItselfItOpensTheCalendarWithoutASkinFile) {
    std::filesystem::path previous;
    const auto dir = programdir::enter("md_staffkit_app_", &previous);
    {
        staffkit::registerCalendar();
        auto app = rt::createObject<rt::Application>("staffkit");
        rt::HeadlessDriver driver{*app};
        EXPECT_EQ(app->name(), "staffkit");
        corefun::globals().gs_skin = "left over";
        app->deliver([&] { app->triggerEvent("open"); });
        EXPECT_TRUE(app->findWindow("w_calendar_1"));
        // content.ini was missing: the skin name read was empty, then the calendar chose its own.
        EXPECT_EQ(corefun::globals().gs_skin, "defaultskin");
        app->destroy();
    }
    programdir::leave(dir, previous);
}

}  // namespace
