// The table board on a fresh database: the shared transaction with a fixed server clock, the headless
// driver, recording stand-ins for the windows of other libraries, and a small restaurant of its own.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tests/toolbar/toolbar_fixture.h"
#include "toolbar/m_popupmain.h"
#include "toolbar/registration.h"
#include "commonfun/uo_outlookbar.h"
#include "toolbar/w_main_splash.h"
#include "tests/common/program_dir.h"

namespace boardtest {

namespace fs = std::filesystem;

// Builds a disposable restaurant around the real table board so that tests can drive it without a
// screen. SetUp registers the window classes, enters a temporary program directory and installs
// the driver; a test then calls open or openWith, which creates the database, connects and, on
// request, shows the board. SQL run by the board and by the tests goes through the one
// transaction, whose getdate() reads the string kept here, so assigning serverTime() moves the
// server clock. The query helpers at the end read the open board's controls, and need it open.
inline std::string& serverTime() {
    static std::string t;
    return t;
}

// An empty serverTime() falls back to the real clock. SQLITE_TRANSIENT makes SQLite copy the text,
// which is needed because t dies on return.
inline void fixedGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const std::string t = serverTime().empty() ? rt::DateTime::now().toString() : serverTime();
    sqlite3_result_text(ctx, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// The timed services' units prompt as the board uses it: a response window opened with the table that
// answers the typed number in the message's number (0 on cancel).
class w_units_standin : public rt::Window {
public:
    w_units_standin() {
        declareClass("w_sales_call_units");
        setWindowType(rt::WindowType::Response);
        em_1 = add<rt::SingleLineEdit>("em_1");
        cb_1 = add<rt::CommandButton>("cb_1");
        cb_2 = add<rt::CommandButton>("cb_2");
        on("open", [this](rt::EventArgs&) {
            table = rt::message().stringParm;
            return 0L;
        });
        // atof turns text that is not a number into 0, the same answer as a cancel.
        cb_1->on("clicked", [this](rt::EventArgs&) {
            rt::closeWithReturn(*this, rt::Parm(std::atof(em_1->text().c_str())));
            return 0L;
        });
        cb_2->on("clicked", [this](rt::EventArgs&) {
            rt::close(*this);
            return 0L;
        });
    }
    rt::SingleLineEdit* em_1;
    rt::CommandButton* cb_1;
    rt::CommandButton* cb_2;
    std::string table;
};

// The windows the board and its menu open by class name.
inline const std::vector<std::string>& standInClasses() {
    static const std::vector<std::string> c = {
        "w_customer_tale_check_out_leave1", "w_customer_strart_sale", "w_customer_strart_table",
        "w_customer_strart_table_due", "w_customer_due_remind", "w_customer_strart_table_edit",
        "w_customer_change_table", "w_edit_table_case", "w_customer_table_union", "w_customer_table_part",
        "w_customer_due"};
    return c;
}

// The headless driver, also noting which entries of each popped-up menu were enabled (1-based positions).
class RecordingDriver : public rt::HeadlessDriver {
public:
    using rt::HeadlessDriver::HeadlessDriver;
    // The entries are noted before the base driver runs, so the list shows the menu as it popped
    // up, not as a chosen entry left it. It is cleared each time and describes only the latest
    // menu.
    rt::Menu* popMenu(rt::Menu& m, int x, int y) override {
        enabled.clear();
        for (int i = 1; i <= static_cast<int>(m.items().size()); ++i)
            if (m.item(i)->enabled()) enabled.push_back(i);
        at = {x, y};
        return rt::HeadlessDriver::popMenu(m, x, y);
    }
    std::vector<int> enabled;
    std::pair<int, int> at;
};

class BoardTest : public ::testing::Test {
protected:
    // `demo`: the demo data set instead of the board's own small restaurant.
    void open(bool demo = false) { openWith(demo, true); }

    void SetUp() override {
        toolbar::registerClasses();
        toolbar::registerBoardClasses();
        for (const std::string& c : standInClasses()) tbtest::registerStandIn(c);
        rt::registerClass<w_units_standin>("w_sales_call_units", "window");
        tbtest::openedLog().clear();
        dir = programdir::enter("md_board_", &oldDir);
        // Globals outlive a test, so they are reset here to keep one test's login or settings out
        // of the next.
        corefun::globals() = corefun::Globals{};
        serverTime() = "2026-12-16 10:00:00";
        driver = std::make_unique<RecordingDriver>(application);
        // The handler reads expectFailures when a failure occurs, so a test may set it midway.
        driver->setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
    }

    void TearDown() override {
        if (driver) {
            EXPECT_EQ(driver->pendingAnswers(), 0u) << "scripted answers never used";
        }
        // Iterates over a copy, since destroying windows may change the application's own list.
        // Windows go first, while the driver and the connection still exist.
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows())) w->destroy();
        driver.reset();
        // The global pointer is cleared before the transaction it points to is freed.
        corefun::setSQLCA(nullptr);
        tx.reset();
        programdir::leave(dir, oldDir);
    }

