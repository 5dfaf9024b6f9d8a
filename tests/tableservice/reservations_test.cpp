// Bookings: the booking form and its checks, the clash rule, booking and table state written together,
// amending in place, executing a booking when the guests arrive, the management list and the export.
#include "bk_fixture.h"

#include <fstream>

#include "runtime/dw/controls.h"
#include "search/w_dw_filter.h"
#include "widgets/w_grid_list.h"
#include "tableservice/reservations_registration.h"
#include "tableservice/table_operations_registration.h"
#include "tableservice/w_customer_due.h"
#include "tableservice/w_customer_due_manage.h"
#include "tableservice/w_customer_due_remind.h"
#include "tableservice/w_customer_due_remind_list.h"
#include "tableservice/w_customer_strart_table.h"

namespace bktest {
namespace {

using tableservice::w_customer_due;
namespace user = rt::user;

// Books tables through the real windows against five known tables, then compares the reservation,
// dining_table and bill rows. book() goes through form(), which cancels a form that the save left
// open, so a refused booking is told by its message and by the unchanged rows. Tests that execute
// a booking run one modal window inside another: the bill dialog's handler is registered before
// the reminder window opens it. Write failures are armed on the shared transaction right before
// the saving click, and message answers are queued before the click that asks.
class BookingTest : public DeskTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the inserts below need the database it prepares. The
        // windows are opened by class name, so their classes are registered before a test starts.
        DeskTest::SetUp();
        tableservice::registerTableOperationClasses();
        tableservice::registerReservationClasses();
        // The order gives the positions used with user::select: 1 is 大厅 and 2 is 包厢.
        exec("insert into room_type values ('01', '大厅'), ('02', '包厢')");
        // Three tables are free, B02 is occupied and B03 is disabled, which covers the states the
        // booking rules tell apart. B01's fee of 1000000 is read back as 100 through money(), so
        // it is stored in ten-thousandths.
        exec("insert into dining_table (\"餐台编号\", \"包厢类型\", \"餐台状态\", \"餐台名称\", \"初始费用\") values "
             "('A01', '大厅', '可供', '一号桌', 0), ('A02', '大厅', '可供', '二号桌', 0), "
             "('B01', '包厢', '可供', '牡丹厅', 1000000), ('B02', '包厢', '占用', '芙蓉厅', 0), "
             "('B03', '包厢', '停用', '兰花厅', 0)");
    }
    // Opens a booking window (`cls`, with `parm`), runs `inside`, closes it when still open.
    void form(const char* cls, const rt::Parm& parm, std::function<void(w_customer_due&)> inside) {
        runModal(cls, parm, [&](rt::Window& w) {
            auto& d = dynamic_cast<w_customer_due&>(w);
            inside(d);
            // A saved booking destroys the window, so `d` may be used only while `w` is still
            // valid.
            if (w.isValid()) user::click(*d.cb_cancel);
        });
    }
    // Leaves the end time alone: in the new-booking form it follows the typed start, but in the
    // amend form it does not, so a test there has to type the end itself.
    void fill(w_customer_due& w, const std::string& guest, const std::string& start) {
        user::type(*w.sle_1, guest);
        user::type(*w.sle_2, "13900000000");
        user::type(*w.em_1, start);
    }
    // Books `table` for `guest` on `start`; returns the message shown last.
    std::string book(const std::string& table, const std::string& guest, const std::string& start) {
        // Queued before the form opens, because success and refusal alike end in a message that
        // waits for an answer inside the click.
        driver.answer("ok");
        form("w_customer_due", rt::Parm(table), [&](w_customer_due& w) {
            fill(w, guest, start);
            user::click(*w.cb_ok);
        });
        return lastMessage() ? lastMessage()->text : std::string();
    }
    std::string state(const std::string& table) {
        return text("select \"餐台状态\" from dining_table where \"餐台编号\" = ?", {rt::Value(table)});
    }
    long long bookings(const std::string& table) {
        // The column spbh holds the table number, so this counts the bookings of one table over
        // all days.
        return count("select count(*) from reservation where spbh = ?", {rt::Value(table)});
    }
};

