// One right, every way to its function: for an operator without one right at a time (unticked, as the
// rights window saves it, or without a row, as rows saved before the item existed), the main-menu item, its
// toolbar button, the board's double-click and its right-click entries all refuse: after the shift is
// handed over to him through the hand-over window, and still after he locks the screen and opens it
// again. The operator who hands over has every right, and each way opens for him first, so a refusal is
// the right's doing and not a way that never worked.
#include <gtest/gtest.h>

#include <set>

#include "card/card_registration.h"
#include "card/w_dj_oup.h"
#include "card/w_dj_oup1.h"
#include "card/w_member_make_card_view.h"
#include "runtime/sys/ini.h"
#include "sysadmin/registration.h"
#include "sysadmin/w_system_locked.h"
#include "sysmanager/registration.h"
#include "sysmanager/w_operation_turn.h"
#include "sysmanager/w_sys_bargain_setting.h"
#include "tableservice/desk_payments_registration.h"
#include "tableservice/reservations_registration.h"
#include "tableservice/table_operations_registration.h"
#include "tableservice/w_customer_due_manage.h"
#include "tableservice/w_customer_strart_table.h"
#include "tableservice/w_user_change_turn_yajin.h"
#include "tests/toolbar/board_fixture.h"
#include "tests/toolbar/toolbar_fixture.h"
#include "toolbar/operator_rights.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "toolbar/uo_toolbar.h"
#include "toolbar/w_main_splash.h"

