/*
 * Drives the main menu as an operator would and checks what each command leaves behind. A test
 * logs in through the fixture, chooses items by their internal name, then looks at the windows
 * opened, the messages the driver recorded, the run-time errors collected and the rows in
 * operation_log. Answers to dialogs are queued before the choice that raises them, because the
 * dialog runs inside the choice. The records are shared within a test and grow until cleared, so
 * some checks count from a clean record and others from a running total. The last two tests call
 * the menu tree store directly, once inside a caller's unit of work and once on its own.
 */
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <set>

#include "toolbar_fixture.h"
#include "error/w_error_trap.h"
#include "runtime/sys/ini.h"
#include "toolbar/app_services.h"
#include "toolbar/menu_store.h"
#include "runtime/sql/unit_of_work.h"

namespace {

using tbtest::openedLog;
using tbtest::registerStandIn;
using tbtest::ToolbarTest;

class MenuTest : public ToolbarTest {
protected:
    // The user and the rights must be in the database before a test calls startAndLogin, which
    // signs in as op1 with password 1. Only op1 gets every right, so a test that needs a
    // restricted operator adds a second user itself.
    void SetUp() override {
        ToolbarTest::SetUp();
        addUser("op1", rt::Value(rt::hashPassword("1")), rt::Value("1"));
        grantAll("op1");
    }
    // Matches the item's full text exactly, and only for op1. The count sees committed rows only:
    // a line written inside a unit that is still open counts as 0 until that unit commits.
    long long logLines(const std::string& text) {
        return count("select count(*) from operation_log where \"操作员\" = 'op1' and \"操作内容\" = ?", {rt::Value(text)});
    }
    void choose(const std::string& name) { rt::user::choose(item(name)); }
};

TEST_F(MenuTest, TheBarHoldsElevenDropDownsOfOneHundredAndTwentyNodesWithUniqueNames) {
    auto menu = rt::createObject<rt::Menu>("m_main");
    // Each pair is a drop-down's text and the number of its direct children, separators included.
    // The counts add up to 109, the same as the 32 separators and 77 commands checked after the
    // loop.
    const std::vector<std::pair<std::string, std::size_t>> bar = {
        {"［来宾登记］", 11}, {"［客人结帐］", 5}, {"［会员管理］", 14}, {"［信息提醒］", 5},
        {"［财务管理］", 3},  {"［商品管理］", 11}, {"［统计报表］", 22}, {"［基本资料］", 17},
        {"［系统管理］", 9},  {"［常用工具］", 9},  {"［系统帮助］", 3}};
    // Stops the test on a mismatch, since the loop below indexes the menu's items by the length of
    // this list.
    ASSERT_EQ(menu->items().size(), bar.size());
    std::size_t separators = 0, commands = 0;
    // Tells the system's own entries from added ones. An item without a node description counts as
    // not its own, so the fixed totals below hold however many entries are added.
    auto own = [](const rt::Menu& m) {
        const toolbar::m_main::Node* n = toolbar::m_main::nodeOf(m);
        return n && !n->added;
    };
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(menu->items()[i]->text(), bar[i].first);
        // Doubles as the index the next own item must have. If an added entry sat at index 3, the
        // own item at index 4 would be compared with index 3 and fail.
        std::size_t items = 0;
        for (const auto& it : menu->items()[i]->items()) {
            if (!own(*it)) continue;
            // The system's own items come first; added entries only follow them.
            EXPECT_EQ(it, menu->items()[i]->items()[items]) << it->name();
            ++items;
            (it->text() == "-" ? separators : commands)++;
        }
        EXPECT_EQ(items, bar[i].second) << bar[i].first;
    }
    EXPECT_EQ(separators, 32u);
    EXPECT_EQ(commands, 77u);
    std::set<std::string> names, texts;
    std::size_t nodes = 0, ownNodes = 0;
    menu->forEach([&](rt::Menu& m) {
        // The walk also visits the root, which is neither a drop-down nor a command and would push
        // each total up by one.
        if (&m == menu.get()) return;
        ++nodes;
        if (own(m)) ++ownNodes;
        names.insert(m.name());
        if (m.text() != "-") {
            // Separators are left out because they all share the text "-". For the rest, insert
            // reports false in second when the text is already in the set.
            EXPECT_TRUE(texts.insert(m.text()).second) << "two items share " << m.text();
        }
    });
    // 11 drop-downs plus their 109 children make 120, so no own item may sit deeper than the
    // second level.
    EXPECT_EQ(ownNodes, 120u);
    EXPECT_EQ(nodes, toolbar::m_main::nodes().size());
    // A set drops duplicates, so equal sizes mean that no two nodes share a name, separators and
    // added entries included.
    EXPECT_EQ(names.size(), nodes);
    // Names and texts that differ, odd brackets and letter widths stay as they are.
    EXPECT_EQ(menu->findItem("m_［费用管理")->text(), "［客人结帐］");
    EXPECT_EQ(menu->findItem("m_贵宾退卡（Ｃ］")->text(), "贵宾退卡（Ｃ］");
    EXPECT_EQ(menu->findItem("m_数据备份（Ｓ）")->text(), "在店宾客消费明细（Ａ）");
    EXPECT_EQ(menu->findItem("m_会员取款查询（g）")->text(), "会员取款查询（G）");
    EXPECT_EQ(menu->findItem("m_-17")->text(), "餐台状态（G）");
    rt::Menu* add = menu->findItem("m_add");
    EXPECT_EQ(add->tag(), "pics\\kt.ico");
    EXPECT_EQ(add->microHelp(), "顾客开台（Ｐ）");
    EXPECT_EQ(add->toolbarItemText(), "顾客开台（Ｐ）");
    EXPECT_FALSE(add->toolbarItemVisible());
    EXPECT_FALSE(menu->findItem("m_data")->toolbarItemVisible());
    EXPECT_EQ(menu->findItem("m_会员卡取钱（Ｒ）")->toolbarItemText(), "卡取钱");
    EXPECT_EQ(menu->findItem("m_事故修改［Ｕ］")->microHelp(), "会员卡存钱（Ｑ）");
    EXPECT_EQ(menu->findItem("m_系统挂起（y）")->tag(), "pics\\Pen1 013.ico");
    EXPECT_TRUE(menu->findItem("m_事故登记［Ｔ］")->toolbarItemVisible());
}

