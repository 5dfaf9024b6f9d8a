// The toolbar built from a menu: buttons, separators, texts, icons, disabled items, rebuilds and layout.
#include <algorithm>

#include "drawing_fixture.h"
#include "toolbar/nvo_tooltips.h"
#include "toolbar/toolbar_canvas.h"

namespace tbdraw {
namespace {

using toolbar::uo_toolbar;
using toolbar::uo_toolbar_button;

// file: open (kt.ico), -, query (query.ICO, space, disabled), plain (no picture), more (drop-down)
struct Menus {
    // This is the only owning pointer. The raw pointers below lead into its tree, so they may be
    // used only while the Menus object lives.
    std::shared_ptr<rt::Menu> bar = std::make_shared<rt::Menu>();
    rt::Menu* file;
    rt::Menu* open;
    rt::Menu* query;
    rt::Menu* plain;
    rt::Menu* more;
    int openClicks = 0;
    int queryClicks = 0;
    Menus() {
        file = bar->addItem("m_file", "［来宾登记］");
        open = file->addItem("m_add", "顾客开台（Ｐ）");
        open->setTag("pics\\kt.ico");
        // The blanks around this text and around the micro help below are deliberate: the build
        // test expects caption and tip without them.
        open->setToolbarItemText("  开台 ");
        open->setMicroHelp(" 顾客开台（Ｐ） ");
        // The handler captures this, so it counts in this very object. A copied Menus would share
        // the bar but leave its own counters at 0.
        open->on("clicked", [this](rt::EventArgs&) {
            ++openClicks;
            return 0L;
        });
        // The "-" item and the space of 1 on the next item both fall in front of the query button,
        // and the build test expects one separator there, not two.
        file->addItem("m_-1", "-");
        query = file->addItem("m_qry", "挂帐处理（Z）");
        query->setTag("pics\\query.ico");
        query->setToolbarItemText("挂帐处理");
        query->setToolbarItemSpace(1);
        query->on("clicked", [this](rt::EventArgs&) {
            ++queryClicks;
            return 0L;
        });
        // Without a tag the item gets no button, so this menu gives three buttons for its four
        // named entries.
        plain = file->addItem("m_plain", "没有图片");
        more = file->addItem("m_more", "更多");
        more->setTag("pics\\kt.ico");
        more->setToolbarItemText("更多");
        // Having a sub-item is what turns "more" into a drop-down button. The sub-item itself gets
        // no place in the row.
        more->addItem("m_more1", "第一");
    }
};

TEST_F(DrawingTest, BuildMakesOneButtonPerPicturedItemWithSeparatorsInFront) {
    Menus m;
    tw_frame& w = openFrame();
    uo_toolbar& tb = *w.uo_toolbar_driver;
    ASSERT_EQ(tb.iw_parent.get(), &w);
    tb.of_build_from_menu(m.bar.get());

    auto buttons = tb.buttons();
    ASSERT_EQ(buttons.size(), 3u);
    ASSERT_EQ(tb.iuo_separators.size(), 1u);
    EXPECT_EQ(buttons[0]->of_get_item(), m.open);
    EXPECT_EQ(buttons[0]->is_caption, "开台");
    EXPECT_EQ(buttons[0]->st_caption->text(), "开台");
    EXPECT_EQ(buttons[0]->is_tip_text, "顾客开台（Ｐ）");
    EXPECT_EQ(buttons[0]->is_picture, "pics\\kt.ico");
    // A handle other than 0 shows that the picture named by the tag was found and loaded.
    EXPECT_NE(buttons[0]->uo_ico->il_icon, 0);
    EXPECT_NE(buttons[1]->uo_ico->il_icon, 0) << "query.ICO found for pics\\query.ico";
    EXPECT_EQ(buttons[1]->of_get_item(), m.query);
    EXPECT_TRUE(buttons[2]->ib_dropdown);
    EXPECT_TRUE(buttons[2]->uo_triangle->visible());
    EXPECT_FALSE(buttons[0]->uo_triangle->visible());

    // Buttons and separators are controls of the window, not of the strip, in the row's order.
    for (auto* b : buttons) EXPECT_EQ(b->parentObject(), &w);
    auto* sep = tb.iuo_separators[0].get();
    EXPECT_EQ(sep->parentObject(), &w);
    EXPECT_LT(buttons[0]->x(), sep->x());
    EXPECT_LT(sep->x(), buttons[1]->x());
    EXPECT_LT(buttons[1]->x(), buttons[2]->x());
    // The build places the row from X + 30, sub-items' buttons at Y + 8, separators at Y + 20.
    EXPECT_EQ(buttons[0]->x(), tb.x() + 30);
    EXPECT_EQ(buttons[0]->y(), tb.y() + 8);
    EXPECT_EQ(sep->y(), tb.y() + 20);
    EXPECT_EQ(sep->x(), buttons[0]->x() + buttons[0]->width() + tb.il_gap);
    EXPECT_EQ(buttons[1]->x(), sep->x() + sep->width() + tb.il_gap);
    // Each of the four controls is followed by one gap, the last one included. With button widths
    // 50, 60 and 70, a separator of 4 and a gap of 5 the row would be 30 + 180 + 4 + 20 = 234.
    EXPECT_EQ(tb.il_row_width, 30 + buttons[0]->width() + buttons[1]->width() + buttons[2]->width() + sep->width() +
                                   4 * tb.il_gap);
    EXPECT_EQ(tb.height(), tb.il_max_height + 20);
    // The separator keeps 20 free above and below, so its height is the strip's less 40, which is
    // il_max_height - 20.
    EXPECT_EQ(sep->y() + sep->height(), tb.y() + tb.height() - 20);
    // The bottom line is measured inside the strip, so tb.y() is not added here as it is for the
    // buttons and separators, which are placed on the window.
    EXPECT_EQ(tb.uo_bottomline->y(), tb.height() - 10);
}

TEST_F(DrawingTest, DisabledItemGivesDisabledButtonAndRebuildShowsTheRightsAfterwards) {
    Menus m;
    tw_frame& w = openFrame();
    uo_toolbar& tb = *w.uo_toolbar_driver;
    tb.of_set_caption_position("Buttom");
    tb.of_build_from_menu(m.bar.get());
    tb.of_refresh_layout();
    EXPECT_TRUE(tb.buttons()[1]->enabled());
    // Buttons and separators count among the window's controls, so a rebuild that left the old row
    // behind would raise this number.
    const size_t controlsAfterFirst = w.controls().size();

    // The rights disable the query item and the whole of a second drop-down: the second build replaces the row.
    m.query->setEnabled(false);
    tb.of_set_caption_position("Button");
    tb.of_set_icon_size(rt::Value(16));
    tb.of_build_from_menu(m.bar.get());
    tb.of_hide_bottom_line();
    tb.of_refresh_layout();
    // Posted events run first, so that the checks look at the settled row.
    app->processPosted();

    auto buttons = tb.buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0]->enabled());
    EXPECT_FALSE(buttons[1]->enabled());
    // 8421504 is 128 * 65536 + 128 * 256 + 128, the grey with 128 in each colour part.
    EXPECT_EQ(buttons[1]->st_caption->textColor(), 8421504);
    EXPECT_FALSE(buttons[1]->uo_ico->ib_enabled);
    // The query button is no drop-down, yet it owns a triangle object too, and the disabled look
    // reaches that as well.
    EXPECT_EQ(buttons[1]->uo_triangle->ln_1->lineColor(), toolbar::uo_angle::kWhite);
    EXPECT_EQ(w.controls().size(), controlsAfterFirst) << "the first row was closed";
    EXPECT_TRUE(tb.uo_bottomline->visible()) << "refresh lays the strip out again in the Bottom position";

