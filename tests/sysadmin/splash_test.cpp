// The navigation window: it leads to the next window once, after three seconds or at the first click.
#include "sa_fixture.h"
#include "sysadmin/w_splash.h"

namespace {

using satest::UsersTest;

int nextOpened = 0;

// The next window: counts its openings; starts hidden, as the frame leaves a board it has hidden.
struct w_next_standin : rt::Window {
    w_next_standin() {
        declareClass("w_main_splash");
        on("open", [this](rt::EventArgs&) {
            ++nextOpened;
            setVisible(false);
            return 0L;
        });
    }
};

TEST_F(UsersTest, TheSplashLeadsToTheNextWindowOnceAfterThreeSecondsOrAClick) {
    rt::registerClass<w_next_standin>("w_main_splash", "window");
    for (const char* way : {"timer", "window click", "picture click"}) {
        SCOPED_TRACE(way);
        nextOpened = 0;
        if (rt::Window* old = application.findWindow("w_main_splash")) old->destroy();
        auto splash = rt::open("w_splash").cast<sysadmin::w_splash>();
        ASSERT_TRUE(splash.isValid());
        application.advanceTime(2.5);
        EXPECT_TRUE(splash.isValid());
        EXPECT_EQ(nextOpened, 0);
        if (std::string(way) == "window click") splash->triggerEvent("clicked");
        else if (std::string(way) == "picture click") rt::user::click(*splash->p_face);
        application.advanceTime(1);
        EXPECT_FALSE(splash.isValid());
        application.advanceTime(5);
        EXPECT_EQ(nextOpened, 1);
        rt::Window* next = application.findWindow("w_main_splash");
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->visible());  // brought forward and shown
    }
}

}  // namespace