// One menu command and its expected effect: the item's internal name, the class of the window it
// opens, whether it writes a log line, and whether the window belongs to the main frame.
struct Logged {
    const char* item;
    const char* window;
    bool logs;
    bool sheet;
};

// Each command is chosen twice, so that a line is shown to be written per choice and not per
// window opened.
TEST_F(MenuTest, LoggingCommandsWriteOneCommittedLineEachTimeThenOpenTheirWindow) {
    const std::vector<Logged> cases = {
        {"m_欠费查询（z）", "w_customer_tale_check_out_leave", true, false},
        {"m_操作员交班（Ｙ）", "w_operation_turn", true, false},
        {"m_事故查询［Ｖ］", "w_dj_oup", true, false},
        {"m_会员取款查询（g）", "w_member_card_outmoney_search", true, false},
        {"m_积分设置（c）", "w_card_jifen_setup", true, false},
        {"m_小票打印设置（p）", "w_b_print_setup", true, false},
        {"m_关于软件（z）", "w_about", true, false},
        {"m_事故登记［Ｔ］", "w_member_make_card_view", true, true},
        {"m_欠费输入（Ｙ）", "w_goods_basic_login", true, true},
        {"m_拆分帐单（t）", "w_customer_table_part", false, false},
        {"m_员工资料（u）", "w_sys_desk_setting", false, false},
        {"m_窗口平铺（w）", "w_data_backup_asa", false, false},
        {"m_每日一帖（t）", "w_doyouknow", false, false},
        {"m_操作密码设置（n）", "w_sys_user_work_passord_setting", true, false},
        {"m_会员消费（x）", "w_out", true, false},
        {"m_添加用户（a）", "w_user_manage", false, false},
    };
    // w_doyouknow is not registered here but must still be found after its command, so its class
    // has to come from somewhere other than this loop.
    for (const auto& c : cases)
        if (std::string(c.window) != "w_doyouknow") registerStandIn(c.window);
    startAndLogin("op1", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The log holds the item's text, which can differ from its name: m_数据备份（Ｓ） shows
        // 在店宾客消费明细（Ａ）. As texts are unique across the menu, a case's count starts at 0 whatever
        // the earlier cases logged.
        const std::string text = item(c.item).text();
        openedLog().clear();
        choose(c.item);
        EXPECT_EQ(logLines(text), c.logs ? 1 : 0);
        rt::Window* w = rt::app().findWindow(c.window);
        // The pointer is dereferenced below, so a window that did not open ends the test here.
        ASSERT_NE(w, nullptr);
        if (c.sheet) {
            // Checked for sheets only; for the other windows nothing is claimed about their frame.
            EXPECT_EQ(w->frame().get(), frame());
        }
        // Committed on its own: nothing is left pending.
        EXPECT_FALSE(app->transaction().inUnitOfWork());
        EXPECT_EQ(logLines(text), c.logs ? 1 : 0);
        // Chosen again while the window is open: a second line.
        choose(c.item);
        EXPECT_EQ(logLines(text), c.logs ? 2 : 0);
        // Closed before the next case, so that no case runs with an earlier case's window still
        // open.
        rt::close(*w);
    }
    EXPECT_TRUE(errors.empty());
}

