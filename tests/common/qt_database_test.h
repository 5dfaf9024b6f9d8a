// Qt tests of the program's windows start alike: a Qt application on the offscreen platform (unless a display
// is asked for) over a fresh database (the demo restaurant, or the schema and built-in rows alone) in a
// folder of the test's own, made current, with the program's transaction on it.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/sql/transaction.h"
#include "tests/common/offscreen_app.h"

class QtDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        qapp_ = std::make_unique<testqt::OffscreenApp>();
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("md_qt_db_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir_ / "mealdesk.db").string(), demoData(), &error)) << error;
        std::filesystem::current_path(dir_);
        tx.Database = (dir_ / "mealdesk.db").string();
        ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
        corefun::setSQLCA(&tx);
        corefun::globals().gs_operator_name = "admin";
    }
    void TearDown() override {
        corefun::setSQLCA(nullptr);
        tx.disconnect();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
        qapp_.reset();
    }
    // The demo restaurant's rows, or none but the built-in ones.
    virtual bool demoData() const { return true; }
    QApplication& qapp() { return *qapp_; }
    // The folder current when the test began (where pictures a test saves go by default).
    const std::filesystem::path& startDir() const { return old_; }
    // The test's own folder, current while it runs.
    const std::filesystem::path& folder() const { return dir_; }

    rt::sql::Transaction tx;

private:
    std::unique_ptr<QApplication> qapp_;
    std::filesystem::path old_, dir_;
};
