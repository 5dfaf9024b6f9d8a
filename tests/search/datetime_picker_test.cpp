// The date-time picker window, its driver object and the date picker: values and their null state, the
// range and colour answers, the window's life, dates kept valid whatever the user types or steps, and the
// painted looks.
#include "search/controls_registration.h"
#include "runtime/core/user.h"
#include "search/nvo_comctl_datetime.h"
#include "search/uo_comctl_datetime.h"
#include "tests/common/owner_drawn.h"

namespace {

const bool kDatetimePickerClasses = (search::registerControlClasses(), true);

using search::nvo_comctl_datetime;
using search::uo_comctl_datetime;
using rt::Value;

rt::DateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
    return rt::DateTime{rt::Date{y, mo, d}, rt::Time{h, mi, s, us}};
}

class PickerTest : public ownerdrawn::ControlsTest {
protected:
    uo_comctl_datetime& picker() { return place<uo_comctl_datetime>("uo_comctl_datetime", 100, 100); }
};

TEST_F(PickerTest, WithoutAWindowEveryOperationGivesItsFixedAnswer) {
    nvo_comctl_datetime none;
    EXPECT_TRUE(none.of_get_picker_value().isNull());
    EXPECT_FALSE(none.of_set_picker_value(Value(dt(2024, 1, 1))));
    EXPECT_EQ(none.of_get_picker_handle(), -1);
    Value lo(dt(2000, 1, 1)), hi(dt(2000, 1, 1));
    EXPECT_EQ(none.of_get_picker_range(lo, hi), -1);
    EXPECT_TRUE(lo.isNull());
    EXPECT_TRUE(hi.isNull());
    EXPECT_TRUE(none.of_destroy_picker());
    EXPECT_FALSE(none.of_set_picker_format("yyyy"));
    EXPECT_FALSE(none.of_set_calendar_color(0, 0));
    EXPECT_EQ(none.of_get_calendar_color(0), -1);
    none.of_attach_picker(987654);  // names no picker: nothing changes
    EXPECT_EQ(none.il_picker_hwnd, 0);
}

TEST_F(PickerTest, SetAndReadTheValueInEachShape) {
    uo_comctl_datetime& p = picker();
    // Fractions of a second are dropped.
    p.of_set_datetime(Value(dt(2024, 2, 29, 13, 45, 30, 500000)));
    EXPECT_EQ(p.of_datetime().toDateTime(), dt(2024, 2, 29, 13, 45, 30));
    // A date alone is that day at midnight, whatever time the picker showed.
    p.of_set_date(Value(rt::Date{2024, 3, 5}));
    Value text, value, date, time;
    p.of_get_text(text);
    p.of_get_datetime(value);
    EXPECT_EQ(text.toString(), "20240305");
    EXPECT_EQ(value.toDateTime(), dt(2024, 3, 5));
    for (const char* t : {"20240315", "2024-03-15"}) {
        p.of_set_text(Value(t));
        p.of_get_datetime(value);
        EXPECT_EQ(value.toDateTime(), dt(2024, 3, 15)) << t;
    }
    // Eight characters are always cut as yyyymmdd: 15032024 is no date and converts to 1900-01-01.
    p.of_set_text(Value("15032024"));
    p.of_get_datetime(value);
    EXPECT_EQ(value.toDateTime(), dt(1900, 1, 1));
    // A time alone is set on 1900-01-01.
    p.of_set_time(Value(rt::Time{14, 30, 0}));
    p.of_get_time(time);
    p.of_get_date(date);
    EXPECT_EQ(time.toTime(), (rt::Time{14, 30, 0}));
    EXPECT_EQ(date.toDate(), (rt::Date{1900, 1, 1}));
}

TEST_F(PickerTest, NoDateNeedsTheCheckBox) {
    uo_comctl_datetime& p = picker();
    p.of_set_date(Value(rt::Date{2024, 3, 5}));
    // Without the check box a null is refused and the value stays.
    EXPECT_FALSE(p.inv_picker.of_set_picker_value(Value::null(rt::Kind::DateTime)));
    p.of_set_text(Value::null(rt::Kind::String));
    EXPECT_EQ(p.of_datetime().toDateTime(), dt(2024, 3, 5));
    p.setStyle(search::dts::ShowNone);
    for (int way = 0; way < 3; ++way) {
        p.of_set_date(Value(rt::Date{2024, 3, 5}));
        if (way == 0) p.of_set_date(Value::null(rt::Kind::Date));
        if (way == 1) p.of_set_text(Value::null(rt::Kind::String));
        if (way == 2) p.of_set_datetime(Value::null(rt::Kind::DateTime));
        Value text("x"), date;
        p.of_get_text(text);
        p.of_get_date(date);
        EXPECT_TRUE(text.isNull()) << way;
        EXPECT_TRUE(date.isNull()) << way;
    }
    // Space (or a click on the box) brings the last value back.
    ASSERT_TRUE(rt::user::key(p, rt::KeySpace));
    EXPECT_EQ(p.of_datetime().toDateTime(), dt(2024, 3, 5));
}