    // A disabled button takes no mouse input, so its item never runs.
    EXPECT_FALSE(buttons[1]->userMouseDown(10, 10));
    EXPECT_FALSE(rt::user::click(*buttons[1]));
    EXPECT_EQ(m.queryClicks, 0);
}

TEST_F(DrawingTest, ItemsUnderADisabledMenuTitleGiveDisabledButtons) {
    Menus m;
    // Only the title is disabled; the items below it are not touched. The buttons must therefore
    // take the state of the menu above an item into account, not just the item's own.
    m.file->setEnabled(false);
    tw_frame& w = openFrame();
    w.uo_toolbar_driver->of_build_from_menu(m.bar.get());
    for (auto* b : w.uo_toolbar_driver->buttons()) EXPECT_FALSE(b->enabled()) << b->is_caption;
    // Even a script click on the button runs nothing the menu would refuse.
    w.uo_toolbar_driver->buttons()[0]->triggerEvent("clicked");
    EXPECT_EQ(m.openClicks, 0);
}

TEST_F(DrawingTest, InvalidMenuHidesTheToolbarAndKeepsTheRow) {
    Menus m;
    tw_frame& w = openFrame();
    uo_toolbar& tb = *w.uo_toolbar_driver;
    tb.of_build_from_menu(m.bar.get());
    // A null pointer stands for the invalid menu. The earlier row must survive this call, while
    // the strip itself is hidden and its measures are reset.
    tb.of_build_from_menu(nullptr);
    EXPECT_FALSE(tb.visible());
    EXPECT_EQ(tb.buttons().size(), 3u);
    EXPECT_EQ(tb.il_max_height, 0);
    // The row width is a right edge less the strip's X. With the edge at 0, a strip at X = 40
    // gives -40, so after this call the value does not describe the three buttons still kept.
    EXPECT_EQ(tb.il_row_width, -tb.x());
}

