// The table board: filling, counts and clock, timer and automatic refresh, filters and search, the clicked
// table's panel, the right-click menu and its entries, and the check of timed services about to end.
#include "tests/toolbar/board_fixture.h"

#include <fstream>
#include <map>

#include "runtime/core/user.h"
#include "toolbar/m_main.h"
#include "toolbar/m_popupmain.h"

namespace boardtest {
namespace {

using tbtest::openedLog;

TEST_F(BoardTest, OpenFillsEveryTableWithItsStatePicture) {
    open();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A01", "A02", "A03", "A04", "B01", "B02"}));
    EXPECT_EQ(pictures(), (std::vector<int>{1, 3, 4, 5, 5, 3}));  // 停用 and no state: picture 5
    EXPECT_EQ(board->is_selected_table, "");
    EXPECT_EQ(board->ddlb_1->items(), (std::vector<std::string>{"大厅", "包厢", "全部"}));
    EXPECT_EQ(board->ddlb_1->text(), "全部");
    EXPECT_EQ(board->ddlb_2->text(), "大图表");
    EXPECT_EQ(board->ddlb_3->text(), "全部");
    EXPECT_EQ(status("st_unitname"), "今日占用2");
    EXPECT_EQ(status("st_mess"), "今日可用1");
    EXPECT_EQ(board->dw_4->GetItemDateTime(1, "sys_date").toString(), "2026-12-16 10:00:00");
    EXPECT_EQ(board->timerInterval(), 1.0);
    // The panel describes no table; the figures: tables, free, occupied, booked, other, bills, guests,
    // merged bills, bookings today.
    EXPECT_EQ(panel("t1"), "");
    const char* expected[9] = {"6", "1", "2", "1", "2", "2", "8", "1", "1"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(panel(("f" + std::to_string(i + 1)).c_str()), expected[i]) << i + 1;
    EXPECT_EQ(board->is_refresh_mode, "手动");
}

TEST_F(BoardTest, DemoDatabaseShowsOccupiedFreeBookedAndDisabledTables) {
    open(true);
    EXPECT_EQ(board->lv_1->totalItems(), 30);
    std::map<int, int> byPicture;
    for (int p : pictures()) ++byPicture[p];
    EXPECT_EQ(byPicture[1], 25);
    EXPECT_EQ(byPicture[3], 3);
    EXPECT_EQ(byPicture[4], 1);
    EXPECT_EQ(byPicture[5], 1);
    EXPECT_EQ(status("st_unitname"), "今日占用3");
    EXPECT_EQ(status("st_mess"), "今日可用25");
    rt::user::select(*board->ddlb_1, 2);  // 包厢
    EXPECT_EQ(board->lv_1->totalItems(), 10);
}

TEST_F(BoardTest, TimerWritesClockAndBracketedCountsButManualModeNeverReloads) {
    open();
    serverTime() = "2026-12-16 10:00:01";
    application.advanceTime(1);
    EXPECT_EQ(board->dw_4->GetItemDateTime(1, "sys_date").toString(), "2026-12-16 10:00:01");
    EXPECT_EQ(status("st_unitname"), "今日占用[2]");
    EXPECT_EQ(status("st_mess"), "今日可用[1]");
    exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态) values ('C01', '大厅', '可供')");
    application.advanceTime(30);
    EXPECT_EQ(board->lv_1->totalItems(), 6);  // never reloaded
    EXPECT_EQ(status("st_mess"), "今日可用[2]");  // the counts follow every second
    EXPECT_EQ(board->ii_refresh_ticks, 31);
}

TEST_F(BoardTest, AutomaticModeReloadsOnTickSPlusTwoThenEverySPlusOne) {
    openWith(false, false);
    exec("update refresh_setting set 刷新方式 = '自动', 刷新秒数 = 10");
    board = rt::open<toolbar::w_main_splash>("w_main_splash").get();
    exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态) values ('C01', '大厅', '可供')");
    application.advanceTime(11);
    EXPECT_EQ(board->lv_1->totalItems(), 6);
    application.advanceTime(1);  // tick 12
    EXPECT_EQ(board->lv_1->totalItems(), 7);
    exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态) values ('C02', '大厅', '可供')");
    application.advanceTime(10);
    EXPECT_EQ(board->lv_1->totalItems(), 7);
    application.advanceTime(1);  // 11 ticks later
    EXPECT_EQ(board->lv_1->totalItems(), 8);
}

