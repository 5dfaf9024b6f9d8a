/*
 * Checks the tip window and a few small menu and window classes. The window tests put values into
 * the user section of setup.ini, open the window through openTip, drive it with simulated clicks
 * and read the file back. The stored values decide what the window starts with, so they must be
 * written before it opens. The close button writes them back, while closing the window itself does
 * not. The menu tests create objects by class name, then compare their items and the events that
 * reach a recording bar.
 */
#include "toolbar_fixture.h"
#include "runtime/sys/ini.h"
#include "toolbar/m_list.h"
#include "commonfun/m_outlookbar_menu.h"
#include "toolbar/m_test.h"
#include "toolbar/w_doyouknow.h"

namespace {

using tbtest::ToolbarTest;
namespace fs = std::filesystem;

class TipTest : public ToolbarTest {
protected:
    // Null comes back when no window of that name is open or when it has another class.
    toolbar::w_doyouknow* openTip() {
        rt::app().deliver([] { rt::open("w_doyouknow"); });
        return dynamic_cast<toolbar::w_doyouknow*>(rt::app().findWindow("w_doyouknow"));
    }
};

struct Stored {
    const char* dykshow;  // nullptr: no key
    int first;            // the tip shown first
};

TEST_F(TipTest, TheWindowOpensOnTheTipAfterTheStoredOne) {
    // The start is the stored number plus one while that stays within the nine tips: 4 gives 5 and
    // 8 gives 9. The values 9, 15, -3 and abc start at 1, as a missing key does, and the blank in
    // " 2" is ignored.
    const std::vector<Stored> cases = {{nullptr, 1}, {"0", 1}, {"4", 5}, {"8", 9}, {"9", 1}, {"15", 1},
                                       {"-3", 1},    {"abc", 1}, {" 2", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dykshow ? c.dykshow : "<none>");
        std::error_code ec;
        // The file is removed for each case, so none reads a key left by the one before.
        fs::remove(dir / "setup.ini", ec);
        if (c.dykshow) rt::setProfileString("setup.ini", "user", "dykshow", c.dykshow);
        toolbar::w_doyouknow* w = openTip();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->is_tips.size(), 9u);
        EXPECT_EQ(w->ii_tip_index, c.first);
        EXPECT_EQ(w->mle_1->text(), toolbar::w_doyouknow::tipText(w->is_tips[static_cast<std::size_t>(c.first - 1)]));
        EXPECT_TRUE(w->cb_close->hasFocus());
        EXPECT_EQ(w->p_1->x(), w->mle_1->x() + 25);
        EXPECT_EQ(w->p_1->y(), w->mle_1->y() + 25);
        rt::close(*w);
    }
}

TEST_F(TipTest, NextRunsInARingAndTheCloseButtonStoresIndexAndSwitch) {
    rt::setProfileString("setup.ini", "user", "doyouknow", "1");
    toolbar::w_doyouknow* w = openTip();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cbx_1->checked());
    // One Chinese quotation mark is three bytes in UTF-8, hence the 3. The 16 below is six line
    // ends of two bytes plus four blanks.
    EXPECT_EQ(w->is_tips[0].substr(0, 3), "“");
    EXPECT_EQ(w->mle_1->text().substr(0, 16), "\r\n\r\n\r\n\r\n\r\n\r\n    ");
    // Eight steps lead from tip 1 to tip 9, and the ninth click wraps to 1.
    for (int i = 0; i < 8; ++i) rt::user::click(*w->cb_next);
    EXPECT_EQ(w->ii_tip_index, 9);
    EXPECT_EQ(w->is_tips[8], "熟练掌握快捷键可以使您事半功倍。");
    rt::user::click(*w->cb_next);
    EXPECT_EQ(w->ii_tip_index, 1);
    rt::user::click(*w->cbx_1);  // untick
    rt::user::click(*w->cb_close);
    EXPECT_EQ(rt::app().findWindow("w_doyouknow"), nullptr);
    // The tip on show is stored, not the next one: with 1 here the next opening starts at 2.
    EXPECT_EQ(rt::profileString("setup.ini", "user", "dykshow", ""), "1");
    EXPECT_EQ(rt::profileString("setup.ini", "user", "doyouknow", ""), "0");
}

