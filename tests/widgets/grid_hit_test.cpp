// GetBandAtPointer / GetObjectAtPointer of a scrolled grid: the pointer is read against the rows the grid
// shows at its scroll position, not against the top of the rows.
#include "runtime/dw/present_view.h"
#include "widgets/grid_behaviour.h"
#include "widgets_fixture.h"

namespace {

class GridHitTest : public wtest::WidgetsTest {
protected:
    void SetUp() override {
        seedRooms(40);
        w = &wtest::openGrid<widgets::u_dw>();
        dw = w->dw_1;
        ASSERT_EQ(dw->Retrieve(), 40);
    }
    // Pixels over the middle of column `col` in the first row shown below the header.
    std::pair<int, int> overFirstShownRow(const std::string& col) {
        const int header = std::stoi(dw->Describe("datawindow.header.height"));
        const int x = std::stoi(dw->Describe(col + ".x")) + std::stoi(dw->Describe(col + ".width")) / 2;
        const int y = header + std::stoi(dw->Describe(col + ".y")) + std::stoi(dw->Describe(col + ".height")) / 2;
        return {rt::unitsToPixelsX(x), rt::unitsToPixelsY(y)};
    }
    wtest::GridWindow<widgets::u_dw>* w = nullptr;
    widgets::u_dw* dw = nullptr;
};

TEST_F(GridHitTest, HitsFollowTheScrollPositionOfTheGridsPresentation) {
    // the presentation the screen shows (as the front end keeps one per grid, its client area smaller than
    // the control: scroll bars, border), scrolled down
    rt::dw::Presenter shown(*dw);
    shown.setClientSize({rt::unitsToPixelsX(dw->width()) - 17, rt::unitsToPixelsY(dw->height()) - 60});
    const auto [x, y] = overFirstShownRow("name");
    EXPECT_EQ(widgets::objectAtPointer(*dw, x, y), "name\t1");
    struct Case {
        long row;
        const char* object;
        const char* band;
    } cases[] = {{12, "name\t12", "detail\t12"}, {25, "name\t25", "detail\t25"}, {1, "name\t1", "detail\t1"}};
    for (const Case& c : cases) {
        shown.scrollToRow(c.row);
        ASSERT_EQ(shown.firstRowOnScreen(), c.row);
        EXPECT_EQ(widgets::objectAtPointer(*dw, x, y), c.object) << c.row;
        EXPECT_EQ(widgets::bandAtPointer(*dw, x, y), c.band) << c.row;
        // the header reports the first row shown
        EXPECT_EQ(widgets::bandAtPointer(*dw, x, 2), "header\t" + std::to_string(c.row)) << c.row;
    }
    // scrolled to the end: the rows shown are those of the screen's own size, not of the grid's
    shown.scrollToRow(40);
    const long first = shown.firstRowOnScreen();
    ASSERT_GT(first, 25);
    // the last scroll position need not start at a row: the pointer meets what the screen shows there
    const std::string onScreen = shown.objectAtPoint({x, y});
    EXPECT_EQ(onScreen.substr(0, 5), "name\t");
    EXPECT_EQ(widgets::objectAtPointer(*dw, x, y), onScreen);
    EXPECT_EQ(widgets::bandAtPointer(*dw, x, y), "detail" + onScreen.substr(4));
    EXPECT_EQ(widgets::bandAtPointer(*dw, x, 2), "header\t" + std::to_string(first));
    // the screen's presentation is still the grid's after the hit tests
    EXPECT_EQ(rt::dw::pagingOf(dw), &shown);
    // scrolled to the right, the pointer over the old place of "name" meets the next column or nothing
    shown.scrollToRow(1);
    shown.setHorizontalScroll(300);
    const auto [cx, cy] = overFirstShownRow("code");
    EXPECT_EQ(widgets::objectAtPointer(*dw, cx, cy), "name\t1");
}

TEST_F(GridHitTest, AScriptsScrollPositionCountsWithoutAPresentation) {
    const auto [x, y] = overFirstShownRow("code");
    ASSERT_EQ(dw->Modify("datawindow.verticalscrollposition=" + std::to_string(84 * 10)), "");
    EXPECT_EQ(widgets::objectAtPointer(*dw, x, y), "code\t11");
    EXPECT_EQ(widgets::bandAtPointer(*dw, x, y), "detail\t11");
}

}  // namespace
