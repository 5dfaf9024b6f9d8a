/*
 * Logs an operator in and checks the frame that opens: which menu items the rights rows enable,
 * when the program ends instead, the start-up sheet, the tip window, the exit question and the two
 * bars. Rights rows, settings and replacement classes are put in place before the login, because
 * the frame takes them up while it opens. Answers to message boxes are likewise queued in the
 * driver before the step that raises the message. One test swaps recording bars in for the real
 * ones to compare the order of calls, and the last one inspects the real bars.
 */
#include <map>

#include "toolbar_fixture.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/ini.h"
#include "toolbar/app_services.h"
#include "toolbar/nvo_supermenu_class.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "toolbar/uo_pfc_statusbar.h"
#include "toolbar/uo_toolbar.h"

namespace {

using tbtest::ToolbarTest;

// The operator op1 starts without rights rows, so a test grants what it needs before it logs in.
class FrameTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // The password is stored as a hash; the last argument is the permission flag, and "1"
        // admits the operator.
        addUser("op1", rt::Value(rt::hashPassword("1")), rt::Value("1"));
    }
    // Keyed by item name, so two items with one name would leave only the state of the one visited
    // later.
    std::map<std::string, bool> enabledByName() {
        std::map<std::string, bool> m;
        frame()->mainMenu().forEach([&](rt::Menu& i) {
            // The main menu object is skipped by address, so that the map can equal one built from
            // the node list alone.
            if (&i != &frame()->mainMenu()) m[i.name()] = i.enabled();
        });
        return m;
    }
};

// A right is found by the item's exact text, and only the value "1" in the first matching row
// enables the item. "0", null and an empty value leave it disabled, just as a missing row does.
TEST_F(FrameTest, TheFrameEnablesExactlyTheItemsWhoseTextHasAGrantedFirstRow) {
    grant("op1", "［来宾登记］", rt::Value("1"));
    grant("op1", "顾客开台（Ｐ）", rt::Value("1"));
    grant("op1", "客人换台（Ｒ）", rt::Value("0"));
    grant("op1", "拆分帐单（T）", rt::Value::null(rt::Kind::String));
    grant("op1", "客人预定（T）", rt::Value(""));
    grant("op1", "单桌结帐（Ｗ）", rt::Value("1"));  // its drop-down title has no row
    grant("op1", "挂帐处理（Z）", rt::Value("0"));   // the first of two rows decides
    grant("op1", "挂帐处理（Z）", rt::Value("1"));
    grant("op1", "会员卡启用（Ｔ）", rt::Value("1"));  // full-width letter: not the item's text
    // Separators share the text "-", so this one row matches them all.
    grant("op1", "-", rt::Value("1"));
    startAndLogin("op1", "1");
    std::map<std::string, bool> expected;
    // Every node starts as disabled and the few exceptions are switched on. Comparing whole maps
    // then catches an item enabled by mistake as well as one left out.
    for (const auto& n : toolbar::m_main::nodes()) expected[n.name] = false;
    for (const char* on : {"m_data", "m_add", "m_月标底费"}) expected[on] = true;
    for (const auto& n : toolbar::m_main::nodes())
        if (std::string(n.text) == "-") expected[n.name] = true;
    EXPECT_EQ(enabledByName(), expected);
    EXPECT_TRUE(driver->messages().empty());
}

// No rights are granted here, yet every item must stay enabled, because the id sys is exempt from
// the rights rows. The next test logs in as SYS, which gets no such exemption.
TEST_F(FrameTest, SysKeepsEveryItemEnabledAndOtherSpellingsAreNotSys) {
    // Only the password of an existing row is replaced; without a sys row the update would match
    // nothing and the login would fail.
    exec("update app_user set u_password = ? where u_id = 'sys'", {rt::Value(rt::hashPassword("s"))});
    startAndLogin("sys", "s");
    for (const auto& [name, on] : enabledByName()) EXPECT_TRUE(on) << name;
}

