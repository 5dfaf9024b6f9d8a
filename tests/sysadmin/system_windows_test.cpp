// The system windows: the operation-log viewer (the lines newest first, the clearing in one unit leaving
// the line of the operator who cleared, a failing clearing told after its rollback), the about box, the
// splash and the lists' pop-up menu.
#include "sa_fixture.h"

#include "sysadmin/m_dw_popmenu.h"
#include "sysadmin/nvo_tooltips.h"
#include "sysadmin/w_about.h"
#include "sysadmin/w_data_backup.h"
#include "sysadmin/w_data_dele_all.h"
#include "sysadmin/w_data_dele_all_asa.h"
#include "sysadmin/w_see_howdo.h"
#include "sysadmin/w_splash.h"

namespace satest {
namespace {

class SystemWindowsTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        loginAs("admin");
        exec("insert into operation_log (操作员, 操作时间, 操作内容) values ('amy', '2026-01-01 08:00:00', '开台'), "
             "('bob', '2026-01-02 08:00:00', '结帐')");
    }
};

TEST_F(SystemWindowsTest, ListsTheLinesAndClearingLeavesTheOperatorsLine) {
    auto w = rt::open("w_see_howdo").cast<sysadmin::w_see_howdo>();
    ASSERT_EQ(w->dw_1->RowCount(), 2);
    EXPECT_EQ(w->dw_1->GetItemString(1, "操作员"), "bob");
    // The operator's line fails (after the delete and the reading of the list): nothing is cleared, and the
    // list shows the log as it is.
    tx->failNthStatement(3, 10);
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->title, "清除日志");
    EXPECT_EQ(lastMessage()->text.rfind("清除日志发生错误,错误原因:", 0), 0u);
    EXPECT_EQ(count("select count(*) from operation_log"), 2);
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->text, "清除日志完毕");
    EXPECT_EQ(text("select 操作员 || '/' || 操作内容 from operation_log"), "admin/清除日志");
    EXPECT_EQ(w->dw_1->RowCount(), 0) << "the operator's line shows when the window is opened again";
}

TEST_F(SystemWindowsTest, AboutBoxShowsTheTableCountAndClosesByEscOrEnter) {
    exec("insert into dining_table (餐台编号) values ('A1'), ('A2')");
    driver.onModal("w_about", [](rt::Window& w) {
        auto& a = dynamic_cast<sysadmin::w_about&>(w);
        EXPECT_EQ(a.st_8->text(), "2");
        rt::user::key(w, 'A');
        EXPECT_TRUE(w.isOpen());
        rt::user::key(w, rt::KeyEscape);
    });
    rt::open("w_about");
    EXPECT_EQ(application.findWindow("w_about"), nullptr);
    driver.onModal("w_about", [](rt::Window& w) { rt::user::key(*dynamic_cast<sysadmin::w_about&>(w).cb_1, rt::KeyEnter); });
    rt::open("w_about");
    EXPECT_EQ(application.findWindow("w_about"), nullptr);
}

TEST_F(SystemWindowsTest, SplashEndsAtItsTimerOrAClickAndNeverTwice) {
    auto splash = rt::open("w_splash").cast<sysadmin::w_splash>();
    ASSERT_TRUE(splash.isValid());
    application.advanceTime(2.0);
    EXPECT_NE(application.findWindow("w_splash"), nullptr);
    application.advanceTime(1.5);
    EXPECT_EQ(application.findWindow("w_splash"), nullptr);
    auto again = rt::open("w_splash").cast<sysadmin::w_splash>();
    rt::user::click(*again->p_face);
    EXPECT_EQ(application.findWindow("w_splash"), nullptr);
    application.advanceTime(4.0);  // no second ending
}

TEST_F(SystemWindowsTest, PopMenuEntriesRaiseTheirEventsOnTheirOwnTarget) {
    auto list = rt::open("w_see_howdo").cast<sysadmin::w_see_howdo>();
    auto other = rt::open("w_data_w_restore_asa");  // a target that declares none of the events
    std::vector<std::string> raised;
    for (const char* e : {"ue_addrow", "ue_statistic", "ue_print_setup"})
        list->on(e, [&raised, e](rt::EventArgs&) {
            raised.push_back(e);
            return 0L;
        });
    auto a = rt::createObject<sysadmin::m_dw_popmenu>("m_dw_popmenu");
    auto b = rt::createObject<sysadmin::m_dw_popmenu>("m_dw_popmenu");
    a->io_target = list.get();
    b->io_target = other.get();
    EXPECT_EQ(a->m_count->text(), "统计指标");
    rt::user::choose(*a->m_addrow);
    rt::user::choose(*a->m_count);
    rt::user::choose(*a->m_print);
    rt::user::choose(*a->m_sort);  // not declared: nothing
    rt::user::choose(*b->m_addrow);
    EXPECT_EQ(raised, (std::vector<std::string>{"ue_addrow", "ue_statistic", "ue_print_setup"}));
    a->destroy();
    b->destroy();
}

