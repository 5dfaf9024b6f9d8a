// The DataWindow control on the screen: painted through the canvas, scrolled, rows chosen by clicks,
// cells edited in place, header clicks reported.
#include <algorithm>
#include <functional>

#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"

namespace {

const char* kGrid = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=0 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" )
 column=(type=char(20) name=name dbname="name" )
 )
text(band=header alignment="0" text="菜品名称" border="0" color="0" x="220" y="8" height="64" width="600" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="0" x="10" y="8" height="64" width="200" format="[general]" name=id font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=10 border="0" color="0" x="220" y="8" height="64" width="600" format="[general]" name=name edit.limit=20 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

struct w_grid_test : rt::Window {
    rt::dw::DataWindow* dw_1;
    w_grid_test() {
        declareClass("w_grid_test");
        resize(1400, 1200);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->resize(1300, 1000);
    }
};

class GridWidgetTest : public ::testing::Test {
protected:
    rt::Application application;
    rt::qt::QtFrontEnd front{application};
    rt::Ref<w_grid_test> w;
    rt::qt::DataWindowWidget* grid = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        w = application.openObject(std::make_shared<w_grid_test>()).cast<w_grid_test>();
        ASSERT_EQ(w->dw_1->Create(kGrid), 1);
        for (long r = 1; r <= 100; ++r) {
            const long at = w->dw_1->InsertRow(0);
            w->dw_1->SetItem(at, "id", rt::Value(r));
            w->dw_1->SetItem(at, "name", rt::Value("菜品" + std::to_string(r)));
        }
        w->dw_1->ResetUpdate();
        grid = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*w->dw_1));
        ASSERT_NE(grid, nullptr);
        grid->refresh();
        w->dw_1->on("clicked", [this](rt::EventArgs& a) {
            log.push_back("clicked " + a.argString(2) + " " + a.argString(3));
            if (a.argLong(2) > 0) {
                w->dw_1->SelectRow(0, false);
                w->dw_1->SelectRow(a.argLong(2), true);
            }
            return 0L;
        });
        w->dw_1->on("itemchanged", [this](rt::EventArgs& a) {
            log.push_back("itemchanged " + a.argString(0) + " " + a.argString(1) + " " + a.argString(2));
            return 0L;
        });
    }

    // A point on object `name` of `row` (any row when negative), found through the presentation.
    QPoint pointOn(const std::string& name, long row) {
        const QRect area = grid->gridArea();
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 3) {
                const std::string hit = grid->presenter().objectAtPoint({x, y});
                if (row < 0 ? hit.rfind(name + "\t", 0) == 0 : hit == name + "\t" + std::to_string(row)) return {x, y};
            }
        return {-1, -1};
    }
    void click(QPoint p) {
        QMouseEvent down(QEvent::MouseButtonPress, p, grid->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, p, grid->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(grid, &up);
    }
};

TEST_F(GridWidgetTest, PaintsRowsThroughTheCanvasAndScrolls) {
    const QImage before = grid->grab(grid->gridArea()).toImage();
    int dark = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) dark += qGray(before.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200);  // texts were drawn
    auto* bar = grid->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(grid->presenter().firstRowOnScreen(), 1);
    bar->setValue(80 * 40);
    EXPECT_EQ(grid->presenter().firstRowOnScreen(), 41);
    EXPECT_NE(grid->grab(grid->gridArea()).toImage(), before);
    EXPECT_NE(pointOn("name", 41).x(), -1);
    EXPECT_EQ(pointOn("name", 1).x(), -1);
}

TEST_F(GridWidgetTest, ColumnsWiderThanTheControlScrollSideways) {
    QScrollBar* hbar = nullptr;
    for (auto* b : grid->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Horizontal) hbar = b;
    ASSERT_NE(hbar, nullptr);
    EXPECT_TRUE(hbar->isHidden());  // everything fits
    w->dw_1->resize(500, 1000);
    grid->refresh();
    ASSERT_FALSE(hbar->isHidden());
    EXPECT_GT(hbar->maximum(), 0);
    EXPECT_LE(grid->gridArea().bottom(), hbar->geometry().top());
    const QPoint before = pointOn("name", 1);
    hbar->setValue(hbar->maximum());
    EXPECT_EQ(grid->presenter().horizontalScroll(), hbar->maximum());
    const QPoint after = pointOn("name", 1);
    ASSERT_NE(after.x(), -1);
    EXPECT_LT(after.x(), before.x() == -1 ? grid->width() : before.x() + 1);
    w->dw_1->resize(1300, 1000);
    grid->refresh();
    EXPECT_TRUE(hbar->isHidden());
    EXPECT_EQ(grid->presenter().horizontalScroll(), 0);
}