TEST_F(BoardTest, BusyMarkKeepsTicksUnderAnOpenQuestionFromStartingASecondRefresh) {
    openWith(false, false);
    exec("update refresh_setting set 刷新方式 = '自动', 刷新秒数 = 0");
    exec("insert into bill_item (餐台编号, 消费项目, 项目编码, 单价, 数量, 总金, 消费结束时间) values "
         "('A02', '足底按摩', '1001', 600000, 1, 600000, '2026-12-16 10:03:00')");
    board = rt::open<toolbar::w_main_splash>("w_main_splash").get();
    // Tick 2 runs the check; its question stays open for 60 seconds while ticks go on.
    driver->answer("no", 60);
    application.advanceTime(2);
    EXPECT_EQ(driver->messages().size(), 1u);  // no second question from the nested ticks
    EXPECT_EQ(board->ii_refresh_busy, 0);
    EXPECT_EQ(board->ii_refresh_ticks, 1);  // restarted when both clicks returned
}

TEST_F(BoardTest, RoomTypeAndStateFiltersAndTheReloadButtons) {
    open();
    board->is_selected_table = "A02";
    rt::user::select(*board->ddlb_1, 2);  // 包厢
    EXPECT_EQ(labels(), (std::vector<std::string>{"B01", "B02"}));
    EXPECT_EQ(board->is_selected_table, "A02");  // a refresh by type keeps the selection
    rt::user::select(*board->ddlb_3, 3);  // 占用, across every room type
    EXPECT_EQ(labels(), (std::vector<std::string>{"A02", "B02"}));
    EXPECT_EQ(pictures(), (std::vector<int>{3, 3}));
    rt::user::select(*board->ddlb_3, 5);  // 停用
    EXPECT_EQ(labels(), (std::vector<std::string>{"A04"}));
    rt::user::select(*board->ddlb_3, 1);  // 全部: as cb_2 (by the room type still chosen)
    EXPECT_EQ(labels(), (std::vector<std::string>{"B01", "B02"}));
    rt::user::click(*board->cb_4);  // every table, the filter back on 全部
    EXPECT_EQ(board->lv_1->totalItems(), 6);
    EXPECT_EQ(board->ddlb_1->text(), "全部");
    EXPECT_EQ(board->is_selected_table, "");
    EXPECT_EQ(panel("t1"), "");
    exec("update dining_table set 餐台状态 = '可供' where 餐台编号 = 'A04'");
    rt::user::click(*board->cb_5);
    EXPECT_EQ(pictures()[3], 1);
}

TEST_F(BoardTest, SearchFindsThePrefixAfterTheFirstItemAndWraps) {
    open();
    rt::user::type(*board->sle_1, "A");
    rt::user::key(*board->sle_1, rt::KeyEnter);
    EXPECT_EQ(board->lv_1->selectedIndex(), 2);  // A02: the first item comes last
    EXPECT_EQ(board->sle_1->text(), "");
    EXPECT_EQ(board->is_selected_table, "");  // a found item is not the selected table
    rt::user::type(*board->sle_1, "A01");
    rt::user::key(*board->sle_1, rt::KeyEnter);
    EXPECT_EQ(board->lv_1->selectedIndex(), 1);
    rt::user::type(*board->sle_1, "a03");  // letter case does not count
    rt::user::key(*board->sle_1, rt::KeyEnter);
    EXPECT_EQ(board->lv_1->selectedIndex(), 3);
    rt::user::type(*board->sle_1, "B");
    rt::user::key(*board->sle_1, rt::KeyTab);  // only Enter searches
    EXPECT_EQ(board->sle_1->text(), "B");
    rt::user::select(*board->ddlb_1, 1);  // 大厅: B02 is hidden
    rt::user::type(*board->sle_1, "B02");
    driver->answer(1);
    rt::user::key(*board->sle_1, rt::KeyEnter);
    ASSERT_NE(driver->lastMessage(), nullptr);
    EXPECT_EQ(driver->lastMessage()->title, "抱歉");
    EXPECT_EQ(driver->lastMessage()->text, "当前包厢类型中没有发现此手牌.");
    EXPECT_EQ(board->sle_1->text(), "");
    rt::user::select(*board->ddlb_3, 3);
    exec("update dining_table set 餐台状态 = '可供'");
    rt::user::select(*board->ddlb_3, 3);  // no occupied table left: empty list
    EXPECT_EQ(board->lv_1->totalItems(), 0);
    rt::user::type(*board->sle_1, "A");
    rt::user::key(*board->sle_1, rt::KeyEnter);  // nothing happens, no message
    EXPECT_EQ(driver->messages().size(), 1u);
}

