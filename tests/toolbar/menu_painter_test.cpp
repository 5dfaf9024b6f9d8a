// The menu painter: its table of the frame's menu in walk order with substitute ids, icons by item name or
// text, measuring and the three drawing paths of an item.
#include <algorithm>

#include "drawing_fixture.h"
#include "toolbar/nvo_supermenu_class.h"

namespace tbdraw {
namespace {

using toolbar::DrawItemStruct;
using toolbar::MeasureItemStruct;
using toolbar::nvo_supermenu_class;

class PainterTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        bar = std::make_shared<rt::Menu>();
        rt::Menu* a = bar->addItem("m_a", "［来宾登记］");
        add = a->addItem("m_add", "顾客开台（Ｐ）");
        a->addItem("m_-1", "-");
        query = a->addItem("m_query", "挂帐处理（Z）");
        rt::Menu* b = bar->addItem("m_b", "［系统帮助］");
        about = b->addItem("m_about", "关于软件（Z）");
        win = std::make_shared<rt::Window>();
        win->setMenu(bar);
        painter = std::make_shared<nvo_supermenu_class>();
    }
    const toolbar::str_painter_item& record(const std::string& name) {
        return painter->istr_items[static_cast<size_t>(painter->of_find_item_by_name(name) - 1)];
    }
    DrawItemStruct drawRecord(rt::Menu* item, unsigned state, rt::draw::RecordingCanvas& c) {
        DrawItemStruct d;
        d.itemID = painter->commandIdOf(item);
        d.itemState = state;
        d.hDC = &c;
        d.rcItem = {0, 0, 150, 22};
        return d;
    }

    std::shared_ptr<rt::Menu> bar;
    rt::Menu *add, *query, *about;
    std::shared_ptr<rt::Window> win;
    std::shared_ptr<nvo_supermenu_class> painter;
};

TEST_F(PainterTest, TheWalkRecordsEveryItemInPreOrderAndOwnerDrawsOnlyTextItemsBelowTheBar) {
    const long first = painter->ii_next_id;
    painter->of_attach_frame(*win);
    std::vector<std::string> texts;
    for (const auto& r : painter->istr_items) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"［来宾登记］", "顾客开台（Ｐ）", "-", "挂帐处理（Z）", "［系统帮助］", "关于软件（Z）"}));
    // The first title keeps -1, the second takes the next substitute.
    EXPECT_EQ(record("m_a").command_id, -1);
    EXPECT_EQ(record("m_b").command_id, first + 1);
    EXPECT_EQ(record("m_add").command_id, nvo_supermenu_class::nativeId(*add));
    EXPECT_FALSE(painter->ownerDrawn(bar->items()[0].get()));
    EXPECT_FALSE(painter->ownerDrawn(bar->findItem("m_-1")));
    EXPECT_TRUE(painter->ownerDrawn(add));
    EXPECT_TRUE(painter->ownerDrawn(about));
    // Every id names one record.
    std::vector<long> ids;
    for (const auto& r : painter->istr_items) ids.push_back(r.command_id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(painter->of_find_item_by_text("顾客开台（Ｐ）"), 2);
    EXPECT_EQ(painter->of_find_item_by_text("顾客开台"), 0);
    EXPECT_EQ(painter->of_find_item_by_name("M_ADD"), 0);
}

TEST_F(PainterTest, IconsAreFoundByNameOrByTextAndLoadedOnce) {
    painter->of_attach_frame(*win);
    painter->of_set_item_icon(rt::Value("byId"), "m_add", "pics/kt.ico");
    EXPECT_NE(record("m_add").icon, 0);
    const long first = record("m_add").icon;
    painter->of_set_item_icon(rt::Value("ID"), "m_add", "pics/query.ICO");
    EXPECT_EQ(record("m_add").icon, first);
    EXPECT_EQ(record("m_add").icon_file, "pics/query.ICO");
    // Any other mode looks the key up as a text.
    painter->of_set_item_icon(rt::Value("BYTEXT"), "m_query", "pics/kt.ico");
    painter->of_set_item_icon(rt::Value::null(rt::Kind::String), "m_query", "pics/kt.ico");
    EXPECT_EQ(record("m_query").icon_file, "");
    painter->of_set_item_icon(rt::Value(""), "挂帐处理（Z）", "pics/query.ICO");
    EXPECT_NE(record("m_query").icon, 0);
    // A file that is not there leaves no icon and raises nothing.
    painter->of_set_item_icon(rt::Value("BYID"), "m_about", "pics/none.ico");
    EXPECT_EQ(record("m_about").icon, 0);
    EXPECT_EQ(record("m_about").icon_file, "pics/none.ico");
}

