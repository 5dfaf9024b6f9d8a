// The rights window: the tree of the main menu, ticks from the stored rows, tick propagation, and the
// saves that replace a user's rights rows and extra rights.
#include "sa_fixture.h"
#include "sysadmin/uf_get_qx.h"
#include "sysadmin/w_user_manage_qx.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "toolbar/uo_toolbar.h"
#include "toolbar/w_main.h"
#include "runtime/dw/expression.h"

#include <algorithm>
#include <set>

namespace satest {
namespace {

using sysadmin::w_user_manage_qx;

class RightsWindowTest : public UsersTest {
protected:
    w_user_manage_qx* openWindow() {
        auto w = rt::open("w_user_manage_qx").cast<w_user_manage_qx>();
        return w.get();
    }
    // A click on row `row` of the user list, as the front end delivers it.
    void clickUser(w_user_manage_qx& w, long row) {
        rt::app().deliver([&] {
            w.dw_1->SetRow(row);
            w.dw_1->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value("u_id")});
        });
    }
    long rowOf(w_user_manage_qx& w, const std::string& user) {
        return w.dw_1->Find("u_id = " + rt::dw::quoteLiteral(user), 1, w.dw_1->RowCount());
    }
    long handleOf(w_user_manage_qx& w, const std::string& itemName) {
        return w.wf_find_item_by_name(*w.tv_1, itemName);
    }
    int state(w_user_manage_qx& w, long h) { return w.tv_1->item(h)->statePictureIndex; }
    // A press on the box of an item, with or without Ctrl held.
    void tick(w_user_manage_qx& w, long h, bool ctrl = false) {
        rt::app().setKeyDown(rt::KeyControl, ctrl);
        sysadmin::userPressItem(*w.tv_1, h, true);
        rt::app().setKeyDown(rt::KeyControl, false);
    }
    // Sets every box to `index` (1 unticked, 2 ticked) without the click rules.
    void setAll(w_user_manage_qx& w, int index) {
        rt::TreeViewItem it;
        for (long h = 2; w.tv_1->getItem(h, it) >= 1; ++h) {
            it.statePictureIndex = index;
            w.tv_1->setItem(h, it);
        }
    }
    std::vector<db::MenuItemRef> items = menuItems();
};

TEST_F(RightsWindowTest, TreeHoldsTheWholeMainMenuUnderAnUnboxedRoot) {
    addUser("amy", rt::Value("pw"));
    auto* w = openWindow();
    ASSERT_NE(w, nullptr);
    const rt::TreeViewItem* root = w->tv_1->item(1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->label, "主菜单");
    EXPECT_EQ(root->statePictureIndex, 0);
    EXPECT_EQ(root->data.toString(), "m_main");
    // Every node but the separators (no rights) appears in menu order, a child right after its parent.
    std::vector<db::MenuItemRef> rights;
    for (const auto& i : items)
        if (i.itemText != "-") rights.push_back(i);
    ASSERT_LT(rights.size(), items.size());
    EXPECT_EQ(w->wf_count_items(*w->tv_1), static_cast<int>(rights.size()));
    for (std::size_t i = 0; i < rights.size(); ++i) {
        const rt::TreeViewItem* it = w->tv_1->item(static_cast<long>(i) + 2);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->data.toString(), rights[i].itemName);
        EXPECT_EQ(it->label, rights[i].itemText);
    }
    auto tops = w->tv_1->childrenOf(1);
    auto menu = rt::createObject<rt::Menu>("m_main");
    EXPECT_EQ(tops.size(), menu->items().size());
    menu->destroy();
    EXPECT_EQ(w->wf_find_item_by_name(*w->tv_1, "m_main"), 0);
    EXPECT_EQ(w->tv_1->backColor(), rt::rgb(228, 218, 223));
}

