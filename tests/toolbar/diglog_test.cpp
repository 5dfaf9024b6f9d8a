// The dialog ancestor of the period reports on a real descendant: centred at open with today's period,
// F4 and the query button retrieve (the end time of a preset follows the clock, a custom one stays), a start
// after the end is refused by the descendant, F5 prints, the grid and buttons follow the window's size,
// Esc closes and the resize service goes with the window.
#include "report_fixture.h"
#include "runtime/core/user.h"
#include "toolbar/f_autocenter.h"

namespace {

using reporttest::at;

// A press and release of the left button on an XP-style button, as the front end reports them.
void press(rt::Control& b) {
    rt::app().deliver([&] { b.triggerEvent("lbuttondown", {rt::Value(1L), rt::Value(10L), rt::Value(10L)}); });
    rt::app().deliver([&] { b.triggerEvent("lbuttonup", {rt::Value(0L), rt::Value(10L), rt::Value(10L)}); });
}

class DiglogTest : public reporttest::ReportTest {};

TEST_F(DiglogTest, OpensCentredWithTodayAndQueriesThePeriod) {
    seedCheckouts();
    auto& w = openReport();
    const int sw = rt::pixelsToUnitsX(rt::app().screenWidth), sh = rt::pixelsToUnitsY(rt::app().screenHeight);
    EXPECT_EQ(w.x(), static_cast<int>((sw - w.width()) * 0.5));
    EXPECT_EQ(w.y(), static_cast<int>((sh - w.height()) * 0.5));
    EXPECT_EQ(w.uo_1->ddlb_section->text(), "本日");

    // F4 at 14:05:09 with a preset: the end time follows the clock, the period retrieves today's bills
    // until then.
    now = at(2024, 3, 5, 14, 5, 9);
    w.uo_1->em_2->setText("10:00:00");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(w.uo_1->em_2->text(), "14:05:09");
    ASSERT_EQ(w.dw_1->RowCount(), 2);
    EXPECT_EQ(w.dw_1->GetItemString(1, "dh"), "2403050001");

    // The button does the same; a custom period keeps its typed end.
    now = at(2024, 3, 5, 19, 0, 0);
    press(*w.uo_cb_1);
    EXPECT_EQ(w.dw_1->RowCount(), 3);
    w.uo_1->ddlb_section->selectItem("自定义", 0);
    w.uo_1->of_set_section(rt::Value("自定义"));
    w.uo_1->em_2->setText("12:00:00");
    rt::user::key(w, rt::KeyF4);
    EXPECT_EQ(w.uo_1->em_2->text(), "12:00:00");
    EXPECT_EQ(w.dw_1->RowCount(), 2);

    // A click on a row highlights it alone; a click below the rows keeps the selection.
    rt::app().deliver([&] { w.dw_1->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(2L), rt::Value("dh")}); });
    EXPECT_TRUE(w.dw_1->IsSelected(2));
    EXPECT_FALSE(w.dw_1->IsSelected(1));
    EXPECT_EQ(w.dw_1->GetRow(), 2);
    rt::app().deliver([&] { w.dw_1->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value("")}); });
    EXPECT_TRUE(w.dw_1->IsSelected(2));

    // F5 and the print button both print the result.
    rt::user::key(w, rt::KeyF5);
    press(*w.uo_cb_3);
    EXPECT_EQ(printer.jobs(), 2);
    EXPECT_GE(printer.sheets().size(), 2u);
}

TEST_F(DiglogTest, EnterMovesOnAndEscCloses) {
    auto& w = openReport();
    rt::Ref<rt::Window> ref(&w);
    w.uo_1->ddlb_section->selectItem("自定义", 0);
    w.uo_1->of_set_section(rt::Value("自定义"));
    w.uo_1->em_1->setFocus();
    rt::user::key(w, rt::KeyTab);
    rt::Control* afterTab = w.focusedControl();
    ASSERT_NE(afterTab, w.uo_1->em_1);
    w.uo_1->em_1->setFocus();
    rt::user::key(*w.uo_1->em_1, rt::KeyEnter);
    EXPECT_EQ(w.focusedControl(), afterTab);
    EXPECT_EQ(w.dw_1->RowCount(), 0);  // Enter never queries
    rt::user::key(w, rt::KeyEscape);
    EXPECT_FALSE(ref.isValid());
}