// In the print preview the scroll positions pan the sheet: what was at (x + dx, y) is drawn at (x, y), and a
// position beyond the sheet's overhang is brought back to its edge.
TEST_F(GridWidgetTest, ThePreviewSheetIsPannedByTheScrollPositions) {
    w->dw_1->Modify("datawindow.print.preview=yes datawindow.print.preview.zoom=100");
    grid->refresh();
    const QImage home = grid->grab(grid->gridArea()).toImage();
    // 40 and 24 pixels at 96 dpi, in the pointer's units
    const int dx = 40, dy = 24;
    w->dw_1->Modify("datawindow.horizontalscrollposition=" + std::to_string(rt::pixelsToUnitsX(dx)) +
                    " datawindow.verticalscrollposition=" + std::to_string(rt::pixelsToUnitsY(dy)));
    grid->refresh();
    const QImage panned = grid->grab(grid->gridArea()).toImage();
    ASSERT_NE(panned, home);
    long same = 0, compared = 0;
    for (int y = 0; y + dy < home.height(); y += 3)
        for (int x = 0; x + dx < home.width(); x += 3, ++compared) same += panned.pixel(x, y) == home.pixel(x + dx, y + dy);
    EXPECT_EQ(same, compared) << "the sheet moves by the positions set";

    // out of reach: brought back to 0 or to the sheet's far edge
    w->dw_1->Modify("datawindow.horizontalscrollposition=-300 datawindow.verticalscrollposition=-5");
    EXPECT_EQ(w->dw_1->Describe("datawindow.horizontalscrollposition"), "0");
    EXPECT_EQ(w->dw_1->Describe("datawindow.verticalscrollposition"), "0");
    grid->refresh();
    EXPECT_EQ(grid->grab(grid->gridArea()).toImage(), home);
    w->dw_1->Modify("datawindow.verticalscrollposition=999999");
    const long far = std::atol(w->dw_1->Describe("datawindow.verticalscrollposition").c_str());
    EXPECT_GT(far, rt::pixelsToUnitsY(dy));
    EXPECT_LT(far, 999999);
    // the sheet's foot (its shadow and border) is in view at the far edge, not beyond it
    grid->refresh();
    const QImage foot = grid->grab(grid->gridArea()).toImage();
    const int bottom = foot.height() - 1;
    EXPECT_EQ(foot.pixel(foot.width() / 2, bottom), home.pixel(0, 0)) << "the border below the sheet";
    int sheetRows = 0;
    for (int y = 0; y < foot.height(); ++y) sheetRows += foot.pixel(foot.width() / 2, y) == qRgb(255, 255, 255);
    EXPECT_GT(sheetRows, 0);
    w->dw_1->Modify("datawindow.print.preview=no");
}

// A preview sheet wider or taller than the control has the scroll bar that pans it, whatever the width of
// the grid's own columns: at 200 % the right of the sheet could be reached only by dragging the page.
TEST_F(GridWidgetTest, APreviewSheetLargerThanTheControlHasItsScrollBars) {
    w->dw_1->Modify("datawindow.print.preview=yes datawindow.print.preview.zoom=200");
    grid->refresh();
    QScrollBar* bars[2] = {};
    for (auto* b : grid->findChildren<QScrollBar*>()) bars[b->orientation() == Qt::Horizontal] = b;
    ASSERT_NE(bars[0], nullptr);
    ASSERT_NE(bars[1], nullptr);
    for (QScrollBar* bar : bars) {
        EXPECT_FALSE(bar->isHidden()) << bar->orientation();
        EXPECT_GT(bar->maximum(), 0) << bar->orientation();
    }
    EXPECT_LE(grid->gridArea().bottom(), bars[1]->geometry().top());
    bars[1]->setValue(bars[1]->maximum());
    EXPECT_EQ(std::atol(w->dw_1->Describe("datawindow.horizontalscrollposition").c_str()), bars[1]->maximum())
        << "the bar pans the sheet to its right edge";
    // At 10 % the sheet fits: no bar.
    w->dw_1->Modify("datawindow.print.preview.zoom=10");
    grid->refresh();
    for (QScrollBar* bar : bars) EXPECT_TRUE(bar->isHidden()) << bar->orientation();
    w->dw_1->Modify("datawindow.print.preview=no");
}