// When a unit is already open on the shared transaction, the log line joins it: it becomes
// visible, or is lost, together with that unit's other writes.
TEST_F(MenuTest, ALogLineNeverCommitsAnotherWindowsPendingWrites) {
    registerStandIn("w_operation_turn");
    startAndLogin("op1", "1");
    rt::sql::Transaction& tx = app->transaction();
    rt::sql::UnitOfWork pending(tx);  // another window's unit
    ASSERT_EQ(tx.execute("insert into menu_item (path_text) values ('半途')"), 0);
    choose("m_操作员交班（Ｙ）");
    // Still 0 because the line sits in the uncommitted unit. A 1 here would mean that the command
    // had committed, and the half-done menu_item row would have gone in with it.
    EXPECT_EQ(logLines("操作员交班（Ｙ）"), 0);
    EXPECT_EQ(count("select count(*) from menu_item"), 0);
    EXPECT_TRUE(pending.ok());  // the menu command did not end it
    // The owner's commit publishes both rows at once, the log line and its own insert.
    ASSERT_EQ(pending.commit(), 0);
    EXPECT_EQ(logLines("操作员交班（Ｙ）"), 1);
    EXPECT_EQ(count("select count(*) from menu_item"), 1);
}

// Another program holds the write lock past the timeout: the logged command says its line could not be
// written and that the database is busy, and the command still runs.
TEST_F(MenuTest, ALogLineThatCannotBeWrittenIsSaidAndTheCommandGoesOn) {
    registerStandIn("w_operation_turn");
    startAndLogin("op1", "1");
    // The timeout is in milliseconds. A short one makes the blocked write fail quickly instead of
    // waiting out the usual period; it is set after login, on the connection the program itself
    // uses.
    sqlite3_busy_timeout(app->transaction().handle(), 20);
    auto other = connection();
    rt::sql::UnitOfWork holding(*other);  // the other program's write lock
    // Confirms that the second connection really holds the lock; otherwise the command's write
    // would succeed and no message would appear.
    ASSERT_TRUE(holding.ok());
    driver->clearRecords();
    // Queued before the choice, since the message is shown and answered inside it.
    driver->answer("ok");
    choose("m_操作员交班（Ｙ）");
    ASSERT_NE(lastMessage(), nullptr);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
    // reason that follows is checked separately.
    EXPECT_EQ(lastMessage()->text.rfind("操作日志写入失败,错误原因:", 0), 0u) << lastMessage()->text;
    EXPECT_NE(lastMessage()->text.find("数据库正被其他程序使用,请稍后再试"), std::string::npos);
    EXPECT_NE(rt::app().findWindow("w_operation_turn"), nullptr);
    EXPECT_FALSE(app->transaction().inUnitOfWork());
    // Gives up the lock before the log is counted. The 0 below then shows that the failed line was
    // dropped, not written later.
    holding.rollback();
    EXPECT_EQ(logLines("操作员交班（Ｙ）"), 0);
}

// The log line is committed before the window is opened, so a failed opening does not take it
// back. The second item fails in the same way but is not a logged command: the error count rises
// to 2 while its log count stays 0.
TEST_F(MenuTest, AWindowNoLibraryRegisteredIsReportedAsARunTimeErrorAfterTheLogLine) {
    startAndLogin("op1", "1");
    choose("m_会员卡返点（s）");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, rt::kErrUnknownClass);
    EXPECT_NE(errors[0].text.find("w_member_card_money_sales"), std::string::npos);
    EXPECT_EQ(logLines("会员卡返点（S）"), 1);
    choose("m_系统日志（q）");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(logLines("系统日志（Q）"), 0);
    EXPECT_NE(frame(), nullptr);
}

