// A fresh program directory with the demo database per test, the shared transaction connected with a
// fixed server clock, the library's classes registered, and a stand-in for the table board that records
// its reloads. Checks read the database through a second connection, so they see only what was committed.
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
#include "runtime/dw/controls.h"
#include "runtime/sql/transaction.h"
#include "tableservice/table_operations_registration.h"
#include "widgets/registration.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"
#include "runtime/sql/unit_of_work.h"

namespace tstest {

namespace fs = std::filesystem;

inline std::string& fixedServerTime() {
    static std::string t;
    return t;
}

inline void fixedGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    std::string t = fixedServerTime();
    if (t.empty()) t = rt::DateTime::now().toString();
    sqlite3_result_text(ctx, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// The board as the table windows see it: a room-type filter and the two reloads, counted.
class w_board_standin : public rt::Window {
public:
    w_board_standin() {
        declareClass("w_main_splash");
        ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
        ddlb_1->setText("全部");
        on("wf_refresh_tables", [this](rt::EventArgs&) {
            reloads.push_back("全部");
            return 0L;
        });
        on("wf_refresh_tables_by_type", [this](rt::EventArgs& a) {
            reloads.push_back(a.argString(0));
            return 0L;
        });
    }
    rt::DropDownListBox* ddlb_1;
    std::vector<std::string> reloads;  // "全部" for a full reload, else the room type
};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets::registerClasses();
        tableservice::registerTableOperationClasses();
        rt::registerClass<w_board_standin>("w_main_splash", "window");
        dir = programdir::enter("md_tableservice_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), true, &error)) << error;
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
        corefun::globals() = corefun::Globals{};
        corefun::globals().gs_operator_name = "admin";
        corefun::globals().g_operator.user_id = "admin";
        corefun::globals().g_operator.name = "admin";
        fixedServerTime() = "2026-12-16 10:00:00";
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = (dir / "mealdesk.db").string();
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        sqlite3_create_function_v2(tx->handle(), "getdate", 0, SQLITE_UTF8, nullptr, fixedGetdate, nullptr, nullptr,
                                   nullptr);
        corefun::setSQLCA(tx.get());
        // The demo's past check-outs are numbered and timed by the real day before today, which may be the
        // fixed day (they would take its first numbers) or sort after its bills by the hour of the run. Move
        // them, numbers and times, to the day before the fixed one, keeping their hours.
        {
            rt::sql::UnitOfWork unit(*tx);
            const std::string day = "'2026-12-15 ' || time(";
            tx->execute("update checkout set 单号 = '261215' || substr(单号, 7), 结账时间 = " + day +
                        "结账时间), 开台时间 = " + day + "开台时间)");
            tx->execute("update bill_history set 单号 = '261215' || substr(单号, 7), 结账时间 = " + day +
                        "结账时间), 消费开始时间 = " + day + "消费开始时间)");
            ASSERT_EQ(unit.commit(), 0);
        }
    }
    void TearDown() override {
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows()))
            if (w->isValid()) w->destroy();
        EXPECT_EQ(driver.pendingAnswers(), 0u) << "scripted answers never used";
        corefun::setSQLCA(nullptr);
        tx.reset();
        programdir::leave(dir, oldDir);
    }

    w_board_standin& openBoard() {
        auto w = rt::app().open("w_main_splash");
        return *dynamic_cast<w_board_standin*>(w.get());
    }

    std::string database() const { return (dir / "mealdesk.db").string(); }
    std::unique_ptr<rt::sql::Transaction> connection() { return dbchecks::connect(database()); }
    // Set-up through a second connection, while no window's unit of work is pending (the shared
    // transaction's reads hold nothing, so it sees the change at once).
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        EXPECT_FALSE(tx && tx->inUnitOfWork()) << "a unit of work was left pending";
        dbchecks::exec(database(), sql, params);
    }
    rt::Value value(const std::string& sql, const std::vector<rt::Value>& params = {}) { return dbchecks::value(database(), sql, params); }
    std::string text(const std::string& sql, const std::vector<rt::Value>& params = {}) { return dbchecks::shown(value(sql, params)); }
    long long count(const std::string& sql, const std::vector<rt::Value>& params = {}) { return value(sql, params).toLong(); }
    std::vector<std::string> rows(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::rows(database(), sql, params);
    }
    // The state a table operation touches: bills, their lines' tables and groups, table states.
    std::vector<std::string> billState() {
        auto a = rows("select 主单餐台, 餐台类型, 初始消费 from bill order by 主单餐台");
        auto b = rows("select id, 餐台编号, 主单餐台, 餐台类型, 单价, 总金 from bill_item order by id");
        auto c = rows("select 餐台编号, 餐台状态 from dining_table order by 餐台编号");
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    }

    // A grid row click as the front end delivers it (row in the third argument).
    static void clickRow(rt::dw::DataWindow& dw, long row, const char* event = "clicked") {
        rt::app().deliver([&] {
            if (row > 0) dw.SetRow(row);
            dw.triggerEvent(event, rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value("")});
        });
    }

    const rt::MessageRecord* lastMessage() const { return driver.lastMessage(); }
    std::size_t messageCount() const { return driver.messages().size(); }

    fs::path dir, oldDir;
    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::unique_ptr<rt::sql::Transaction> tx;
};

}  // namespace tstest