// In the print preview Page Down and Page Up turn the sheets (100 rows make two), as the wheel does.
TEST_F(GridWidgetTest, PageKeysTurnThePreviewSheets) {
    w->dw_1->Modify("datawindow.print.preview=yes datawindow.print.preview.zoom=100");
    grid->refresh();
    auto firstRow = [&] { return std::atol(w->dw_1->Describe("datawindow.firstrowonpage").c_str()); };
    ASSERT_EQ(firstRow(), 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_PageDown);
    const long second = firstRow();
    EXPECT_GT(second, 1);
    EXPECT_EQ(std::atol(w->dw_1->Describe("evaluate('page()'," + std::to_string(second) + ")").c_str()), 2);
    QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_EQ(firstRow(), 1);
    w->dw_1->Modify("datawindow.print.preview=no");
}

TEST_F(GridWidgetTest, ClickChoosesAndSelectsARowAndHeaderClicksAreReported) {
    click(pointOn("name", 3));
    EXPECT_EQ(w->dw_1->GetRow(), 3);
    EXPECT_TRUE(w->dw_1->IsSelected(3));
    click(pointOn("id", 5));
    EXPECT_EQ(w->dw_1->GetRow(), 5);
    EXPECT_FALSE(w->dw_1->IsSelected(3));
    const QPoint header = pointOn("name_t", -1);
    ASSERT_NE(header.x(), -1);
    click(header);
    EXPECT_EQ(w->dw_1->GetRow(), 5);  // a header click leaves the current row
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "clicked 3 name");
    EXPECT_EQ(log[1], "clicked 5 id");
    EXPECT_EQ(log[2].substr(log[2].size() - 7), " name_t");
    // Keys move the current row.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(grid, &down);
    EXPECT_EQ(w->dw_1->GetRow(), 6);
}

// Counts the paint events a widget receives.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A shown grid paints when what it shows changes, not on a clock: idle it costs nothing (a large grid costs a
// good part of a second a paint). A script's change shows as soon as its event ends; one made outside any
// event (nothing tells the grid) within the moment a user takes to look.
TEST_F(GridWidgetTest, AGridRepaintsWhenWhatItShowsChangesAndOnlyThen) {
    grid->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid->window()));
    PaintCount count;
    grid->installEventFilter(&count);
    QTest::qWait(300);
    count.paints = 0;
    QTest::qWait(1200);
    EXPECT_EQ(count.paints, 0) << "an idle grid repainted";

    rt::dw::DataWindow& dw = *w->dw_1;
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a value", [&] { dw.SetItem(2, "name", rt::Value(std::string("改过的菜"))); }},
        {"a row selected", [&] { dw.SelectRow(3, true); }},
        {"the current row", [&] { dw.SetRow(4); }},
        {"the current column", [&] { dw.SetColumn("name"); }},
        {"a row inserted", [&] { dw.InsertRow(1); }},
        {"rows filtered", [&] { dw.SetFilter("id > 50"), dw.Filter(); }},
        {"the filter taken off", [&] { dw.SetFilter(""), dw.Filter(); }},
        {"rows sorted", [&] { dw.SetSort("id D"), dw.Sort(); }},
        {"an attribute", [&] { dw.Modify("name.color=255"); }},
        {"scrolled to a row", [&] { dw.ScrollToRow(60); }},
    };
    for (const auto& c : changes) {
        count.paints = 0;
        application.deliver(c.change);
        QApplication::processEvents();
        EXPECT_GE(count.paints, 1) << c.what << " (in an event) did not show at once";
        QTest::qWait(300);  // the scroll bars' own repaints after a change of range
        count.paints = 0;
        QTest::qWait(600);
        EXPECT_EQ(count.paints, 0) << c.what << ": repainted again with nothing changed";
    }
    count.paints = 0;
    dw.SetItem(5, "name", rt::Value(std::string("又改过的菜")));
    QTest::qWait(400);
    EXPECT_GE(count.paints, 1) << "a value set outside an event was not shown";
}