// In the program the same error reaches the error report window and its log; the frame goes on and the
// item can be chosen again.
TEST_F(MenuTest, AWindowNoLibraryProvidesIsShownInTheErrorWindowAndLogged) {
    ASSERT_TRUE(productErrorHandler);
    // Replaces the handler that fills errors, which is why errors must still be empty at the end
    // although the command fails twice.
    rt::setSystemErrorHandler(productErrorHandler);
    startAndLogin("op1", "1");
    std::vector<std::map<std::string, std::string>> shown;
    for (int i = 1; i <= 2; ++i) {
        // Registered anew in each pass and before the choice, because the error window is modal:
        // it appears and has to be dismissed while choose is still running. The fields are copied
        // out here since the window is gone afterwards.
        driver->onModal("w_error_trap", [&](rt::Window& w) {
            // A cast to a reference throws if the window is of another class, so a wrong window
            // cannot be read as the error window.
            auto& t = dynamic_cast<error_lib::w_error_trap&>(w);
            std::map<std::string, std::string> row;
            for (const char* c : {"errornum", "message", "where"}) row[c] = t.dw_error->GetItemString(1, c);
            shown.push_back(row);
            rt::user::click(*t.cb_continue);
        });
        choose("m_会员卡返点（s）");
        // Exactly one error window per choice. The check also guards the calls to back() below,
        // which need a non-empty list.
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(i));
        EXPECT_EQ(shown.back()["errornum"], "1003");
        EXPECT_NE(shown.back()["message"].find("w_member_card_money_sales"), std::string::npos) << shown.back()["message"];
        EXPECT_EQ(rt::app().findWindow("w_error_trap"), nullptr);
        ASSERT_NE(frame(), nullptr);
        EXPECT_TRUE(frame()->visible());
        EXPECT_EQ(logLines("会员卡返点（S）"), i);
    }
    std::ifstream in(dir / "err_info.txt", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Counts how often the window's name occurs in the whole log. The expected 2 means that each
    // of the two reports names it exactly once.
    std::size_t reports = 0;
    for (std::size_t p = log.find("w_member_card_money_sales"); p != std::string::npos;
         p = log.find("w_member_card_money_sales", p + 1))
        ++reports;
    EXPECT_EQ(reports, 2u) << log;
    EXPECT_TRUE(errors.empty());
}

TEST_F(MenuTest, ADisabledItemOrDropDownDoesNothing) {
    registerStandIn("w_operation_turn");
    startAndLogin("op1", "1");
    // Only the drop-down is disabled, not the command in it. The command must still do nothing: no
    // log line and no window.
    item("m_［费用管理").setEnabled(false);
    choose("m_操作员交班（Ｙ）");
    EXPECT_EQ(logLines("操作员交班（Ｙ）"), 0);
    EXPECT_EQ(rt::app().findWindow("w_operation_turn"), nullptr);
    choose("m_-2");
    EXPECT_TRUE(errors.empty());
}

// ---- table commands ----

struct TableCase {
    // Internal name of the menu item to choose.
    const char* item;
    const char* table;   // the board's selection
    const char* opened;  // nullptr: nothing opens
    const char* title;   // the refusal's title, nullptr: none
    // The refusal's text, compared only when title is set; it is nullptr in the other cases.
    const char* text;
};