    void makeDatabase(bool demo) {
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), demo, &error)) << error;
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = (dir / "mealdesk.db").string();
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        // SQLite functions belong to one connection, so this must follow connect() and precede any
        // statement that uses getdate().
        sqlite3_create_function_v2(tx->handle(), "getdate", 0, SQLITE_UTF8, nullptr, fixedGetdate, nullptr, nullptr,
                                   nullptr);
        corefun::setSQLCA(tx.get());
        if (!demo) smallRestaurant();
    }

    // Two room types; free, occupied, booked (twice), out-of-use tables and one without a state.
    void smallRestaurant() {
        exec("insert into room_type values ('01', '大厅'), ('02', '包厢')");
        // Amounts are stored in ten-thousandths: A02's lines below, 280000 + 320000 = 600000, show
        // as 60.00 on the panel.
        exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称, 初始费用, 容纳人数) values "
             "('A01', '大厅', '可供', '大厅1号', 0, 4), ('A02', '大厅', '占用', '大厅2号', 0, 6), "
             "('A03', '大厅', '预定', '大厅3号', 0, 4), ('A04', '大厅', '停用', '大厅4号', 0, 2), "
             "('B01', '包厢', null, '牡丹厅', 1000000, 10), ('B02', '包厢', '占用', '芙蓉厅', 1000000, 12)");
        // B02's bill names A02 as its 餐台类型, which makes it merged into A02. The guests add up to 3
        // + 5 = 8.
        exec("insert into bill (主单餐台, 餐台类型, 包厢类型, 宾客人数, 开台时间) values "
             "('A02', 'A02', '大厅', 3, '2026-12-16 09:15:00'), ('B02', 'A02', '包厢', 5, '2026-12-16 09:40:00')");
        exec("insert into bill_item (餐台编号, 消费项目, 项目编码, 单价, 数量, 总金, 主单餐台, 餐台类型, 消费开始时间) values "
             "('A02', '宫保鸡丁', '3002', 280000, 1, 280000, 'A02', 'A02', '2026-12-16 09:20:00'), "
             "('A02', '青岛啤酒', '2001', 80000, 4, 320000, 'A02', 'A02', '2026-12-16 09:21:00')");
        // Only the first booking falls on the fixed clock's day, so the board counts one for today
        // although A03 has two.
        exec("insert into reservation (bkxm, spbh, 开始时间) values ('周先生', 'A03', '2026-12-16 18:00:00'), "
             "('钱女士', 'A03', '2026-12-17 18:00:00')");
    }

    // With show false the board stays closed, so a test can change settings or rows that the board
    // reads on opening.
    void openWith(bool demo, bool show) {
        makeDatabase(demo);
        if (show) board = rt::open<toolbar::w_main_splash>("w_main_splash").get();
    }

    // Commits each statement in its own unit, leaving nothing pending that could mix with the
    // board's own units.
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        rt::sql::UnitOfWork unit(*tx);
        ASSERT_EQ(tx->execute(sql, params), 0) << sql << ": " << tx->SQLErrText;
        ASSERT_EQ(unit.commit(), 0);
    }
    // SQL null comes back as "<null>", which keeps it distinct from an empty string.
    std::string value(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        rt::Value v;
        tx->selectInto(sql, {&v}, params);
        return v.isNull() ? "<null>" : v.toString();
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (int i = 1; i <= board->lv_1->totalItems(); ++i) out.push_back(board->lv_1->item(i)->label);
        return out;
    }
    // List items count from 1 but the vector from 0: pictures()[2] belongs to item 3, in the same
    // order as labels().
    std::vector<int> pictures() const {
        std::vector<int> out;
        for (int i = 1; i <= board->lv_1->totalItems(); ++i) out.push_back(board->lv_1->item(i)->pictureIndex);
        return out;
    }
    // Returns -1 for an unknown label, which rightClickItem takes as a click on empty space.
    int indexOf(const std::string& label) const {
        for (int i = 1; i <= board->lv_1->totalItems(); ++i)
            if (board->lv_1->item(i)->label == label) return i;
        return -1;
    }
    std::string panel(const char* column) const { return board->dw_2->GetItemString(1, column); }
    std::string status(const char* object) const {
        return board->dw_4->Describe(std::string(object) + ".text");
    }

    // Declared first and therefore destroyed last, after the driver that was built on it.
    rt::Application application;
    std::unique_ptr<RecordingDriver> driver;
    std::unique_ptr<rt::sql::Transaction> tx;
    // Not owned; null until a board is opened.
    toolbar::w_main_splash* board = nullptr;
    fs::path dir, oldDir;
    bool expectFailures = false;
};

}  // namespace boardtest