TEST_F(PickerTest, RangeFlagsAndLimits) {
    uo_comctl_datetime& p = picker();
    nvo_comctl_datetime& w = p.inv_picker;
    p.of_set_datetime(Value(dt(2024, 6, 1)));
    Value lo, hi;
    EXPECT_EQ(w.of_get_picker_range(lo, hi), 0);
    EXPECT_TRUE(w.of_set_picker_range(Value::null(rt::Kind::DateTime), Value(dt(2024, 12, 31, 23, 59, 59))));
    EXPECT_EQ(w.of_get_picker_range(lo, hi), 2);
    EXPECT_TRUE(lo.isNull());
    EXPECT_EQ(hi.toDateTime(), dt(2024, 12, 31, 23, 59, 59));
    EXPECT_TRUE(w.of_set_picker_range(Value(dt(2024, 1, 1)), Value::null(rt::Kind::DateTime)));
    std::array<search::SystemTime, 2> raw{};
    EXPECT_EQ(p.getRange(raw), 1);
    EXPECT_EQ(raw[1], search::SystemTime{});  // the missing limit stays all zero
    EXPECT_TRUE(w.of_set_picker_range(Value(dt(2024, 1, 1)), Value(dt(2024, 12, 31))));
    EXPECT_EQ(w.of_get_picker_range(lo, hi), 3);
    // Values outside the limits are refused.
    EXPECT_FALSE(w.of_set_picker_value(Value(dt(2025, 1, 1))));
    EXPECT_EQ(p.of_datetime().toDateTime(), dt(2024, 6, 1));
    EXPECT_TRUE(w.of_set_picker_range(Value::null(rt::Kind::DateTime), Value::null(rt::Kind::DateTime)));
    EXPECT_EQ(w.of_get_picker_range(lo, hi), 0);
    EXPECT_TRUE(w.of_set_picker_value(Value(dt(2025, 1, 1))));
    // Calendar colours answer the previous one.
    EXPECT_TRUE(w.of_set_calendar_color(1, 0));
    EXPECT_EQ(w.of_get_calendar_color(1), 0);
    EXPECT_TRUE(w.of_set_calendar_color(1, 255));
    EXPECT_FALSE(w.of_set_calendar_color(9, 255));
}

TEST_F(PickerTest, FormatsShowTheirFields) {
    uo_comctl_datetime& p = picker();
    p.of_set_datetime(Value(dt(2024, 3, 5, 9, 7, 30)));
    EXPECT_EQ(p.displayText(), "2024-03-05");
    EXPECT_TRUE(p.inv_picker.of_set_picker_format("yyyy'年'M'月'd'日' HH:mm"));
    EXPECT_EQ(p.displayText(), "2024年3月5日 09:07");
    // The fields follow the format: the fourth is the hour, stepped by the arrows.
    for (int i = 0; i < 3; ++i) rt::user::key(p, rt::KeyRight);
    rt::user::key(p, rt::KeyUp);
    EXPECT_EQ(p.of_datetime().toDateTime(), dt(2024, 3, 5, 10, 7, 30));
    p.inv_picker.of_set_picker_format("");
    p.setStyle(search::dts::TimeFormat);
    EXPECT_EQ(p.displayText(), "10:07:30");
}