TEST_F(RightsWindowTest, ListHidesSysAndFirstUserIsShown) {
    addUser("amy", rt::Value("pw"));
    auto* w = openWindow();
    for (long r = 1; r <= w->dw_1->RowCount(); ++r) EXPECT_NE(w->dw_1->GetItemString(r, "u_id"), "sys");
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    // Ordered by id: "admin" first; its tree stays enabled after open and shows its rows as ticks: every
    // node, since its rows were written as the window saves them.
    EXPECT_EQ(w->is_user_id, "admin");
    EXPECT_TRUE(w->tv_1->enabled());
    for (long h = 2; h <= w->wf_count_items(*w->tv_1) + 1; ++h) EXPECT_EQ(state(*w, h), 2) << h;
    clickUser(*w, rowOf(*w, "amy"));
    EXPECT_EQ(w->is_user_id, "amy");
    EXPECT_TRUE(w->tv_1->enabled());
    for (long h = 2; h <= w->wf_count_items(*w->tv_1) + 1; ++h) EXPECT_EQ(state(*w, h), 1) << h;
    // A click on the "admin" row disables the tree.
    clickUser(*w, rowOf(*w, "admin"));
    EXPECT_EQ(w->is_user_id, "admin");
    EXPECT_FALSE(w->tv_1->enabled());
}

TEST_F(RightsWindowTest, OnlySysListedMeansNoUserAndSaveStopsQuietly) {
    exec("delete from app_user where u_id <> 'sys'");
    auto* w = openWindow();
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    EXPECT_EQ(w->is_user_id, "");
    w->ue_save();
    EXPECT_EQ(messageCount(), 0u);
}

TEST_F(RightsWindowTest, NoUsersAtAllShowsTheMessage) {
    exec("delete from app_user");
    driver.answer("ok");
    auto* w = openWindow();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "没有操作员，请先在用户管理中添加软件使用用户");
    EXPECT_TRUE(w->isOpen());
}

TEST_F(RightsWindowTest, SaveWritesOneRowPerItemAndTheFourExtraRights) {
    addUser("amy", rt::Value("pw"));
    const long long adminRows = count("select count(*) from user_right where u_id = 'admin'");
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    const long open = handleOf(*w, items[1].itemName);  // the first item of the first drop-down
    tick(*w, open);
    w->cbx_2->setChecked(true);
    w->cbx_4->setChecked(true);
    driver.answer("ok");
    rt::user::choose(*w->menu()->findItem("m_保存"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "用户权限更新成功!");

    // Tree of n + 1 items: n rows, the root never.
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), static_cast<long long>(items.size()));
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and menu_name <> 'm_main'"), 0);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and item_name = 'm_main'"), 0);
    EXPECT_EQ(text("select abled from user_right where u_id = 'amy' and item_name = ?", {rt::Value(items[1].itemName)}),
              "1");
    // The parent drop-down was ticked with its item.
    EXPECT_EQ(text("select abled from user_right where u_id = 'amy' and item_name = ?", {rt::Value(items[0].itemName)}),
              "1");
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and abled = '1'"), 2);
    EXPECT_EQ(text("select item_text from user_right where u_id = 'amy' and item_name = ?",
                   {rt::Value(items[1].itemName)}),
              items[1].itemText);
    EXPECT_EQ(text("select group_concat(abled, '') from (select abled from user_extra_right where u_id = 'amy' "
                   "order by right_no)"),
              "0101");
    // Another user's rows are untouched.
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'admin'"), adminRows);

    // Reopened, the window shows what was stored.
    rt::close(*w);
    w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    EXPECT_EQ(state(*w, open), 2);
    EXPECT_TRUE(w->cbx_2->checked());
    EXPECT_FALSE(w->cbx_1->checked());
    EXPECT_TRUE(w->cbx_4->checked());
}

TEST_F(RightsWindowTest, SaveReplacesTheUsersRowsAsAWhole) {
    addUser("amy", rt::Value("pw"));
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values ('amy', 'm_main', 'm_gone', "
         "'旧菜单', '1')");
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    setAll(*w, 2);
    driver.answer("ok");
    w->ue_save();
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and item_name = 'm_gone'"), 0);
    const long long separators = static_cast<long long>(
        std::count_if(items.begin(), items.end(), [](const db::MenuItemRef& i) { return i.itemText == "-"; }));
    ASSERT_GT(separators, 0);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), static_cast<long long>(items.size()));
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and abled = '1'"),
              static_cast<long long>(items.size()) - separators);
    // Fully ticked, the saved rows are the rows the start-up gave "admin" in the same order, the separators
    // (no boxes, nothing stored for amy) not granted.
    auto rowsOf = [&](const char* user, const char* separatorAbled) {
        return text("select group_concat(item_name || '|' || item_text || '|' || "
                    "case when item_text = '-' then ? else abled end, char(10)) from (select * "
                    "from user_right where u_id = ? order by id)",
                    {rt::Value(separatorAbled), rt::Value(user)});
    };
    EXPECT_EQ(rowsOf("amy", "0"), rowsOf("admin", "0"));
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and item_text = '-' and abled = '1'"), 0);

    // Saved again with every box unticked, each separator keeps what it stores (granted ones too).
    exec("update user_right set abled = '1' where u_id = 'amy' and item_text = '-'");
    clickUser(*w, rowOf(*w, "admin"));
    clickUser(*w, rowOf(*w, "amy"));
    setAll(*w, 1);
    driver.answer("ok");
    w->ue_save();
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and abled = '1'"), separators);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy' and abled = '1' and item_text <> '-'"), 0);
}

