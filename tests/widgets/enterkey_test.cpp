// The Enter-key grid: Enter moves on like Tab; in the highest-numbered column it makes column 1 current
// and leaves the key to the grid's own Enter (next row, same column).
#include "widgets/uo_dw_enterkey.h"
#include "widgets_fixture.h"

namespace {

using widgets::uo_dw_enterkey;

class EnterKeyTest : public wtest::WidgetsTest {};

TEST_F(EnterKeyTest, EnterMovesOnAndWrapsInTheLastColumn) {
    seedRooms(2);
    auto& w = wtest::openGrid<uo_dw_enterkey>();
    auto& dw = *w.dw_1;
    dw.SetTransObject(tx.get());
    ASSERT_EQ(dw.Retrieve(), 2);
    dw.SetRow(1);
    dw.SetColumn("code");
    rt::user::focus(dw);
    rt::user::key(dw, rt::KeyEnter);
    EXPECT_EQ(dw.GetColumnName(), "name");
    EXPECT_EQ(dw.triggerEvent("ue_enter_pressed").value, 1);  // middle column: handled
    EXPECT_EQ(dw.GetColumnName(), "seats");
    // the highest-numbered column: column 1, then the grid's Enter takes the next row
    rt::user::key(dw, rt::KeyEnter);
    EXPECT_EQ(dw.GetColumn(), 1);
    EXPECT_EQ(dw.GetRow(), 2);
    EXPECT_EQ(w.focusedControl(), &dw);
}

TEST_F(EnterKeyTest, AnUnreachableLastColumnNeverWraps) {
    seedRooms(2);
    auto& w = wtest::openGrid<uo_dw_enterkey>();
    auto& dw = *w.dw_1;
    dw.SetTransObject(tx.get());
    dw.Retrieve();
    dw.Modify("seats.TabSequence=0");
    dw.SetRow(1);
    dw.SetColumn("name");
    rt::user::focus(dw);
    rt::user::key(dw, rt::KeyEnter);  // the grid's Tab: first column of the next row
    EXPECT_EQ(dw.GetRow(), 2);
    EXPECT_EQ(dw.GetColumnName(), "code");
}

}  // namespace
