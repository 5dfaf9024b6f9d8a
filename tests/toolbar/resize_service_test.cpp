// The resize service: registration by percentages and mode words, free slots reused, bounds, and the
// moving and sizing of the registered controls with the fractions kept in the service.
#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "toolbar/pfc_n_cst_resize.h"

namespace {

using rt::Value;
using toolbar::pfc_n_cst_resize;

// Gives each test a window with controls of known position and a service that has no original size
// yet. Most tests begin with of_set_orig_size, since registering and resizing are refused before
// it.
class ResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        win = std::make_shared<rt::Window>();
        a = win->add<rt::StaticText>("st_a");
        b = win->add<rt::SingleLineEdit>("sle_b");
        c = win->add<rt::CommandButton>("cb_c");
        line = win->add<rt::Line>("ln_1");
        oval = win->add<rt::Oval>("ov_1");
        mdi = win->add<rt::MdiClient>("mdi_1");
        a->move(10, 20);
        a->resize(100, 50);
        b->move(100, 0);
        b->resize(200, 80);
        // A negative start position lets the resize tests cross zero, where cutting and rounding
        // down differ.
        c->move(-5, 7);
        c->resize(30, 30);
        // The line runs from right to left, its begin at x 100 and its end at 20, so a test would
        // notice if the two points were sorted or swapped.
        line->setBeginX(100);
        line->setBeginY(50);
        line->setEndX(20);
        line->setEndY(80);
        svc = std::make_shared<pfc_n_cst_resize>();
    }
    // Shorthand for registering by percentages, in the order move x, move y, scale width, scale
    // height.
    int pct(rt::Control* ctl, int mx, int my, int sw, int sh) {
        return svc->of_register_percent(ctl, Value(mx), Value(my), Value(sw), Value(sh));
    }

    // The window owns the controls, and the plain pointers below are valid as long as it lives.
    std::shared_ptr<rt::Window> win;
    rt::StaticText* a;
    rt::SingleLineEdit* b;
    rt::CommandButton* c;
    rt::Line* line;
    rt::Oval* oval;
    rt::MdiClient* mdi;
    std::shared_ptr<pfc_n_cst_resize> svc;
};

TEST_F(ResizeTest, NothingIsRegisteredOrResizedBeforeTheOriginalSize) {
    // Without an original size there is nothing to measure a change against, so these calls return
    // -1 and leave the list empty.
    EXPECT_EQ(pct(a, 100, 0, 0, 0), -1);
    EXPECT_EQ(svc->of_set_min_size(Value(10), Value(10)), -1);
    EXPECT_EQ(svc->of_unregister(a), -1);
    EXPECT_EQ(svc->of_apply_resize(Value(500), Value(500)), -1);
    EXPECT_TRUE(svc->istr_registered.empty());
    EXPECT_EQ(svc->of_set_orig_size(Value::null(rt::Kind::Long), Value(1)), -1);
    // A null size is refused, but zero is a valid original size: after it the registration that
    // failed above succeeds.
    EXPECT_EQ(svc->of_set_orig_size(Value(0), Value(0)), 1);
    EXPECT_EQ(pct(a, 100, 0, 0, 0), 1);
    EXPECT_EQ(svc->of_set_min_size(Value(-5), Value(-5)), 1);
    // Back to -1 and -1: not initialised again, the slot stays.
    EXPECT_EQ(svc->of_set_orig_size(Value(-1), Value(-1)), 1);
    EXPECT_EQ(svc->of_apply_resize(Value(500), Value(500)), -1);
    EXPECT_EQ(svc->istr_registered.size(), 1u);
}