TEST_F(DiglogTest, ResizeKeepsTheGridAndButtonsInPlace) {
    auto& w = openReport();
    // Flush from the opening on, before any resize: the grid meets the right edge, the buttons sit 20
    // units above the bottom, the band spans the window.
    EXPECT_EQ(w.dw_1->x() + w.dw_1->width(), w.workSpaceWidth());
    EXPECT_EQ(w.uo_cb_1->y() + w.uo_cb_1->height(), w.workSpaceHeight() - 20);
    EXPECT_EQ(w.p_1->x() + w.p_1->width(), w.width());
    EXPECT_EQ(w.gb_2->width(), w.width());
    EXPECT_EQ(w.of_init_dialog(true), 0);
    EXPECT_EQ(w.of_init_dialog(std::nullopt), -1);
    rt::user::resizeWindow(w, 3200, 1900);
    const int gridRight = w.dw_1->x() + w.dw_1->width();
    const int gridBottom = w.dw_1->y() + w.dw_1->height();
    const int queryX = w.uo_cb_1->x(), closeX = w.uo_cb_2->x(), queryY = w.uo_cb_1->y();
    EXPECT_EQ(gridRight, w.workSpaceWidth());
    EXPECT_EQ(w.uo_cb_1->y() + w.uo_cb_1->height(), w.workSpaceHeight() - 20);

    rt::user::resizeWindow(w, 3500, 2000);
    EXPECT_EQ(w.dw_1->x() + w.dw_1->width(), gridRight + 300);
    EXPECT_EQ(w.dw_1->y() + w.dw_1->height(), gridBottom + 100);
    EXPECT_EQ(w.uo_cb_1->x(), queryX + 300);
    EXPECT_EQ(w.uo_cb_2->x(), closeX + 300);
    EXPECT_EQ(w.uo_cb_1->y(), queryY + 100);
    EXPECT_EQ(w.p_1->x() + w.p_1->width(), 3500);
    EXPECT_EQ(w.gb_2->width(), 3500);
    EXPECT_EQ(w.r_1->width(), 3500 - w.p_1->width() + 100);

    EXPECT_EQ(w.of_init_dialog(false), 1);
    EXPECT_EQ(w.of_init_dialog(false), 0);
    rt::user::resizeWindow(w, 3000, 1800);  // only the decoration follows now
    EXPECT_EQ(w.uo_cb_1->x(), queryX + 300);
    EXPECT_EQ(w.gb_2->width(), 3000);
}

TEST_F(DiglogTest, ServerDateAndItsFallback) {
    setServerTime("2024-03-05 14:05:09");
    EXPECT_EQ(toolbar::f_getdate().toDateTime(), at(2024, 3, 5, 14, 5, 9));
    // A server that does not answer gives the workstation's clock.
    corefun::setSQLCA(nullptr);
    const rt::DateTime before = rt::DateTime::now();
    const rt::DateTime got = toolbar::f_getdate().toDateTime();
    const rt::DateTime floor{before.date, rt::Time{before.time.hour, before.time.minute, 0, 0}};
    EXPECT_FALSE(got < floor);
    corefun::setSQLCA(tx.get());
    // A server answer that is blank as text is no time either.
    setServerTime("   ");
    const rt::Value blank = toolbar::f_getdate();
    ASSERT_FALSE(blank.isNull());
    EXPECT_FALSE(blank.toDateTime() < floor) << blank.toString();
    // A server that answers with no value gives no value: null is passed on, not the workstation's clock.
    sqlite3_create_function_v2(
        tx->handle(), "getdate", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }, nullptr, nullptr, nullptr);
    const rt::Value none = toolbar::f_getdate();
    EXPECT_TRUE(none.isNull()) << none.toString();
    EXPECT_EQ(none.kind(), rt::Kind::DateTime);
}

TEST_F(DiglogTest, StartAfterEndIsRefusedByTheDescendant) {
    seedCheckouts();
    auto& w = openReport();
    w.uo_1->ddlb_section->selectItem("自定义", 0);
    w.uo_1->of_set_section(rt::Value("自定义"));
    // Typed in the selector, the reversed period is taken without a word; the query refuses it.
    const std::size_t shown = driver.messages().size();
    rt::user::type(*w.uo_1->em_1, "20:00:00");
    rt::user::key(*w.uo_1->em_1, rt::KeyEnter);
    rt::user::type(*w.uo_1->em_2, "08:00:00");
    rt::user::key(*w.uo_1->em_2, rt::KeyEnter);
    EXPECT_EQ(driver.messages().size(), shown);
    driver.answer(1);
    rt::user::key(w, rt::KeyF4);
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->text, toolbar::kStartAfterEnd);
    EXPECT_EQ(w.dw_1->RowCount(), 0);
}