// Every entry in its place with its caption, each raising its own event once (separators none).
TEST_F(SystemWindowsTest, EveryPopMenuEntryRaisesItsOwnEvent) {
    auto list = rt::open("w_see_howdo").cast<sysadmin::w_see_howdo>();
    auto menu = rt::createObject<sysadmin::m_dw_popmenu>("m_dw_popmenu");
    menu->io_target = list.get();
    struct Entry {
        rt::Menu* item;
        const char* caption;
        const char* event;
    };
    const Entry entries[] = {
        {menu->m_addrow, "增加行", "ue_addrow"},      {menu->m_delrow, "删除行", "ue_delrow"},
        {menu->m_1, "-", nullptr},                    {menu->m_sort, "综合排序", "ue_sort"},
        {menu->m_filter, "条件过滤", "ue_filter"},    {menu->m_find, "字符查找", "ue_find"},
        {menu->m_replace, "字符替换", "ue_replace"},  {menu->m_count, "统计指标", "ue_statistic"},
        {menu->m_visible, "字段显示", "ue_visible"},  {menu->m_2, "-", nullptr},
        {menu->m_preview, "打印预览", "ue_print_preview"}, {menu->m_print, "打印设置", "ue_print_setup"},
    };
    std::vector<std::string> raised;
    for (const Entry& e : entries)
        if (e.event) list->on(e.event, [&raised, ev = std::string(e.event)](rt::EventArgs&) {
            raised.push_back(ev);
            return 0L;
        });
    ASSERT_EQ(menu->m_item->items().size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const Entry& e = entries[i];
        EXPECT_EQ(menu->m_item->items()[i].get(), e.item) << e.caption;
        EXPECT_EQ(e.item->text(), e.caption);
        raised.clear();
        rt::user::choose(*e.item);
        EXPECT_EQ(raised, e.event ? std::vector<std::string>{e.event} : std::vector<std::string>{}) << e.caption;
    }
    menu->destroy();
}

TEST_F(SystemWindowsTest, ClearingChoiceTakesTheStockOutWhileTheGoodsAreTicked) {
    for (const char* cls : {"w_data_dele_all", "w_data_dele_all_asa"}) {
        SCOPED_TRACE(cls);
        auto w = rt::open(cls);
        auto* stock = dynamic_cast<rt::CheckBox*>(w->control("cbx_kcs"));
        auto* goods = dynamic_cast<rt::CheckBox*>(w->control("cbx_hp"));
        ASSERT_TRUE(stock && goods);
        rt::user::click(*stock);
        rt::user::click(*goods);
        EXPECT_FALSE(stock->checked());
        EXPECT_FALSE(stock->enabled());
        rt::user::click(*goods);
        EXPECT_TRUE(stock->enabled());
        EXPECT_FALSE(stock->checked());  // not restored
        rt::close(*w);
    }
}

// One layout unit a pixel, so that the screen has the sizes of the worked cases: the middle of the screen
// with the fraction dropped, 1 where the window is as large as the screen or larger; -1 and no move for
// no window, a closed one, or a screen below one unit either way.
TEST_F(SystemWindowsTest, WindowCentringStandsTheWindowInTheMiddleOfTheScreen) {
    application.unitsPerPixelX = application.unitsPerPixelY = 1.0;
    auto w = application.openObject(std::make_shared<rt::Window>());
    struct Case {
        int screenWidth, screenHeight, width, height, x, y;
    };
    const Case cases[] = {
        {801, 601, 400, 300, 200, 150},  // 400.5 - 200 = 200.5
        {800, 600, 401, 301, 199, 149},  // 400 - 200.5 = 199.5
        {800, 600, 800, 600, 1, 1},      // as large as the screen
        {800, 600, 807, 300, 1, 150},    // wider
        {800, 600, 400, 650, 200, 1},    // taller
        {800, 600, 799, 599, 0, 0},      // half a unit, dropped
    };
    for (const Case& c : cases) {
        application.screenWidth = c.screenWidth;
        application.screenHeight = c.screenHeight;
        w->move(333, 444);
        w->resize(c.width, c.height);
        EXPECT_EQ(sysadmin::f_window_center(w.get()), 1) << c.width;
        EXPECT_EQ(w->x(), c.x) << c.width;
        EXPECT_EQ(w->y(), c.y) << c.height;
        EXPECT_EQ(sysadmin::f_window_center(w.get()), 1) << "again " << c.width;  // already centred
        EXPECT_EQ(w->x(), c.x) << c.width;
    }
    EXPECT_EQ(sysadmin::f_window_center(nullptr), -1);
    for (const auto& [sw, sh] : std::vector<std::pair<int, int>>{{800, 0}, {0, 600}}) {
        application.screenWidth = sw;
        application.screenHeight = sh;
        w->move(7, 9);
        EXPECT_EQ(sysadmin::f_window_center(w.get()), -1) << sw << " x " << sh;
        EXPECT_EQ(w->x(), 7);
        EXPECT_EQ(w->y(), 9);
    }
    application.screenWidth = 800;
    application.screenHeight = 600;
    rt::close(*w);
    EXPECT_EQ(sysadmin::f_window_center(w.get()), -1) << "a closed window";
}