TEST_F(ResizeTest, RegistrationChecksItsArgumentsAndReusesTheFirstFreeSlot) {
    svc->of_set_orig_size(Value(400), Value(300));
    struct Case {
        Value scale, mx, my, sw, sh;
        int result;
    };
    const Value null = Value::null(rt::Kind::Long);
    // A percentage has to lie between 0 and 100, and neither it nor the scale flag may be null.
    // The rows try one fault at a time, and the empty list afterwards shows that a refusal leaves
    // no half-filled slot.
    const std::vector<Case> refused = {
        {Value(false), Value(-1), Value(0), Value(0), Value(0), -1},
        {Value(false), Value(0), Value(101), Value(0), Value(0), -1},
        {Value(false), Value(0), Value(0), null, Value(0), -1},
        {Value::null(rt::Kind::Boolean), Value(0), Value(0), Value(0), Value(0), -1},
    };
    for (const auto& k : refused) EXPECT_EQ(svc->of_register(a, k.scale, k.mx, k.my, k.sw, k.sh), k.result);
    EXPECT_TRUE(svc->istr_registered.empty());
    EXPECT_EQ(svc->of_register(nullptr, Value(false), Value(0), Value(0), Value(0), Value(0)), -1);
    // The MDI client is a control, yet it is refused like a null pointer.
    EXPECT_EQ(svc->of_register(mdi, Value(false), Value(0), Value(0), Value(0), Value(0)), -1);
    EXPECT_EQ(pfc_n_cst_resize::of_get_kind(mdi), "mdiclient!");
    EXPECT_EQ(pfc_n_cst_resize::of_get_kind(nullptr), "!");
    EXPECT_EQ(pfc_n_cst_resize::of_get_kind(line), "line!");
    EXPECT_EQ(pfc_n_cst_resize::of_get_kind(oval), "oval!");
    EXPECT_EQ(pfc_n_cst_resize::of_get_kind(b), "dragobject!");
    // The service itself is no control and gets the same "!" as null.
    EXPECT_EQ(pfc_n_cst_resize::of_get_kind(svc.get()), "!");

    // Limits accepted; all zero registers with no flag; scale clears the percentages.
    EXPECT_EQ(pct(a, 0, 100, 0, 0), 1);
    EXPECT_EQ(pct(a, 10, 10, 10, 10), -1);  // once only
    EXPECT_EQ(pct(b, 0, 0, 0, 0), 1);
    EXPECT_EQ(svc->of_register(c, Value(true), Value(30), Value(40), Value(50), Value(60)), 1);
    // A reference to the service's own list, so the checks further down see later changes to the
    // slots without fetching it again.
    const auto& s = svc->istr_registered;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].b_movey);
    EXPECT_EQ(s[0].i_movey, 100);
    // Besides the percentages, a slot takes over the control's place and size at registration,
    // here the width of 100.
    EXPECT_EQ(s[0].r_width, 100.0f);
    EXPECT_FALSE(s[1].b_movex || s[1].b_movey || s[1].b_scalewidth || s[1].b_scaleheight);
    EXPECT_TRUE(s[2].b_scale);
    EXPECT_EQ(s[2].i_movex + s[2].i_movey + s[2].i_scalewidth + s[2].i_scaleheight, 0);
    EXPECT_FALSE(s[2].b_movex || s[2].b_scaleheight);

    // A freed slot is taken by the next control; it keeps what the service kept for the one before.
    svc->istr_registered[1].i_keptwidth = 77;
    // Unregistering empties the slot without removing it, so the slots behind it keep their
    // positions; a second call for the same control fails.
    EXPECT_EQ(svc->of_unregister(b), 1);
    EXPECT_EQ(svc->of_unregister(b), -1);
    EXPECT_EQ(s[1].s_kind, "");
    // The free slot in the middle is used before the list grows, so the size stays 3 and the line
    // sits at index 1.
    EXPECT_EQ(svc->of_register_mode(line, Value("fixedtoright")), 1);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].wo_control.get(), line);
    EXPECT_EQ(s[1].i_keptwidth, 77);
    // A line keeps its end point in the width and height slots.
    EXPECT_EQ(s[1].r_x, 100.0f);
    EXPECT_EQ(s[1].r_y, 50.0f);
    EXPECT_EQ(s[1].r_width, 20.0f);
    EXPECT_EQ(s[1].r_height, 80.0f);
    EXPECT_EQ(s[1].i_movex, 100);
}

TEST_F(ResizeTest, ModeWordsAreMatchedWithoutRegardToCaseAndNothingElse) {
    svc->of_set_orig_size(Value(400), Value(300));
    struct Mode {
        const char* word;
        int result;
        bool scale = false;
        int mx = 0, my = 0, sw = 0, sh = 0;
    };
    const std::vector<Mode> modes = {
        {"FixedToRight", 1, false, 100, 0, 0, 0},
        {"FIXEDTOBOTTOM", 1, false, 0, 100, 0, 0},
        {"fixedtoright&bottom", 1, false, 100, 100, 0, 0},
        {"Scale", 1, true, 0, 0, 0, 0},
        {"ScaleToRight", 1, false, 0, 0, 100, 0},
        {"ScaleToBottom", 1, false, 0, 0, 0, 100},
        {"ScaleToRight&Bottom", 1, false, 0, 0, 100, 100},
        {"FixedToRight&ScaleToBottom", 1, false, 100, 0, 0, 100},
        {"FixedToBottom&ScaleToRight", 1, false, 0, 100, 100, 0},
        {" FixedToRight", -1},
        {"", -1},
        {"FixedTo", -1},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.word);
        // A control can be registered once, so every word gets a control of its own.
        auto ctl = win->add<rt::StaticText>("st_mode");
        EXPECT_EQ(svc->of_register_mode(ctl, Value(m.word)), m.result);
        // A refused word adds no slot, and back() would show the slot of an earlier word.
        if (m.result != 1) continue;
        // Nothing is unregistered in this test, so there is no free slot and the new one is the
        // last.
        const auto& s = svc->istr_registered.back();
        EXPECT_EQ(s.wo_control.get(), ctl);
        EXPECT_EQ(s.b_scale, m.scale);
        EXPECT_EQ(s.i_movex, m.mx);
        EXPECT_EQ(s.i_movey, m.my);
        EXPECT_EQ(s.i_scalewidth, m.sw);
        EXPECT_EQ(s.i_scaleheight, m.sh);
    }
    EXPECT_EQ(svc->of_register_mode(a, Value::null(rt::Kind::String)), -1);
}