// Runs each command against tables in different states. A case ends in one of three ways: a window
// opened with the table's number, a refusal message, or nothing at all.
TEST_F(MenuTest, TableCommandsFollowTheSelectedTablesState) {
    // Clears the existing tables so that the states are exactly the six below. ZZ, used in the
    // cases, is deliberately not among them.
    exec("delete from dining_table");
    exec("insert into dining_table (\"餐台编号\", \"餐台状态\") values ('F1', '可供'), ('B1', '占用'), ('R1', '预定'), "
         "('S1', '停用'), ('N1', NULL), ('X1', '清洁中')");
    for (const char* w : {"w_customer_strart_table", "w_customer_due_remind", "w_customer_change_table", "w_edit_table_case",
                          "w_customer_table_union", "w_customer_strart_sale", "w_customer_tale_check_out_leave1"})
        registerStandIn(w);
    const char* move = "当前餐桌非占用状态不能更换餐桌";
    const char* merge = "该餐桌没有开单不能合并帐单.";
    const char* addc = "该餐台没有开单不能增加消费.";
    const char* out = "该餐台没有开单不能结帐.";
    // The commands treat odd input differently. For m_add, an unlisted state (X1) and a missing
    // table (ZZ) open the same window as a free one, while a NULL state (N1) opens nothing. m_-17
    // opens for everything but an occupied table, a NULL state or an empty selection. The other
    // commands need an occupied table and otherwise refuse; an empty selection is passed over in
    // silence except by m_月标底费.
    const std::vector<TableCase> cases = {
        {"m_add", "F1", "w_customer_strart_table", nullptr, nullptr},
        {"m_add", "B1", nullptr, nullptr, nullptr},
        {"m_add", "R1", "w_customer_due_remind", nullptr, nullptr},
        {"m_add", "S1", nullptr, nullptr, nullptr},
        {"m_add", "N1", nullptr, nullptr, nullptr},
        {"m_add", "X1", "w_customer_strart_table", nullptr, nullptr},
        {"m_add", "ZZ", "w_customer_strart_table", nullptr, nullptr},  // no such table
        {"m_add", "", nullptr, nullptr, nullptr},
        {"m_-17", "F1", "w_edit_table_case", nullptr, nullptr},
        {"m_-17", "B1", nullptr, nullptr, nullptr},
        {"m_-17", "R1", "w_edit_table_case", nullptr, nullptr},
        {"m_-17", "S1", "w_edit_table_case", nullptr, nullptr},
        {"m_-17", "N1", nullptr, nullptr, nullptr},
        {"m_-17", "ZZ", "w_edit_table_case", nullptr, nullptr},
        {"m_-17", "", nullptr, nullptr, nullptr},
        {"m_客人换台（Ｒ）", "B1", "w_customer_change_table", nullptr, nullptr},
        {"m_客人换台（Ｒ）", "F1", nullptr, "提示信息", move},
        {"m_客人换台（Ｒ）", "N1", nullptr, "提示信息", move},
        {"m_客人换台（Ｒ）", "", nullptr, nullptr, nullptr},
        {"m_qry", "B1", "w_customer_table_union", nullptr, nullptr},
        {"m_qry", "R1", nullptr, "提示", merge},
        {"m_增加消费（t）", "B1", "w_customer_strart_sale", nullptr, nullptr},
        {"m_增加消费（t）", "S1", nullptr, "提示", addc},
        {"m_增加消费（t）", "", nullptr, nullptr, nullptr},
        {"m_月标底费", "B1", "w_customer_tale_check_out_leave1", nullptr, nullptr},
        {"m_月标底费", "F1", nullptr, "提示", out},
        {"m_月标底费", "ZZ", nullptr, "提示", out},
        {"m_月标底费", "", nullptr, "提示", out},  // no selection test: the refusal
    };
    startAndLogin("op1", "1");
    ASSERT_NE(board(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " on '" + c.table + "'");
        // Both records grow across cases and may hold entries from login, so they are emptied
        // before each choice for the exact counts below.
        openedLog().clear();
        driver->clearRecords();
        board()->is_selected_table = rt::Value(c.table);
        // An answer is queued only where a message is expected, so that none is left over for a
        // later case.
        if (c.title) driver->answer(1);
        choose(c.item);
        if (c.opened) {
            ASSERT_EQ(openedLog().size(), 1u);
            EXPECT_EQ(openedLog()[0].cls, c.opened);
            // The selected table's number travels to the window as its opening parameter.
            EXPECT_EQ(openedLog()[0].parm, c.table);
            if (rt::Window* w = rt::app().findWindow(c.opened)) rt::close(*w);
        } else {
            EXPECT_TRUE(openedLog().empty());
        }
        if (c.title) {
            ASSERT_EQ(driver->messages().size(), 1u);
            EXPECT_EQ(driver->messages()[0].title, c.title);
            EXPECT_EQ(driver->messages()[0].text, c.text);
            EXPECT_EQ(driver->messages()[0].icon, rt::Icon::Information);
        } else {
            EXPECT_TRUE(driver->messages().empty());
        }
    }
    // None of the table commands writes a log line, whether it opens a window, refuses or does
    // nothing.
    EXPECT_EQ(count("select count(*) from operation_log"), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MenuTest, TableCommandsDoNothingWithoutTheBoard) {
    // With the board open, m_月标底费 refuses even an empty selection. Its window is registered here
    // so that the silence below comes from the closed board and not from a class that cannot be
    // found.
    registerStandIn("w_customer_tale_check_out_leave1");
    startAndLogin("op1", "1");
    rt::close(*board());
    ASSERT_EQ(board(), nullptr);
    for (const char* i : {"m_add", "m_月标底费", "m_-17"}) choose(i);
    EXPECT_TRUE(driver->messages().empty());
    EXPECT_TRUE(openedLog().empty());
    EXPECT_TRUE(errors.empty());
}

// ---- system and tools ----

TEST_F(MenuTest, CloseTheSystemLogsBeforeTheQuestion) {
    startAndLogin("op1", "1");
    // Answer 2 declines the question and 1 accepts it. The line is already counted after the
    // declined attempt, so it is written before the question and stays whatever the answer.
    driver->answer(2);
    choose("m_关闭系统（z）");
    EXPECT_EQ(logLines("关闭系统（Z）"), 1);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(corefun::globals().gs_operator_name, "op1");
    driver->answer(1);
    choose("m_关闭系统（z）");
    EXPECT_EQ(logLines("关闭系统（Z）"), 2);
    EXPECT_TRUE(app->ended());
}

TEST_F(MenuTest, TheScreenLockHidesTheFrameAndAMissingLockWindowNeverStrandsIt) {
    startAndLogin("op1", "1");
    // The opening fails here, and the frame must come out visible and enabled; if it stayed
    // hidden, the operator would have no way back into the program.
    choose("m_系统挂起（y）");  // no lock window registered yet
    EXPECT_TRUE(frame()->visible());
    EXPECT_TRUE(frame()->enabled());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, rt::kErrUnknownClass);
    // With the class now available, the same command opens the lock window, and hides and disables
    // the frame.
    registerStandIn("w_system_locked");
    choose("m_系统挂起（y）");
    EXPECT_NE(rt::app().findWindow("w_system_locked"), nullptr);
    EXPECT_FALSE(frame()->visible());
    EXPECT_FALSE(frame()->enabled());
    EXPECT_EQ(count("select count(*) from operation_log"), 0);
}