TEST_F(PickerTest, NoImpossibleDateGetsIn) {
    uo_comctl_datetime& p = picker();
    search::SystemTime feb30{2024, 2, 0, 30, 0, 0, 0, 0}, year0{0, 1, 0, 1, 0, 0, 0, 0};
    p.of_set_date(Value(rt::Date{2024, 2, 10}));
    EXPECT_FALSE(p.setSystemTime(search::gdt::Valid, feb30));
    EXPECT_FALSE(p.setSystemTime(search::gdt::Valid, year0));
    EXPECT_EQ(p.of_datetime().toDateTime(), dt(2024, 2, 10));
    // Typing: fields are year, month, day (left to right); typed digits fill the focused field.
    ASSERT_TRUE(rt::user::key(p, rt::KeyRight));
    ASSERT_TRUE(rt::user::key(p, rt::KeyRight));
    EXPECT_EQ(p.focusedField(), 2);
    rt::user::key(p, rt::Key0 + 3);
    rt::user::key(p, rt::Key0 + 0);  // 30 February: refused
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2024, 2, 3}));
    rt::user::key(p, rt::Key0 + 2);
    rt::user::key(p, rt::Key0 + 9);  // 29 February 2024 exists
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2024, 2, 29}));
    // Year 2023 has no 29 February: the day follows the month's end.
    rt::user::key(p, rt::KeyLeft);
    rt::user::key(p, rt::KeyLeft);
    EXPECT_EQ(p.focusedField(), 0);
    rt::user::key(p, rt::KeyDown);
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2023, 2, 28}));
    // Year 0000 is refused.
    for (int i = 0; i < 4; ++i) rt::user::key(p, rt::Key0);
    EXPECT_EQ(p.of_datetime().toDateTime().date.year, 2023);
    // Month steps keep the day inside the month (31 January + 1 month is 29 February 2024) and carry into
    // the year past December and January; the day still wraps within its month.
    p.of_set_date(Value(rt::Date{2024, 1, 31}));
    rt::user::key(p, rt::KeyRight);
    rt::user::key(p, rt::KeyUp);
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2024, 2, 29}));
    struct Step {
        rt::Date from;
        int key;
        rt::Date to;
    };
    for (const Step& s : {Step{{2026, 12, 31}, rt::KeyUp, {2027, 1, 31}}, Step{{2026, 1, 15}, rt::KeyDown, {2025, 12, 15}},
                          Step{{2024, 12, 15}, rt::KeyUp, {2025, 1, 15}}, Step{{9999, 12, 1}, rt::KeyUp, {9999, 12, 1}},
                          Step{{1, 1, 1}, rt::KeyDown, {1, 1, 1}}}) {
        p.of_set_date(Value(s.from));
        rt::user::key(p, s.key);
        EXPECT_EQ(p.of_datetime().toDateTime().date, s.to) << s.from.year << "-" << s.from.month;
    }
    p.of_set_date(Value(rt::Date{2026, 12, 31}));
    rt::user::key(p, rt::KeyRight);
    rt::user::key(p, rt::KeyUp);
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2026, 12, 1}));
}

TEST_F(PickerTest, TheUpDownPairAndClicksOnFields) {
    uo_comctl_datetime& p = picker();
    p.of_set_date(Value(rt::Date{2024, 3, 5}));
    int changes = 0;
    p.on("valuechanged", [&](rt::EventArgs&) { return ++changes, 0L; });
    const int w = rt::unitsToPixelsX(p.width()), h = rt::unitsToPixelsY(p.height());
    const auto l = p.layout(w, h);
    ASSERT_EQ(l.fields.size(), 3u);
    auto clickAt = [&](int px, int py) {
        rt::EventArgs a{Value(1L), Value(static_cast<long>(rt::pixelsToUnitsX(px))),
                        Value(static_cast<long>(rt::pixelsToUnitsY(py)))};
        app->deliver([&] { p.triggerEvent("lbuttondown", std::move(a)); });
    };
    clickAt(l.fields[2].left + 1, l.fields[2].top + 1);  // the day
    EXPECT_EQ(p.focusedField(), 2);
    EXPECT_TRUE(p.hasFocus());
    clickAt(l.up.left + 2, l.up.top + 2);
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2024, 3, 6}));
    clickAt(l.down.left + 2, l.down.bottom - 2);
    clickAt(l.down.left + 2, l.down.bottom - 2);
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2024, 3, 4}));
    EXPECT_EQ(changes, 3);
    // Disabled: neither clicks nor keys change it.
    p.setEnabled(false);
    clickAt(l.up.left + 2, l.up.top + 2);
    rt::user::key(p, rt::KeyUp);
    EXPECT_EQ(p.of_datetime().toDateTime().date, (rt::Date{2024, 3, 4}));
}

