// The task bar with real sheets: registration, arrangement in a row and a column, activation by a click on a
// button, deactivation, closing by a double-click (never the navigation sheet), and sheets that report
// nothing while no task bar is open or before they have an entry.
#include "widgets/w_taskbar.h"
#include "widgets/w_taskbar_sheet.h"
#include "runtime/core/user.h"
#include "tests/corefun/cf_fixture.h"

namespace {

using widgets::w_taskbar;
using widgets::w_taskbar_sheet;

class TaskbarTest : public cftest::ProgramTest {
protected:
    w_taskbar_sheet& sheet(const std::string& title) {
        auto s = std::make_shared<w_taskbar_sheet>();
        s->setTitle(title);
        rt::app().openObject(s);
        return *s;
    }
    long add(w_taskbar& bar, w_taskbar_sheet& s) {
        s.il_taskbar_entry = bar.of_add_entry(s);
        return s.il_taskbar_entry;
    }
};

TEST_F(TaskbarTest, SheetsWithoutATaskBarOrAnEntryReportNothing) {
    auto& s = sheet("营业");
    s.il_taskbar_entry = 3;
    s.ue_set_taskbar_text("营业");  // no task bar open
    rt::close(s);
    auto bar = rt::open<w_taskbar>("w_taskbar");
    auto& fresh = sheet("会员");
    fresh.activate();  // entry 0: nothing reported
    rt::close(fresh);
    EXPECT_TRUE(bar->entry_sheets.empty());
}

TEST_F(TaskbarTest, RegistrationArrangementActivationAndClosing) {
    auto bar = rt::open<w_taskbar>("w_taskbar");
    ASSERT_TRUE(bar.isValid());
    auto& nav = sheet("系统导航");
    auto& a = sheet("会员卡");
    const rt::Ref<rt::Window> aOpen(&a);  // outlives the window's close
    auto& b = sheet("商品");
    auto& c = sheet("报表");
    EXPECT_EQ(add(*bar, nav), 1);
    EXPECT_EQ(add(*bar, a), 2);
    EXPECT_EQ(add(*bar, b), 3);
    EXPECT_EQ(add(*bar, c), 4);
    EXPECT_EQ(bar->entry_buttons[2]->x(), 850);  // first place, before any arrangement
    b.ue_set_taskbar_text("商品资料");
    EXPECT_EQ(bar->entry_buttons[2]->text(), "商品资料");

    // A row in a window 1800 wide: slot 447, width 435.
    rt::user::resizeWindow(*bar, 1800, 140);
    ASSERT_EQ(bar->width(), 1800);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar->entry_buttons[i]->x(), 12 + i * 447);
        EXPECT_EQ(bar->entry_buttons[i]->y(), 14);
        EXPECT_EQ(bar->entry_buttons[i]->width(), 435);
        EXPECT_EQ(bar->entry_buttons[i]->height(), 88);
    }
    // A click on a button activates its sheet and shows the button pressed.
    rt::user::click(*bar->entry_buttons[1]);
    EXPECT_EQ(bar->current_sheet.get(), &a);
    EXPECT_EQ(bar->entry_buttons[1]->border(), 5);
    EXPECT_EQ(bar->entry_buttons[1]->weight(), 700);
    // Deactivating shows it released.
    bar->of_deactivate_entry(2);
    EXPECT_EQ(bar->entry_buttons[1]->border(), 6);
    EXPECT_EQ(bar->entry_buttons[1]->backColor(), 67108864);

    // A double-click closes the sheet; the entry keeps its place and the others close the gap.
    rt::Ref<w_taskbar_sheet> closed(&b);
    rt::user::doubleClick(*bar->entry_buttons[2]);
    EXPECT_FALSE(closed.isValid());
    EXPECT_FALSE(bar->entry_buttons[2].isValid());
    EXPECT_EQ(bar->entry_sheets.size(), 4u);
    EXPECT_EQ(bar->entry_buttons[3]->x(), 12 + 2 * 596);  // three live buttons: slot 596, width 584
    // The navigation sheet is never closed from its button.
    rt::user::doubleClick(*bar->entry_buttons[0]);
    EXPECT_TRUE(nav.isValid());

    // Another arrangement code moves nothing until the next arrangement.
    bar->of_set_arrangement(0);
    EXPECT_EQ(bar->entry_buttons[3]->width(), 584);
    EXPECT_EQ(bar->entry_buttons[3]->y(), 14);

    bar->of_close_all_but_first();
    EXPECT_TRUE(nav.isValid());
    EXPECT_FALSE(aOpen.isValid());
}