TEST_F(RightsWindowTest, FailedSaveKeepsTheOldRightsAndSaysSo) {
    addUser("amy", rt::Value("pw"));
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values ('amy', 'm_main', ?, ?, '1')",
         {rt::Value(items[1].itemName), rt::Value(items[1].itemText)});
    exec("insert into user_extra_right (u_id, right_no, abled) values ('amy', 1, '1')");
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    EXPECT_TRUE(w->cbx_1->checked());
    setAll(*w, 1);
    // The fifth statement of the save (an insert of a rights row) fails.
    tx->failNthStatement(5, 19 /* SQLITE_CONSTRAINT */);
    driver.answer("ok");
    w->ue_save();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "错误");
    EXPECT_EQ(lastMessage()->text, "数据库错误,不能存盘!");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Exclamation);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), 1);
    EXPECT_EQ(text("select abled from user_extra_right where u_id = 'amy' and right_no = 1"), "1");
    EXPECT_FALSE(tx->inUnitOfWork());
}

TEST_F(RightsWindowTest, AdminRightsAreNeverChanged) {
    auto* w = openWindow();
    ASSERT_EQ(w->is_user_id, "admin");
    setAll(*w, 1);
    const auto before = count("select count(*) from user_right where u_id = 'admin' and abled = '1'");
    for (int path = 0; path < 2; ++path) {
        driver.answer("ok");
        if (path == 0) w->ue_save();
        else rt::user::click(*w->cb_1);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, "提示");
        EXPECT_EQ(lastMessage()->text, "不能修改管理员权限！");
    }
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'admin' and abled = '1'"), before);
    EXPECT_EQ(count("select count(*) from user_extra_right where u_id = 'admin'"), 0);
}

TEST_F(RightsWindowTest, SecondSaveWritesRowsAndLeavesExtraRights) {
    addUser("amy", rt::Value("pw"));
    exec("insert into user_extra_right (u_id, right_no, abled) values ('amy', 3, '1')");
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    w->cbx_3->setChecked(false);
    tick(*w, handleOf(*w, items[1].itemName));
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->text, "用户权限更新成功!");
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), static_cast<long long>(items.size()));
    EXPECT_EQ(text("select abled from user_extra_right where u_id = 'amy' and right_no = 3"), "1");
    EXPECT_EQ(count("select count(*) from user_extra_right where u_id = 'amy'"), 1);
}

TEST_F(RightsWindowTest, ShowRightsLaterRowDecidesAndUnknownNamesAreSkipped) {
    addUser("amy", rt::Value("pw"));
    ASSERT_EQ(items[2].itemText, "-");  // a separator: no row in the tree
    const std::string a = items[1].itemName, t = items[1].itemText;
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values "
         "('amy', 'm_main', ?, ?, '1'), ('amy', 'm_main', ?, ?, '0'), ('amy', 'm_main', 'm_nothing', 'x', '1'), "
         "('amy', 'm_main', ?, ?, '1')",
         {rt::Value(a), rt::Value(t), rt::Value(a), rt::Value(t), rt::Value(items[3].itemName),
          rt::Value(items[3].itemText)});
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    EXPECT_EQ(state(*w, handleOf(*w, a)), 1);
    EXPECT_EQ(state(*w, handleOf(*w, items[3].itemName)), 2);
    // Its parent's row is absent: the parent stays unticked.
    EXPECT_EQ(state(*w, handleOf(*w, items[0].itemName)), 1);
}

