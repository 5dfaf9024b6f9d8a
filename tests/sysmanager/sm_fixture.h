// A fresh program directory and database (db::createDatabase: the schema and the built-in rows) per test
// of the set-up windows, the shared transaction connected to it, the set-up classes registered and the
// headless UI driver answering message boxes. Checks read the database through a second connection, so
// they see only what was committed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/sql/transaction.h"
#include "sysmanager/registration.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"

namespace smtest {

namespace fs = std::filesystem;

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        sysmanager::registerClasses();
        dir = programdir::enter("md_sysmanager_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase(database(), false, &error)) << error;
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
        corefun::globals() = corefun::Globals{};
        corefun::globals().gs_operator_name = "admin";
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = database();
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

    std::string database() const { return (dir / "mealdesk.db").string(); }
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) { dbchecks::exec(database(), sql, params); }
    std::string text(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::shown(dbchecks::value(database(), sql, params, rt::Kind::String));
    }
    long long count(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::value(database(), sql, params, rt::Kind::Long).toLong();
    }
    std::vector<std::string> rows(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::rows(database(), sql, params);
    }

    template <class W>
    W& open(const std::string& cls, const std::string& parm = {}) {
        auto ref = parm.empty() ? rt::open(cls) : rt::openWithParm(cls, rt::Parm(parm));
        W* w = ref.template cast<W>().get();
        if (!w) throw std::runtime_error("not opened: " + cls);
        return *w;
    }
    bool isOpen(const std::string& cls) { return application.findWindow(cls) != nullptr; }

    // A grid row click as the front end delivers it (row in the third argument).
    static void clickRow(rt::dw::DataWindow& dw, long row, const char* event = "clicked") {
        rt::app().deliver([&] {
            if (row > 0) dw.SetRow(row);
            dw.triggerEvent(event, rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value("")});
        });
    }
    // Typing a cell of a grid: the current row and column, the text, accepted.
    static void typeCell(rt::dw::DataWindow& dw, long row, const char* column, const std::string& text) {
        rt::app().deliver([&] {
            dw.SetRow(row);
            dw.SetColumn(column);
            dw.SetText(text);
            dw.AcceptText();
        });
    }
    static long rowOf(rt::dw::DataWindow& dw, const char* column, const std::string& value) {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, column) == value) return r;
        return 0;
    }

    const rt::MessageRecord* lastMessage() const { return driver.lastMessage(); }
    std::size_t messageCount() const { return driver.messages().size(); }
    std::string lastText() const { return lastMessage() ? lastMessage()->text : std::string("<none>"); }

    fs::path dir, oldDir;
    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::unique_ptr<rt::sql::Transaction> tx;
};

}  // namespace smtest
