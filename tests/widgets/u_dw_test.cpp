// The grid ancestor: transaction binding, database errors in words (one box and nothing more), the pending
// edit taken on leaving, Enter moving on like Tab.
#include <filesystem>

#include "error/w_error_trap.h"
#include "widgets_fixture.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace {

using widgets::u_dw;
using wtest::GridWindow;

// Each test opens its grid through wtest::openGrid, which hands back a window holding dw_1. The
// answer to a message box must be queued on the driver before the call that raises it, because the
// box appears inside that call.
class UDwTest : public wtest::WidgetsTest {
protected:
    // The error window, when it appears, is read and continued.
    void expectErrorWindow(int& shown, std::string& sqlText) {
        // The handler keeps references to both arguments, so they must stay alive for as long as a
        // w_error_trap could still open.
        driver.onModal("w_error_trap", [&shown, &sqlText](rt::Window& w) {
            auto& t = dynamic_cast<error_lib::w_error_trap&>(w);
            ++shown;
            sqlText = t.dw_error->GetItemString(1, "SQLTEXT_error");
            rt::user::click(t.controlAs<rt::CommandButton>("cb_continue"));
        });
    }
};

// The test never sets a transaction itself, so the two rows retrieved show that the binding made
// during construction is usable.
TEST_F(UDwTest, ConstructorBindsTheSharedTransaction) {
    seedRooms(2);
    auto& w = wtest::openGrid<u_dw>();
    EXPECT_EQ(w.dw_1->GetTransObject(), tx.get());
    EXPECT_EQ(w.dw_1->Retrieve(), 2);  // it retrieves nothing by itself
}

// Codes 233 and -195 share one text, while -1 and -193 have their own. Any other code tried here,
// 0 included, gives its number, two carriage returns and the database's text.
TEST_F(UDwTest, MessagesOfDatabaseCodes) {
    struct Case {
        long code;
        const char* text;
    } cases[] = {
        {233, "表中有不能为空的字段没有赋值,数据保存失败！"},
        {-195, "表中有不能为空的字段没有赋值,数据保存失败！"},
        {-1, "数据库事务对象连接失败或没有设置数据库事务对象(SQLCA)！"},
        {-193, "关键字重复,数据保存失败！"},
        {-194, "第 -194 号错误\r\rFOREIGN KEY constraint failed"},
        {0, "第 0 号错误\r\rFOREIGN KEY constraint failed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u_dw::dbErrorMessage(c.code, "FOREIGN KEY constraint failed"), c.text) << c.code;
}

// The first case leaves the name null. The second repeats the code of the seeded room under a new
// name, and the third repeats its name under a new code, so both kinds of duplicate must give the
// same message.
TEST_F(UDwTest, SaveErrorsShowTheirOneMessageAndNothingMore) {
    seedRooms(1);
    struct Case {
        const char* code;
        rt::Value name;
        const char* message;
    } cases[] = {
        {"02", rt::Value::null(rt::Kind::String), "表中有不能为空的字段没有赋值,数据保存失败！"},
        {"01", rt::Value("另一个"), "关键字重复,数据保存失败！"},
        {"03", rt::Value("类型01"), "关键字重复,数据保存失败！"},  // unique name
    };
    auto& w = wtest::openGrid<u_dw>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        driver.clearRecords();
        // A file left by an earlier run would make the check at the end of the case fail for the
        // wrong reason.
        std::filesystem::remove("err_info.txt");
        int shown = 0;
        std::string sqlText;
        expectErrorWindow(shown, sqlText);
        // Drops the row rejected in the previous case, which Update would otherwise try to save
        // again.
        w.dw_1->Reset();
        long row = w.dw_1->InsertRow(0);
        w.dw_1->SetItem(row, "code", rt::Value(c.code));
        w.dw_1->SetItem(row, "name", c.name);
        driver.answer("ok");
        rt::sql::UnitOfWork unit(*tx);
        EXPECT_EQ(w.dw_1->Update(), -1);
        // Ends the failed save before the next case, so every case meets the same single seeded
        // room.
        unit.rollback();
        // Must be an ASSERT, since the lines below index the first message.
        ASSERT_EQ(driver.messages().size(), 1u);  // the engine adds no box of its own
        EXPECT_EQ(driver.messages()[0].title, "警告");
        EXPECT_EQ(driver.messages()[0].text, c.message);
        EXPECT_EQ(driver.messages()[0].icon, rt::Icon::Exclamation);
        EXPECT_EQ(driver.messages()[0].buttons, rt::Buttons::OK);
        EXPECT_EQ(shown, 0) << "nothing follows the box";
        EXPECT_FALSE(std::filesystem::exists("err_info.txt"));
    }
    EXPECT_EQ(application.findWindow("w_error_trap"), nullptr);
}

TEST_F(UDwTest, OtherDatabaseErrorsNameTheCodeAndTheDatabaseText) {
    auto& w = wtest::openGrid<u_dw>();
    w.dw_1->SetSQLSelect("select x from no_such_table");
    driver.answer("ok");
    EXPECT_EQ(w.dw_1->Retrieve(), -1);
    ASSERT_EQ(driver.messages().size(), 1u);
    // Built after the failed Retrieve from what the transaction recorded, so the test depends on
    // no particular error number or wording of the database.
    const std::string expected = "第 " + std::to_string(tx->SQLDBCode) + " 号错误\r\r" + tx->SQLErrText;
    EXPECT_EQ(driver.messages()[0].text, expected);
    EXPECT_EQ(application.findWindow("w_error_trap"), nullptr);
}

TEST_F(UDwTest, UnconnectedTransactionNamesSqlca) {
    auto& w = wtest::openGrid<u_dw>();
    // Disconnecting after the grid is open leaves it bound to tx, so it is the missing connection
    // that fails. The text is the one dbErrorMessage gives for -1.
    tx->disconnect();
    driver.answer("ok");
    EXPECT_EQ(w.dw_1->Retrieve(), -1);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].text, "数据库事务对象连接失败或没有设置数据库事务对象(SQLCA)！");
}