TEST_F(BoardTest, ClickShowsTheTablesLinesAndPanel) {
    open();
    serverTime() = "2026-12-16 10:00:30";
    rt::user::clickItem(*board->lv_1, indexOf("A02"));
    EXPECT_EQ(board->is_selected_table, "A02");
    EXPECT_EQ(board->dw_3->RowCount(), 2);
    EXPECT_EQ(panel("t1"), "大厅2号  A02");
    EXPECT_EQ(panel("t2"), "6");
    EXPECT_EQ(panel("t3"), "2026年12月16日 09:15:00");
    EXPECT_EQ(panel("t4"), "46分钟");  // 45 min 30 s: every started minute
    EXPECT_EQ(panel("t5"), "3");
    EXPECT_EQ(panel("t6"), "60.00");
    EXPECT_EQ(panel("f1"), "6");
    // A free table: its name and seats, single spaces for the bill's values.
    rt::user::clickItem(*board->lv_1, indexOf("A01"));
    EXPECT_EQ(panel("t1"), "大厅1号  A01");
    EXPECT_EQ(panel("t2"), "4");
    for (const char* c : {"t3", "t4", "t5", "t6"}) EXPECT_EQ(panel(c), " ") << c;
    EXPECT_EQ(board->dw_3->RowCount(), 0);
    // An occupied table whose bill has no line totals 0.
    rt::user::clickItem(*board->lv_1, indexOf("B02"));
    EXPECT_EQ(panel("t6"), "0.00");
    // A full refresh clears the selection, the panel and the lines with it.
    rt::user::clickItem(*board->lv_1, indexOf("A02"));
    ASSERT_EQ(board->dw_3->RowCount(), 2);
    rt::user::click(*board->cb_4);
    EXPECT_EQ(board->is_selected_table, "");
    EXPECT_EQ(panel("t1"), "");
    EXPECT_EQ(board->dw_3->RowCount(), 0);
    // Under a room-type filter the selection stays and its lines are read again: a bill closed meanwhile
    // leaves none.
    board->ddlb_1->selectItem(1);
    rt::user::clickItem(*board->lv_1, indexOf("A02"));
    ASSERT_EQ(board->dw_3->RowCount(), 2);
    exec("delete from bill_item where 餐台编号 = 'A02'");
    board->wf_refresh_tables_by_type("大厅");
    EXPECT_EQ(board->is_selected_table, "A02");
    EXPECT_EQ(board->dw_3->RowCount(), 0);
}

TEST_F(BoardTest, DoubleClickOpensTheWindowOfAFreeOrOccupiedTable) {
    open();
    rt::user::doubleClickItem(*board->lv_1, indexOf("A01"));
    rt::user::doubleClickItem(*board->lv_1, indexOf("A02"));
    rt::user::doubleClickItem(*board->lv_1, indexOf("A03"));
    rt::user::doubleClickItem(*board->lv_1, indexOf("A04"));
    ASSERT_EQ(openedLog().size(), 2u);
    EXPECT_EQ(openedLog()[0].cls, "w_customer_strart_table");
    EXPECT_EQ(openedLog()[0].parm, "A01");
    EXPECT_EQ(openedLog()[1].cls, "w_customer_strart_sale");
    EXPECT_EQ(openedLog()[1].parm, "A02");
}

TEST_F(BoardTest, DetailViewAddsItsColumnsOnceAndSortsBothWays) {
    open();
    rt::user::clickColumn(*board->lv_1, 1);  // not the detail view: no sort
    EXPECT_FALSE(board->ib_sort_ascending.has_value());
    rt::user::select(*board->ddlb_2, 4);
    rt::user::select(*board->ddlb_2, 4);
    EXPECT_EQ(board->lv_1->view(), rt::ListViewView::Report);
    EXPECT_EQ(board->lv_1->totalColumns(), 5);
    EXPECT_EQ(board->lv_1->columns()[0].label, "餐台名称");
    EXPECT_EQ(board->lv_1->columns()[1].width, 700);
    rt::user::clickColumn(*board->lv_1, 1);
    EXPECT_EQ(labels().front(), "A01");
    rt::user::clickColumn(*board->lv_1, 1);
    EXPECT_EQ(labels().front(), "B02");
    rt::user::select(*board->ddlb_2, 2);
    EXPECT_EQ(board->lv_1->view(), rt::ListViewView::SmallIcon);
}