namespace {

// A way on the board: a right-click entry chosen on a table.
struct EntryWay {
    const char* entry;
    const char* table;
    bool asks = false;  // the entry asks a question before it acts (answered No when it is reached)
};

// A function and every way to it.
struct FunctionWays {
    const char* right;                     // the text of its main-menu item
    const char* menuItem;                  // that item's object name
    const char* menuTable;                 // the table the item acts on ("" for none)
    std::vector<const char*> doubleClick;  // tables whose double-click reaches it
    std::vector<EntryWay> entries;
};

const std::vector<FunctionWays>& everyFunction() {
    static const std::vector<FunctionWays> f = {
        {"顾客开台（Ｐ）", "m_add", "A01", {"A01"}, {{"m_顾客开单", "A01"}, {"m_顾客开单", "A03"}, {"m_修改登记", "A02"}}},
        {"增加消费（T）", "m_增加消费（t）", "A02", {"A02"}, {{"m_增加消费", "A02"}}},
        {"单桌结帐（Ｗ）", "m_月标底费", "A02", {}, {{"m_宾客结帐", "A02"}}},
        {"客人换台（Ｒ）", "m_客人换台（Ｒ）", "A02", {}, {{"m_更换手牌", "A02"}}},
        {"餐台状态（G）", "m_-17", "A01", {}, {{"m_手牌状态", "A01"}}},
        {"合并帐单（Ｓ）", "m_qry", "A02", {}, {{"m_合并帐单", "A02"}}},
        {"拆分帐单（T）", "m_拆分帐单（t）", "", {}, {{"m_分拆帐单", "A02"}}},
        {"客人预定（T）", "m_客人预定（t）", "", {}, {{"m_宾客预定", "A01"}, {"m_取消预定", "A03", true}}},
        // The drop-down: none of its items can be chosen, so none of the board's ways to them either.
        {"［来宾登记］", "m_add", "A01", {"A01", "A02"}, {{"m_顾客开单", "A01"}, {"m_增加消费", "A02"}, {"m_宾客预定", "A01"}}},
    };
    return f;
}

class EveryWayTest : public tbtest::ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        toolbar::registerBoardClasses();
        toolbar::registerToolbarDrawingClasses();  // the frame's real toolbar, whose buttons are a way
        sysadmin::registerClasses();
        sysmanager::registerClasses();
        tableservice::registerDeskPaymentClasses();
        // The windows the ways open stand in under their class names and note their opening.
        for (const std::string& c : standIns()) tbtest::registerStandIn(c);
        exec("insert into room_type values ('01', '大厅')");
        exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称) values "
             "('A01', '大厅', '可供', '大厅1号'), ('A02', '大厅', '占用', '大厅2号'), ('A03', '大厅', '预定', '大厅3号')");
        exec("insert into bill (主单餐台, 餐台类型, 包厢类型, 宾客人数, 开台时间) values "
             "('A02', 'A02', '大厅', 2, '2026-12-16 09:15:00')");
        exec("insert into reservation (bkxm, spbh, 开始时间) values ('周先生', 'A03', '2026-12-16 18:00:00')");
        for (const char* id : {"amy", "clerk"}) {
            exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, ?, '1')",
                 {rt::Value(id), rt::Value(std::string("姓名") + id), rt::Value(rt::hashPassword("pw"))});
            grantAll(id);
        }
    }
    static std::vector<std::string> standIns() {
        std::vector<std::string> c = boardtest::standInClasses();
        c.push_back("w_customer_due_remind_list");
        return c;
    }

    toolbar::w_main_splash* realBoard() {
        return dynamic_cast<toolbar::w_main_splash*>(rt::app().findWindow("w_main_splash"));
    }
    int tableAt(const std::string& label) {
        toolbar::w_main_splash* b = realBoard();
        for (int i = 1; b && i <= b->lv_1->totalItems(); ++i)
            if (b->lv_1->item(i)->label == label) return i;
        ADD_FAILURE() << "no table " << label << " on the board";
        return -1;
    }

    // Whether a way did anything: a window opened or a question asked. What it opened is closed again.
    std::size_t messagesBefore = 0;
    void beforeWay() {
        tbtest::openedLog().clear();
        messagesBefore = driver->messages().size();
    }
    bool reached() {
        const bool any = !tbtest::openedLog().empty() || driver->messages().size() > messagesBefore;
        const std::vector<std::string> classes = standIns();
        const std::set<std::string> opened(classes.begin(), classes.end());
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(rt::app().openWindows()))
            if (w->isValid() && opened.count(w->className())) rt::close(*w);
        return any;
    }

    // Each way to `f`, in turn: whether it reached the function ("way: yes|no").
    std::vector<std::string> tryEveryWay(const FunctionWays& f, bool reachable) {
        std::vector<std::string> out;
        auto note = [&](const std::string& way) { out.push_back(way + (reached() ? ": yes" : ": no")); };
        rt::Menu& menuItem = item(f.menuItem);
        auto selectTable = [&] {
            if (*f.menuTable) rt::user::clickItem(*realBoard()->lv_1, tableAt(f.menuTable));
        };

        selectTable();
        beforeWay();
        rt::user::choose(menuItem);
        note("menu");

        auto* bar = dynamic_cast<toolbar::uo_toolbar*>(frame()->uo_toolbar_driver);
        if (toolbar::uo_toolbar_button* button = bar ? bar->buttonOf(&menuItem) : nullptr) {
            selectTable();
            beforeWay();
            rt::user::click(*button);
            note("toolbar");
        }
        for (const char* table : f.doubleClick) {
            beforeWay();
            rt::user::doubleClickItem(*realBoard()->lv_1, tableAt(table));
            note(std::string("double-click ") + table);
        }
        for (const EntryWay& e : f.entries) {
            beforeWay();
            if (e.asks && reachable) driver->answer("no");
            driver->answerPopMenu(e.entry);
            rt::user::rightClickItem(*realBoard()->lv_1, tableAt(e.table));
            note(std::string(e.entry) + " " + e.table);
        }
        return out;
    }
    static std::vector<std::string> every(std::vector<std::string> ways, const char* answer) {
        for (std::string& w : ways) w = w.substr(0, w.rfind(':')) + ": " + answer;
        return ways;
    }

    // The shift handed over from the operator of the frame to `successor` through the hand-over window.
    void handOverTo(const std::string& successor) {
        rt::user::choose(item("m_操作员交班（Ｙ）"));
        auto* turn = dynamic_cast<sysmanager::w_operation_turn*>(rt::app().findWindow("w_operation_turn"));
        ASSERT_NE(turn, nullptr);
        rt::user::select(*turn->ddlb_1, turn->ddlb_1->findItem(successor));
        rt::user::type(*turn->sle_3, "pw");
        driver->onModal("w_user_change_turn_yajin", [](rt::Window& d) {
            auto& deposit = dynamic_cast<tableservice::w_user_change_turn_yajin&>(d);
            rt::user::type(*deposit.em_1, "10");
            deposit.accept();
        });
        driver->answer("ok");
        driver->answer("no");
        rt::user::click(*turn->cb_1);
        ASSERT_EQ(corefun::globals().g_operator.user_id, successor);
        rt::close(*turn);
    }

    // The screen locked from the menu and opened again with the operator's password.
    void lockAndUnlock() {
        rt::user::choose(item("m_系统挂起（y）"));
        auto* lock = dynamic_cast<sysadmin::w_system_locked*>(rt::app().findWindow("w_system_locked"));
        ASSERT_NE(lock, nullptr);
        EXPECT_FALSE(frame()->visible());
        rt::user::type(*lock->sle_1, "pw");
        driver->answer("ok");
        rt::user::click(*lock->cb_3);
        ASSERT_EQ(rt::app().findWindow("w_system_locked"), nullptr);
        EXPECT_TRUE(frame()->visible());
    }
};

