// A fresh program directory with a new database for each test, the application object "toolbar" with the
// headless driver, a stand-in table board and recording stand-ins for the windows of other libraries.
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
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/files.h"
#include "runtime/sys/registry.h"
#include "toolbar/app_toolbar.h"
#include "toolbar/m_main.h"
#include "toolbar/registration.h"
#include "toolbar/w_login.h"
#include "toolbar/w_main.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"

namespace tbtest {

namespace fs = std::filesystem;

// Every window a stand-in opened: class and the text parameter it read when it opened.
struct Opened {
    std::string cls;
    std::string parm;
};
inline std::vector<Opened>& openedLog() {
    static std::vector<Opened> log;
    return log;
}

// A window of another library, standing in under its class name: records its opening.
class w_standin : public rt::Window {
public:
    w_standin() {
        on("open", [this](rt::EventArgs&) {
            openedLog().push_back(Opened{className(), rt::message().stringParm});
            return 0L;
        });
    }
};

// The table board as the menu reads it.
class w_board_standin : public rt::Window {
public:
    w_board_standin() { declareClass("w_main_splash"); }
    rt::Value is_selected_table = rt::Value(std::string());
};

inline void registerStandIn(const std::string& cls) {
    rt::registerClass(cls, "window", [] { return std::static_pointer_cast<rt::Object>(std::make_shared<w_standin>()); });
}

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolbar::registerClasses();
        rt::registerClass<w_board_standin>("w_main_splash", "window");
        toolbar::setBoardSelectionReader([](rt::Window& w) {
            auto* b = dynamic_cast<w_board_standin*>(&w);
            return b ? b->is_selected_table : rt::Value::null(rt::Kind::String);
        });
        openedLog().clear();
        dir = programdir::enter("md_toolbar_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), false, &error)) << error;
        programDir = rt::getCurrentDirectory();
        corefun::globals().g_operator = corefun::str_czygl{};
        corefun::globals().gs_operator_name.clear();
        corefun::globals().gs_operator_password.clear();
        corefun::globals().gs_login_name.clear();
        app = rt::createObject<toolbar::app_toolbar>("toolbar");
        driver = std::make_unique<rt::HeadlessDriver>(*app);
        driver->setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
        // Run-time errors are recorded here; the handler the application installed is kept for the tests
        // of the error window.
        productErrorHandler = rt::setSystemErrorHandler([this] { errors.push_back(rt::errorObject()); });
    }

    // The program ended and started again on the same database, with a fresh scripted driver.
    void restartProgram() {
        driver.reset();
        app->destroy();
        app.reset();
        app = rt::createObject<toolbar::app_toolbar>("toolbar");
        driver = std::make_unique<rt::HeadlessDriver>(*app);
        driver->setFailureHandler([](const std::string& m) { ADD_FAILURE() << "UI driver: " << m; });
    }

    void TearDown() override {
        rt::setSystemErrorHandler(nullptr);
        if (driver) {
            EXPECT_EQ(driver->pendingAnswers(), 0u) << "scripted answers never used";
        }
        driver.reset();
        if (app) app->destroy();
        app.reset();
        programdir::leave(dir, oldDir);
    }

    // A plain connection to the test's database (a unit of its own, committed by the caller), and checks and
    // set-up through such connections (committed at once).
    std::string database() const { return (dir / "mealdesk.db").string(); }
    std::unique_ptr<rt::sql::Transaction> connection() { return dbchecks::connect(database()); }
    void exec(const std::string& sql, std::vector<rt::Value> params = {}) { dbchecks::exec(database(), sql, params); }
    std::string value(const std::string& sql, std::vector<rt::Value> params = {}) {
        return dbchecks::shown(dbchecks::value(database(), sql, params));
    }
    long long count(const std::string& sql, std::vector<rt::Value> params = {}) { return std::stoll(value(sql, params)); }

    // A user; password null when `password` is null.
    void addUser(const std::string& id, const rt::Value& password, const rt::Value& flag) {
        exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, ?, ?)",
             {rt::Value(id), rt::Value("姓名" + id), password, flag});
    }
    void grant(const std::string& user, const std::string& text, const rt::Value& abled) {
        exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values (?, 'm_main', '', ?, ?)",
             {rt::Value(user), rt::Value(text), abled});
    }
    void grantAll(const std::string& user) {
        std::vector<db::MenuItemRef> items;
        for (const auto& n : toolbar::m_main::nodes()) items.push_back(db::MenuItemRef{n.name, n.text});
        auto t = connection();
        {
            rt::sql::UnitOfWork unit(*t);
            EXPECT_EQ(db::grantAllRights(*t, user, items), 0);
            EXPECT_EQ(unit.commit(), 0);
        }
        t->disconnect();
    }

    // The start-up (the application's open event); true when the application still runs.
    bool start() {
        app->triggerEvent("open");
        return !app->ended();
    }
    toolbar::w_login* loginWindow() { return dynamic_cast<toolbar::w_login*>(rt::app().findWindow("w_login")); }
    toolbar::w_main* frame() { return dynamic_cast<toolbar::w_main*>(rt::app().findWindow("w_main")); }
    w_board_standin* board() { return dynamic_cast<w_board_standin*>(rt::app().findWindow("w_main_splash")); }

    // Picks the user in the login list (or types the id of one it does not offer), types the password and
    // presses OK.
    void login(const std::string& user, const std::string& password) {
        toolbar::w_login* l = loginWindow();
        ASSERT_NE(l, nullptr);
        if (l->ddlb_1->selectItem(user) < 1) rt::user::type(*l->ddlb_1, user);
        rt::user::type(*l->sle_1, password);
        rt::user::click(*l->cb_1);
    }
    // Starts and logs in; the frame is open afterwards.
    void startAndLogin(const std::string& user, const std::string& password) {
        ASSERT_TRUE(start());
        login(user, password);
        ASSERT_NE(frame(), nullptr);
    }
    rt::Menu& item(const std::string& name) {
        rt::Menu* m = frame()->mainMenu().findItem(name);
        if (!m) throw std::runtime_error("no menu item " + name);
        return *m;
    }
    const rt::MessageRecord* lastMessage() const { return driver->lastMessage(); }

    fs::path dir, oldDir;
    std::string programDir;
    std::shared_ptr<toolbar::app_toolbar> app;
    std::unique_ptr<rt::HeadlessDriver> driver;
    bool expectFailures = false;
    std::vector<rt::ErrorObject> errors;
    rt::SystemErrorHandler productErrorHandler;
};

}  // namespace tbtest