TEST_F(PainterTest, MeasuringAddsTheIconColumnAndAHiddenItemTakesNoHeight) {
    painter->of_attach_frame(*win);
    MeasureItemStruct m;
    m.itemID = painter->commandIdOf(add);
    m.itemHeight = 14;
    m.itemWidth = 3;
    painter->of_measure_item(m);
    EXPECT_EQ(m.itemHeight, 20u);
    EXPECT_GT(m.itemWidth, 25u);
    MeasureItemStruct other = m;
    other.CtlType = 2;
    other.itemHeight = 14;
    painter->of_measure_item(other);
    EXPECT_EQ(other.itemHeight, 14u);
    query->setVisible(false);
    MeasureItemStruct hidden;
    hidden.itemID = painter->commandIdOf(query);
    hidden.itemHeight = 14;
    hidden.itemWidth = 7;
    painter->of_measure_item(hidden);
    EXPECT_EQ(hidden.itemHeight, 0u);
    EXPECT_EQ(hidden.itemWidth, 7u);
}

TEST_F(PainterTest, ItemsAreDrawnNormalDisabledOrSelectedInTheFramesGradientStyle) {
    painter->ii_style = 4;
    painter->of_attach_frame(*win);
    painter->of_set_item_icon(rt::Value("BYID"), "m_add", "pics/kt.ico");
    {
        rt::draw::RecordingCanvas c({200, 30});
        DrawItemStruct d = drawRecord(add, 0, c);
        painter->of_draw_item(d);
        EXPECT_EQ(c.lines("fillRect").size(), 1u);
        ASSERT_EQ(c.lines("drawText").size(), 1u);
        EXPECT_NE(c.lines("drawText")[0].find("顾客开台（Ｐ）"), std::string::npos);
        ASSERT_EQ(c.lines("drawImageFile").size(), 1u);
        EXPECT_NE(c.lines("drawImageFile")[0].find("kt.ico"), std::string::npos);
    }
    {
        // Disabled: on the menu's ground like the enabled items, embossed text in two passes, the icon greyed.
        add->setEnabled(false);
        rt::draw::RecordingCanvas c({200, 30});
        DrawItemStruct d = drawRecord(add, 1, c);
        painter->of_draw_item(d);
        ASSERT_EQ(c.lines("fillRect").size(), 1u);
        EXPECT_NE(c.lines("fillRect")[0].find(rt::draw::RecordingCanvas::colorText(rt::draw::systemColors().get(rt::draw::sys::Menu))),
                  std::string::npos)
            << c.lines("fillRect")[0];
        EXPECT_EQ(c.lines("drawText").size(), 2u);
        ASSERT_EQ(c.lines("drawImageFile").size(), 1u);
        EXPECT_NE(c.lines("drawImageFile")[0].find("disabled"), std::string::npos) << c.lines("drawImageFile")[0];
        add->setEnabled(true);
    }
    {
        // Selected: raised icon box and a gradient band of one line per column, from x 0 without an icon.
        rt::draw::RecordingCanvas c({200, 30});
        DrawItemStruct d = drawRecord(query, 0x101, c);
        painter->of_draw_item(d);
        EXPECT_EQ(c.lines("drawEdge").size(), 1u);
        EXPECT_EQ(c.lines("lineTo").size(), 150u);  // x 0 .. 149
        EXPECT_TRUE(c.lines("drawImageFile").empty());
        EXPECT_EQ(c.lines("drawText").size(), 1u);
    }
    {
        // Selected with a picture: the picture stays, in its raised box.
        rt::draw::RecordingCanvas c({200, 30});
        DrawItemStruct d = drawRecord(add, 0x1, c);
        painter->of_draw_item(d);
        EXPECT_EQ(c.lines("drawEdge").size(), 1u);
        ASSERT_EQ(c.lines("drawImageFile").size(), 1u);
        EXPECT_NE(c.lines("drawImageFile")[0].find("kt.ico"), std::string::npos);
        EXPECT_NE(c.lines("drawImageFile")[0].find("normal"), std::string::npos);
    }
    {
        // Selected together with another state bit is drawn as a normal item.
        rt::draw::RecordingCanvas c({200, 30});
        DrawItemStruct d = drawRecord(query, 0x9, c);
        painter->of_draw_item(d);
        EXPECT_TRUE(c.lines("drawEdge").empty());
        EXPECT_EQ(c.lines("fillRect").size(), 1u);
    }
    {
        // A style outside 1..5 leaves a selected item as it was.
        painter->ii_style = 9;
        rt::draw::RecordingCanvas c({200, 30});
        DrawItemStruct d = drawRecord(query, 1, c);
        painter->of_draw_item(d);
        EXPECT_TRUE(c.lines().empty());
    }
}

}  // namespace
}  // namespace tbdraw
