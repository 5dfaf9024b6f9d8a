// A list read again after its save: the stored rows shown, the user's record, column, sort and filter kept.
#include "corefun/list_read_again.h"

#include "runtime/dw/controls.h"
#include "tests/corefun/cf_fixture.h"

namespace {

class ListReadAgainTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        exec("insert into room_type values ('01', '大厅'), ('02', '包厢'), ('03', '雅座')");
        window = application.openObject(std::make_shared<rt::Window>());
        ASSERT_TRUE(window.isValid());
        dw = window->add<rt::dw::DataWindow>("dw_1");
        std::string error;
        ASSERT_EQ(dw->Create(cftest::kRoomTypeList, &error), 1) << error;
        dw->SetTransObject(tx.get());
        ASSERT_EQ(dw->Retrieve(), 3) << dw->lastDbText();
    }
    std::string code(long row) { return dw->GetItemString(row, "餐厅类型编号"); }
    std::string name(long row) { return dw->GetItemString(row, "餐厅类型"); }

    rt::Ref<rt::Window> window;
    rt::dw::DataWindow* dw = nullptr;
};

// Another desk renamed a row and added one while the list stood open; the user had saved on row 02's name.
TEST_F(ListReadAgainTest, ShowsWhatIsStoredOnTheSameRecordAndColumn) {
    dw->SetRow(2);
    dw->SetColumn("餐厅类型");
    exec("update room_type set 餐厅类型 = '贵宾厅' where 餐厅类型编号 = '03'");
    exec("insert into room_type values ('00', '露台')");  // comes first in the list's order
    corefun::readListAgain(*dw);
    ASSERT_EQ(dw->RowCount(), 4);
    EXPECT_EQ(name(4), "贵宾厅");
    EXPECT_EQ(dw->GetRow(), 3);  // 02, one place further down now
    EXPECT_EQ(code(dw->GetRow()), "02");
    EXPECT_EQ(dw->GetColumnName(), "餐厅类型");
    EXPECT_EQ(dw->ModifiedCount(), 0);
}

// The sort the user chose and the filter the query left hold for the rows read again; a record no longer
// shown leaves the current row at its place.
TEST_F(ListReadAgainTest, KeepsTheSortAndTheFilter) {
    dw->SetSort("餐厅类型编号 D");
    dw->Sort();
    dw->SetFilter("餐厅类型编号 <> '01'");
    dw->Filter();
    ASSERT_EQ(code(1), "03");
    dw->SetRow(2);  // 02
    exec("update room_type set 餐厅类型 = '包间' where 餐厅类型编号 = '02'");
    corefun::readListAgain(*dw);
    ASSERT_EQ(dw->RowCount(), 2);
    EXPECT_EQ(code(1), "03");
    EXPECT_EQ(code(2), "02");
    EXPECT_EQ(name(2), "包间");
    EXPECT_EQ(dw->GetRow(), 2);

    exec("delete from room_type where 餐厅类型编号 = '02'");
    corefun::readListAgain(*dw);
    ASSERT_EQ(dw->RowCount(), 1);
    EXPECT_EQ(dw->GetRow(), 1);
}

// Rows that came from no retrieve (an entry grid) stay as they are.
TEST_F(ListReadAgainTest, LeavesAGridNotRetrieved) {
    rt::dw::DataWindow* entry = window->add<rt::dw::DataWindow>("dw_2");
    std::string error;
    ASSERT_EQ(entry->Create(cftest::kRoomTypeList, &error), 1) << error;
    entry->SetTransObject(tx.get());
    const long row = entry->InsertRow(0);
    entry->SetItem(row, "餐厅类型编号", rt::Value(std::string("09")));
    corefun::readListAgain(*entry);
    ASSERT_EQ(entry->RowCount(), 1);
    EXPECT_EQ(entry->GetItemString(1, "餐厅类型编号"), "09");
}

}  // namespace