// In the parent: 10 left of the middle and up by half the parent's height beyond its workspace (none here:
// the workspace is the whole window), never left of or above it; on the screen: the middle, a window larger
// than the screen not corrected. The window is drawn once: its redraw goes off before it moves and on after,
// also when it cannot be placed.
TEST(Centring, ParentScreenAndServerDate) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    application.screenWidth = 175;   // 800 units
    application.screenHeight = 150;  // 600 units
    auto parent = std::make_shared<rt::Window>();
    parent->resize(1800, 1600);
    auto child = std::make_shared<rt::Window>();
    struct Recorder : rt::Renderer {
        rt::Object* child = nullptr;
        std::vector<std::string> changes;
        void propertyChanged(rt::Object& o, rt::PropertyName p) override {
            if (&o == child && (p == "Redraw" || p == "X" || p == "Y")) changes.emplace_back(p.text());
        }
    } rec;
    rec.child = child.get();
    rt::Renderer* before = application.renderer();
    application.setRenderer(&rec);
    const std::vector<std::string> placed = {"Redraw", "X", "Y", "Redraw"}, stays = {"Redraw", "Redraw"};
    const struct Case {
        int width, height;
        rt::Window* parent;
        std::optional<bool> inParent;
        int x, y;
        const std::vector<std::string>& changes;
    } cases[] = {
        {900, 700, parent.get(), true, 440, 450, placed},
        {901, 701, parent.get(), std::nullopt, 439, 449, placed},  // 439.5 and 449.5 truncated
        {2000, 2700, parent.get(), true, 0, 0, placed},           // never left of or above the parent
        {1778, 800, parent.get(), true, 1, 400, placed},           // 1 is not below 1
        {400, 300, nullptr, false, 200, 150, placed},
        {401, 301, nullptr, false, 199, 149, placed},
        {1000, 700, nullptr, false, -100, -50, placed},            // larger than the screen
        {400, 300, nullptr, true, 7, 9, stays},                    // no parent: stays where it is
    };
    for (const Case& c : cases) {
        child->move(7, 9);
        child->resize(c.width, c.height);
        rec.changes.clear();
        toolbar::f_autocenter(child.get(), c.parent, c.inParent);
        EXPECT_EQ(child->x(), c.x) << c.width;
        EXPECT_EQ(child->y(), c.y) << c.height;
        EXPECT_EQ(rec.changes, c.changes) << c.width;
        EXPECT_TRUE(child->redraw());
    }
    application.screenWidth = 0;  // the screen cannot be read: stays, redraw on again
    child->move(7, 9);
    rec.changes.clear();
    toolbar::f_autocenter(child.get(), nullptr, false);
    EXPECT_EQ(rec.changes, stays);
    EXPECT_EQ(child->x(), 7);
    application.setRenderer(before);
    toolbar::f_autocenter(nullptr, parent.get(), true);

    application.screenWidth = 175;
    child->resize(800, 600);
    EXPECT_EQ(toolbar::window_center(*child), 1);
    EXPECT_EQ(child->x(), 0);
    EXPECT_EQ(child->y(), 0);
    child->resize(401, 301);
    EXPECT_EQ(toolbar::window_center(*child), 1);
    EXPECT_EQ(child->x(), 199);
    EXPECT_EQ(child->y(), 149);
    application.screenWidth = 0;
    driver.answer(1);
    EXPECT_EQ(toolbar::window_center(*child), 0);
    EXPECT_EQ(driver.lastMessage()->title, "错误信息");
    EXPECT_EQ(driver.lastMessage()->text, "环境配置错误，请退出重来！");
    EXPECT_EQ(driver.lastMessage()->icon, rt::Icon::StopSign);
    EXPECT_EQ(child->x(), 199);

    // Without a database the workstation's clock answers.
    const rt::DateTime now = rt::DateTime::now();
    const rt::Value d = toolbar::f_getdate();
    EXPECT_FALSE(d.isNull());
    const rt::DateTime floor{now.date, rt::Time{now.time.hour, now.time.minute, 0, 0}};
    EXPECT_FALSE(d.toDateTime() < floor);
}

}  // namespace