// The entries each state enables (positions in the menu), and what a right-click on empty space does.
TEST_F(BoardTest, RightClickEnablesTheEntriesOfTheTablesState) {
    open();
    struct Case {
        const char* table;
        std::vector<int> enabled;
    } cases[] = {
        {"A01", {3, 7, 12}}, {"A03", {3, 7, 12, 13}}, {"A02", {1, 2, 5, 6, 9, 10}}, {"A04", {}}, {"B01", {}},
    };
    board->setPointerPosition(400, 500);
    for (const Case& c : cases) {
        driver->answerPopMenu("");
        rt::user::rightClickItem(*board->lv_1, indexOf(c.table));
        EXPECT_EQ(driver->enabled, c.enabled) << c.table;
        EXPECT_EQ(board->is_selected_table, c.table);
        EXPECT_EQ(driver->at, std::make_pair(490, 570));
    }
    // After the menu the lines of the right-clicked table are retrieved, the panel stays.
    rt::user::clickItem(*board->lv_1, indexOf("A01"));
    driver->answerPopMenu("");
    rt::user::rightClickItem(*board->lv_1, indexOf("A02"));
    EXPECT_EQ(board->dw_3->RowCount(), 2);
    EXPECT_EQ(panel("t1"), "大厅1号  A01");
    // Empty space keeps the selection; with no table selected every entry is disabled.
    driver->answerPopMenu("");
    rt::user::rightClickItem(*board->lv_1, -1);
    EXPECT_EQ(driver->enabled, (std::vector<int>{1, 2, 5, 6, 9, 10}));
    rt::user::click(*board->cb_4);
    driver->answerPopMenu("");
    rt::user::rightClickItem(*board->lv_1, -1);
    EXPECT_TRUE(driver->enabled.empty());
    // Check one menu in detail by popping it ourselves as the board does.
    auto menu = rt::createObject<rt::Menu>("m_popupmain");
    ASSERT_EQ(menu->items().size(), 13u);
    for (const auto& item : menu->items()) EXPECT_FALSE(item->enabled()) << item->name();
    EXPECT_EQ(menu->item(6)->name(), "m_更换手牌");
    EXPECT_EQ(menu->item(6)->text(), "更换餐台");
    EXPECT_EQ(menu->item(4)->text(), "-");
}

TEST_F(BoardTest, MenuEntriesOpenTheirWindowsWithTheTable) {
    open();
    auto choose = [&](const char* table, const char* entry) {
        driver->answerPopMenu(entry);
        rt::user::rightClickItem(*board->lv_1, indexOf(table));
    };
    choose("A02", "m_增加消费");
    choose("A02", "m_宾客结帐");
    choose("A01", "m_顾客开单");
    choose("A03", "m_顾客开单");  // a booked table goes through the due-bookings window
    choose("A01", "m_宾客预定");
    choose("A03", "m_手牌状态");
    choose("A02", "m_更换手牌");
    choose("A02", "m_修改登记");
    choose("A02", "m_合并帐单");
    choose("A02", "m_分拆帐单");
    std::vector<std::string> got;
    for (const auto& o : openedLog()) got.push_back(o.cls + ":" + o.parm);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "w_customer_strart_sale:A02", "w_customer_tale_check_out_leave1:A02",
                       "w_customer_strart_table:A01", "w_customer_due_remind:A03", "w_customer_due:A01",
                       "w_edit_table_case:A03", "w_customer_change_table:A02", "w_customer_strart_table_edit:A02",
                       "w_customer_table_union:A02", "w_customer_table_part:"}));
}

TEST_F(BoardTest, CheckOutOfAMergedBillPointsToItsMaster) {
    open();
    exec("update bill set 餐台类型 = 'A02  ' where 主单餐台 = 'B02'");
    driver->answerPopMenu("m_宾客结帐");
    driver->answer(1);
    rt::user::rightClickItem(*board->lv_1, indexOf("B02"));
    ASSERT_NE(driver->lastMessage(), nullptr);
    EXPECT_EQ(driver->lastMessage()->text, "该餐台已经合并给A02 了，请点A02进行结帐");
    EXPECT_TRUE(openedLog().empty());
}