// Both scroll bars shown (rows below and columns beside the control): a paint lays them out once, and the
// grid is not painted again and again under a bar it moved (before, 90-100% of a core while idle).
TEST_F(GridWidgetTest, AGridWithBothScrollBarsIdlesWithoutPainting) {
    grid->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid->window()));
    w->dw_1->resize(500, 600);
    grid->refresh();
    QScrollBar* bars[2] = {};
    for (auto* b : grid->findChildren<QScrollBar*>()) bars[b->orientation() == Qt::Horizontal] = b;
    ASSERT_TRUE(bars[0] && bars[1]);
    QTest::qWait(300);
    ASSERT_FALSE(bars[0]->isHidden());
    ASSERT_FALSE(bars[1]->isHidden());
    EXPECT_LE(bars[0]->geometry().bottom(), bars[1]->geometry().top()) << "the bars overlap";
    PaintCount count;
    grid->installEventFilter(&count);
    QTest::qWait(1000);
    EXPECT_EQ(count.paints, 0) << "a grid with both bars kept painting itself";
}

TEST_F(GridWidgetTest, TooltipsShowTheObjectsTipTextOrItsExpressionOnTheRowUnderThePointer) {
    EXPECT_EQ(grid->tipAt(pointOn("name", 2)), QString());  // no tip set
    ASSERT_EQ(w->dw_1->Modify("name.tooltip.text='菜品的名称'"), "");
    EXPECT_EQ(grid->tipAt(pointOn("name", 2)), QStringLiteral("菜品的名称"));
    ASSERT_EQ(w->dw_1->Modify("id.tooltip.text='0~t\"编号\" + string(id)'"), "");
    EXPECT_EQ(grid->tipAt(pointOn("id", 4)), QStringLiteral("编号4"));
    EXPECT_EQ(grid->tipAt(QPoint(grid->gridArea().right() - 2, grid->gridArea().bottom() - 2)), QString());
}

TEST_F(GridWidgetTest, ACellIsEditedInPlace) {
    const QPoint cell = pointOn("name", 4);
    click(cell);  // current row and column
    EXPECT_EQ(w->dw_1->GetRow(), 4);
    if (!grid->editor()) click(cell);  // a click on the current cell opens its editor
    auto* le = qobject_cast<QLineEdit*>(grid->editor());
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), QStringLiteral("菜品4"));
    EXPECT_EQ(le->maxLength(), 20);
    le->setText(QStringLiteral("宫保鸡丁"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(le, &enter);
    EXPECT_EQ(grid->editor(), nullptr);
    EXPECT_EQ(w->dw_1->GetItemString(4, "name"), "宫保鸡丁");
    EXPECT_EQ(w->dw_1->ModifiedCount(), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "itemchanged 4 name 宫保鸡丁");
    // The id column has no tab stop: no editor.
    click(pointOn("id", 4));
    click(pointOn("id", 4));
    EXPECT_EQ(grid->editor(), nullptr);
}

TEST_F(GridWidgetTest, ACompletionMadeWhileTypingIsShownWithItsSelectedTail) {
    // A type-ahead handler: what the user typed is completed to an entry and the completed part selected.
    w->dw_1->on("editchanged", [this](rt::EventArgs& a) {
        if (a.argString(2) == "宫") {
            w->dw_1->SetText("宫保鸡丁");
            w->dw_1->SelectText(3, 6);  // code-page bytes: after 宫, the three characters that follow
        }
        return 0L;
    });
    const QPoint cell = pointOn("name", 4);
    click(cell);
    if (!grid->editor()) click(cell);
    auto* le = qobject_cast<QLineEdit*>(grid->editor());
    ASSERT_NE(le, nullptr);
    le->selectAll();
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("宫"));
    QApplication::sendEvent(le, &key);
    EXPECT_EQ(le->text(), QStringLiteral("宫保鸡丁"));
    EXPECT_EQ(le->selectedText(), QStringLiteral("保鸡丁"));
    // A handler that leaves the text as typed changes nothing in the editor.
    le->setText(QStringLiteral("x"));
    QKeyEvent y(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QApplication::sendEvent(le, &y);
    EXPECT_EQ(le->text(), QStringLiteral("xy"));
}

}  // namespace

