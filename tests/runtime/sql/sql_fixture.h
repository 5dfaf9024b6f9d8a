// A scratch directory with a database file made by SQLite directly (connect never creates one).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include <optional>

namespace sqltest {

inline std::filesystem::path scratchDir() {
    // Seeded once per process, so directory names differ between tests and between test programs
    // running side by side.
    static std::mt19937_64 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / ("md_sql_" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Creates `file` and runs `sql` on it through a plain SQLite connection.
inline void makeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // err stays null on success. The text is copied before it is freed, and the handle is closed
    // before the assertion, which returns early on failure.
    std::string text = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

inline std::string connectString(const std::filesystem::path& file) {
    // The path goes in as it is, so it must hold no quote or semicolon.
    return "ConnectString='DSN=mealdesk;UID=dba;PWD=x;DatabaseFile=" + file.string() + "'";
}

inline const char* kSchema = R"(
CREATE TABLE item(code TEXT PRIMARY KEY, name TEXT NOT NULL, price DECIMAL(18,2), qty INTEGER,
                  made DATETIME, day DATE, at TIME, active BOOLEAN, note TEXT);
CREATE TABLE line(id INTEGER PRIMARY KEY, code TEXT NOT NULL REFERENCES item(code),
                  amount DECIMAL(18,2) CHECK (amount >= 0));
)";

class SqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchDir();
        file = dir / "mealdesk.db";
        makeDatabase(file, kSchema);
        tx.DBMS = "ODBC";
        tx.DBParm = connectString(file);
        ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    }
    void TearDown() override {
        // Ends a pending unit while tx is still connected, before the files go.
        unit.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The tests' own unit of work: begin() opens it, commit() and rollback() end it.
    void begin() {
        // emplace destroys the previous unit first, which rolls it back if it was still open. A
        // failed assertion leaves begin(), not the calling test.
        unit.emplace(tx);
        ASSERT_TRUE(unit->ok()) << tx.SQLErrText;
    }
    // Gives -1 without a unit; one that has ended stays in the optional and refuses by itself.
    int commit() { return unit ? unit->commit() : -1; }
    void rollback() {
        if (unit) unit->rollback();
    }

    std::filesystem::path dir, file;
    rt::sql::Transaction tx;
    // Declared after tx so that it is destroyed first, as it works on tx.
    std::optional<rt::sql::UnitOfWork> unit;
};

}  // namespace sqltest