TEST_F(RightsWindowTest, TickPropagation) {
    addUser("amy", rt::Value("pw"));
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    const long top = handleOf(*w, items[0].itemName);
    const auto kids = w->tv_1->childrenOf(top);
    ASSERT_GE(kids.size(), 3u);
    const long a = kids[0], b = kids[1], c = kids[2];

    // Ticking a child ticks its parent; the root keeps no box.
    tick(*w, b);
    EXPECT_EQ(state(*w, b), 2);
    EXPECT_EQ(state(*w, top), 2);
    EXPECT_EQ(state(*w, 1), 0);
    EXPECT_EQ(w->tv_1->findItem(rt::TreeNavigation::CurrentTreeItem, 0), b);  // a box press also selects here
    tick(*w, c);
    // Unticking one of two ticked siblings leaves the parent ticked; the last one unticks it.
    tick(*w, b);
    EXPECT_EQ(state(*w, top), 2);
    tick(*w, c);
    EXPECT_EQ(state(*w, c), 1);
    EXPECT_EQ(state(*w, top), 1);
    // The first child looks only at the siblings after it: a ticked one keeps the parent.
    tick(*w, c);
    tick(*w, a);
    tick(*w, a);
    EXPECT_EQ(state(*w, top), 2);

    // Ctrl ticks and unticks the direct children; the top-level item's parent is the root (unchanged).
    tick(*w, top);  // unticks top (it was ticked)
    tick(*w, top, true);
    for (long k : kids) EXPECT_EQ(state(*w, k), 2);
    tick(*w, top, true);
    for (long k : kids) EXPECT_EQ(state(*w, k), 1);
    EXPECT_EQ(state(*w, 1), 0);

    // A press on the label neither toggles nor propagates; the root cannot be selected.
    sysadmin::userPressItem(*w->tv_1, a, false);
    EXPECT_EQ(state(*w, a), 1);
    EXPECT_EQ(w->tv_1->findItem(rt::TreeNavigation::CurrentTreeItem, 0), a);
    sysadmin::userPressItem(*w->tv_1, 1, false);
    EXPECT_EQ(w->tv_1->findItem(rt::TreeNavigation::CurrentTreeItem, 0), a);
}

TEST_F(RightsWindowTest, ClickOutsideRowsKeepsTheUser) {
    addUser("amy", rt::Value("pw"));
    auto* w = openWindow();
    clickUser(*w, 0);
    EXPECT_EQ(w->is_user_id, "admin");
}

TEST_F(RightsWindowTest, EnableMenuItemsFollowsTheRows) {
    addUser("amy", rt::Value("pw"));
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values ('amy', 'm_main', ?, ?, '0'), "
         "('amy', 'm_main', ?, ?, 'x')",
         {rt::Value(items[1].itemName), rt::Value(items[1].itemText), rt::Value(items[2].itemName),
          rt::Value(items[2].itemText)});
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    auto menu = rt::createObject<rt::Menu>("m_main");
    menu->findItem(items[2].itemName)->setEnabled(false);
    menu->findItem(items[3].itemName)->setEnabled(false);
    w->wf_enable_menu_items(*menu);
    EXPECT_FALSE(menu->findItem(items[1].itemName)->enabled());
    EXPECT_TRUE(menu->findItem(items[2].itemName)->enabled());
    EXPECT_FALSE(menu->findItem(items[3].itemName)->enabled());  // no row: unchanged
    menu->destroy();
}

TEST_F(RightsWindowTest, ResizeLaysOutListTreeAndBoxes) {
    auto* w = openWindow();
    rt::user::resizeWindow(*w, 5000, 3000);
    const int ww = w->workSpaceWidth();
    EXPECT_EQ(w->dw_1->width(), static_cast<int>(std::lround(0.4 * ww)));
    EXPECT_EQ(w->tv_1->x(), w->dw_1->x() + w->dw_1->width() + 16);
    EXPECT_EQ(w->tv_1->width(), ww - w->tv_1->x() - 4);
    EXPECT_EQ(w->gb_1->x(), w->tv_1->x());
    EXPECT_EQ(w->cbx_4->x(), w->gb_1->x() + 64 + 1200);
}

}  // namespace
}  // namespace satest

