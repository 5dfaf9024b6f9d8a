/*
 * Shows one table's number and state and lets the user set the state to 可供 or 停用. The open handler
 * takes the number from the message object's string parameter and reads the state into sle_2. The
 * two state buttons pass their text to setState, which updates the table, drops its bookings when
 * it was booked, commits, refreshes the board and closes. The text of sle_1 is the key for the
 * read and for both writes.
 */
#include "tableservice/w_edit_table_case.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "tableservice/board_link.h"
#include "tableservice/table_ops_common.h"

namespace tableservice {

namespace {
constexpr const char* kStateFailure = "修改状态发生错误,错误原因:";

// Callers return through this, so after a failure the dialog stays open and neither the board
// refresh nor the close is reached.
void stateFailure(rt::sql::UnitOfWork& unit) {
    corefun::failUnit(unit, "提示", kStateFailure);
}
}  // namespace

w_edit_table_case::w_edit_table_case() {
    declareClass("w_edit_table_case");
    setTitle("餐台状态");
    resize(1600, 1000);
    cb_ok->move(100, 800);
    cb_cancel->setText("可供");
    cb_cancel->move(450, 800);

    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("餐台编号：");
    st_1->setAlignment(rt::Alignment::Right);
    st_1->move(40, 210);
    st_1->resize(360, 72);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setDisplayOnly(true);
    sle_1->move(420, 200);
    sle_1->resize(600, 88);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("当前状态：");
    st_2->setAlignment(rt::Alignment::Right);
    st_2->move(40, 360);
    st_2->resize(360, 72);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setDisplayOnly(true);
    sle_2->move(420, 350);
    sle_2->resize(600, 88);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("停用");
    cb_1->setTabOrder(10);
    cb_1->move(800, 800);
    cb_1->resize(300, 100);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("关闭");
    cb_4->setCancel(true);
    cb_4->setTabOrder(20);
    cb_4->move(1150, 800);
    cb_4->resize(300, 100);

    on("open", [this](rt::EventArgs&) {
        openDialog();
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        setState("可供");
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        // The OK button's handler runs first (it opens nothing: no window of the system takes a state).
        cb_ok->triggerEvent("clicked");
        setState("停用");
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_edit_table_case::openDialog() {
    rt::sql::Transaction& tx = sqlca();
    sle_1->setText(rt::message().stringParm);
    rt::Value state = rt::Value(std::string());
    tx.selectInto("select 餐台状态 from dining_table where 餐台编号 = ?", {&state}, {rt::Value(sle_1->text())});
    // A null state is shown as empty text. It then equals neither 占用 nor 预定, so the buttons stay
    // enabled and no bookings are dropped.
    sle_2->setText(state.isNull() ? std::string() : state.toString());
    // For an occupied table only cb_4 stays usable. The update in setState tests the state again,
    // because the table can become occupied while this dialog is open.
    if (sle_2->text() == "占用") {
        cb_1->setEnabled(false);
        cb_cancel->setEnabled(false);
        cb_ok->setEnabled(false);
    }
    st_title->setText("改变状态");
}

void w_edit_table_case::setState(const char* state) {
    rt::sql::Transaction& tx = sqlca();
    const rt::Value table(sle_1->text());
    // The new state and the bookings it drops are one unit of work.
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) return stateFailure(unit);
    // An occupied table keeps its state: its open bill still needs it for check-out.
    tx.execute("update dining_table set 餐台状态 = ? where 餐台编号 = ? and coalesce(餐台状态, '') <> '占用'",
               {rt::Value(state), table});
    if (tx.SQLCode == -1) return stateFailure(unit);
    // sle_2 is not rewritten after the update, so it still tells which state the table is leaving.
    // Going from 预定 to 可供, for example, deletes the reservation rows whose spbh is this table
    // number.
    if (sle_2->text() == "预定") {
        tx.execute("delete from reservation where spbh = ?", {table});
        if (tx.SQLCode == -1) return stateFailure(unit);
    }
    // The refresh must follow the commit, otherwise the board could show a state that is then
    // undone.
    if (unit.commit() != 0) return stateFailure(unit);
    refreshBoardAll();
    rt::close(*this);
}

}  // namespace tableservice