TEST_F(FrameTest, AnOperatorWithoutRightsRowsIsWarnedAndTheProgramEnds) {
    for (const char* user : {"op1", "SYS"}) {
        SCOPED_TRACE(user);
        // op1 exists from SetUp, so only SYS has to be added, on its own turn. Its password is
        // stored as plain text, which the login accepts too.
        if (std::string(user) == "SYS") addUser("SYS", rt::Value("1"), rt::Value("1"));
        ASSERT_TRUE(start());
        driver->answer(1);
        login(user, "1");
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, "警告");
        EXPECT_EQ(lastMessage()->text, "未找到相应的用户权限，请重新设置用户权限！");
        EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
        EXPECT_TRUE(app->ended());
        EXPECT_TRUE(app->openWindows().empty());
        // The driver was built on this application object, so it is released before the object is
        // destroyed. The next user then gets a new application with a new driver.
        driver.reset();
        app->destroy();
        app.reset();
        app = rt::createObject<toolbar::app_toolbar>("toolbar");
        driver = std::make_unique<rt::HeadlessDriver>(*app);
    }
}

TEST_F(FrameTest, TheStartUpSheetOpensInTheFrameAndTheTipFollowsItsSetting) {
    grantAll("op1");
    rt::setProfileString("setup.ini", "user", "doyouknow", "1");
    startAndLogin("op1", "1");
    ASSERT_NE(board(), nullptr);
    // The sheet must belong to this very frame, not merely be open.
    EXPECT_EQ(board()->frame().get(), frame());
    EXPECT_NE(rt::app().findWindow("w_doyouknow"), nullptr);
    EXPECT_EQ(frame()->menu(), &frame()->mainMenu());
    EXPECT_TRUE(frame()->isFrame());
}

TEST_F(FrameTest, NoTipWindowUnlessTheSettingIsExactlyOne) {
    grantAll("op1");
    // " 1" would pass if the setting were trimmed or read as a number; it must not open the tip.
    for (const char* v : {"0", "", " 1", "yes"}) {
        rt::setProfileString("setup.ini", "user", "doyouknow", v);
        ASSERT_TRUE(start());
        login("op1", "1");
        // Shows that the login succeeded; otherwise a missing tip window would prove nothing.
        EXPECT_NE(frame(), nullptr);
        EXPECT_EQ(rt::app().findWindow("w_doyouknow"), nullptr) << v;
        driver.reset();
        app->destroy();
        app.reset();
        app = rt::createObject<toolbar::app_toolbar>("toolbar");
        driver = std::make_unique<rt::HeadlessDriver>(*app);
    }
}

TEST_F(FrameTest, TheExitQuestionKeepsTheFrameUnlessTheAnswerIsYes) {
    grantAll("op1");
    startAndLogin("op1", "1");
    // Answers count the buttons from 1, so 2 is No in a Yes/No box and the 1 further down is Yes.
    driver->answer(2);
    // False means that the frame refused to close.
    EXPECT_FALSE(rt::user::closeWindow(*frame()));
    ASSERT_NE(frame(), nullptr);
    // No keeps the sheets as well as the frame.
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(board()->isOpen());
    EXPECT_EQ(lastMessage()->title, "退出窗口");
    EXPECT_EQ(lastMessage()->text, "您真的要退出吗?");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Question);
    EXPECT_EQ(lastMessage()->buttons, rt::Buttons::YesNo);
    EXPECT_EQ(lastMessage()->defaultButton, 2);
    driver->answer(1);
    EXPECT_TRUE(rt::user::closeWindow(*frame()));
    EXPECT_TRUE(app->ended());
}

