// The date-range selector on a demo report window: the presets give the right periods (month and year
// ends, leap years), "自定义" unlocks the editors, and what is typed is taken as it stands.
#include "runtime/core/user.h"
#include "search/controls_registration.h"
#include "search/uo_date_sec.h"
#include "tests/common/owner_drawn.h"

namespace {

const bool kDateSecClasses = (search::registerControlClasses(), true);

using search::uo_date_sec;
using rt::Value;

rt::DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return rt::DateTime{rt::Date{y, mo, d}, rt::Time{h, mi, s, 0}};
}

class DateSecTest : public ownerdrawn::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        uo_date_sec::clock() = [this] { return now; };
    }
    void TearDown() override {
        uo_date_sec::clock() = [] { return rt::DateTime::now(); };
        ControlsTest::TearDown();
    }
    // The selector as the report dialogs place it: by class name, as "uo_1".
    uo_date_sec& placeSelector() {
        auto* c = dynamic_cast<uo_date_sec*>(host->openUserObject("uo_date_sec", "uo_1", 40, 40));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    std::pair<rt::DateTime, rt::DateTime> range(uo_date_sec& s) {
        Value a, b;
        s.of_get_range(a, b);
        EXPECT_FALSE(a.isNull());
        EXPECT_FALSE(b.isNull());
        return {a.toDateTime(), b.toDateTime()};
    }
    static bool editorsEnabled(const uo_date_sec& s) {
        const bool on = s.uo_start->enabled();
        EXPECT_EQ(s.uo_end->enabled(), on);
        EXPECT_EQ(s.em_1->enabled(), on);
        EXPECT_EQ(s.em_2->enabled(), on);
        return on;
    }
    rt::DateTime now = at(2024, 3, 5, 14, 25, 36);
};

TEST_F(DateSecTest, ANewSelectorShowsTodayLocked) {
    uo_date_sec& s = placeSelector();
    EXPECT_EQ(s.ddlb_section->item(s.ddlb_section->selectedIndex()), "本日");
    EXPECT_EQ(s.ddlb_section->text(), "本日");  // the text the dialogs compare with "自定义"
    EXPECT_EQ(range(s), std::make_pair(at(2024, 3, 5), at(2024, 3, 5, 14, 25, 36)));
    EXPECT_FALSE(editorsEnabled(s));
    EXPECT_FALSE(s.ddlb_section->enabled() == false);
    // Children in their declared order, reachable by name.
    const char* names[] = {"uo_end", "em_2", "em_1", "st_start", "ddlb_section", "st_1", "gb_title", "uo_start"};
    ASSERT_EQ(s.controls().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(s.controls()[i]->name(), names[i]);
    // Read by name, as the dialogs that know the selector only by its class do.
    auto period = std::make_shared<std::vector<Value>>();
    rt::EventArgs byName;
    byName.extra = period;
    EXPECT_EQ(s.triggerEvent("of_get_range", byName).value, 1);
    ASSERT_EQ(period->size(), 2u);
    EXPECT_EQ((*period)[1].toDateTime(), at(2024, 3, 5, 14, 25, 36));
    s.of_set_title("营业时间");
    EXPECT_EQ(s.gb_title->text(), "营业时间");
}

TEST_F(DateSecTest, PresetsGiveTheirPeriods) {
    struct Case {
        rt::DateTime today;
        const char* preset;
        rt::Date start;
    };
    const Case cases[] = {
        {at(2024, 3, 5, 9), "一周", {2024, 2, 27}},
        {at(2024, 3, 1, 9), "一周", {2024, 2, 23}},   // across a leap February
        {at(2023, 3, 1, 9), "一周", {2023, 2, 22}},
        {at(2024, 1, 3, 9), "一周", {2023, 12, 27}},  // across the year end
        {at(2024, 1, 31, 9), "本月", {2024, 1, 1}},
        {at(2024, 2, 29, 9), "本月", {2024, 2, 1}},
        {at(2024, 1, 31, 9), "本年", {2024, 1, 1}},
        {at(2023, 12, 31, 23, 59, 59), "本年", {2023, 1, 1}},
        {at(2024, 12, 31, 9), "本日", {2024, 12, 31}},
    };
    uo_date_sec& s = placeSelector();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " on " + c.today.toString());
        now = c.today;
        // The user picks the preset from the list.
        ASSERT_TRUE(rt::user::select(*s.ddlb_section, s.ddlb_section->findItem(c.preset)));
        EXPECT_EQ(range(s), std::make_pair(rt::DateTime{c.start, {}}, c.today));
        EXPECT_EQ(s.em_1->text(), "00:00:00");
        EXPECT_FALSE(editorsEnabled(s));
    }
    // A preset is the period of the moment it is read: after midnight the new day's, and the editors show it
    // (a report left open over midnight asked for the day before).
    now = at(2025, 1, 1, 0, 0, 6);
    EXPECT_EQ(range(s), std::make_pair(at(2025, 1, 1), at(2025, 1, 1, 0, 0, 6)));
    Value shown;
    s.uo_start->of_get_date(shown);
    EXPECT_EQ(shown.toDate(), (rt::Date{2025, 1, 1}));
    for (const char* preset : {"本月", "本年"}) {
        ASSERT_TRUE(rt::user::select(*s.ddlb_section, s.ddlb_section->findItem(preset)));
        now = at(2026, 1, 1, 0, 0, 6);
        EXPECT_EQ(range(s), std::make_pair(at(2026, 1, 1), at(2026, 1, 1, 0, 0, 6))) << preset;
        now = at(2025, 1, 1, 0, 0, 6);
    }
}

