/*
 * Checks window timers against the application's simulated clock, which moves when advanceTime is
 * called or while a scripted message box is open. Each due tick raises the window's "timer" event
 * at its own time, and w_clock_test stores the clock reading so that tests can compare moments as
 * well as counts. No real time passes.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;

struct w_clock_test : rt::Window {
    // Absolute clock readings; subtract the time at which the timer was started to get offsets.
    std::vector<double> ticks;
    rt::CommandButton* cb_ask;
    w_clock_test() {
        declareClass("w_clock_test");
        cb_ask = add<rt::CommandButton>("cb_ask");
        on("timer", [this](EventArgs&) {
            ticks.push_back(rt::app().now());
            return 0L;
        });
        cb_ask->on("clicked", [](EventArgs&) {
            rt::messageBox("提示", "继续吗?", rt::Icon::Question, rt::Buttons::YesNo, 2);
            return 0L;
        });
    }
};

class TimersTest : public CoreTest {
protected:
    rt::Ref<w_clock_test> openClock() {
        auto w = std::make_shared<w_clock_test>();
        // The returned Ref does not own the window. The application keeps it alive after the local
        // shared_ptr is gone, until it is closed.
        return application.openObject(w).cast<w_clock_test>();
    }
};

TEST_F(TimersTest, WholeAndFractionalIntervals) {
    struct Case {
        double interval;
        double run;
        std::vector<double> expected;
    };
    // A tick due exactly at the end of the run counts: 2.5 over 5 seconds gives 2.5 and 5. With
    // 0.1 over 0.35 the fourth tick, at 0.4, falls outside.
    const Case cases[] = {
        {1, 3.5, {1, 2, 3}},
        {0.5, 2, {0.5, 1, 1.5, 2}},
        {2.5, 5, {2.5, 5}},
        {0.1, 0.35, {0.1, 0.2, 0.3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        auto w = openClock();
        // The clock is shared by all cases and does not go back, so each case measures from its
        // own start.
        double start = application.now();
        w->timer(c.interval);
        EXPECT_DOUBLE_EQ(w->timerInterval(), c.interval);
        application.advanceTime(c.run);
        ASSERT_EQ(w->ticks.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(w->ticks[i] - start, c.expected[i], 1e-6);
        rt::close(*w);
    }
}

TEST_F(TimersTest, ZeroStopsAndClosingStops) {
    auto w = openClock();
    w->timer(1);
    application.advanceTime(2);
    EXPECT_EQ(w->ticks.size(), 2u);
    // An interval of 0 stops the timer, so five more seconds add no tick.
    w->timer(0);
    application.advanceTime(5);
    EXPECT_EQ(w->ticks.size(), 2u);
    EXPECT_EQ(w->timerInterval(), 0);
    w->timer(1);
    rt::close(*w);
    // Closing must also remove the pending tick, or the clock would later call into a closed
    // window.
    EXPECT_FALSE(application.nextTimerDue().has_value());
}

TEST_F(TimersTest, TimersKeepTickingWhileAMessageBoxIsOpen) {
    auto w = openClock();
    w->timer(1);
    driver.answer(1, 3);  // the operator takes three seconds to answer
    // The click returns after the box is answered. The clock moves three seconds meanwhile, so the
    // one-second timer ticks three times inside this call.
    rt::user::click(*w->cb_ask);
    EXPECT_EQ(w->ticks.size(), 3u);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].answer, 1);
}

TEST_F(TimersTest, TwoWindowsTickInTimeOrder) {
    auto a = openClock();
    // openObject puts up a second window of the same class; rt::open by name would return the one
    // already open.
    auto b = openClock();
    std::vector<std::string> order;
    a->on("timer", [&](EventArgs&) {
        order.push_back("a");
        return 0L;
    });
    b->on("timer", [&](EventArgs&) {
        order.push_back("b");
        return 0L;
    });
    a->timer(1);
    b->timer(1.5);
    // a is due at 1, 2 and 3, b at 1.5 and 3. At 3 both are due and a goes first.
    application.advanceTime(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "a", "b"}));
}

TEST_F(TimersTest, TimerEventsRunTheirPostedEventsAfterwards) {
    auto w = openClock();
    w->on("timer", [&](EventArgs&) {
        log.push_back("tick");
        w->postEvent("ue_after");
        return 0L;
    });
    w->on("ue_after", [&](EventArgs&) {
        log.push_back("after");
        return 0L;
    });
    w->timer(1);
    // Both ticks fall in one advance, yet the event posted by the first runs before the second
    // tick.
    application.advanceTime(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "after", "tick", "after"}));
}

}  // namespace