TEST_F(FrameTest, ARightsTextWithAQuoteFindsItsOwnRow) {
    rt::Menu menu;
    rt::Menu* a = menu.addItem("m_a", "老板's 菜单");
    // This text holds quotes and reads like a search condition. It has to be compared as plain
    // text, so it matches neither row and the item ends up disabled.
    rt::Menu* b = a->addItem("m_b", "item_text='x' or '1'='1");
    rt::Menu* c = menu.addItem("m_c", "其它");
    // The DataStore below is created by the name dw_right, so that definition has to exist first.
    toolbar::ensureRightsDefinition();
    rt::dw::DataStore rights("dw_right");
    for (auto [text, abled] : std::vector<std::pair<const char*, const char*>>{{"老板's 菜单", "1"}, {"其它", "0"}}) {
        long r = rights.InsertRow(0);
        rights.SetItem(r, "item_text", rt::Value(text));
        rights.SetItem(r, "abled", rt::Value(abled));
    }
    toolbar::applyRights(menu, rights);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());  // no row of its own, whatever its text says
    EXPECT_FALSE(c->enabled());
}

}  // namespace

namespace {

// Both bars write to this one log, so their calls can be compared as a single sequence. It
// outlives a test, so clear it before recording.
std::vector<std::string>& barCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// A bar that records the functions the frame calls on it.
class RecordingBar : public rt::UserObject {
public:
    // Installs one handler for each listed function; a call to a function that is not in the list
    // leaves no line in the log.
    explicit RecordingBar(std::string who) : who_(std::move(who)) {
        for (const char* f : {"of_set_caption_position", "of_set_icon_size", "of_build_from_menu", "of_hide_bottom_line",
                              "of_refresh_layout", "of_resize_layout", "of_add_panels", "of_set_text", "of_resize"}) {
            std::string fn = f;
            // The name is captured by value because the handler runs long after this loop step has
            // ended.
            on(f, [this, fn](rt::EventArgs& a) {
                // A line is the bar's tag, the function and then the arguments: 16 passed to
                // of_set_icon_size on the toolbar gives "tb.of_set_icon_size 16".
                std::string line = who_ + "." + fn;
                for (const auto& v : a.values) line += " " + v.toString();
                if (auto* m = dynamic_cast<rt::Menu*>(a.object.get())) line += " <" + m->className() + ">";
                // The pointer form of any_cast yields null instead of throwing when extra holds
                // something else, so calls without panels pass through here unharmed.
                if (auto* p = std::any_cast<std::vector<toolbar::us_statusbar_panel>>(&a.extra))
                    line += " panels " + std::to_string(p->size());
                barCalls().push_back(line);
                return 0L;
            });
        }
        // The heights differ so that the layout check below can tell which bar's height was used
        // at which edge.
        setHeight(who_ == "tb" ? 120 : 80);
    }

private:
    std::string who_;
};

TEST_F(FrameTest, TheFrameDrivesItsBarsInOrderAndLaysOutTheClientBetweenThem) {
    // Registered under the real class names before the login, so that the frame creates recording
    // bars in place of the real ones.
    rt::registerClass("uo_toolbar", "userobject",
                      [] { return std::static_pointer_cast<rt::Object>(std::make_shared<RecordingBar>("tb")); });
    rt::registerClass("uo_pfc_statusbar", "userobject",
                      [] { return std::static_pointer_cast<rt::Object>(std::make_shared<RecordingBar>("sb")); });
    barCalls().clear();
    grant("op1", "［来宾登记］", rt::Value("1"));
    startAndLogin("op1", "1");
    // The toolbar is set up twice while the frame opens, with the status bar filled between the
    // two passes. The caption words of the passes differ in their last letter, and the comparison
    // is exact.
    const std::vector<std::string> expected = {
        "tb.of_set_caption_position Buttom", "tb.of_build_from_menu <m_main>", "tb.of_refresh_layout",
        "sb.of_add_panels panels 3",         "sb.of_set_text 1 Ready..",
        "tb.of_set_caption_position Button", "tb.of_set_icon_size 16",         "tb.of_build_from_menu <m_main>",
        "tb.of_hide_bottom_line",            "tb.of_refresh_layout",
    };
    EXPECT_EQ(barCalls(), expected);
    ASSERT_NE(frame()->uo_toolbar_driver, nullptr);
    ASSERT_EQ(toolbar::w_main::statusPanels().size(), 3u);
    EXPECT_EQ(toolbar::w_main::statusPanels()[1].text, "软件开发及技术支持   禾川软件");
    EXPECT_TRUE(toolbar::w_main::statusPanels()[2].bold);

    barCalls().clear();
    frame()->resize(3000, 2000);
    // The log below holds one call for each bar, so resize alone does not run the handler and the
    // event has to be triggered by hand.
    frame()->triggerEvent("resize", {0, 3000, 2000});
    EXPECT_EQ(barCalls(), (std::vector<std::string>{"tb.of_resize_layout", "sb.of_resize"}));
    EXPECT_EQ(frame()->uo_toolbar_driver->width(), 2980);
    rt::Control* mdi = frame()->control("mdi_1");
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->y(), 120);
    // The client area starts below the toolbar and ends above the status bar: 2000 - 120 - 80
    // leaves 1800.
    EXPECT_EQ(mdi->height(), 2000 - 120 - 80);
    EXPECT_EQ(mdi->width(), frame()->workSpaceWidth());
}