TEST_F(BookingTest, OpenWithATableShowsItsSpecTablesAndTheServerTime) {
    form("w_customer_due", rt::Parm("B01"), [&](w_customer_due& w) {
        EXPECT_EQ(w.ddlb_1->text(), "包厢");
        EXPECT_EQ(w.ddlb_1->items(), (std::vector<std::string>{"大厅", "包厢"}));
        // The list takes in the spec's tables whatever their state: B02 is occupied and B03
        // disabled, and both can be chosen.
        EXPECT_EQ(w.ddlb_2->items(), (std::vector<std::string>{"B01", "B02", "B03"}));
        EXPECT_EQ(w.ddlb_2->text(), "B01");
        // 19 characters is the length of a full time such as 2027-01-05 18:00:00. The value is the
        // current server time, so only its length and its match with the end are checked.
        EXPECT_EQ(w.em_1->text().size(), 19u);
        EXPECT_EQ(w.em_2->text(), w.em_1->text());
        // Another spec lists its tables; the table box returns to the opening table.
        user::select(*w.ddlb_1, 1);
        EXPECT_EQ(w.ddlb_2->items(), (std::vector<std::string>{"A01", "A02"}));
        EXPECT_EQ(w.ddlb_2->text(), "B01");
        // The end follows the start as it is typed.
        user::type(*w.em_1, "2027-01-05 18:00:00");
        EXPECT_EQ(w.em_2->text(), "2027-01-05 18:00:00");
    });
    // Without a table there is no spec to derive, so the table list stays empty until a spec is
    // chosen.
    form("w_customer_due", rt::Parm(), [&](w_customer_due& w) {
        EXPECT_EQ(w.ddlb_1->text(), "");
        EXPECT_EQ(w.ddlb_2->totalItems(), 0);
        EXPECT_EQ(w.ddlb_2->text(), "");
    });
}

TEST_F(BookingTest, SaveChecksNameSpecAndTableInOrder) {
    form("w_customer_due", rt::Parm(), [&](w_customer_due& w) {
        driver.answer("ok");
        // Nothing is filled in, so all three checks would fail; the guest's name is reported
        // first. Each later step mends just the fault reported before it, which brings out the
        // next check.
        user::click(*w.cb_ok);
        EXPECT_EQ(lastMessage()->text, tableservice::kBookingNoGuest);
        EXPECT_EQ(w.focusedControl(), w.sle_1);
        user::type(*w.sle_1, " ");  // blanks are a name
        driver.answer("ok");
        user::click(*w.cb_ok);
        EXPECT_EQ(lastMessage()->text, tableservice::kBookingNoSpec);
        // Selecting a spec fills the table list but chooses no table, because the form was opened
        // without one.
        user::select(*w.ddlb_1, 2);
        driver.answer("ok");
        user::click(*w.cb_ok);
        EXPECT_EQ(lastMessage()->text, tableservice::kBookingNoTable);
        EXPECT_EQ(w.focusedControl(), w.ddlb_2);
    });
    EXPECT_EQ(count("select count(*) from reservation"), 0);
}