namespace satest {
namespace {

// What the rights window saves is what the frame enables at the next login, and what uf_get_qx answers.
TEST_F(RightsWindowTest, SavedRightsAreWhatTheFrameEnablesAtTheNextLogin) {
    addUser("amy", rt::Value("pw"));
    auto* w = openWindow();
    clickUser(*w, rowOf(*w, "amy"));
    const long change = handleOf(*w, "m_更换口令（v）");
    ASSERT_GT(change, 0);
    tick(*w, change);  // ticks its drop-down "［系统管理］" too
    driver.answer("ok");
    w->ue_save();
    rt::close(*w);

    loginAs("amy");
    auto frame = rt::open("w_main").cast<toolbar::w_main>();
    ASSERT_TRUE(frame);
    rt::Menu& menu = frame->mainMenu();
    EXPECT_TRUE(menu.findItem("m_［系统管理］")->enabled());
    EXPECT_TRUE(menu.findItem("m_更换口令（v）")->enabled());
    EXPECT_FALSE(menu.findItem("m_打印设置（x）")->enabled());
    EXPECT_FALSE(menu.findItem("m_系统挂起（y）")->enabled());

    EXPECT_EQ(sysadmin::uf_get_qx("amy", "更换口令（V）"), 1);
    EXPECT_EQ(sysadmin::uf_get_qx("amy", "权限设置（X）"), 0);
}

TEST_F(RightsWindowTest, RightsCheckAnswers) {
    addUser("amy", rt::Value("pw"));
    exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values "
         "('amy', 'm_main', 'm_a', 'A', '1'), ('amy', 'm_main', 'm_b', 'B', '0'), ('amy', 'm_main', 'm_c', 'C', ''), "
         "('amy', 'm_main', 'm_d', 'D', null), ('amy', 'm_main', 'm_e', 'E', '11')");
    struct Case {
        const char* operatorName;
        const char* user;
        const char* right;
        int expected;
    } cases[] = {
        {"admin", "nobody", "nothing", 1},  // "admin" logged in: yes to anything
        {"amy", "amy", "A", 1},         {"amy", "amy", "B", 0}, {"amy", "amy", "C", 0},
        {"amy", "amy", "D", 0},         {"amy", "amy", "E", 0}, {"amy", "amy", "Z", 0},
        {"Admin", "amy", "B", 0},       // another letter case is an ordinary operator
        {"admin ", "amy", "A", 1},      {"", "amy", "A", 1},
    };
    for (const Case& c : cases) {
        corefun::globals().gs_operator_name = c.operatorName;
        EXPECT_EQ(sysadmin::uf_get_qx(c.user, c.right), c.expected)
            << c.operatorName << " / " << c.user << " / " << c.right;
    }
    // a failed read counts as not granted and leaves the transaction as it was
    corefun::globals().gs_operator_name = "amy";
    const bool open = tx->inUnitOfWork();
    tx->failNthStatement(1, 1);
    EXPECT_EQ(sysadmin::uf_get_qx("amy", "A"), 0);
    EXPECT_EQ(tx->inUnitOfWork(), open);
}

}  // namespace
}  // namespace satest

namespace satest {
namespace {

// The window's toolbar is built from its own menu: 保存 saves, 退出 closes.
TEST_F(RightsWindowTest, ToolbarButtonsSaveAndClose) {
    toolbar::registerToolbarDrawingClasses();
    addUser("amy", rt::Value("pw"));
    auto* w = openWindow();
    auto* bar = dynamic_cast<toolbar::uo_toolbar*>(w->uo_1);
    ASSERT_NE(bar, nullptr);
    const auto buttons = bar->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->is_caption, "保存");
    EXPECT_EQ(buttons[1]->is_caption, "退出");
    clickUser(*w, rowOf(*w, "amy"));
    driver.answer("ok");
    ASSERT_TRUE(buttons[0]->userMouseDown(5, 5));
    ASSERT_TRUE(buttons[0]->userMouseUp(5, 5));
    EXPECT_EQ(lastMessage()->text, "用户权限更新成功!");
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), static_cast<long long>(items.size()));
    buttons[1]->userMouseDown(5, 5);
    buttons[1]->userMouseUp(5, 5);
    EXPECT_EQ(application.findWindow("w_user_manage_qx"), nullptr);
}

}  // namespace
}  // namespace satest
