// A fresh program directory and database for each test of the users library: the shared transaction is
// connected to a new database made by db::createDatabase, "admin" holds every right of the main menu,
// and the headless UI driver answers message boxes. Checks read the database through a second
// connection, so they see only what was committed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/registration.h"
#include "toolbar/app_services.h"
#include "toolbar/m_main.h"
#include "toolbar/registration.h"
#include "toolbar/w_main_splash.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"
#include "runtime/sql/unit_of_work.h"

namespace satest {

namespace fs = std::filesystem;

class UsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolbar::registerClasses();
        toolbar::registerBoardClasses();  // the frame opens the table board
        sysadmin::registerClasses();
        dir = programdir::enter("md_sysadmin_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), false, &error)) << error;
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
        corefun::globals() = corefun::Globals{};
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = (dir / "mealdesk.db").string();
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        corefun::setSQLCA(tx.get());
        {
            auto menu = rt::createObject<rt::Menu>("m_main");
            const auto rows = toolbar::menuRightRows(*menu, [](const toolbar::MenuNode&) { return true; });
            menu->destroy();
            rt::sql::UnitOfWork unit(*tx);
            ASSERT_EQ(db::completeAdminRights(*tx, rows), 0);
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

    // Every node of the main menu as the rights rows name it.
    static std::vector<db::MenuItemRef> menuItems() {
        auto menu = rt::createObject<rt::Menu>("m_main");
        std::vector<db::MenuItemRef> items;
        for (const auto& n : toolbar::menuNodes(*menu)) items.push_back(db::MenuItemRef{n.itemName, n.itemText});
        menu->destroy();
        return items;
    }

    void loginAs(const std::string& user) {
        corefun::globals().gs_operator_name = user;
        corefun::globals().g_operator.user_id = user;
        corefun::globals().g_operator.name = user;
    }

    // Checks and set-up through a second connection (committed at once).
    std::string database() const { return (dir / "mealdesk.db").string(); }
    std::unique_ptr<rt::sql::Transaction> connection() { return dbchecks::connect(database()); }
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) { dbchecks::exec(database(), sql, params); }
    rt::Value value(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::value(database(), sql, params, rt::Kind::String);
    }
    std::string text(const std::string& sql, const std::vector<rt::Value>& params = {}) { return dbchecks::shown(value(sql, params)); }
    long long count(const std::string& sql, const std::vector<rt::Value>& params = {}) { return value(sql, params).toLong(); }
    void addUser(const std::string& id, const rt::Value& password, const std::string& name = {}) {
        exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, ?, '1')",
             {rt::Value(id), rt::Value(name.empty() ? "姓名" + id : name), password});
    }

    const rt::MessageRecord* lastMessage() const { return driver.lastMessage(); }
    std::size_t messageCount() const { return driver.messages().size(); }

    fs::path dir, oldDir;
    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::unique_ptr<rt::sql::Transaction> tx;
};

}  // namespace satest