// One table-command policy: the main menu's command and the board's entry of the same function open the
// same window on a table, or refuse it with the same words (before, only the board refused a table whose
// bill was merged into another, and the two refused a move in different words).
TEST_F(BoardTest, TheMenuAndTheBoardAskOneTableCommandPolicy) {
    open();
    const char* merged = "该餐台已经合并给A02 了，请点A02进行结帐";
    struct Case {
        const char* menuItem;  // "" for a command only the board has
        const char* entry;
        const char* table;
        const char* opened;  // nullptr: nothing opens
        const char* text;    // the refusal, nullptr: none
    } cases[] = {
        {"m_add", "m_顾客开单", "A01", "w_customer_strart_table", nullptr},
        {"m_add", "m_顾客开单", "A03", "w_customer_due_remind", nullptr},
        {"m_add", "m_顾客开单", "A02", nullptr, nullptr},
        {"m_add", "m_顾客开单", "A04", nullptr, nullptr},
        {"m_add", "m_顾客开单", "B01", nullptr, nullptr},
        {"m_-17", "m_手牌状态", "A01", "w_edit_table_case", nullptr},
        {"m_-17", "m_手牌状态", "A02", nullptr, nullptr},
        {"m_客人换台（Ｒ）", "m_更换手牌", "A02", "w_customer_change_table", nullptr},
        {"m_客人换台（Ｒ）", "m_更换手牌", "A01", nullptr, "当前餐桌非占用状态不能更换餐桌"},
        {"m_qry", "m_合并帐单", "A02", "w_customer_table_union", nullptr},
        {"m_qry", "m_合并帐单", "A03", nullptr, "该餐桌没有开单不能合并帐单."},
        {"m_增加消费（t）", "m_增加消费", "A02", "w_customer_strart_sale", nullptr},
        {"m_增加消费（t）", "m_增加消费", "A04", nullptr, "该餐台没有开单不能增加消费."},
        {"m_月标底费", "m_宾客结帐", "A02", "w_customer_tale_check_out_leave1", nullptr},
        {"m_月标底费", "m_宾客结帐", "B02", nullptr, merged},
        {"m_月标底费", "m_宾客结帐", "A01", nullptr, "该餐台没有开单不能结帐."},
        {"m_月标底费", "m_宾客结帐", "", nullptr, "该餐台没有开单不能结帐."},
        {"", "m_修改登记", "A02", "w_customer_strart_table_edit", nullptr},
        {"", "m_修改登记", "A01", nullptr, "该餐台没有开单登记不能修改 登记."},
        {"", "m_宾客预定", "A03", "w_customer_due", nullptr},
        {"", "m_宾客预定", "A02", nullptr, nullptr},
    };
    toolbar::m_main mainMenu;
    for (const Case& c : cases) {
        for (const bool byMenu : {true, false}) {
            if (byMenu && !*c.menuItem) continue;
            SCOPED_TRACE(std::string(byMenu ? c.menuItem : c.entry) + " on '" + c.table + "'");
            openedLog().clear();
            const std::size_t before = driver->messages().size();
            board->is_selected_table = c.table;
            if (c.text) driver->answer(1);
            if (byMenu) {
                mainMenu.findItem(c.menuItem)->userClick();
            } else {
                toolbar::m_popupmain entries;  // as the board opens it over its selected table
                entries.table = c.table;
                entries.findItem(c.entry)->setEnabled(true);
                entries.findItem(c.entry)->userClick();
            }
            if (c.opened) {
                ASSERT_EQ(openedLog().size(), 1u);
                EXPECT_EQ(openedLog()[0].cls, c.opened);
                EXPECT_EQ(openedLog()[0].parm, c.table);
                if (rt::Window* w = rt::app().findWindow(c.opened)) rt::close(*w);
            } else {
                EXPECT_TRUE(openedLog().empty());
            }
            ASSERT_EQ(driver->messages().size(), before + (c.text ? 1 : 0));
            if (c.text) EXPECT_EQ(driver->messages().back().text, c.text);
        }
    }
}

// Entries chosen while the table no longer fits (another window changed it meanwhile).
TEST_F(BoardTest, EntriesRefuseATableThatIsNoLongerOccupied) {
    open();
    struct Case {
        const char* entry;
        const char* title;
        const char* text;
    } cases[] = {
        {"m_宾客结帐", "提示", "该餐台没有开单不能结帐."},
        {"m_增加消费", "提示", "该餐台没有开单不能增加消费."},
        {"m_修改登记", "提示", "该餐台没有开单登记不能修改 登记."},
        {"m_更换手牌", "提示信息", "当前餐桌非占用状态不能更换餐桌"},
        {"m_合并帐单", "提示", "该餐桌没有开单不能合并帐单."},
    };
    for (const Case& c : cases) {
        toolbar::m_popupmain menu;
        board->is_selected_table = "A01";
        menu.table = "A01";
        driver->answer(1);
        menu.findItem(c.entry)->setEnabled(true);
        menu.findItem(c.entry)->userClick();
        ASSERT_NE(driver->lastMessage(), nullptr);
        EXPECT_EQ(driver->lastMessage()->title, c.title);
        EXPECT_EQ(driver->lastMessage()->text, c.text);
    }
    // An empty selection: every entry but check-out and split does nothing at all.
    board->is_selected_table = "";
    const size_t before = driver->messages().size();
    for (const char* e : {"m_增加消费", "m_顾客开单", "m_修改登记", "m_更换手牌", "m_手牌状态", "m_合并帐单", "m_宾客预定",
                          "m_取消预定"}) {
        toolbar::m_popupmain menu;
        menu.findItem(e)->setEnabled(true);
        menu.findItem(e)->userClick();
    }
    EXPECT_EQ(driver->messages().size(), before);
    EXPECT_TRUE(openedLog().empty());
    // Open bill, state and booking on an occupied or disabled table: silently nothing.
    for (const char* t : {"A02", "A04"}) {
        board->is_selected_table = t;
        toolbar::m_popupmain menu;
        menu.table = t;
        menu.findItem("m_顾客开单")->setEnabled(true);
        menu.findItem("m_顾客开单")->userClick();
    }
    EXPECT_TRUE(openedLog().empty());
}