TEST_F(EveryWayTest, WithoutARightNoWayReachesItsFunctionAfterAHandOverALockOrAnUnlock) {
    struct Loss {
        const char* how;
        const char* sql;
    };
    const Loss losses[] = {
        {"unticked", "update user_right set abled = '0' where u_id = 'clerk' and item_text = ?"},
        {"no row", "delete from user_right where u_id = 'clerk' and item_text = ?"},
    };
    for (const FunctionWays& f : everyFunction()) {
        for (const Loss& loss : losses) {
            SCOPED_TRACE(std::string(f.right) + ", " + loss.how);
            grantAll("clerk");
            exec(loss.sql, {rt::Value(f.right)});
            startAndLogin("amy", "pw");
            const std::vector<std::string> open = tryEveryWay(f, true);
            ASSERT_GE(open.size(), 2u) << "the menu and the board reach every function";
            EXPECT_EQ(open, every(open, "yes")) << "every way opens for the operator who has the right";

            handOverTo("clerk");
            EXPECT_EQ(tryEveryWay(f, false), every(open, "no")) << "after the hand-over";
            lockAndUnlock();
            EXPECT_EQ(tryEveryWay(f, false), every(open, "no")) << "after the lock and unlock";
            EXPECT_FALSE(app->ended());
            restartProgram();
            // The next round starts with nobody on duty.
            exec("update app_user set on_duty = null");
        }
    }
}

// The other rights of the same operator keep their ways open: the board takes away only what he lacks.
TEST_F(EveryWayTest, TheRightsHeHasStayOpenOnEveryWay) {
    exec("update user_right set abled = '0' where u_id = 'clerk' and item_text = '客人预定（T）'");
    startAndLogin("clerk", "pw");
    for (const FunctionWays& f : everyFunction()) {
        if (std::string(f.right) == "客人预定（T）" || std::string(f.right) == "［来宾登记］") continue;
        SCOPED_TRACE(f.right);
        const std::vector<std::string> ways = tryEveryWay(f, true);
        EXPECT_EQ(ways, every(ways, "yes"));
    }
}