// Enter walks row 1 from code to name to seats, is held there by -5, and after 12 goes on to code
// in row 2.
TEST_F(UDwTest, EnterMovesLikeTabAndStaysOnAnInvalidValue) {
    seedRooms(2);
    auto& w = wtest::openGrid<u_dw>();
    auto& dw = *w.dw_1;
    ASSERT_EQ(dw.Retrieve(), 2);
    dw.SetRow(1);
    dw.SetColumn("code");
    rt::user::focus(dw);
    ASSERT_TRUE(rt::user::key(dw, rt::KeyEnter));
    EXPECT_EQ(dw.GetRow(), 1);
    EXPECT_EQ(dw.GetColumnName(), "name");
    ASSERT_TRUE(rt::user::key(dw, rt::KeyEnter));
    EXPECT_EQ(dw.GetColumnName(), "seats");
    // an invalid value keeps the focus in its field; the runtime's validation message is all that shows
    dw.SetText("-5");
    driver.answer("ok");
    ASSERT_TRUE(rt::user::key(dw, rt::KeyEnter));
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_NE(driver.messages()[0].text.find("-5"), std::string::npos);
    EXPECT_EQ(dw.GetRow(), 1);
    EXPECT_EQ(dw.GetColumnName(), "seats");
    // The rejected -5 stayed in the edit field and never reached the item, which still holds 0.
    EXPECT_EQ(dw.GetItemNumber(1, "seats"), 0);
    // a valid one: no wrap in the last column, the grid's Tab goes on to the next row
    dw.SetText("12");
    ASSERT_TRUE(rt::user::key(dw, rt::KeyEnter));
    EXPECT_EQ(dw.GetItemNumber(1, "seats"), 12);
    EXPECT_EQ(dw.GetRow(), 2);
    EXPECT_EQ(dw.GetColumnName(), "code");
    EXPECT_EQ(w.focusedControl(), &dw);  // the window's Tab never took the key
}

TEST_F(UDwTest, EnterHandlerAnswersOneAndDescendantsExtendIt) {
    seedRooms(1);
    auto& w = wtest::openGrid<u_dw>();
    auto& dw = *w.dw_1;
    dw.Retrieve();
    dw.SetColumn("code");
    std::vector<long> seen;
    // The added handler runs after the ancestor's own and sees its result, 1, in ancestorReturn.
    // Returning that value keeps the event's answer at 1.
    dw.on("ue_enter_pressed", [&seen](rt::EventArgs& a) {
        seen.push_back(a.ancestorReturn);
        return a.ancestorReturn;
    });
    EXPECT_EQ(dw.triggerEvent("ue_enter_pressed").value, 1);
    EXPECT_EQ(seen, std::vector<long>{1});
    // Exactly one step from code: if the move ran twice, the column would be seats.
    EXPECT_EQ(dw.GetColumnName(), "name");
}

TEST_F(UDwTest, LeavingTakesThePendingEditOrKeepsTheFocusOnAnInvalidOne) {
    seedRooms(1);
    auto& w = wtest::openGrid<u_dw>();
    auto& dw = *w.dw_1;
    dw.Retrieve();
    dw.SetColumn("name");
    rt::user::focus(dw);
    dw.SetText("大厅");
    rt::user::focus(*w.sle_1);
    // No accept is called here; losing the focus alone moved the typed text into the item.
    EXPECT_EQ(dw.GetItemString(1, "name"), "大厅");
    EXPECT_EQ(w.focusedControl(), w.sle_1);

    rt::user::focus(dw);
    dw.SetColumn("seats");
    dw.SetText("-1");
    // Clears earlier records so that the final count of 2 covers just the focus change and the
    // direct of_accept_edit call, each with its own queued answer.
    driver.clearRecords();
    driver.answer("ok");
    rt::user::focus(*w.sle_1);
    EXPECT_EQ(w.focusedControl(), &dw);
    driver.answer("ok");
    EXPECT_EQ(dw.of_accept_edit(false), 0);
    EXPECT_EQ(driver.messages().size(), 2u);  // the runtime's validation message, once per accept
}

// With no rows there is nothing to accept, and of_accept_edit still reports success (1), so the
// focus is free to leave.
TEST_F(UDwTest, LeavingAGridWithoutRowsAcceptsNothing) {
    auto& w = wtest::openGrid<u_dw>();
    auto& dw = *w.dw_1;
    rt::user::focus(dw);
    EXPECT_EQ(dw.of_accept_edit(true), 1);
    rt::user::focus(*w.sle_1);
    EXPECT_EQ(w.focusedControl(), w.sle_1);
}

// The search climbs from the grid through uo_2 and uo_1 to the window and returns 1. A grid with
// no parent returns 0.
TEST_F(UDwTest, FindsItsWindowPastUserObjects) {
    auto w = std::make_shared<rt::Window>();
    auto* uo = w->add<rt::UserObject>("uo_1");
    auto* inner = uo->add<rt::UserObject>("uo_2");
    auto* dw = inner->add<u_dw>("dw_1");
    rt::Window* found = nullptr;
    EXPECT_EQ(dw->of_find_parent_window(found), 1);
    EXPECT_EQ(found, w.get());
    u_dw loose;
    // Preset to a real window, so the null afterwards proves that a failed search clears the
    // caller's variable instead of leaving it as it was.
    found = w.get();
    EXPECT_EQ(loose.of_find_parent_window(found), 0);
    EXPECT_EQ(found, nullptr);
}

}  // namespace