TEST_F(BoardTest, CancelBookingsAsksOnceOrWarnsAndCommitsTheRelease) {
    open();
    // Two bookings: the long question; No keeps everything.
    driver->answerPopMenu("m_取消预定");
    driver->answer("no");
    rt::user::rightClickItem(*board->lv_1, indexOf("A03"));
    EXPECT_EQ(driver->lastMessage()->title, "注意");
    EXPECT_EQ(driver->lastMessage()->text, toolbar::kCancelMany);
    EXPECT_EQ(value("select count(*) from reservation where spbh = 'A03'"), "2");
    driver->answerPopMenu("m_取消预定");
    driver->answer("yes");
    rt::user::rightClickItem(*board->lv_1, indexOf("A03"));
    EXPECT_EQ(value("select count(*) from reservation where spbh = 'A03'"), "0");
    EXPECT_EQ(value("select 餐台状态 from dining_table where 餐台编号 = 'A03'"), "可供");
    // Committed at once: no unit is left pending for someone else to end.
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(value("select count(*) from reservation where spbh = 'A03'"), "0");
    EXPECT_EQ(pictures()[2], 1);  // the board draws the released table free at once
    // One booking: the short question.
    exec("update dining_table set 餐台状态 = '预定' where 餐台编号 = 'A01'");
    exec("insert into reservation (bkxm, spbh) values ('孙先生', 'A01')");
    rt::user::click(*board->cb_4);
    driver->answerPopMenu("m_取消预定");
    driver->answer("yes");
    rt::user::rightClickItem(*board->lv_1, indexOf("A01"));
    EXPECT_EQ(driver->lastMessage()->text, "确认要该桌的预定吗？");
    EXPECT_EQ(value("select 餐台状态 from dining_table where 餐台编号 = 'A01'"), "可供");
    // A booked table without a booking row: nothing, no message.
    exec("update dining_table set 餐台状态 = '预定' where 餐台编号 = 'A01'");
    rt::user::click(*board->cb_4);
    const size_t before = driver->messages().size();
    driver->answerPopMenu("m_取消预定");
    rt::user::rightClickItem(*board->lv_1, indexOf("A01"));
    EXPECT_EQ(driver->messages().size(), before);
    EXPECT_EQ(value("select 餐台状态 from dining_table where 餐台编号 = 'A01'"), "预定");
}

// ---------------------------------------------------------------- timed services

class ServiceCheckTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        openWith(false, false);
        exec("insert into consumption_item (xmbm, xmmc, 计时分钟) values ('1001', '足底按摩', 60), ('1002', '中式按摩', 30)");
        exec("insert into waiter (员工编号, 姓名, 服务等级) values ('002', '李娜', '中级'), ('003', '王芳', '初级')");
        exec("insert into commission_rate values ('足底按摩', '中级', 12)");
        exec("insert into attendant_status values ('002', '上钟', '2026-12-16 10:04:00'), "
             "('003', '上钟', '2026-12-16 09:50:00'), ('004', '下钟', null)");
    }
    void line(const char* table, const char* code, const char* name, const char* end, const char* attendant) {
        exec("insert into bill_item (餐台编号, 消费项目, 项目编码, 单价, 数量, 总金, 消费开始时间, 消费结束时间, 服务员) "
             "values (?, ?, ?, 600000, 1, 600000, '2026-12-16 09:00:00', ?, ?)",
             {rt::Value(table), rt::Value(name), rt::Value(code), end ? rt::Value(end) : rt::Value::null(rt::Kind::String),
              attendant ? rt::Value(attendant) : rt::Value::null(rt::Kind::String)});
    }
    void showBoard() { board = rt::open<toolbar::w_main_splash>("w_main_splash").get(); }
    void units(const std::string& n) {
        driver->onModal("w_sales_call_units", [n](rt::Window& w) {
            auto& u = dynamic_cast<w_units_standin&>(w);
            EXPECT_FALSE(u.table.empty());  // opened with the line's table
            rt::user::type(*u.em_1, n);
            rt::user::click(*u.cb_1);
        });
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> q;
        for (const auto& m : driver->messages())
            if (m.buttons == rt::Buttons::YesNo) q.push_back(m.text);
        return q;
    }
};

TEST_F(ServiceCheckTest, OnlyLinesEndingWithinFiveMinutesOrPastAreAsked) {
    serverTime() = "2026-12-16 10:00:30";
    line("A02", "1001", "足底按摩", "2026-12-16 10:06:29", nullptr);  // M = 5
    line("A02", "1002", "中式按摩", "2026-12-16 10:06:30", nullptr);  // M = 6
    line("B02", "1001", "足底按摩", "2026-12-16 09:00:30", nullptr);  // an hour ago: M = -60
    line("B02", "1002", "中式按摩", nullptr, nullptr);                // no end time: never asked
    showBoard();
    driver->answer("no");
    driver->answer("no");
    rt::user::click(*board->cb_7);
    EXPECT_EQ(questions(), (std::vector<std::string>{"A02当前服务1001即将结束是否加钟?", "B02当前服务1001即将结束是否加钟?"}));
}