TEST_F(DrawingTest, StyleTagsMakeCheckAndRadioButtons) {
    struct Case {
        const char* tag;
        const char* style;
        int group;
    };
    // "checked" must match as a whole, in either case, so "checked1" gives no style. "radiogroup"
    // matches as a beginning, and the rest is the group number: "radiogroup2" gives 2, while
    // nothing or a letter after it gives 0.
    const Case cases[] = {
        {"checked", "Checked", 0}, {"CHECKED", "Checked", 0}, {"checked1", "", 0},
        {"radiogroup2", "RadioButton", 2}, {"RadioGroup2", "RadioButton", 2}, {"radiogroup", "RadioButton", 0},
        {"radiogroupA", "RadioButton", 0},
    };
    for (const Case& c : cases) {
        auto bar = std::make_shared<rt::Menu>();
        rt::Menu* top = bar->addItem("m_top", "top");
        rt::Menu* item = top->addItem("m_item", "item");
        item->setTag(c.tag);
        // The item is checked in every case, so the last check of the loop shows that a button
        // takes over the mark only when it has one of the two styles.
        item->setChecked(true);
        tw_frame& w = openFrame();
        w.uo_toolbar_driver->of_build_from_menu(bar.get());
        auto buttons = w.uo_toolbar_driver->buttons();
        // None of these tags names a picture, but each case still gives a button, even "checked1"
        // with its empty style.
        ASSERT_EQ(buttons.size(), 1u) << c.tag;
        EXPECT_EQ(buttons[0]->is_style, c.style) << c.tag;
        EXPECT_EQ(buttons[0]->ii_group, c.group) << c.tag;
        EXPECT_EQ(buttons[0]->ib_checked, std::string(c.style) != "") << c.tag;
        // Each case gets a window and strip of its own, closed while the menu its button points to
        // is still alive.
        rt::close(w);
    }
}