namespace {

const char* kStyles = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=state dbname="state" values="空闲	0/占用	1/预定	2/" )
 column=(type=char(1) name=vip dbname="vip" )
 )
column(band=detail id=1 tabsequence=10 x="10" y="8" height="64" width="400" name=state ddlb.limit=0 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 tabsequence=20 x="420" y="8" height="64" width="300" name=vip checkbox.text="会员" checkbox.on="Y" checkbox.off="N" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

struct w_styles_test : rt::Window {
    rt::dw::DataWindow* dw_1;
    w_styles_test() {
        declareClass("w_styles_test");
        resize(1400, 800);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->resize(1300, 700);
    }
};

class GridStylesTest : public GridWidgetTest {
protected:
    void SetUp() override {}
    // The styles window with one row (state 空闲, vip as given), its grid's widget in `grid`.
    rt::Ref<w_styles_test> openStyles(const char* vip) {
        auto win = application.openObject(std::make_shared<w_styles_test>()).cast<w_styles_test>();
        EXPECT_EQ(win->dw_1->Create(kStyles), 1);
        win->dw_1->InsertRow(0);
        win->dw_1->SetItem(1, "state", rt::Value(0));
        win->dw_1->SetItem(1, "vip", rt::Value(vip));
        grid = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*win->dw_1));
        return win;
    }
};

TEST_F(GridStylesTest, DropDownListAndCheckBoxColumnsEditWithTheirWidgets) {
    auto win = openStyles("N");
    ASSERT_NE(grid, nullptr);
    grid->refresh();
    const QPoint state = pointOn("state", 1);
    ASSERT_NE(state.x(), -1);
    click(state);
    if (!grid->editor()) click(state);
    auto* cb = qobject_cast<QComboBox*>(grid->editor());
    ASSERT_NE(cb, nullptr);
    ASSERT_EQ(cb->count(), 3);
    EXPECT_EQ(cb->itemText(2), QStringLiteral("预定"));
    EXPECT_EQ(cb->currentText(), QStringLiteral("空闲"));
    cb->setCurrentIndex(2);
    emit cb->activated(2);
    EXPECT_EQ(grid->editor(), nullptr);
    EXPECT_EQ(win->dw_1->GetItem(1, "state").toLong(), 2);
    // A check box column toggles between its on and off values.
    const QPoint vip = pointOn("vip", 1);
    ASSERT_NE(vip.x(), -1);
    click(vip);
    if (win->dw_1->GetItemString(1, "vip") != "Y") click(vip);
    EXPECT_EQ(win->dw_1->GetItemString(1, "vip"), "Y");
}

// A check box is changed by a click or the space bar only: tabbing onto it, F2 or another key leave it as it
// was (a form tabbed through must not flip a card's switches on its way).
TEST_F(GridStylesTest, ACheckBoxColumnKeepsItsValueWhenTabbedOnto) {
    auto win = openStyles("Y");
    ASSERT_NE(grid, nullptr);
    grid->window()->show();
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    grid->refresh();
    const QPoint state = pointOn("state", 1);
    ASSERT_NE(state.x(), -1);
    click(state);
    if (!grid->editor()) click(state);
    ASSERT_NE(grid->editor(), nullptr);
    QTest::keyClick(grid->editor(), Qt::Key_Tab);
    EXPECT_EQ(win->dw_1->GetColumnName(), "vip");
    EXPECT_EQ(win->dw_1->GetItemString(1, "vip"), "Y");
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(win->dw_1->GetItemString(1, "vip"), "Y");
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(win->dw_1->GetItemString(1, "vip"), "N");
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(win->dw_1->GetItemString(1, "vip"), "Y");
}

}  // namespace

namespace {

const char* kMasked = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=date name=due dbname="due" )
 column=(type=decimal(2) name=price dbname="price" )
 )
