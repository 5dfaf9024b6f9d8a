/*
 * Checks menus: building an item tree, choosing items, popping up a submenu and attaching a menu
 * to a window. The test menu logs the name of each item whose clicked event runs, so an empty log
 * proves that a choice was blocked. Items start disabled, and each test enables what it needs
 * before choosing.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;

struct m_popup_test : rt::Menu {
    rt::Menu* m_table;
    rt::Menu* m_open;
    rt::Menu* m_checkout;
    // Stays null until a test sets it; the handlers check it, so a menu created through a window
    // works without a log.
    std::vector<std::string>* log = nullptr;
    m_popup_test() {
        declareClass("m_popup_test");
        m_table = addItem("m_table", "餐台(&T)");
        m_open = m_table->addItem("m_open", "顾客开单(&O)");
        m_checkout = m_table->addItem("m_checkout", "宾客结帐(&C)\tF9");
        // The separator is an ordinary child, so m_table holds three items although two can be
        // chosen.
        m_table->addItem("m_-", "-");
        for (auto* m : {m_open, m_checkout}) {
            m->setEnabled(false);  // every entry starts disabled
            // m is captured by value, so each handler keeps its own item after the loop has moved
            // on.
            m->on("clicked", [this, m](EventArgs&) {
                if (log) log->push_back(m->name());
                return 0L;
            });
        }
    }
};

class MenuTest : public CoreTest {
protected:
    // Runs before every test in this class, so registering the same name repeatedly has to work.
    MenuTest() { rt::registerClass<m_popup_test>("m_popup_test", "menu"); }
};

TEST_F(MenuTest, ClickedRunsOnlyWhenTheItemAndItsParentsAreEnabled) {
    auto m = rt::createObject<m_popup_test>("M_POPUP_TEST");
    m->log = &log;
    rt::user::choose(*m->m_open);
    EXPECT_TRUE(log.empty());
    m->m_open->setEnabled(true);
    rt::user::choose(*m->m_open);
    // m_open itself is still enabled here; its disabled parent is enough to block the choice. Of
    // the three attempts just the middle one is logged.
    m->m_table->setEnabled(false);
    rt::user::choose(*m->m_open);
    EXPECT_EQ(log, std::vector<std::string>{"m_open"});
    EXPECT_EQ(m->m_checkout->text(), "宾客结帐(&C)\tF9");
    EXPECT_EQ(m->findItem("M_CHECKOUT"), m->m_checkout);
    EXPECT_EQ(m->m_checkout->parentMenu(), m->m_table);
    // Menu positions count from 1.
    EXPECT_EQ(m->item(1), m->m_table);
    EXPECT_EQ(m->m_table->items().size(), 3u);
}

TEST_F(MenuTest, PopMenuAsksTheDriverAndRaisesTheChoice) {
    auto w = rt::open("window");
    auto m = rt::createObject<m_popup_test>("m_popup_test");
    m->log = &log;
    m->m_checkout->setEnabled(true);
    // The queued answers are used one per popMenu call. An item is found by its name or by its
    // text, and being picked does not get round the enabled check.
    driver.answerPopMenu("m_checkout");
    driver.answerPopMenu("顾客开单(O)");  // by text, access key ignored; disabled: nothing happens
    driver.answerPopMenu("");
    EXPECT_EQ(m->m_table->popMenu(90, 70), 1);
    m->m_table->popMenu(0, 0);
    m->m_table->popMenu(0, 0);
    EXPECT_EQ(log, std::vector<std::string>{"m_checkout"});
    // The test never attaches this menu to the window, yet after popping up it reports the open
    // window as its parent.
    EXPECT_EQ(m->parentWindow(), w.get());
    ASSERT_EQ(driver.dialogs().size(), 3u);
    EXPECT_EQ(driver.dialogs()[0].kind, "popmenu");
}

TEST_F(MenuTest, WindowMenuAndToolbarProperties) {
    auto w = rt::open("window");
    rt::Menu* m = w->changeMenu("m_popup_test");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(w->menu(), m);
    // The cast holds because changeMenu created the object through the factory registered for
    // m_popup_test.
    EXPECT_EQ(static_cast<m_popup_test*>(m)->m_open->parentWindow(), w.get());
    rt::Menu* item = m->findItem("m_open");
    item->setToolbarItemName("pics/kt.ico");
    item->setToolbarItemText("开单");
    item->setToolbarItemVisible(false);
    item->setMicroHelp("开单");
    item->setTag("kt");
    item->setChecked(true);
    EXPECT_EQ(item->toolbarItemName(), "pics/kt.ico");
    EXPECT_FALSE(item->toolbarItemVisible());
    EXPECT_TRUE(item->checked());
    EXPECT_EQ(item->objectName(), "m_open");
    int n = 0;
    m->forEach([&](rt::Menu&) { ++n; });
    // The visit includes the menu itself: one root, m_table, and its three children make five.
    EXPECT_EQ(n, 5);
}

}  // namespace