TEST_F(BookingTest, ABookingAndTheTablesStateAreWrittenTogether) {
    driver.answer("ok");
    form("w_customer_due", rt::Parm("B01"), [&](w_customer_due& w) {
        fill(w, "张三", "2027-01-05 18:00:00");
        // Typed after fill(), since typing the start copies it into the end and would overwrite
        // 21:00.
        user::type(*w.em_2, "2027-01-05 21:00:00");
        user::type(*w.mle_1, "靠窗");
        // Ticking cbx_1 is what puts 是 into 标志, the last value of the row compared below.
        user::click(*w.cbx_1);
        const rt::Ref<rt::Object> alive(&w);  // `w` itself is gone once the window closes
        user::click(*w.cb_ok);
        EXPECT_FALSE(alive.isValid());
    });
    EXPECT_EQ(lastMessage()->text, tableservice::kBookingDone);
    // In SQLite, joining with || yields null as soon as one part is null, so a column left
    // unwritten would fail the whole comparison.
    EXPECT_EQ(text("select bkxm || '|' || 联系方式 || '|' || 预定规格 || '|' || spbh || '|' || 开始时间 || '|' || "
                   "结束时间 || '|' || 备注 || '|' || 标志 from reservation"),
              "张三|13900000000|包厢|B01|2027-01-05 18:00:00|2027-01-05 21:00:00|靠窗|是");
    EXPECT_EQ(state("B01"), "预定");
}