TEST_F(MenuTest, AChangeOfOperatorAppliesTheNewOperatorsRights) {
    addUser("op2", rt::Value(rt::hashPassword("2")), rt::Value("1"));
    // op2 gets one drop-down and one command in it. The command is granted under the text with
    // （W）, while the menu item's name carries （w）.
    grant("op2", "［系统管理］", rt::Value("1"));
    grant("op2", "更换用户（W）", rt::Value("1"));
    startAndLogin("op1", "1");
    EXPECT_TRUE(item("m_add").enabled());

    // Cancelled: operator and rights stay.
    choose("m_更换用户（w）");
    ASSERT_NE(loginWindow(), nullptr);
    // Leaves the login window without signing in. The frame, the global operator name and op1's
    // enabled items must be as they were.
    rt::user::click(*loginWindow()->cb_2);
    EXPECT_EQ(loginWindow(), nullptr);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(corefun::globals().gs_operator_name, "op1");
    EXPECT_TRUE(item("m_add").enabled());

    choose("m_更换用户（w）");
    login("op2", "2");
    EXPECT_EQ(loginWindow(), nullptr);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(corefun::globals().g_operator.user_id, "op2");
    // Rights are applied afresh for op2: items enabled under op1 are now disabled, and only what
    // was granted above stays open.
    EXPECT_FALSE(item("m_add").enabled());
    EXPECT_FALSE(item("m_data").enabled());
    EXPECT_TRUE(item("m_［系统管理］").enabled());
    EXPECT_TRUE(item("m_更换用户（w）").enabled());
    EXPECT_FALSE(item("m_关闭系统（z）").enabled());
}

// The command itself is not logged; one opening of w_splash is its whole visible effect.
TEST_F(MenuTest, NavigationRaisesTheFramesEventWhichOpensTheSplash) {
    registerStandIn("w_splash");
    startAndLogin("op1", "1");
    choose("m_开启导航（b）");
    ASSERT_EQ(openedLog().size(), 1u);
    EXPECT_EQ(openedLog()[0].cls, "w_splash");
    EXPECT_EQ(count("select count(*) from operation_log"), 0);
}