// Every arrangement code with four live buttons in a window 1800 wide: 1 and 3 a row (slot 447, width 435),
// 0 and 2 a column (215 wide, 102 apart), any other code every button at the first place with no width.
TEST_F(TaskbarTest, EveryArrangementCodePlacesTheButtonsItsWay) {
    auto bar = rt::open<w_taskbar>("w_taskbar");
    for (const char* title : {"系统导航", "会员卡", "商品", "报表"}) add(*bar, sheet(title));
    rt::user::resizeWindow(*bar, 1800, 140);
    ASSERT_EQ(bar->width(), 1800);
    struct Place {
        int x, y, width;
    };
    const std::vector<Place> row = {{12, 14, 435}, {459, 14, 435}, {906, 14, 435}, {1353, 14, 435}};
    const std::vector<Place> column = {{12, 14, 215}, {12, 116, 215}, {12, 218, 215}, {12, 320, 215}};
    const std::vector<Place> none(4, Place{12, 14, 0});
    const struct Case {
        int code;
        const std::vector<Place>& places;
    } cases[] = {{0, column}, {1, row}, {2, column}, {3, row}, {-1, none}, {4, none}, {9, none}};
    for (const Case& c : cases) {
        bar->of_set_arrangement(c.code);
        bar->of_arrange_buttons();
        for (int i = 0; i < 4; ++i) {
            const auto& b = *bar->entry_buttons[i];
            EXPECT_EQ(std::vector<int>({b.x(), b.y(), b.width(), b.height()}),
                      std::vector<int>({c.places[i].x, c.places[i].y, c.places[i].width, 88}))
                << "code " << c.code << ", entry " << i + 1;
        }
    }
}

// The limits of a row and the active look; the arrangement repaints once (the bar's redraw is off while its
// buttons move); an entry number below 1 is the array-index error in every entry function.
TEST_F(TaskbarTest, RowLimitActiveLookRedrawAndEntryNumbersBelowOne) {
    auto bar = rt::open<w_taskbar>("w_taskbar");
    auto& only = sheet("会员卡");
    add(*bar, only);
    rt::user::resizeWindow(*bar, 900, 140);  // slot 888: the width is cut to 731
    EXPECT_EQ(bar->entry_buttons[0]->x(), 12);
    EXPECT_EQ(bar->entry_buttons[0]->y(), 14);
    EXPECT_EQ(bar->entry_buttons[0]->width(), 731);
    EXPECT_EQ(bar->entry_buttons[0]->height(), 88);

    // The two looks, each set twice in a row: border, weight and colour; the caption stays.
    bar->of_set_entry_text(1, "会员卡资料");
    const struct Look {
        std::function<void()> set;
        int border, weight;
        long color;
    } looks[] = {{[&] { bar->of_activate_entry(1); }, 5, 700, 134217748},
                 {[&] { bar->of_activate_entry(1); }, 5, 700, 134217748},
                 {[&] { bar->of_deactivate_entry(1); }, 6, 400, 67108864},
                 {[&] { bar->of_deactivate_entry(1); }, 6, 400, 67108864},
                 {[&] { bar->of_activate_entry(1); }, 5, 700, 134217748}};
    for (const Look& l : looks) {
        l.set();
        const auto& b = *bar->entry_buttons[0];
        EXPECT_EQ(b.border(), l.border);
        EXPECT_EQ(b.weight(), l.weight);
        EXPECT_EQ(b.backColor(), l.color);
        EXPECT_EQ(b.text(), "会员卡资料");
    }
    bar->of_deactivate_entry(1);

    struct Recorder : rt::Renderer {
        std::vector<std::string> changes;
        void propertyChanged(rt::Object& o, rt::PropertyName p) override {
            auto* w = dynamic_cast<rt::Window*>(&o);
            if (p == "Redraw" && w) changes.push_back(w->redraw() ? "redraw on" : "redraw off");
            if (p == "X" && !w) changes.push_back("move");
        }
    } rec;
    rt::Renderer* before = rt::app().renderer();
    rt::app().setRenderer(&rec);
    auto& second = sheet("商品");
    add(*bar, second);
    rec.changes.clear();
    bar->of_arrange_buttons();
    rt::app().setRenderer(before);
    EXPECT_EQ(rec.changes, (std::vector<std::string>{"redraw off", "move", "redraw on"}))
        << "the first button stays; the second moves from its first place";
    EXPECT_TRUE(bar->redraw());

    std::vector<int> errors;
    rt::setSystemErrorHandler([&] { errors.push_back(rt::errorObject().number); });
    for (auto call : std::vector<std::function<void()>>{
             [&] { bar->of_set_entry_text(0, "x"); }, [&] { bar->of_deactivate_entry(0); },
             [&] { bar->of_remove_entry(-1); }, [&] { bar->of_activate_entry(0); }, [&] { bar->of_close_entry(0); }})
        rt::app().deliver(call);
    rt::setSystemErrorHandler(nullptr);
    EXPECT_EQ(errors, std::vector<int>(5, rt::kErrArrayBounds));
    EXPECT_TRUE(bar->entry_buttons[0].isValid());
}

TEST(TaskbarSheet, SplitText) {
    std::optional<std::string> o1 = "x", o2, o3, o4;
    w_taskbar_sheet::of_split_text(std::string(""), o1, o2, o3, o4);
    EXPECT_EQ(o1, "x");
    w_taskbar_sheet::of_split_text(std::string("a//c/d/e"), o1, o2, o3, o4);
    EXPECT_EQ(o1, "a");
    EXPECT_EQ(o2, "");
    EXPECT_EQ(o4, "c");
    EXPECT_EQ(o3, "d");
    w_taskbar_sheet::of_split_text(std::string("a/b/  "), o1, o2, o3, o4);
    EXPECT_EQ(o2, "b");
    EXPECT_EQ(o4, std::nullopt);
    EXPECT_EQ(o3, std::nullopt);
}

}  // namespace