TEST_F(BookingTest, OccupiedAndDisabledTablesKeepTheirState) {
    // Being occupied or disabled does not stop a booking; it only keeps the table from being
    // marked 预定.
    EXPECT_EQ(book("B02", "李四", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    EXPECT_EQ(book("B03", "王五", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    EXPECT_EQ(state("B02"), "占用");
    EXPECT_EQ(state("B03"), "停用");
    EXPECT_EQ(bookings("B02"), 1);
}

TEST_F(BookingTest, AThirdBookingOnTheSameDayIsRefused) {
    EXPECT_EQ(book("A01", "甲", "2027-01-05 11:00:00"), tableservice::kBookingDone);
    EXPECT_EQ(book("A01", "乙", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    // Two bookings on the 5th are accepted and the third is refused, though no two share an hour.
    // The same hour on the 6th is accepted, which leaves 3 rows in all.
    EXPECT_EQ(book("A01", "丙", "2027-01-05 20:00:00"), tableservice::kBookingClash);
    EXPECT_EQ(book("A01", "丁", "2027-01-06 20:00:00"), tableservice::kBookingDone);
    EXPECT_EQ(bookings("A01"), 3);
}

TEST_F(BookingTest, AFailedWriteLeavesNeitherBookingNorStateAndKeepsTheForm) {
    for (int failAt : {2, 3}) {  // after the clash count: the booking insert, then the state update
        SCOPED_TRACE(failAt);
        driver.answer("ok");
        form("w_customer_due", rt::Parm("A02"), [&](w_customer_due& w) {
            fill(w, "赵六", "2027-01-05 18:00:00");
            // With 3 the insert has already succeeded when the state update fails, so the zero
            // bookings counted below show that it was undone. With 2 nothing had been written yet.
            tx->failNthStatement(failAt, 19);
            user::click(*w.cb_ok);
            // The form stays with what was typed, so the operator can try again; form() then
            // cancels it.
            EXPECT_TRUE(w.isValid());
            EXPECT_EQ(w.sle_1->text(), "赵六");
        });
        EXPECT_EQ(lastMessage()->title, "错误提示");
        EXPECT_EQ(lastMessage()->text.rfind(tableservice::kBookingError, 0), 0u);
        EXPECT_EQ(bookings("A02"), 0);
        EXPECT_EQ(state("A02"), "可供");
    }
}

TEST_F(BookingTest, AmendingUpdatesTheBookingInPlaceAndFreesTheTableItLeft) {
    ASSERT_EQ(book("A01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    const std::string key = text("select 预定自编号 from reservation");
    // The amend form is opened with the booking's key, not with a table number as the new-booking
    // form is.
    form("w_customer_due_edit", rt::Parm(key), [&](w_customer_due& w) {
        EXPECT_EQ(w.sle_1->text(), "张三");
        EXPECT_EQ(w.ddlb_1->text(), "大厅");
        EXPECT_EQ(w.ddlb_2->text(), "A01");
        EXPECT_EQ(w.em_1->text(), "2027-01-05 18:00:00");
        EXPECT_FALSE(w.cbx_1->checked());
        user::type(*w.em_1, "2027-01-06 19:00:00");
        EXPECT_EQ(w.em_2->text(), "2027-01-05 18:00:00") << "the end does not follow the start here";
        user::type(*w.sle_1, "张三丰");
        // Moves the booking from A01 to A02, so one save has to deal with the state of two tables.
        w.ddlb_2->setText("A02");
        driver.answer("ok");
        user::click(*w.cb_ok);
    });
    EXPECT_EQ(lastMessage()->text, tableservice::kBookingDone);
    EXPECT_EQ(count("select count(*) from reservation"), 1);
    // The old key in front shows that the row was updated, not deleted and inserted again. A01 is
    // free afterwards because this was its only booking.
    EXPECT_EQ(text("select 预定自编号 || bkxm || spbh || 开始时间 from reservation"), key + "张三丰A022027-01-06 19:00:00");
    EXPECT_EQ(state("A01"), "可供");
    EXPECT_EQ(state("A02"), "预定");
}

TEST_F(BookingTest, AnExecutedBookingGoesOnlyWithTheBillItOpens) {
    ASSERT_EQ(book("B01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    ASSERT_EQ(book("B01", "李四", "2027-01-05 20:00:00"), tableservice::kBookingDone);
    // Runs the reminder window once. It is called twice, first with the bill dialog cancelled and
    // then with it saved, so both outcomes start from the same two bookings.
    auto executeFirst = [&] {
        runModal("w_customer_due_remind", rt::Parm("B01"), [&](rt::Window& w) {
            auto& r = dynamic_cast<tableservice::w_customer_due_remind&>(w);
            ASSERT_EQ(r.dw_1->RowCount(), 2);
            // Row 1 is 张三's booking, the one expected to be gone at the end, when only 李四's is
            // left.
            r.dw_1->SetRow(1);
            driver.answer("yes");
            user::key(w, rt::KeyF5);
        });
    };
    // The bill dialog cancelled: no bill, and the booking and the reserved table are as they were.
    driver.clearRecords();
    // Registered before executeFirst(), because the bill dialog opens from inside the reminder
    // window's F5 handling.
    driver.onModal("w_customer_strart_table_due", [](rt::Window& w) {
        user::click(*dynamic_cast<tableservice::w_customer_strart_table&>(w).cb_cancel);
    });
    executeFirst();
    // The records were cleared after the two bookings, so the first message is the question asked
    // by the execution.
    EXPECT_EQ(driver.messages().front().text, tableservice::kExecuteQuestion);
    EXPECT_EQ(bookings("B01"), 2);
    EXPECT_EQ(state("B01"), "预定");
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'B01'"), 0);

    // The bill opened: the executed booking goes with it, the other stays.
    driver.onModal("w_customer_strart_table_due", [](rt::Window& w) {
        auto& d = dynamic_cast<tableservice::w_customer_strart_table&>(w);
        // sle_2 shows the table number and sle_1 the table's name, both taken over from the
        // executed booking's table.
        EXPECT_EQ(d.sle_2->text(), "B01");
        EXPECT_EQ(d.sle_1->text(), "牡丹厅");
        user::type(*d.em_2, "4");
        user::click(*d.cb_ok);
    });
    executeFirst();
    EXPECT_EQ(text("select bkxm from reservation"), "李四");
    // Occupied wins over reserved: 李四's booking is still there, but the opened bill decides the
    // state.
    EXPECT_EQ(state("B01"), "占用");
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'B01'"), 1);
    // The stored fee of 1000000 comes out as 100, so a bill opened from a booking charges the room
    // fee too.
    EXPECT_EQ(text("select money(总金) from bill_item where 餐台编号 = 'B01' and 消费项目 = '包厢费'"), "100");
}

// The booking's deletion fails: the bill's unit writes nothing, the booking stays and the dialog stays open.
TEST_F(BookingTest, ABookingDeletionThatFailsOpensNoBill) {
    ASSERT_EQ(book("B01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    driver.clearRecords();
    driver.onModal("w_customer_strart_table_due", [&](rt::Window& w) {
        auto& d = dynamic_cast<tableservice::w_customer_strart_table&>(w);
        tx->failNthStatement(2, SQLITE_IOERR);  // the server clock, then the deletion
        driver.answer(1);
        user::click(*d.cb_ok);
        EXPECT_TRUE(w.isValid());
        if (w.isValid()) user::click(*d.cb_cancel);
    });
    runModal("w_customer_due_remind", rt::Parm("B01"), [&](rt::Window& w) {
        auto& r = dynamic_cast<tableservice::w_customer_due_remind&>(w);
        r.dw_1->SetRow(1);
        driver.answer("yes");
        user::click(*r.cb_3);
    });
    // The first message is the question answered with yes, the second the error of the failed
    // save.
    ASSERT_EQ(driver.messages().size(), 2u);
    EXPECT_EQ(driver.messages()[1].text.rfind("顾客开单发生错误,错误原因:", 0), 0u) << driver.messages()[1].text;
    // The failed save must also have ended its unit of work, or later statements on this
    // transaction would still run inside it.
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(bookings("B01"), 1);
    EXPECT_EQ(state("B01"), "预定");
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'B01'"), 0);
}

// A reserved table with no booking listed: executing executes nothing and writes nothing before the bill
// dialog opens; cancelled, the table stays reserved; a bill whose save fails leaves it reserved too; the bill
// saved, the table is taken.
TEST_F(BookingTest, AReservedTableWithoutBookingsKeepsItsStateUntilItsBillIsSaved) {
    // The state is set by SQL and not by book(), which makes a reserved table that has no
    // reservation row.
    exec("update dining_table set 餐台状态 = '预定' where 餐台编号 = 'A01'");
    auto executeNone = [&] {
        runModal("w_customer_due_remind", rt::Parm("A01"), [&](rt::Window& w) {
            auto& r = dynamic_cast<tableservice::w_customer_due_remind&>(w);
            EXPECT_EQ(r.dw_1->RowCount(), 0);
            driver.answer("yes");
            user::click(*r.cb_3);
        });
    };
    driver.clearRecords();
    driver.onModal("w_customer_strart_table_due", [&](rt::Window& w) {
        EXPECT_EQ(state("A01"), "预定") << "nothing is written before the bill dialog opens";
        EXPECT_FALSE(tx->inUnitOfWork());
        user::click(*dynamic_cast<tableservice::w_customer_strart_table&>(w).cb_cancel);
    });
    executeNone();
    EXPECT_EQ(lastMessage()->text, tableservice::kExecuteQuestion);
    EXPECT_EQ(state("A01"), "预定");

    driver.clearRecords();
    driver.onModal("w_customer_strart_table_due", [&](rt::Window& w) {
        auto& d = dynamic_cast<tableservice::w_customer_strart_table&>(w);
        // With no booking to delete, the statement after the clock is already the bill row; in the
        // test above, the same position was the deletion.
        tx->failNthStatement(2, SQLITE_IOERR);  // the server clock, then the bill
        driver.answer(1);
        user::click(*d.cb_ok);
        EXPECT_TRUE(w.isValid());
        if (w.isValid()) user::click(*d.cb_cancel);
    });
    executeNone();
    ASSERT_EQ(driver.messages().size(), 2u);
    EXPECT_EQ(driver.messages()[1].text.rfind("顾客开单发生错误,错误原因:", 0), 0u) << driver.messages()[1].text;
    EXPECT_EQ(state("A01"), "预定");
    // The save failed on the bill row, so there is no bill and the table is still reserved for the
    // third round.
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A01'"), 0);

    driver.onModal("w_customer_strart_table_due", [](rt::Window& w) {
        auto& d = dynamic_cast<tableservice::w_customer_strart_table&>(w);
        user::type(*d.em_2, "2");
        user::click(*d.cb_ok);
    });
    // The third round uses the same steps as the first two and differs only in the bill dialog's
    // handler, so the change from 预定 to 占用 comes from the saved bill.
    executeNone();
    EXPECT_EQ(state("A01"), "占用");
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A01'"), 1);
}

TEST_F(BookingTest, AmendingAKeyThatMatchesNoBookingBooksAnew) {
    // No booking has the key 999, so the form opens blank, and saving it inserts a row where it
    // would otherwise update one.
    form("w_customer_due_edit", rt::Parm("999"), [&](w_customer_due& w) {
        EXPECT_EQ(w.sle_1->text(), "");
        EXPECT_FALSE(w.cbx_1->checked());
        user::type(*w.sle_1, "新客");
        user::select(*w.ddlb_1, 1);
        w.ddlb_2->setText("A02");
        user::type(*w.em_1, "2027-02-01 12:00:00");
        // The amend window's end does not follow the start: a blank end is no date and is refused.
        user::type(*w.em_2, "2027-02-01 14:00:00");
        driver.answer("ok");
        user::click(*w.cb_ok);
    });
    EXPECT_EQ(text("select bkxm || spbh from reservation"), "新客A02");
    EXPECT_EQ(state("A02"), "预定");
}

TEST_F(BookingTest, NoAtTheQuestionAndTheSecondButtonLeaveTheBookingsAlone) {
    ASSERT_EQ(book("B01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    runModal("w_customer_due_remind", rt::Parm("B01"), [&](rt::Window& w) {
        auto& r = dynamic_cast<tableservice::w_customer_due_remind&>(w);
        driver.answer("no");
        user::click(*r.cb_3);
        // No returns to the reminder window, which is why cb_2 can still be clicked further down.
        EXPECT_TRUE(w.isValid());
        // cb_2 opens the ordinary bill dialog and not the _due one used for executing, so no
        // booking is tied to it.
        driver.onModal("w_customer_strart_table", [](rt::Window& s) {
            EXPECT_EQ(dynamic_cast<tableservice::w_customer_strart_table&>(s).sle_2->text(), "B01");
            user::click(*dynamic_cast<tableservice::w_customer_strart_table&>(s).cb_cancel);
        });
        user::click(*r.cb_2);
    });
    EXPECT_EQ(bookings("B01"), 1);
    EXPECT_EQ(state("B01"), "预定");
}

TEST_F(BookingTest, ManagementFiltersByTableThenGuestAndDeletesTheChosenBookingByKey) {
    ASSERT_EQ(book("A01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    ASSERT_EQ(book("A02", "李四", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    ASSERT_EQ(book("B01", "O'Brien", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    auto w = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    ASSERT_TRUE(w);
    auto& dw = *w->dw_1;
    EXPECT_EQ(dw.RowCount(), 3);
    // Nothing chosen yet: amend and delete do nothing.
    user::click(*w->cb_3);
    // The three messages are those of the three bookings. A fourth would mean that the delete
    // button had asked its question with no row chosen.
    EXPECT_EQ(messageCount(), 3u);

    // One box serves both searches: A02 is found as a table number, O'Brien as a guest's name.
    user::type(*w->sle_1, "A02");
    ASSERT_EQ(dw.RowCount(), 1);
    EXPECT_EQ(dw.GetItemString(1, "bkxm"), "李四");
    user::type(*w->sle_1, "O'Brien");  // a quote in the text is a character of the name
    ASSERT_EQ(dw.RowCount(), 1);
    EXPECT_EQ(dw.GetItemString(1, "spbh"), "B01");
    user::type(*w->sle_1, "无此人");
    EXPECT_EQ(dw.RowCount(), 0);

    user::type(*w->sle_1, "A01");
    // The 1L is the clicked row. The window keeps that row's booking key in is_selected_booking,
    // and the deletion works from the key, not from a row number.
    dw.triggerEvent("clicked", {0, 0, 1L, ""});
    const std::string chosen = w->is_selected_booking;
    EXPECT_EQ(chosen, text("select 预定自编号 from reservation where spbh = 'A01'"));
    // The list changes under the chosen row; the deletion still takes the booking chosen.
    user::type(*w->sle_1, "A02");
    driver.answer("no");
    user::click(*w->cb_3);
    // The answer was no, so all three bookings remain, A02's among them, although it is the one
    // listed now.
    EXPECT_EQ(count("select count(*) from reservation"), 3);
    user::type(*w->sle_1, "A01");
    driver.answer("yes");
    user::click(*w->cb_3);
    // Yes deletes the chosen booking alone. A01 had no other, so its state goes back to 可供, while
    // A02 stays reserved.
    EXPECT_EQ(bookings("A01"), 0);
    EXPECT_EQ(bookings("A02"), 1);
    EXPECT_EQ(state("A01"), "可供") << "a table left without bookings is free again";
    EXPECT_EQ(state("A02"), "预定");
    EXPECT_EQ(dw.RowCount(), 0) << "the reload keeps the filter";
    rt::close(*w);
}

TEST_F(BookingTest, ABookingSavedWhileManagementIsOpenShowsThere) {
    auto w = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    ASSERT_EQ(book("A01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    // The test does not reload the list itself: saving a booking has to refresh the management
    // window that is already open.
    EXPECT_EQ(w->dw_1->RowCount(), 1);
    rt::close(*w);
}

TEST_F(BookingTest, TheListExportsTheFilteredRowsToExcel) {
    ASSERT_EQ(book("A01", "张三", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    ASSERT_EQ(book("A02", "李四", "2027-01-05 18:00:00"), tableservice::kBookingDone);
    auto w = rt::open<tableservice::w_customer_due_remind_list>("w_customer_due_remind_list");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    const std::string path = (dir / "bookings.xls").string();
    // The file name and the answer to the closing message are both queued first, because one click
    // asks for the two of them.
    driver.answerFileSave(path);
    driver.answer("ok");
    user::click(*w->cb_导入excel);
    EXPECT_EQ(lastMessage()->title, "成功");
    EXPECT_EQ(lastMessage()->text, tableservice::kSavedToFile);
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    // The explicit length 4 takes exactly the bytes of the signature, however the literal ends.
    EXPECT_EQ(std::string(head, 4), std::string("\xD0\xCF\x11\xE0", 4));  // a compound document (BIFF8)
    // Kept to compare with the size after the refused overwrite below.
    const auto size = std::filesystem::file_size(path);

    // An existing file is replaced only after Yes.
    driver.answerFileSave(path);
    driver.answer("no");
    user::click(*w->cb_导入excel);
    EXPECT_EQ(lastMessage()->title, "保存");
    EXPECT_EQ(std::filesystem::file_size(path), size);

    // A query that matches nothing shows the whole list again.
    driver.onModal("w_dw_filter", [&](rt::Window& f) {
        auto& filter = dynamic_cast<search::w_dw_filter&>(f);
        filter.dw_1->SetRow(1);
        // SetText writes into the current column, so each SetColumn has to come right before the
        // text meant for it.
        filter.dw_1->SetColumn("s_field");
        filter.dw_1->SetText("cbkxm");
        filter.dw_1->SetColumn("s_value");
        filter.dw_1->SetText("无此人");
        // Takes the last typed text out of the edit field and into the row; without it the
        // condition's value could be missing when cb_1 is clicked.
        filter.dw_1->AcceptText();
        user::click(*filter.cb_1);
    });
    driver.answer("ok");
    user::click(*w->cb_查询);
    // For a DataWindow, "?" is the reply for a property with no value, so no filter is left and
    // both bookings show again.
    EXPECT_EQ(w->dw_1->Describe("datawindow.table.filter"), "?");  // the filter is dropped again
    EXPECT_EQ(lastMessage()->text, widgets::kGridListNothingFound);
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    rt::close(*w);
}

}  // namespace
}  // namespace bktest