TEST_F(DateSecTest, CustomUnlocksAndAPresetLocksAgain) {
    uo_date_sec& s = placeSelector();
    ASSERT_TRUE(rt::user::select(*s.ddlb_section, s.ddlb_section->findItem("自定义")));
    EXPECT_TRUE(editorsEnabled(s));
    EXPECT_EQ(range(s), std::make_pair(at(2024, 3, 5), at(2024, 3, 5, 23, 59, 59)));
    ASSERT_TRUE(rt::user::select(*s.ddlb_section, s.ddlb_section->findItem("本日")));
    EXPECT_FALSE(editorsEnabled(s));
    // Disabled editors take no keys.
    rt::user::key(*s.uo_start, rt::KeyDown);
    EXPECT_EQ(range(s).first, at(2024, 3, 5));
}

TEST_F(DateSecTest, NamesThatAreNoPresetChangeNothing) {
    uo_date_sec& s = placeSelector();
    s.of_set_section(Value("自定义"));
    s.uo_start->of_set_date(Value(rt::Date{2024, 3, 1}));
    now = at(2024, 6, 6, 6, 6, 6);
    const auto before = range(s);
    for (const Value& name : {Value(""), Value("本周"), Value("本 日"), Value::null(rt::Kind::String)}) {
        s.of_set_section(name);
        EXPECT_EQ(range(s), before);
        EXPECT_TRUE(editorsEnabled(s));
    }
    s.of_set_section(Value("  本日  "));
    EXPECT_EQ(range(s), std::make_pair(at(2024, 6, 6), at(2024, 6, 6, 6, 6, 6)));
    EXPECT_FALSE(editorsEnabled(s));
}

TEST_F(DateSecTest, DaysInMonth) {
    const long cases[][3] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2400, 2, 29},
                             {2023, 4, 30}, {2023, 0, 31}, {2023, 13, 31}, {2023, 12, 31}};
    for (const auto& c : cases) EXPECT_EQ(uo_date_sec::of_days_in_month(c[0], c[1]), c[2]) << c[0] << "-" << c[1];
}

// In custom mode the selector takes what is typed as it stands: a start moved past the end, an end time
// before the start time, no message; the period comes back in the order entered.
TEST_F(DateSecTest, TypingChecksNothingAndThePeriodComesBackAsEntered) {
    uo_date_sec& s = placeSelector();
    ASSERT_TRUE(rt::user::select(*s.ddlb_section, s.ddlb_section->findItem("自定义")));
    const std::size_t shown = driver->messages().size();
    rt::user::key(*s.uo_start, rt::KeyRight);
    rt::user::key(*s.uo_start, rt::KeyRight);
    rt::user::key(*s.uo_start, rt::KeyUp);  // the start one day past the end
    EXPECT_EQ(range(s).first, at(2024, 3, 6));
    rt::user::type(*s.em_1, "12:00:00");
    rt::user::key(*s.em_1, rt::KeyEnter);
    rt::user::type(*s.em_2, "11:00:00");
    rt::user::key(*s.em_2, rt::KeyEnter);
    EXPECT_EQ(range(s), std::make_pair(at(2024, 3, 6, 12), at(2024, 3, 5, 11)));
    EXPECT_EQ(driver->messages().size(), shown);
    EXPECT_EQ(s.em_2->text(), "11:00:00");
}

}  // namespace

// The labels 时段 and 至 stand apart from the boxes beside them, each text whole in its own room: a text
// one character wide needs 12 pixels, and two pixels on each side keep it off its neighbours.
TEST_F(DateSecTest, TheLabelsKeepApartFromTheBoxesBesideThem) {
    uo_date_sec& s = placeSelector();
    struct Label {
        rt::Control* label;
        rt::Control* before;  // left of it, or none
        rt::Control* after;
        int characters;
    };
    for (const Label& l : {Label{s.st_1, nullptr, s.ddlb_section, 2}, Label{s.st_start, s.em_1, s.uo_end, 1}}) {
        const int left = rt::unitsToPixelsX(l.label->x()), right = rt::unitsToPixelsX(l.label->x() + l.label->width());
        EXPECT_GE(right - left, 12 * l.characters) << l.label->name();
        if (l.before) EXPECT_GE(left - rt::unitsToPixelsX(l.before->x() + l.before->width()), 2) << l.label->name();
        EXPECT_GE(rt::unitsToPixelsX(l.after->x()) - right, 2) << l.label->name();
    }
}