TEST_F(ResizeTest, BoundsCoverTheControlsAndSkipNullsAndTheMdiClient) {
    // -9 is a value the service would not produce here, so it reveals whether an output was
    // written: an empty list returns -1 and leaves it standing.
    int minx = -9, miny = -9, maxx = -9, maxy = -9;
    std::vector<rt::Control*> none;
    EXPECT_EQ(svc->of_get_bounds(&none, minx, miny, maxx, maxy), -1);
    EXPECT_EQ(minx, -9);
    // Entries that are skipped still make the list non-empty. The call succeeds and returns the
    // starting values of the search, the largest for the minimum and 0 for the maximum.
    std::vector<rt::Control*> nulls = {nullptr, mdi};
    EXPECT_EQ(svc->of_get_bounds(&nulls, minx, miny, maxx, maxy), 1);
    EXPECT_EQ(std::vector<int>({minx, miny, maxx, maxy}), std::vector<int>({32767, 32767, 0, 0}));
    std::vector<rt::Control*> some = {a, line, nullptr, mdi};
    EXPECT_EQ(svc->of_get_bounds(&some, minx, miny, maxx, maxy), 1);
    // a: 10..110 x 20..70; the line: x 20..100, y 50..80.
    EXPECT_EQ(std::vector<int>({minx, miny, maxx, maxy}), std::vector<int>({10, 20, 110, 80}));
}

TEST_F(ResizeTest, PercentagesMoveAndSizeByTheChangeAndKeepTheFractions) {
    svc->of_set_orig_size(Value(400), Value(300));
    pct(a, 100, 0, 0, 0);
    pct(b, 0, 0, 100, 0);
    pct(c, 50, 0, 0, 0);
    // The width grows by 37. The first control moves by the whole change, 10 to 47, and the second
    // widens by it, 200 to 237.
    EXPECT_EQ(svc->of_apply_resize(Value(437), Value(300)), 1);
    EXPECT_EQ(a->x(), 47);
    EXPECT_EQ(b->width(), 237);
    EXPECT_EQ(c->x(), 13);  // -5 + 18.5 -> 13.5 -> 13
    EXPECT_FLOAT_EQ(svc->istr_registered[2].r_x, 13.5f);
    EXPECT_EQ(svc->il_prevwidth, 437);

    // The same size again: nothing read, nothing moved.
    a->setX(0);
    EXPECT_EQ(svc->of_apply_resize(Value(437), Value(300)), 1);
    EXPECT_EQ(a->x(), 0);
    a->setX(47);

    // The change is counted from the previous 437, not from the original 400: minus 20 takes 47 to
    // 27 and 237 to 217.
    EXPECT_EQ(svc->of_apply_resize(Value(417), Value(300)), 1);
    EXPECT_EQ(a->x(), 27);
    EXPECT_EQ(b->width(), 217);
    EXPECT_EQ(c->x(), 3);  // 13.5 - 10 = 3.5
    // Fractions add up without drift: two steps of +5 at 50% from 3.5 give 6.0 then 8.5.
    svc->of_apply_resize(Value(422), Value(300));
    EXPECT_EQ(c->x(), 6);
    svc->of_apply_resize(Value(427), Value(300));
    EXPECT_EQ(c->x(), 8);
    EXPECT_FLOAT_EQ(svc->istr_registered[2].r_x, 8.5f);
}

TEST_F(ResizeTest, TruncationGoesTowardZero) {
    svc->of_set_orig_size(Value(400), Value(300));
    c->setX(0);
    pct(c, 50, 0, 0, 0);
    // Half of minus 7 is minus 3.5. The control is set to -3, where rounding down would give -4,
    // and the service keeps the exact value for the next step.
    svc->of_apply_resize(Value(393), Value(300));  // -3.5
    EXPECT_EQ(c->x(), -3);
    EXPECT_FLOAT_EQ(svc->istr_registered[0].r_x, -3.5f);
}

