// A fresh program directory and database for each test of the desk payments, password prompts and
// bookings: the shared transaction is connected to a new database made by db::createDatabase, an operator
// is logged in, and the headless UI driver answers message boxes and response windows. Checks read the
// database through a second connection, so they see only what was committed.
#pragma once

#include "search/registration.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "tableservice/desk_payments_registration.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"

namespace bktest {

namespace fs = std::filesystem;

class DeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        tableservice::registerDeskPaymentClasses();
        search::registerClasses();
        dir = programdir::enter("md_bookings_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), false, &error)) << error;
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
        corefun::globals() = corefun::Globals{};
        corefun::globals().gs_operator_name = "admin";
        corefun::globals().g_operator.name = "admin";
        corefun::globals().g_operator.user_id = "admin";
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = (dir / "mealdesk.db").string();
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        corefun::setSQLCA(tx.get());
    }
    void TearDown() override {
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows()))
            if (w->isValid()) w->destroy();
        EXPECT_EQ(driver.pendingAnswers(), 0u) << "scripted answers never used";
        corefun::setSQLCA(nullptr);
        tx.reset();
        programdir::leave(dir, oldDir);
    }

    // Checks and set-up through a second connection (committed at once).
    std::string database() const { return (dir / "mealdesk.db").string(); }
    std::unique_ptr<rt::sql::Transaction> connection() { return dbchecks::connect(database()); }
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) { dbchecks::exec(database(), sql, params); }
    rt::Value value(const std::string& sql, const std::vector<rt::Value>& params = {}) { return dbchecks::value(database(), sql, params); }
    std::string text(const std::string& sql, const std::vector<rt::Value>& params = {}) { return dbchecks::shown(value(sql, params)); }
    long long count(const std::string& sql, const std::vector<rt::Value>& params = {}) { return value(sql, params).toLong(); }

    // Opens a response window with `parm`; `inside` runs while it waits for its answer (it must close it).
    void runModal(const std::string& cls, const rt::Parm& parm, std::function<void(rt::Window&)> inside) {
        driver.onModal(cls, std::move(inside));
        rt::openWithParm(cls, parm);
    }

    template <class T>
    static T& ctl(rt::Window& w, const char* name) {
        return w.controlAs<T>(name);
    }

    const rt::MessageRecord* lastMessage() const { return driver.lastMessage(); }
    std::size_t messageCount() const { return driver.messages().size(); }

    fs::path dir, oldDir;
    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::unique_ptr<rt::sql::Transaction> tx;
};

}  // namespace bktest
