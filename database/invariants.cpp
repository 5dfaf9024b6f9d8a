#include "database/invariants.h"

#include <sqlite3.h>

#include <sstream>

#include "runtime/sql/quoted_texts.h"

namespace dbtext {
extern const std::string_view invariants_sql;
}  // namespace dbtext

namespace db {

namespace {

std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Splits the file into rules: "-- rule: name", comment lines (the description), then the query up to the
// line that ends in ";". Comment lines before the first rule (the file's preface) and section rulers are
// passed over.
std::vector<Invariant> parse(std::string_view text) {
    std::vector<Invariant> rules;
    Invariant* current = nullptr;
    bool inQuery = false;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.rfind("-- rule:", 0) == 0) {
            rules.push_back(Invariant{trim(std::string_view(t).substr(8)), {}, {}});
            current = &rules.back();
            inQuery = false;
            continue;
        }
        if (!current) continue;
        if (!inQuery && t.rfind("--", 0) == 0) {
            const std::string words = trim(std::string_view(t).substr(2));
            if (!words.empty() && words.find_first_not_of('-') != std::string::npos) {
                if (!current->description.empty()) current->description += ' ';
                current->description += words;
            }
            continue;
        }
        if (t.empty() && !inQuery) continue;
        inQuery = true;
        current->sql += line;
        current->sql += '\n';
        if (!t.empty() && t.back() == ';') {
            current = nullptr;
            inQuery = false;
        }
    }
    return rules;
}

std::string cellText(sqlite3_stmt* st, int i) {
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return "null";
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? std::string(p) : std::string();
}

}  // namespace

const std::vector<Invariant>& invariants() {
    static const std::vector<Invariant> rules = parse(dbtext::invariants_sql);
    return rules;
}

std::vector<BrokenInvariant> brokenInvariants(sqlite3* handle) {
    std::vector<BrokenInvariant> broken;
    for (const Invariant& rule : invariants()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, rule.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            broken.push_back({rule.name, rule.description, 0, std::string("query fails: ") + sqlite3_errmsg(handle)});
            sqlite3_finalize(st);
            continue;
        }
        BrokenInvariant b{rule.name, rule.description, 0, {}};
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (b.rows++ == 0) {
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    if (i) b.example += ", ";
                    b.example += std::string(sqlite3_column_name(st, i)) + "=" + cellText(st, i);
                }
            }
        }
        if (rc != SQLITE_DONE) b.example = std::string("query fails: ") + sqlite3_errmsg(handle);
        sqlite3_finalize(st);
        if (b.rows > 0 || rc != SQLITE_DONE) broken.push_back(std::move(b));
    }
    return broken;
}

std::vector<BrokenInvariant> brokenInvariants(const std::string& path) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::vector<BrokenInvariant> r{{"database", "the database file can be read", 0,
                                        "cannot open " + path + ": " + (h ? sqlite3_errmsg(h) : "out of memory")}};
        sqlite3_close_v2(h);
        return r;
    }
    rt::sql::refuseQuotedTexts(h);
    sqlite3_busy_timeout(h, 5000);
    std::vector<BrokenInvariant> r = brokenInvariants(h);
    sqlite3_close_v2(h);
    return r;
}

std::string describe(const std::vector<BrokenInvariant>& broken) {
    std::string text;
    for (const BrokenInvariant& b : broken) {
        if (!text.empty()) text += '\n';
        text += b.name + ": " + std::to_string(b.rows) + " row(s), e.g. " + b.example + " (" + b.description + ")";
    }
    return text;
}

}  // namespace db
