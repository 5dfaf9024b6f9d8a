// A fresh program directory, database and application for each test of the common functions and of the
// error reporting: the test runs inside the directory, SQLCA is connected to a new database made from
// the schema and the built-in rows, and the server clock can be fixed.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/datetime.h"

namespace cftest {

// The room types as an editable list keyed by their code: the grid the list tests place on a window.
inline constexpr const char* kRoomTypeList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=餐厅类型编号 dbname="room_type.餐厅类型编号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=餐厅类型 dbname="room_type.餐厅类型" )
 retrieve="select 餐厅类型编号, 餐厅类型 from room_type order by 餐厅类型编号" update="room_type" updatewhere=0 updatekeyinplace=no )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="288" name=餐厅类型编号 )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="306" y="4" height="72" width="480" name=餐厅类型 )
)DW";

inline std::filesystem::path scratchDir(const char* tag) {
    static std::mt19937_64 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / (std::string("md_") + tag + "_" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The text getdate() returns while a test fixes the server clock ("" = the real clock).
inline std::string& fixedServerTime() {
    static std::string t;
    return t;
}

inline void fixedGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const std::string& t = fixedServerTime();
    if (t.empty()) {
        std::string now = rt::DateTime::now().toString();
        sqlite3_result_text(ctx, now.c_str(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_text(ctx, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
}

class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(bool connect = true) {
        dir_ = scratchDir("corefun");
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
        corefun::globals() = corefun::Globals{};
        fixedServerTime().clear();
        std::string error;
        if (!db::createDatabase((dir_ / "mealdesk.db").string(), false, &error)) ADD_FAILURE() << error;
        tx = std::make_unique<rt::sql::Transaction>();
        if (connect) connectTx(*tx);
        corefun::setSQLCA(tx.get());
    }
    ~ProgramTest() override {
        corefun::setSQLCA(nullptr);
        tx.reset();
        rt::setSystemErrorHandler(nullptr);
        std::filesystem::current_path(oldDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void connectTx(rt::sql::Transaction& t) {
        t.DBMS = "ODBC";
        t.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=mealdesk.db'";
        ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
        sqlite3_create_function_v2(t.handle(), "getdate", 0, SQLITE_UTF8, nullptr, fixedGetdate, nullptr, nullptr,
                                   nullptr);
    }
    void setServerTime(const std::string& t) { fixedServerTime() = t; }
    // Runs a statement on the shared transaction and commits; fails the test on an error.
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        rt::sql::UnitOfWork unit(*tx);
        ASSERT_EQ(tx->execute(sql, params), 0) << sql << ": " << tx->SQLErrText;
        ASSERT_EQ(unit.commit(), 0);
    }
    std::string readFile(const std::string& name) {
        auto f = std::filesystem::path(name);
        if (!std::filesystem::exists(f)) return {};
        std::string s;
        FILE* fp = fopen(name.c_str(), "rb");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
        fclose(fp);
        return s;
    }

    std::filesystem::path dir_, oldDir_;
    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::unique_ptr<rt::sql::Transaction> tx;
};

}  // namespace cftest