TEST_F(ServiceCheckTest, AnEndAfterMidnightCountsTheDay) {
    serverTime() = "2026-12-16 23:59:00";
    line("A02", "1001", "足底按摩", "2026-12-17 00:03:00", nullptr);  // M = 4
    line("A02", "1002", "中式按摩", "2026-12-17 00:06:00", nullptr);  // M = 7
    showBoard();
    driver->answer("no");
    rt::user::click(*board->cb_7);
    EXPECT_EQ(questions().size(), 1u);
}

TEST_F(ServiceCheckTest, YesExtendsTheLineTheAttendantAndCreditsTheCommission) {
    serverTime() = "2026-12-16 10:00:00";
    line("A02", "1001", "足底按摩", "2026-12-16 10:04:00", "002");
    showBoard();
    driver->answer("yes");
    units("3");
    driver->answer(1);
    rt::user::click(*board->cb_7);
    EXPECT_EQ(driver->lastMessage()->text, "加钟成功.");
    EXPECT_FALSE(tx->inUnitOfWork());  // committed before the desk was told
    EXPECT_EQ(value("select 数量 from bill_item where 项目编码 = '1001'"), "4");
    EXPECT_EQ(value("select money(总金) from bill_item where 项目编码 = '1001'"), "240");
    // Three units of 60 minutes from the old end (still ahead of the clock).
    EXPECT_EQ(value("select 消费结束时间 from bill_item where 项目编码 = '1001'"), "2026-12-16 13:04:00");
    EXPECT_EQ(value("select xy_fwszt_dd from attendant_status where ygbh = '002'"), "2026-12-16 13:04:00");
    EXPECT_EQ(value("select 姓名 || '|' || 项目编码 || '|' || 项目名称 || '|' || 提成单价 || '|' || 数量 || '|' || "
                    "提成时间 || '|' || 提成金额 from service_commission"),
              "李娜|1001|足底按摩|12|3|2026-12-16 10:00:00|36");
}

TEST_F(ServiceCheckTest, AnEndedServiceIsExtendedFromNowAndALineWithoutAttendantGetsNoCommission) {
    serverTime() = "2026-12-16 10:00:00";
    line("A02", "1002", "中式按摩", "2026-12-16 09:40:00", nullptr);
    showBoard();
    driver->answer("yes");
    units("2");
    driver->answer(1);
    rt::user::click(*board->cb_7);
    EXPECT_EQ(value("select 消费结束时间 from bill_item where 项目编码 = '1002'"), "2026-12-16 11:00:00");
    EXPECT_EQ(value("select count(*) from service_commission"), "0");
    EXPECT_EQ(value("select xy_fwszt_dd from attendant_status where ygbh = '002'"), "2026-12-16 10:04:00");
}

TEST_F(ServiceCheckTest, NoUnitsEndsTheRunWithoutWriting) {
    line("A02", "1001", "足底按摩", "2026-12-16 10:02:00", "002");
    line("B02", "1001", "足底按摩", "2026-12-16 10:03:00", nullptr);
    showBoard();
    driver->answer("yes");
    driver->onModal("w_sales_call_units", [](rt::Window& w) {
        rt::user::click(*dynamic_cast<w_units_standin&>(w).cb_2);
    });
    rt::user::click(*board->cb_7);
    EXPECT_EQ(questions().size(), 1u);  // the second line is not asked
    EXPECT_EQ(value("select sum(数量) from bill_item where 项目编码 = '1001'"), "2");
    EXPECT_EQ(value("select count(*) from service_commission"), "0");
}

TEST_F(ServiceCheckTest, NoTakesPassedAttendantsOffTheClockAndClosesTheTablesService) {
    serverTime() = "2026-12-16 10:00:00";
    line("A02", "1001", "足底按摩", "2026-12-16 10:02:00", "002");
    line("A02", "1002", "中式按摩", "2026-12-16 10:30:00", nullptr);
    showBoard();
    driver->answer("no");
    rt::user::click(*board->cb_7);
    // 003's service ended at 09:50 (another table's): off the clock; 002 still runs until 10:04.
    EXPECT_EQ(value("select xy_fwszt_fwszd from attendant_status where ygbh = '003'"), "下钟");
    EXPECT_EQ(value("select xy_fwszt_fwszd from attendant_status where ygbh = '002'"), "上钟");
    // Both timed lines of A02 stay billed but are no longer in progress.
    EXPECT_EQ(value("select count(*) from bill_item where 餐台编号 = 'A02' and 服务状态 = '结束'"), "2");
    EXPECT_EQ(value("select count(*) from bill_item where 餐台编号 = 'A02'"), "4");
    board->dw_7->Retrieve({rt::Value::null(rt::Kind::DateTime)});
    EXPECT_EQ(board->dw_7->RowCount(), 0);
    EXPECT_EQ(board->dw_6->GetItemString(2, "xy_fwszt_fwszd"), "下钟");
}