TEST_F(SystemWindowsTest, FileBackupWritesThePickedFileOnlyOnceOneWasPicked) {
    auto w = rt::open("w_data_backup").cast<sysadmin::w_data_backup>();
    EXPECT_FALSE(w->cb_begin->enabled());
    driver.cancelFileDialog();
    rt::user::click(*w->cb_3);
    EXPECT_FALSE(w->cb_begin->enabled());
    const std::string target = (dir / "a.jyt").string();
    driver.answerFileSave(target);
    rt::user::click(*w->cb_3);
    EXPECT_EQ(w->sle_filename->text(), target);
    EXPECT_EQ(w->st_path->text(), dir.string() + "/");
    EXPECT_EQ(sysadmin::folderBefore("/a.jyt/a.jyt", "a.jyt"), "/");
    driver.answer("ok");
    rt::user::click(*w->cb_begin);
    EXPECT_EQ(lastMessage()->text, "数据库备份成功。");
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(application.findWindow("w_data_backup"), nullptr);
}

TEST_F(SystemWindowsTest, TooltipsObjectMakesItsWindowOnTheFirstToolAndNumbersTheTools) {
    auto w = rt::open("w_see_howdo").cast<sysadmin::w_see_howdo>();
    rt::Control& list = *w->dw_1;
    rt::Control& button = *w->cb_1;
    {
        sysadmin::nvo_tooltips never;  // no tool: no window made, none to destroy
        EXPECT_FALSE(never.of_isvisible());
        EXPECT_EQ(never.il_handle, 0);
    }
    sysadmin::nvo_tooltips tips;
    EXPECT_EQ(tips.of_addtool(&list, "操作日志", 16), 0);
    tips.ii_balloon = 1;  // too late: the window is plain already
    EXPECT_EQ(tips.of_addtool(&button, "清除全部日志", 0), 1);
    EXPECT_FALSE(tips.window()->balloon());
    EXPECT_EQ(tips.window()->style(), 0x02u);
    // A refused tool uses its number up.
    EXPECT_EQ(tips.of_addtool(nullptr, "x", 0), -1);
    EXPECT_EQ(tips.of_addtool(&button, "再一个", 0), 3);
    const commonfun::TipTool* t = tips.window()->tool(list.handle(), 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rect.right, rt::unitsToPixelsX(list.width()));
    EXPECT_EQ(t->rect.bottom, rt::unitsToPixelsY(list.height()));
    EXPECT_EQ(t->text, "操作日志");  // the whole text, Chinese unchanged

    // Relayed: a move over the button shows its first tool's tip, a press takes it away.
    rt::message().longParm = 3 * 65536 + 4;
    tips.of_relaymousemove(&button);
    EXPECT_TRUE(tips.of_isvisible());
    EXPECT_EQ(tips.window()->shown().text, "清除全部日志");
    tips.of_relaylbuttondown(&button);
    EXPECT_FALSE(tips.of_isvisible());
    // Tracked at a packed position: each value as its 16-bit two's complement.
    tips.of_settrackposition(-1, 2);
    tips.of_trackactivate(&button, 1, true);
    EXPECT_EQ(tips.window()->shown().x, -1);
    EXPECT_EQ(tips.window()->shown().y, 2);
    tips.of_trackactivate(&button, 1, false);
    EXPECT_FALSE(tips.of_isvisible());
    // The setters.
    tips.of_settiptext(&button, 1, "清除");
    EXPECT_EQ(tips.window()->tool(button.handle(), 1)->text, "清除");
    tips.of_settiprect(&button, 1, 1, 2, 30, 40);
    EXPECT_EQ(tips.window()->tool(button.handle(), 1)->rect.bottom, 40);
    tips.of_setmaxwidth(100);
    EXPECT_EQ(tips.window()->maxWidth(), rt::unitsToPixelsX(100));
    tips.of_settitle(2, "注意");
    EXPECT_EQ(tips.window()->titleIcon(), 2);
    EXPECT_EQ(tips.window()->title(), "注意");
    tips.of_setbkcolor(0xE1FFFF);
    EXPECT_EQ(tips.window()->backColor(), 0xE1FFFF);
    tips.of_setfont(5);
    EXPECT_EQ(tips.window()->font(), 5);
    EXPECT_EQ(tips.of_removetool(&button, 1), 1);
    EXPECT_EQ(tips.window()->tool(button.handle(), 1), nullptr);
    EXPECT_EQ(tips.of_removetool(&button, 42), 1);

    // A balloon when the switch is 1 before the first tool.
    sysadmin::nvo_tooltips balloon;
    balloon.ii_balloon = 1;
    balloon.of_addtool(&button, "b", 0);
    EXPECT_TRUE(balloon.window()->balloon());
    EXPECT_EQ(balloon.window()->style(), 0x42u);
}

}  // namespace
}  // namespace satest