column(band=detail id=1 tabsequence=10 x="10" y="8" height="64" width="400" name=due editmask.mask="yyyy-mm-dd" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 tabsequence=20 x="420" y="8" height="64" width="400" name=price editmask.mask="###,##0.00" font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

class GridMaskTest : public GridWidgetTest {
protected:
    rt::Ref<w_styles_test> win;
    void SetUp() override {
        win = application.openObject(std::make_shared<w_styles_test>()).cast<w_styles_test>();
        ASSERT_EQ(win->dw_1->Create(kMasked), 1);
        win->dw_1->InsertRow(0);
        win->dw_1->SetItem(1, "due", rt::Value(rt::Date{2024, 3, 9}));
        win->dw_1->SetItem(1, "price", rt::Value(*rt::Decimal::parse("1234.5")));
        win->dw_1->ResetUpdate();
        win->dw_1->on("itemchanged", [this](rt::EventArgs& a) {
            log.push_back("itemchanged " + a.argString(0) + " " + a.argString(1) + " " + a.argString(2));
            return 0L;
        });
        win->dw_1->on("editchanged", [this](rt::EventArgs& a) {
            log.push_back("editchanged " + a.argString(2));
            return 0L;
        });
        grid = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*win->dw_1));
        ASSERT_NE(grid, nullptr);
        grid->refresh();
    }
    QLineEdit* open(const std::string& column) {
        const QPoint p = pointOn(column, 1);
        if (p.x() == -1) return nullptr;
        click(p);
        if (!grid->editor()) click(p);
        return qobject_cast<QLineEdit*>(grid->editor());
    }
    // Keys as the user presses them, one at a time, into the open editor.
    void keys(QLineEdit* le, const QString& s) {
        for (QChar c : s) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(le, &press);
        }
    }
    void enter(QWidget* ed) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(ed, &e);
    }
};

TEST_F(GridMaskTest, ADateCellTakesOnlyWhatItsMaskAllows) {
    QLineEdit* le = open("due");
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), QStringLiteral("2024-03-09"));
    le->selectAll();
    // Digits fill the date's places with the separators put in; letters and a wrong separator are refused.
    keys(le, QStringLiteral("2025x/1231z9"));
    EXPECT_EQ(le->text(), QStringLiteral("2025-12-31"));
    EXPECT_EQ(log.back(), "editchanged 2025-12-31");
    const auto changes = std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("editchanged", 0) == 0; });
    EXPECT_EQ(changes, 8) << "a refused key raises no edit change";
    enter(le);
    EXPECT_EQ(grid->editor(), nullptr);
    EXPECT_EQ(win->dw_1->GetItem(1, "due"), rt::Value(rt::Date{2025, 12, 31}));
    EXPECT_EQ(log.back(), "itemchanged 1 due 2025-12-31");
}

TEST_F(GridMaskTest, ANumberCellRefusesLettersAndShowsItsValueMasked) {
    QLineEdit* le = open("price");
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), QStringLiteral("1,234.50"));
    le->selectAll();
    keys(le, QStringLiteral("98a7b6.5"));
    EXPECT_EQ(le->text(), QStringLiteral("9876.5"));
    enter(le);
    EXPECT_EQ(grid->editor(), nullptr);
    EXPECT_EQ(win->dw_1->GetItem(1, "price").toDecimal(), *rt::Decimal::parse("9876.5"));
    EXPECT_EQ(log.back(), "itemchanged 1 price 9876.5");
    // Reopened, the cell shows its new value under the mask; Enter with nothing typed changes nothing.
    win->dw_1->SetColumn("due");
    le = open("price");
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), QStringLiteral("9,876.50"));
    log.clear();
    enter(le);
    EXPECT_EQ(grid->editor(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(win->dw_1->ModifiedCount(), 1);
}

TEST_F(GridMaskTest, ADateTheMaskCannotReadIsRefusedByTheGridAndTheEditorStays) {
    win->dw_1->on("itemerror", [this](rt::EventArgs& a) {
        log.push_back("itemerror " + a.argString(2));
        return 1L;  // refused without the message box
    });
    QLineEdit* le = open("due");
    ASSERT_NE(le, nullptr);
    le->selectAll();
    keys(le, QStringLiteral("20240230"));
    EXPECT_EQ(le->text(), QStringLiteral("2024-02-30"));
    enter(le);
    EXPECT_EQ(grid->editor(), le);
    EXPECT_EQ(log.back(), "itemerror 2024-02-30");
    EXPECT_EQ(win->dw_1->GetItem(1, "due"), rt::Value(rt::Date{2024, 3, 9}));
}

}  // namespace