TEST_F(ServiceCheckTest, AFailedCommissionRollsBackOnlyItsOwnExtension) {
    serverTime() = "2026-12-16 10:00:00";
    line("A02", "1001", "足底按摩", "2026-12-16 10:02:00", "002");
    line("B02", "1001", "足底按摩", "2026-12-16 10:03:00", "002");
    line("B02", "1002", "中式按摩", "2026-12-16 10:03:00", nullptr);
    showBoard();
    driver->answer("yes");
    units("1");
    driver->answer(1);  // 加钟成功.
    driver->answer("yes");
    driver->onModal("w_sales_call_units", [this](rt::Window& w) {
        auto& u = dynamic_cast<w_units_standin&>(w);
        rt::user::type(*u.em_1, "2");
        // Statements of the second extension: the item's minutes, the line update, the attendant update,
        // the two reads; the commission insert (the sixth) fails.
        tx->failNthStatement(6, 19);
        rt::user::click(*u.cb_1);
    });
    driver->answer(1);  // the error
    rt::user::click(*board->cb_7);
    EXPECT_EQ(driver->lastMessage()->title, "错误");
    EXPECT_EQ(driver->lastMessage()->text.rfind("增加消费发生错误,错误原因:", 0), 0u);
    EXPECT_EQ(questions().size(), 2u);  // the third line is not asked
    // The first extension stands, the second left nothing behind.
    EXPECT_EQ(value("select 数量 || ' ' || 消费结束时间 from bill_item where 餐台编号 = 'A02' and 项目编码 = '1001'"),
              "2 2026-12-16 11:02:00");
    EXPECT_EQ(value("select 数量 || ' ' || 消费结束时间 from bill_item where 餐台编号 = 'B02' and 项目编码 = '1001'"),
              "1 2026-12-16 10:03:00");
    EXPECT_EQ(value("select count(*) from service_commission"), "1");
    EXPECT_EQ(value("select xy_fwszt_dd from attendant_status where ygbh = '002'"), "2026-12-16 11:02:00");
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// The board's side bar is the outlook bar; its menu's items switch the bar's layout.
TEST_F(BoardTest, SideBarIsTheOutlookBarWhoseMenuSwitchesItsLayout) {
    open();
    auto* bar = dynamic_cast<commonfun::uo_outlookbar*>(board->dw_1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->RowCount(), 0);  // the board adds no groups of its own
    auto* menu = dynamic_cast<rt::Menu*>(bar->im_popup.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->className(), "m_outlookbar_menu");
    bar->of_init();
    menu->findItem("m_smallicons")->userClick();
    EXPECT_FALSE(bar->ib_large_icons);
    EXPECT_EQ(bar->Describe("f_bitmap.x"), "25");
    menu->findItem("m_largeicons")->userClick();
    EXPECT_TRUE(bar->ib_large_icons);
    // A right button outside the items pops the menu's "outlook" item up.
    driver->answerPopMenu("");
    bar->rbuttonDown(5, 5, "\t0", 0);
    ASSERT_FALSE(driver->dialogs().empty());
    EXPECT_EQ(driver->dialogs().back().kind, "popmenu");
}

// A frame that asks before it closes, as the program's frame does.
class w_asking_frame : public rt::Window {
public:
    w_asking_frame() {
        declareClass("w_asking_frame");
        setWindowType(rt::WindowType::MDIHelp);
        on("closequery", [](rt::EventArgs&) {
            return rt::messageBox("退出窗口", "您真的要退出吗?", rt::Icon::Question, rt::Buttons::YesNo, 2) == 1 ? 0L : 1L;
        });
    }
};

TEST_F(BoardTest, TheBoardStaysOpenWhileItsFrameRunsAndClosesWithIt) {
    makeDatabase(false);
    rt::registerClass<w_asking_frame>("w_asking_frame", "window");
    rt::Ref<rt::Window> frame = rt::open("w_asking_frame");
    ASSERT_TRUE(frame.isValid());
    rt::Ref<rt::Window> sheet = rt::openSheet("w_main_splash", *frame.get());
    ASSERT_TRUE(sheet.isValid());
    // Its own close box does nothing.
    EXPECT_FALSE(rt::user::closeWindow(*sheet.get()));
    ASSERT_TRUE(sheet.isValid());
    // The frame answered No keeps the board open and working.
    driver->answer(2);
    EXPECT_FALSE(rt::user::closeWindow(*frame.get()));
    ASSERT_TRUE(sheet.isValid());
    EXPECT_TRUE(sheet->isOpen());
    board = dynamic_cast<toolbar::w_main_splash*>(sheet.get());
    EXPECT_EQ(labels().size(), 6u);
    // Yes closes both, the question asked once.
    driver->answer(1);
    EXPECT_TRUE(rt::user::closeWindow(*frame.get()));
    EXPECT_FALSE(sheet.isValid());
    EXPECT_FALSE(frame.isValid());
    board = nullptr;
}

}  // namespace
}  // namespace boardtest