TEST_F(MenuTest, TheDesktopProgramsComeFromTheSettingsOrSayWhatIsMissing) {
    startAndLogin("op1", "1");
    rt::setProfileString("setup.ini", "tools", "calculator", "/bin/true --calc");
    // The configured command line, argument included, is used ahead of the list: the only program
    // listed does not exist, yet the result is 1.
    EXPECT_EQ(toolbar::runDesktopProgram("calculator", {"/no/such/calculator"}), 1);
    // Unset, the desktop's programs are tried in turn.
    EXPECT_EQ(toolbar::runDesktopProgram("unset_tool", {"/no/such/program", "/bin/true"}), 1);
    // With no setting and no program in the list that starts, the result is -1.
    EXPECT_EQ(toolbar::runDesktopProgram("unset_tool", {"/no/such/program"}), -1);

    choose("m_工具提示（y）");
    EXPECT_TRUE(driver->messages().empty());
    // A configured program that cannot be started is reported with its path.
    rt::setProfileString("setup.ini", "tools", "notepad", "/no/such/editor");
    driver->answer(1);
    choose("m_记事工具（a）");
    ASSERT_EQ(driver->messages().size(), 1u);
    EXPECT_EQ(driver->messages()[0].title, toolbar::kToolMissingTitle);
    EXPECT_EQ(driver->messages()[0].text, "无法启动记事本程序：/no/such/editor\r\n请系统管理员检查为本系统指定的记事本程序！");

    // No help page: said so, with the page looked for; the log line is written all the same.
    driver->answer(1);
    choose("m_帮助主题（x）");
    // The messages are not cleared in this test, so the index and count carry on from the notepad
    // message.
    ASSERT_EQ(driver->messages().size(), 2u);
    EXPECT_EQ(driver->messages()[1].text, "没有找到帮助文件：" + programDir +
                                              "/help/index.htm\r\n请系统管理员安装帮助文件，或为本系统指定帮助文件！");
    EXPECT_EQ(logLines("帮助主题（X）"), 1);
    EXPECT_EQ(logLines("计算工具（Y）"), 0);

    // A help page and a browser that starts: no message.
    std::filesystem::create_directories(programDir + "/help");
    // The temporary stream is closed at the end of the statement, so the page is complete on disk
    // before the command looks for it.
    std::ofstream(programDir + "/help/index.htm") << "<html></html>";
    rt::setProfileString("setup.ini", "tools", "browser", "/bin/true");
    choose("m_帮助主题（x）");
    // Still 2: with a page present and a browser that starts, nothing is added.
    EXPECT_EQ(driver->messages().size(), 2u);
    rt::setProfileString("setup.ini", "tools", "browser", "/no/such/browser");
    driver->answer(1);
    choose("m_帮助主题（x）");
    ASSERT_EQ(driver->messages().size(), 3u);
    EXPECT_NE(driver->messages()[2].text.find("/no/such/browser"), std::string::npos);
    // The messages speak of programs and files, never of the settings file or its keys.
    for (const auto& m : driver->messages())
        for (const char* word : {"setup.ini", "[tools]", "notepad", "help=", "browser="})
            EXPECT_EQ(m.text.find(word), std::string::npos) << m.text;
    EXPECT_TRUE(errors.empty());
    // No help page was set in this test, so the path is the default one under the program's
    // folder.
    EXPECT_EQ(toolbar::helpPagePath(), programDir + "/help/index.htm");
}

// ---- the menu tree store ----

TEST_F(MenuTest, TheMenuTreeStoreWritesThreeLevelsWithoutSeparators) {
    startAndLogin("op1", "1");
    rt::Menu menu;
    for (int i = 1; i <= 11; ++i) {
        // Item 2 is a separator with a child, to show that nothing below a separator is stored. It
        // still takes a position, so 顶3 keeps the number 3.
        rt::Menu* top = menu.addItem("t" + std::to_string(i), i == 2 ? "-" : "顶" + std::to_string(i));
        if (i == 1) {
            rt::Menu* a = top->addItem("a", "甲");
            a->setTag("pics\\kt.ico");
            top->addItem("sep", "-");
            rt::Menu* c = top->addItem("c", "丙");
            rt::Menu* deep = c->addItem("d", "丁");
            deep->addItem("e", "戊");  // fourth level: never stored
            // These fill positions 4 to 10 under 顶1, after 甲, the separator, 丙, so that 己6 is the
            // tenth.
            for (int k = 0; k < 7; ++k) top->addItem("x" + std::to_string(k), "己" + std::to_string(k));
        }
        if (i == 2) top->addItem("under", "分隔下");
    }
    rt::sql::Transaction& tx = app->transaction();
    {
        rt::sql::UnitOfWork unit(tx);
        // An old row, committed beforehand, shows that the store empties the table before writing
        // and that this too is undone by the caller's rollback.
        tx.execute("insert into menu_item (path_text) values ('旧的')");
        ASSERT_EQ(unit.commit(), 0);
    }
    // The caller's unit: the store writes into it and leaves the commit to the caller.
    rt::sql::UnitOfWork caller(tx);
    toolbar::f_get_menu(menu);
    auto row = [&](const std::string& path) {
        rt::Value tag, code;
        // Reads through the caller's own transaction and so sees the rows not yet committed,
        // unlike count, which sees only committed ones.
        tx.selectInto("select tag_text, position_code from menu_item where path_text = ?", {&tag, &code}, {rt::Value(path)});
        return tx.SQLCode == 0 ? tag.toString() + "|" + code.toString() : std::string("<none>");
    };
    EXPECT_EQ(row("顶1"), "|10000");
    EXPECT_EQ(row("顶1.甲"), "pics\\kt.ico|11000");
    // A separator is not stored but keeps its place in the numbering: 丙 is the third child of 顶1,
    // so its code is 13000 and not 12000.
    EXPECT_EQ(row("顶1.丙"), "|13000");
    EXPECT_EQ(row("顶1.丙.丁"), "|13100");
    EXPECT_EQ(row("顶1.丙.丁.戊"), "<none>");
    // The code is the positions written one after another and filled with zeros, not a sum: 1, 10
    // and 000 give 110000, just as 11 and 0000 do for 顶11. It is therefore not unique once a
    // position passes 9.
    EXPECT_EQ(row("顶1.己6"), "|110000");  // the tenth sub-item shares the code of top-level item 11
    EXPECT_EQ(row("顶3"), "|30000");
    EXPECT_EQ(row("顶11"), "|110000");
    EXPECT_EQ(row("旧的"), "<none>");
    EXPECT_EQ(row("-.分隔下"), "<none>");
    rt::Value n;
    tx.selectInto("select count(*) from menu_item", {&n});
    EXPECT_EQ(n.toLong(), 1 + 1 + 1 + 1 + 7 + 9);  // 顶1 甲 丙 丁 己0-6, 顶3..顶11
    // Nothing is committed by the store.
    EXPECT_EQ(count("select count(*) from menu_item"), 1);

    auto main = rt::createObject<rt::Menu>("m_main");
    // Stored into the same open unit, this tree replaces the rows of the first one, so the count
    // below covers m_main alone.
    toolbar::f_get_menu(*main);
    tx.selectInto("select count(*) from menu_item", {&n});
    long long stored = 0;
    // Adds 1 for each node that is not a separator. Equality with the stored count means that no
    // such node is lost, added entries included.
    for (const auto& node : toolbar::m_main::nodes()) stored += std::string(node.text) != "-";
    EXPECT_EQ(n.toLong(), stored);
    EXPECT_EQ(row("［来宾登记］.顾客开台（Ｐ）"), "pics\\kt.ico|11000");
    EXPECT_EQ(row("［系统帮助］"), "|110000");
    // Undoes both stores together; the one row left is the old one committed at the start.
    caller.rollback();
    EXPECT_EQ(count("select count(*) from menu_item"), 1);
}