TEST_F(TipTest, ClosingOtherwiseKeepsTheStoredValues) {
    rt::setProfileString("setup.ini", "user", "dykshow", "4");
    toolbar::w_doyouknow* w = openTip();
    for (int i = 0; i < 3; ++i) rt::user::click(*w->cb_next);
    EXPECT_EQ(w->ii_tip_index, 8);
    rt::user::closeWindow(*w);
    EXPECT_EQ(rt::profileString("setup.ini", "user", "dykshow", ""), "4");
    // The default comes back, so the key was not written at all.
    EXPECT_EQ(rt::profileString("setup.ini", "user", "doyouknow", "<none>"), "<none>");
}

// ---- the small menus and spare classes ----

class FakeBar : public rt::NonVisualObject {
public:
    // Both handlers append to calls, so the list shows which events arrived and in what order.
    FakeBar() {
        on("of_show_large_icons", [this](rt::EventArgs&) {
            calls.push_back("large");
            return 0L;
        });
        on("of_show_small_icons", [this](rt::EventArgs&) {
            calls.push_back("small");
            return 0L;
        });
    }
    std::vector<std::string> calls;
};

TEST_F(TipTest, TheOutlookMenuCallsOnlyTheBarThatOwnsIt) {
    auto a = rt::createObject<commonfun::m_outlookbar_menu>("m_outlookbar_menu");
    auto b = rt::createObject<commonfun::m_outlookbar_menu>("m_outlookbar_menu");
    ASSERT_EQ(a->items().size(), 1u);
    EXPECT_EQ(a->m_outlook->text(), "outlook");
    std::vector<std::string> texts;
    for (const auto& i : a->m_outlook->items()) texts.push_back(i->name() + "=" + i->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"m_largeicons=大图标", "m_-=-", "m_smallicons=小图标", "m_1=-"}));
    // No owner: nothing happens.
    rt::user::choose(*a->m_largeicons);
    FakeBar barA, barB;
    a->iuo_owner = rt::Ref<rt::Object>(&barA);
    b->iuo_owner = rt::Ref<rt::Object>(&barB);
    rt::user::choose(*a->m_largeicons);
    rt::user::choose(*a->m_smallicons);
    // The separator reaches no bar: barA ends with two entries although three choices were made on
    // its menu while it was the owner.
    rt::user::choose(*a->m_separator);
    rt::user::choose(*b->m_smallicons);
    EXPECT_EQ(barA.calls, (std::vector<std::string>{"large", "small"}));
    EXPECT_EQ(barB.calls, (std::vector<std::string>{"small"}));
}

TEST_F(TipTest, SpareClassesAreThereWithTheirItemsAndDoNothing) {
    auto t = rt::createObject<rt::Menu>("m_test");
    std::vector<std::string> tree;
    t->forEach([&](rt::Menu& m) {
        // forEach visits the root too; it is skipped, since the expected list names a parent for
        // each entry.
        if (&m == t.get()) return;
        tree.push_back(m.parentMenu()->name() + "/" + m.name() + "=" + m.text() + "|" + m.toolbarItemName());
        EXPECT_FALSE(m.hasEvent("clicked"));
    });
    EXPECT_EQ(tree, (std::vector<std::string>{"m_test/m_dsfd=dsfd|", "m_dsfd/m_sdf=sdf|AlignHCenter!",
                                              "m_dsfd/m_sdf0=sdf|ArrangeTables5!", "m_test/m_sdf1=sdf|",
                                              "m_sdf1/m_safd=safd|", "m_sdf1/m_asdfasdf=asdfasdf|", "m_sdf1/m_asdf=asdf|"}));
    auto l = rt::createObject<rt::Menu>("m_list");
    ASSERT_EQ(l->items().size(), 3u);
    EXPECT_EQ(l->item(1)->text(), "大图表");
    EXPECT_EQ(l->item(3)->name(), "m_显示列表");
    const std::pair<const char*, const char*> views[] = {{"m_大图表", "大图表"}, {"m_小图表", "小图表"}, {"m_显示列表", "显示列表"}};
    for (int i = 0; i < 3; ++i) {
        // item() counts from 1, the table from 0.
        EXPECT_EQ(l->item(i + 1)->name(), views[i].first);
        EXPECT_EQ(l->item(i + 1)->text(), views[i].second);
        EXPECT_TRUE(l->item(i + 1)->enabled()) << views[i].second;
        EXPECT_FALSE(l->item(i + 1)->hasEvent("clicked")) << views[i].second;
    }
    for (const char* w : {"w_main2", "w_test"}) {
        rt::Ref<rt::Window> r;
        rt::app().deliver([&] { r = rt::open(w); });
        ASSERT_TRUE(r.isValid()) << w;
        EXPECT_TRUE(r->controls().empty());
        rt::close(*r);
    }
}

}  // namespace