TEST_F(DrawingTest, CaptionPositionsReplaceTheRowWithTheirOffsets) {
    Menus m;
    tw_frame& w = openFrame();
    uo_toolbar& tb = *w.uo_toolbar_driver;
    tb.of_build_from_menu(m.bar.get());
    auto buttons = tb.buttons();
    // The number is kept because a change of position alters these same button objects. The
    // pointers in buttons stay in use through all the changes below.
    const int bottomWidth = buttons[0]->width();

    tb.of_set_caption_position("Right");
    EXPECT_EQ(tb.is_caption_position, "Right");
    EXPECT_EQ(buttons[0]->is_caption_position, "Right");
    EXPECT_GT(buttons[0]->width(), bottomWidth);
    EXPECT_EQ(buttons[0]->y(), tb.y() + 10);
    EXPECT_EQ(tb.iuo_separators[0]->y(), tb.y() + 15);

    tb.of_set_caption_position("None");
    EXPECT_FALSE(tb.uo_bottomline->visible());
    EXPECT_FALSE(buttons[0]->st_caption->visible());
    // A new layout must not bring the line back while the position is None. In the Bottom position
    // a refresh does show it again after it was hidden.
    tb.of_layout();
    EXPECT_FALSE(tb.uo_bottomline->visible());

    tb.of_set_caption_position("right");  // case matters: this is Bottom
    EXPECT_EQ(tb.is_caption_position, "Bottom");
    EXPECT_TRUE(tb.uo_bottomline->visible());

    // Lines follow the height: 24 above the bottom after a full layout, 20 after a resize layout.
    EXPECT_EQ(tb.ln_1->endY(), tb.height() - 24);
    tb.setWidth(100);
    tb.of_resize_layout();
    EXPECT_EQ(tb.ln_1->endY(), tb.height() - 20);
    EXPECT_EQ(tb.width(), tb.il_row_width) << "never narrower than the row";
    // The width is now tried from the other side: of_resize_layout widened a strip that was too
    // narrow, of_fit_width has to bring a wide one back to the row.
    tb.setWidth(9000);
    tb.of_fit_width();
    EXPECT_EQ(tb.width(), tb.il_row_width);
}

TEST_F(DrawingTest, EnableButtonAndItemChangeBothTogether) {
    Menus m;
    tw_frame& w = openFrame();
    uo_toolbar& tb = *w.uo_toolbar_driver;
    tb.of_build_from_menu(m.bar.get());
    // Positions count from 1, so 1 means buttons()[0]. The call also disables the menu item behind
    // the button.
    tb.of_enable_button(rt::Value(1), false);
    EXPECT_FALSE(tb.buttons()[0]->enabled());
    EXPECT_FALSE(m.open->enabled());
    tb.of_enable_button(rt::Value(0), true);
    tb.of_enable_button(rt::Value(99), true);  // past the row: nothing, no fault
    // The item is still disabled, so position 0 was not taken for the first button.
    EXPECT_FALSE(m.open->enabled());
    // This is the way round from the item: the button standing for it is looked up and enabled
    // along with it.
    tb.of_enable_item(m.open, true);
    EXPECT_TRUE(m.open->enabled());
    EXPECT_TRUE(tb.buttons()[0]->enabled());
    tb.of_enable_item(m.plain, false);  // no button stands for it: only the item
    EXPECT_FALSE(m.plain->enabled());
}

TEST_F(DrawingTest, ClickOnAButtonRunsItsMenuItem) {
    Menus m;
    tw_frame& w = openFrame();
    w.uo_toolbar_driver->of_build_from_menu(m.bar.get());
    uo_toolbar_button& b = *w.uo_toolbar_driver->buttons()[0];
    EXPECT_TRUE(b.userMouseMove(20, 20));
    EXPECT_TRUE(b.userMouseDown(20, 20));
    EXPECT_TRUE(b.userMouseUp(20, 20));
    // Move, press and release together run the item once, not once for each event.
    EXPECT_EQ(m.openClicks, 1);
    // A plain click of the front end does the same.
    EXPECT_TRUE(rt::user::click(b));
    EXPECT_EQ(m.openClicks, 2);
}