// On its own the store is a unit of its own: another program holding the write lock past the timeout, or a
// statement that fails, leaves the stored tree as it was and says why after the rollback.
TEST_F(MenuTest, AMenuTreeThatCannotBeStoredIsSaidAndTheStoredTreeStays) {
    startAndLogin("op1", "1");
    exec("insert into menu_item (path_text) values ('旧的')");
    rt::Menu menu;
    for (const char* text : {"甲", "乙", "丙"}) menu.addItem(std::string("m_") + text, text)->addItem("sub", "子");
    rt::sql::Transaction& tx = app->transaction();
    sqlite3_busy_timeout(tx.handle(), 20);
    // Joins the stored paths in code order into one string, so that a single comparison covers
    // which rows exist and their order.
    auto stored = [&] { return value("select group_concat(path_text, '|') from (select path_text from menu_item order by position_code)"); };
    // Checks that exactly one message was shown, with the fixed opening, and that the busy hint is
    // there only when a lock was the cause. ASSERT in a lambda leaves only the lambda, so the test
    // itself goes on after a failure.
    auto told = [&](bool busy) {
        ASSERT_EQ(driver->messages().size(), 1u);
        const rt::MessageRecord& m = driver->messages()[0];
        EXPECT_EQ(m.title, "错误");
        EXPECT_EQ(m.text.rfind(toolbar::kMenuStoreFailed, 0), 0u) << m.text;
        EXPECT_EQ(m.text.find("数据库正被其他程序使用,请稍后再试") != std::string::npos, busy) << m.text;
        // The store opened its own unit here and must have ended it before returning.
        EXPECT_FALSE(tx.inUnitOfWork());
    };
    {
        auto other = connection();
        rt::sql::UnitOfWork holding(*other);  // the other program's write lock
        ASSERT_TRUE(holding.ok());
        driver->clearRecords();
        driver->answer(1);
        toolbar::f_get_menu(menu);
        told(true);
    }
    EXPECT_EQ(stored(), "旧的");

    // The delete and the first insert ran; the second insert fails.
    driver->clearRecords();
    driver->answer(1);
    // Counts statements from this point: the delete is the first and the first insert the second,
    // so the third is the second insert. The old row surviving shows that the delete was rolled
    // back as well.
    tx.failNthStatement(3, SQLITE_IOERR);
    toolbar::f_get_menu(menu);
    told(false);
    EXPECT_EQ(stored(), "旧的");

    driver->clearRecords();
    // Neither the lock nor the forced failure is still in force, so the same call now replaces the
    // old row with all six entries and says nothing.
    toolbar::f_get_menu(menu);
    EXPECT_TRUE(driver->messages().empty());
    EXPECT_EQ(stored(), "甲|甲.子|乙|乙.子|丙|丙.子");
}

}  // namespace