TEST_F(PickerTest, CreateAttachAndDestroyPickerWindows) {
    nvo_comctl_datetime w;
    const long made = w.of_create_picker(host->handle(), search::dts::ShowNone, 10, 10, 120, 22);
    ASSERT_GT(made, 0);
    EXPECT_EQ(w.of_create_picker(host->handle(), 0, 0, 0, 10, 10), made);  // no second window
    EXPECT_EQ(w.of_get_picker_handle(), made);
    EXPECT_EQ(w.of_create_picker(-5, 0, 0, 0, 10, 10), made);
    nvo_comctl_datetime other;
    EXPECT_EQ(other.of_create_picker(-5, 0, 0, 0, 10, 10), 0);  // no such parent: nothing made
    EXPECT_EQ(other.il_picker_hwnd, 0);
    // A copy drives the same picker.
    nvo_comctl_datetime copy = w;
    EXPECT_TRUE(copy.of_set_picker_value(Value(dt(2024, 5, 6, 7, 8, 9))));
    EXPECT_EQ(w.of_get_picker_value().toDateTime(), dt(2024, 5, 6, 7, 8, 9));
    // Attaching the picker it holds keeps it.
    w.of_attach_picker(made);
    EXPECT_NE(search::DateTimePick::fromHandle(made), nullptr);
    // Attaching another live picker destroys the held one first.
    const long second = other.of_create_picker(host->handle(), 0, 0, 40, 120, 22);
    w.of_attach_picker(second);
    EXPECT_EQ(w.il_picker_hwnd, second);
    EXPECT_EQ(search::DateTimePick::fromHandle(made), nullptr);
    EXPECT_TRUE(copy.of_get_picker_value().isNull());  // the copy's picker is gone
    EXPECT_TRUE(w.of_destroy_picker());
    EXPECT_EQ(w.il_picker_hwnd, 0);
    EXPECT_EQ(other.of_get_picker_handle(), -1);
    EXPECT_FALSE(other.of_set_picker_value(Value(dt(2024, 1, 1))));
}

TEST_F(PickerTest, PaintedLooks) {
    using rt::draw::sys::Highlight;
    const auto& sc = rt::draw::systemColors();
    uo_comctl_datetime& p = picker();
    p.of_set_date(Value(rt::Date{2024, 3, 5}));
    const int w = rt::unitsToPixelsX(p.width()), h = rt::unitsToPixelsY(p.height());
    const auto l = p.layout(w, h);
    struct Case {
        const char* state;
        bool focus, enabled, none;
        rt::draw::Color background, yearField;
    };
    const Case cases[] = {
        {"normal", false, true, false, sc.get(rt::draw::sys::Window), sc.get(rt::draw::sys::WindowText)},
        {"focused", true, true, false, sc.get(rt::draw::sys::Window), sc.get(rt::draw::sys::HighlightText)},
        {"disabled", false, false, false, sc.get(rt::draw::sys::BtnFace), sc.get(rt::draw::sys::GrayText)},
        {"no date", false, true, true, sc.get(rt::draw::sys::Window), sc.get(rt::draw::sys::GrayText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        p.setEnabled(c.enabled);
        p.setStyle(c.none ? search::dts::ShowNone : 0);
        if (c.none) p.of_set_date(Value::null(rt::Kind::Date));
        if (c.focus) p.setFocus();
        else host->setFocusTo(nullptr);
        const auto canvas = paint(p);
        const auto lc = p.layout(w, h);
        EXPECT_EQ(canvas.getPixel(w - 20, 3), c.background);
        // The text is painted as boxes in its colour; a focused field sits on the highlight.
        EXPECT_EQ(canvas.getPixel(lc.fields[0].left + 1, lc.fields[0].top + 2), c.yearField);
        EXPECT_EQ(canvas.getPixel(lc.fields[0].left - 1, lc.fields[0].top + 2),
                  c.focus ? sc.get(Highlight) : c.background);
        // Sunken edge: shadow at the top-left, highlight at the bottom-right.
        EXPECT_EQ(canvas.getPixel(0, h / 2), sc.get(rt::draw::sys::BtnShadow));
        EXPECT_EQ(canvas.getPixel(w - 1, h / 2), sc.get(rt::draw::sys::BtnHighlight));
        // The up-down pair on the button face.
        EXPECT_EQ(canvas.getPixel(l.up.left + 3, l.up.top + 3), sc.get(rt::draw::sys::BtnFace));
        if (c.none) {
            EXPECT_NE(lc.check.width(), 0);
        }
        if (c.none) p.of_set_date(Value(rt::Date{2024, 3, 5}));
    }
    p.setEnabled(true);
    p.setStyle(0);
    host->setFocusTo(nullptr);
    expectGolden(paint(p), "search", "datetimepick.png");
}

}  // namespace