// Inside the windows: every opener in the program of a window that a menu right governs (the buttons and
// double-clicks of other windows) asks that right. The opener is the real window, opened for an operator
// who has its own right; the window it opens stands in. Without the right the opener is refused with the
// right named and nothing opens; with it the window opens.
class OpenersTest : public tbtest::ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        registerRealClasses();
        exec("insert into room_type values ('01', '大厅')");
        exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称) values ('A01', '大厅', '可供', '大厅1号')");
        exec("insert into app_user (u_id, u_name, u_password, qx) values ('clerk', '收银员', ?, '1')",
             {rt::Value(rt::hashPassword("pw"))});
    }
    static void registerRealClasses() {
        sysadmin::registerClasses();
        sysmanager::registerClasses();
        tableservice::registerTableOperationClasses();
        tableservice::registerReservationClasses();
        card::registerCardClasses();
    }
    static void clickRow(rt::dw::DataWindow& dw, long row, const char* event, const std::string& object = "") {
        rt::app().deliver([&] {
            if (row > 0) dw.SetRow(row);
            dw.triggerEvent(event, rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value(object)});
        });
    }
};

TEST_F(OpenersTest, EveryOpenerInsideAWindowAsksTheRightOfTheWindowItOpens) {
    struct Opener {
        const char* how;
        const char* window;  // the opener
        const char* parm;    // what it is opened with
        const char* target;  // the window it opens
        const char* right;   // the target's function
        std::function<void(rt::Window&)> act;
    };
    const std::vector<Opener> openers = {
        {"消费项目一览 增加项目", "w_sys_bargain_setting", "", "w_sys_bargain_small_type_setting", "消费项目设置（V）",
         [](rt::Window& w) { rt::user::click(*dynamic_cast<sysmanager::w_sys_bargain_setting&>(w).cb_5); }},
        {"消费项目一览 修改项目", "w_sys_bargain_setting", "", "w_sys_bargain_small_type_setting", "消费项目设置（V）",
         [](rt::Window& w) {
             auto& list = dynamic_cast<sysmanager::w_sys_bargain_setting&>(w);
             clickRow(*list.dw_2, 1, "clicked");
             rt::user::click(*list.cb_6);
         }},
        {"消费项目一览 double-click", "w_sys_bargain_setting", "", "w_sys_bargain_small_type_setting", "消费项目设置（V）",
         [](rt::Window& w) { clickRow(*dynamic_cast<sysmanager::w_sys_bargain_setting&>(w).dw_2, 1, "doubleclicked"); }},
        {"会员卡发卡 卡上存钱", "w_member_make_card_view", "", "w_member_card_paymoney", "卡上存钱（Ｕ）",
         [](rt::Window& w) { rt::user::click(*dynamic_cast<card::w_member_make_card_view&>(w).cb_保存); }},
        {"会员登记 会员卡", "w_consumer_dengji_list", "", "w_member_make_card_view", "会员卡发卡（Ｐ）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_1")); }},
        {"会员登记 会员查询", "w_consumer_dengji_list", "", "w_member_make_card_view", "会员卡发卡（Ｐ）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_查询")); }},
        {"卡积分兑现 double-click", "w_dj_oup1", "", "w_goods_basic_kucun_duihuan_search", "兑换商品库存查询（Ｋ）",
         [](rt::Window& w) {
             auto& redeem = dynamic_cast<card::w_dj_oup1&>(w);
             rt::user::click(*redeem.cb_6);
             clickRow(*redeem.dw_1, 1, "doubleclicked", "name");
         }},
        {"顾客开单 开单后增加消费", "w_customer_strart_table", "A01", "w_customer_strart_sale", "增加消费（T）",
         [](rt::Window& w) {
             auto& open = dynamic_cast<tableservice::w_customer_strart_table&>(w);
             rt::user::click(*open.cbx_1);
             rt::user::type(*open.em_2, "2");
             rt::user::click(*open.cb_ok);
         }},
        {"预定管理 新增预定", "w_customer_due_manage", "", "w_customer_due", "客人预定（T）",
         [](rt::Window& w) { rt::user::click(*dynamic_cast<tableservice::w_customer_due_manage&>(w).cb_1); }},
        // Dialogs no item opens ask the right of the window they belong to, or their own where it has one.
        {"消费项目一览 增加类别", "w_sys_bargain_setting", "", "w_sys_bargain_setting_add", "消费项目类别设置（T）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_1")); }},
        {"服务人员设置 增加类别", "w_sys_employee_setting", "", "w_sys_employee_type_setting", "服务人员设置（D）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_1")); }},
        {"服务人员设置 增加员工", "w_sys_employee_setting", "", "w_sys_employee_setting_add", "服务人员设置（D）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_5")); }},
        {"餐台项目设置 增加类型", "w_sys_desk_setting", "", "w_sys_room_setting_add", "餐台项目设置（U）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_1")); }},
        {"餐台项目设置 增加餐台", "w_sys_desk_setting", "", "w_sys_table_setting_add", "餐台项目设置（U）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_4")); }},
        {"餐台项目设置 批量增加", "w_sys_desk_setting", "", "w_sys_table_setting_large_add", "餐台项目设置（U）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_5")); }},
        {"会员卡发卡 发卡", "w_member_make_card_view", "", "w_member_make_card_start", "会员卡发卡（Ｐ）",
         [](rt::Window& w) { rt::user::click(w.controlAs<rt::CommandButton>("cb_1")); }},
    };
    for (const Opener& o : openers) {
        for (const bool granted : {false, true}) {
            SCOPED_TRACE(std::string(o.how) + (granted ? ", granted" : ", refused"));
            if (frame()) restartProgram();
            exec("update app_user set on_duty = null");
            exec("update dining_table set 餐台状态 = '可供'");
            exec("delete from bill");
            exec("delete from user_right where u_id = 'clerk'");
            grantAll("clerk");
            registerRealClasses();
            tbtest::registerStandIn(o.target);
            startAndLogin("clerk", "pw");
            ASSERT_EQ(toolbar::functionOfWindow(o.target), o.right);
            // The right is taken away once the opener is open: an opener governed by the same right as the
            // window it opens is reached all the same.
            const auto revoke = [&] {
                if (granted) return;
                exec("update user_right set abled = '0' where u_id = 'clerk' and item_text = ?", {rt::Value(o.right)});
                toolbar::loadOperatorRights();
            };
            tbtest::openedLog().clear();
            const std::size_t before = driver->messages().size();
            if (!granted) driver->answer("ok");
            // A response window acts while it is open.
            bool acted = false;
            if (std::string(o.window) == "w_customer_strart_table")
                driver->onModal(o.window, [&](rt::Window& w) {
                    acted = true;
                    revoke();
                    o.act(w);
                });
            rt::Ref<rt::Window> opener = *o.parm ? rt::openWithParm(o.window, rt::Parm(std::string(o.parm)))
                                                 : rt::open(o.window);
            if (!acted) {
                ASSERT_TRUE(opener.isValid()) << "the opener is his to open";
                revoke();
                o.act(*opener);
            }
            const bool opened = !tbtest::openedLog().empty() && tbtest::openedLog().back().cls == o.target;
            EXPECT_EQ(opened, granted);
            if (!granted) {
                ASSERT_GT(driver->messages().size(), before);
                EXPECT_EQ(driver->messages().back().text, toolbar::refusalOf(o.right));
                EXPECT_EQ(rt::app().findWindow(o.target), nullptr);
            }
        }
    }
}

// The tip of the day comes at the start only to an operator who may open it; another is not told anything.
TEST_F(OpenersTest, TheStartUpTipOpensOnlyWithItsRight) {
    rt::setProfileString("setup.ini", "user", "doyouknow", "1");
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "granted" : "refused");
        if (frame()) restartProgram();
        exec("update app_user set on_duty = null");
        exec("delete from user_right where u_id = 'clerk'");
        grantAll("clerk");
        if (!granted) exec("update user_right set abled = '0' where u_id = 'clerk' and item_text = '每日一帖（T）'");
        tbtest::registerStandIn("w_doyouknow");
        const std::size_t before = driver->messages().size();
        startAndLogin("clerk", "pw");
        EXPECT_EQ(rt::app().findWindow("w_doyouknow") != nullptr, granted);
        EXPECT_EQ(driver->messages().size(), before);
    }
}

}  // namespace