// With the real bars: the status bar holds the frame's three panels with "Ready.." in the first and sits at
// the bottom of the frame; the toolbar has a button for each item whose tag names an icon.
TEST_F(FrameTest, TheRealBarsShowTheStatusPanelsAndTheToolbarButtons) {
    toolbar::registerToolbarDrawingClasses();
    grantAll("op1");
    startAndLogin("op1", "1");
    auto* sb = dynamic_cast<toolbar::uo_pfc_statusbar*>(frame()->uo_statusbar_driver);
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->ii_panel_count, 3);
    ASSERT_EQ(sb->istr_panels.size(), 3u);
    EXPECT_EQ(sb->istr_panels[0].text, "Ready..");
    EXPECT_TRUE(sb->istr_panels[0].has_picture);
    EXPECT_EQ(sb->istr_panels[2].picture_name, "pics\\user2.bmp");
    // istr_panels counts from 0 but the text objects are numbered from 01, so panel 1 is
    // TEXT_Panels_02.
    EXPECT_EQ(sb->dw_panel->Describe("TEXT_Panels_01.text"), "Ready..");
    EXPECT_EQ(sb->dw_panel->Describe("TEXT_Panels_02.text"), "软件开发及技术支持   禾川软件");
    EXPECT_EQ(sb->dw_panel->Describe("TEXT_Panels_03.text"), "禾川餐饮管理系统V6.0");
    EXPECT_EQ(sb->dw_panel->Describe("TEXT_Panels_03.font.weight"), "700");
    EXPECT_EQ(sb->dw_panel->Describe("TEXT_Panels_02.alignment"), "2");
    EXPECT_EQ(sb->dw_panel->Describe("TEXT_Panels_01.font.face"), "Tahoma");
    EXPECT_EQ(sb->y() + sb->height(), frame()->workSpaceHeight());
    auto* tb = dynamic_cast<toolbar::uo_toolbar*>(frame()->uo_toolbar_driver);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->iuo_buttons.size(), 9u);
    // The painter attached to the frame's menu; of the four items it names only "m_add" is there.
    EXPECT_TRUE(errors.empty()) << errors.front().text;
    auto* painter = dynamic_cast<toolbar::nvo_supermenu_class*>(frame()->inv_menu_painter.get());
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->ii_style, 4);
    // The position returned counts from 1 and 0 means not found, hence the check before 1 is
    // subtracted for the index.
    const int add = painter->of_find_item_by_name("m_add");
    ASSERT_GT(add, 0);
    EXPECT_EQ(painter->istr_items[static_cast<size_t>(add - 1)].icon_file, "pics\\新建.ICO");
    EXPECT_EQ(painter->of_find_item_by_name("m_prn"), 0);
    frame()->resize(2400, 1600);
    frame()->triggerEvent("resize", {0, 2400, 1600});
    // The status bar has to follow the new size: its lower edge stays on the bottom of the work
    // space and its width fills it.
    EXPECT_EQ(sb->y() + sb->height(), frame()->workSpaceHeight());
    EXPECT_EQ(sb->width(), frame()->workSpaceWidth());
}

}  // namespace