TEST_F(ResizeTest, ProportionalModeFollowsTheSizeRatio) {
    svc->of_set_orig_size(Value(400), Value(300));
    a->move(100, 30);
    a->resize(80, 60);
    svc->of_register_mode(a, Value("Scale"));
    // Both directions grow by 1.5, 600 to 400 and 450 to 300, and position and size are multiplied
    // by it: 100 becomes 150 and 60 becomes 90.
    EXPECT_EQ(svc->of_apply_resize(Value(600), Value(450)), 1);
    EXPECT_EQ(a->x(), 150);
    EXPECT_EQ(a->y(), 45);
    EXPECT_EQ(a->width(), 120);
    EXPECT_EQ(a->height(), 90);
}

TEST_F(ResizeTest, AControlMovedFromOutsideIsReBasedFirst) {
    svc->of_set_orig_size(Value(400), Value(300));
    pct(a, 100, 0, 0, 0);
    svc->ii_tolerance = 2;
    // The service still holds 10, and a distance of 2 is within the tolerance. It therefore
    // continues from its own value: 10 + 10 gives 20, not 22.
    a->setX(12);  // exactly the tolerance away: not re-based
    svc->of_apply_resize(Value(410), Value(300));
    EXPECT_EQ(a->x(), 20);
    // Now 80 away from the 20 the service holds, so the control's real position becomes the new
    // base and the next change of 10 leads to 110.
    a->setX(100);  // moved by a script
    svc->of_apply_resize(Value(420), Value(300));
    EXPECT_EQ(a->x(), 110);
}

TEST_F(ResizeTest, LinesMoveWholeOrStretchTheirEndPoint) {
    svc->of_set_orig_size(Value(400), Value(300));
    pct(line, 100, 0, 0, 0);
    // Moving shifts both ends by 10, so the line keeps its length and slope.
    svc->of_apply_resize(Value(410), Value(300));
    EXPECT_EQ(std::vector<int>({line->beginX(), line->endX(), line->beginY(), line->endY()}),
              std::vector<int>({110, 30, 50, 80}));
    // The control has to leave its slot before it can be registered with other percentages. The
    // new registration starts from the line's present place, and the service goes on measuring
    // from the last size.
    svc->of_unregister(line);
    pct(line, 0, 0, 0, 100);
    // The width stays at 410 and the height grows by 30. Scaling the height moves the end point
    // alone, 80 to 110, and the begin stays.
    svc->of_apply_resize(Value(410), Value(330));
    EXPECT_EQ(std::vector<int>({line->beginX(), line->endX(), line->beginY(), line->endY()}),
              std::vector<int>({110, 30, 50, 110}));
}

TEST_F(ResizeTest, TheMinimumSizeClampsTheLayoutAndZeroPreviousSizesDoNotDivide) {
    svc->of_set_orig_size(Value(400), Value(300));
    svc->of_set_min_size(Value(380), Value(0));
    pct(a, 100, 0, 0, 0);
    // 200 is raised to the minimum of 380, so the change is minus 20 and 10 becomes -10. The
    // clamped size is also what is remembered as the previous one.
    EXPECT_EQ(svc->of_apply_resize(Value(200), Value(300)), 1);
    EXPECT_EQ(svc->il_prevwidth, 380);
    EXPECT_EQ(a->x(), -10);
    EXPECT_EQ(svc->of_apply_resize(Value(100), Value(300)), 1);  // again the minimum: nothing to do
    EXPECT_EQ(a->x(), -10);

    auto fresh = std::make_shared<pfc_n_cst_resize>();
    fresh->of_set_orig_size(Value(0), Value(0));
    ASSERT_EQ(fresh->of_register_mode(b, Value("Scale")), 1);
    // The ratio needs a divisor, so the previous size is stored as 1. The step to 2 then doubles
    // the control, x from 100 to 200 and width from 200 to 400.
    EXPECT_EQ(fresh->of_apply_resize(Value(0), Value(0)), 1);
    EXPECT_EQ(fresh->il_prevwidth, 1);  // a zero previous size became 1
    EXPECT_EQ(fresh->of_apply_resize(Value(2), Value(2)), 1);
    EXPECT_EQ(b->x(), 200);
    EXPECT_EQ(b->width(), 400);
}

TEST_F(ResizeTest, TheWindowsResizeEventReachesTheService) {
    svc->of_set_orig_size(Value(400), Value(300));
    pct(a, 0, 100, 0, 0);
    // Width and height are the second and third argument. The height grows by 50, which moves y
    // from 20 to 70; a null size makes the event return -1 like a direct call.
    EXPECT_EQ(svc->triggerEvent("ue_resize", {Value(0L), Value(400), Value(350)}), 1);
    EXPECT_EQ(a->y(), 70);
    EXPECT_EQ(svc->triggerEvent("ue_resize", {Value(0L), Value::null(rt::Kind::Long), Value(350)}), -1);
}

}  // namespace
