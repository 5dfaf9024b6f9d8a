// Checks and set-up of a test's database through a connection of their own, committed at once: they see
// only what the program committed, as another workstation would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace dbchecks {

inline std::unique_ptr<rt::sql::Transaction> connect(const std::string& database) {
    auto t = std::make_unique<rt::sql::Transaction>();
    t->Database = database;
    EXPECT_EQ(t->connect(), 0) << t->SQLErrText;
    return t;
}

inline void exec(const std::string& database, const std::string& sql, const std::vector<rt::Value>& params = {}) {
    auto t = connect(database);
    {
        rt::sql::UnitOfWork unit(*t);
        EXPECT_GE(t->execute(sql, params), 0) << sql << ": " << t->SQLErrText;
        EXPECT_EQ(unit.commit(), 0) << t->SQLErrText;
    }
    t->disconnect();
}

// The first column of the first row, in the column's own kind (`into` names another); null when none.
inline rt::Value value(const std::string& database, const std::string& sql, const std::vector<rt::Value>& params = {},
                       rt::Kind into = rt::Kind::Any) {
    auto t = connect(database);
    rt::Value v = rt::Value::null(into);
    t->selectInto(sql, {&v}, params);
    t->disconnect();
    return v;
}

inline std::string shown(const rt::Value& v) { return v.isNull() ? "<null>" : v.toString(); }

// Every row of a select as "a|b|c" lines (null as <null>), for whole-state comparisons.
inline std::vector<std::string> rows(const std::string& database, const std::string& sql,
                                     const std::vector<rt::Value>& params = {}) {
    auto t = connect(database);
    std::vector<std::string> out;
    rt::sql::Cursor c = t->open(sql, params);
    while (c.next()) {
        std::string line;
        for (int i = 0; i < static_cast<int>(c.columns().size()); ++i) {
            if (i) line += "|";
            line += shown(c.get(i));
        }
        out.push_back(line);
    }
    c.close();
    t->disconnect();
    return out;
}

}  // namespace dbchecks