TEST_F(DrawingTest, DropDownButtonPopsTheSubMenuBelowItself) {
    Menus m;
    int firstClicks = 0;
    // Sub-items count from 1 too: item(1) is m_more1, the one the scripted answer picks by name.
    m.more->item(1)->on("clicked", [&](rt::EventArgs&) {
        ++firstClicks;
        return 0L;
    });
    tw_frame& w = openFrame();
    w.uo_toolbar_driver->of_build_from_menu(m.bar.get());
    uo_toolbar_button& b = *w.uo_toolbar_driver->buttons()[2];
    // The answer has to be scripted before the mouse sequence, because the menu pops up and is
    // answered within it.
    driver->answerPopMenu("m_more1");
    b.userMouseMove(20, 20);
    b.userMouseDown(20, 20);
    b.userMouseUp(20, 20);
    ASSERT_FALSE(driver->dialogs().empty());
    EXPECT_EQ(driver->dialogs().back().kind, "popmenu");
    EXPECT_EQ(firstClicks, 1);
    // Once the menu has been answered the button must not stay drawn as pressed or hovered.
    EXPECT_EQ(b.look(), "Flat");
}

TEST_F(DrawingTest, ButtonsRegisterTheirTipsOnTheSharedTooltip) {
    Menus m;
    tw_frame& w = openFrame();
    w.uo_toolbar_driver->of_build_from_menu(m.bar.get());
    uo_toolbar_button& b = *w.uo_toolbar_driver->buttons()[0];
    auto& tips = uo_toolbar_button::tooltips();
    // The tooltip object is shared by the buttons, so only the entries of this one are counted.
    const auto registered = std::count_if(tips.tools().begin(), tips.tools().end(),
                                          [&](const toolbar::TooltipTool& t) { return t.control.get() == &b; });
    EXPECT_EQ(registered, 2) << "once on opening, once for the constructor raised by the build";
    b.userMouseMove(10, 10);
    EXPECT_TRUE(tips.shown().visible);
    EXPECT_EQ(tips.shown().text, "顾客开台（Ｐ）");
    // Five units past the right edge is outside the button, which takes the tip away.
    b.userMouseMove(b.width() + 5, 10);
    EXPECT_FALSE(tips.shown().visible);
}

TEST_F(DrawingTest, ToolbarDrawnOnTheCanvasShowsIconsCaptionsAndTheDisabledLook) {
    Menus m;
    // Disabled before the build, so the button is created with the disabled look.
    m.query->setEnabled(false);
    tw_frame& w = openFrame();
    w.uo_toolbar_driver->of_build_from_menu(m.bar.get());
    rt::draw::RecordingCanvas c({800, 200});
    toolbar::paintControls(c, w);
    const auto texts = c.lines("drawText");
    auto has = [&](const std::string& needle) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& l) { return l.find(needle) != std::string::npos; });
    };
    // The quotes belong to the search text: the whole drawn string must be the caption, so a
    // longer one ending in the same characters would not match.
    EXPECT_TRUE(has("\"开台\""));
    EXPECT_TRUE(has("\"挂帐处理\""));
    const auto images = c.lines("drawImageFile");
    // The images come in row order, open, query, more. The check must stop the test here, since
    // the lines below index into the list.
    ASSERT_GE(images.size(), 3u);
    EXPECT_NE(images[0].find("kt.ico"), std::string::npos);
    EXPECT_NE(images[1].find("query.ICO"), std::string::npos);
    EXPECT_NE(images[1].find("disabled"), std::string::npos) << images[1];
    // The disabled caption is embossed: highlight one pixel down-right, then the shadow in place.
    const auto colors = c.lines("setTextColor");
    EXPECT_TRUE(std::find(colors.begin(), colors.end(), "setTextColor(#FFFFFF)") != colors.end());
    EXPECT_TRUE(std::find(colors.begin(), colors.end(), "setTextColor(#808080)") != colors.end());
}

}  // namespace
}  // namespace tbdraw
