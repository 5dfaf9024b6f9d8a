// Scratch folders and small helpers over a plain SQLite connection for the database tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace dbtest {

inline std::filesystem::path scratchDir() {
    static std::mt19937_64 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / ("md_db_" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

// An open connection that closes itself.
struct Conn {
    sqlite3* h = nullptr;
    Conn() = default;
    explicit Conn(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        if (sqlite3_open_v2(path.c_str(), &h, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(h);
            h = nullptr;
        }
    }
    ~Conn() {
        if (h) sqlite3_close(h);
    }
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;

    // Runs a statement; the SQLite result code (SQLITE_OK on success).
    int exec(const std::string& sql, std::string* err = nullptr) const {
        char* msg = nullptr;
        int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &msg);
        if (err) *err = msg ? msg : "";
        sqlite3_free(msg);
        return rc;
    }

    // Every row of a select, each column as text ("<null>" for a null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot prepare: " << sql << ": " << sqlite3_errmsg(h);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }

    // The single value of a one-row, one-column select.
    std::string value(const std::string& sql) const {
        auto r = rows(sql);
        if (r.empty() || r[0].empty()) return "<none>";
        return r[0][0];
    }
    long long count(const std::string& sql) const { return std::stoll(value(sql)); }

    std::set<std::string> tables() const {
        std::set<std::string> names;
        for (auto& r : rows("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')")) names.insert(r[0]);
        return names;
    }
    // Column name -> declared type.
    std::vector<std::pair<std::string, std::string>> columns(const std::string& table) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& r : rows("PRAGMA table_info(\"" + table + "\")")) out.emplace_back(r[1], r[2]);
        return out;
    }
};

}  // namespace dbtest
