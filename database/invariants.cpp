/*
 * Checks a database against rules written as SQL queries, where each row a query returns is one
 * violation. The embedded script is parsed into rules, the words in braces are replaced by shared
 * SQL, and the result is kept for the life of the program. brokenInvariants runs the rules one
 * after another and keeps a row count and the first row of each broken one, in a plain form and in
 * a form for display. A query that cannot run is reported as broken too, so an empty result means
 * that every rule ran to its end and found nothing.
 */
#include "database/invariants.h"

#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include "database/takings.h"
#include "runtime/sql/quoted_texts.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/format.h"

namespace dbtext {
extern const std::string_view invariants_sql;
}  // namespace dbtext

namespace db {

namespace {

// Text of nothing but blanks gives an empty string. Stripping "\r" as well lets a script with CRLF
// line ends parse the same way.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// The words after `marker` at the start of a comment, trimmed; empty when it does not start so.
std::string after(const std::string& words, std::string_view marker) {
    // A marker with nothing behind it also gives an empty result, so parse takes such a line as
    // part of the description.
    return words.rfind(marker, 0) == 0 ? trim(std::string_view(words).substr(marker.size())) : std::string();
}

// "a, b" -> {"a", "b"}
std::vector<std::string> names(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    std::string one;
    while (std::getline(in, one, ',')) {
        // Empty entries are dropped: "a,, b," gives two names.
        if (std::string n = trim(one); !n.empty()) out.push_back(std::move(n));
    }
    return out;
}

// A stored integer of 10^-4 units as a figure: money to the cent, a quantity without trailing zeros.
std::string storedFigure(sqlite3_stmt* st, int i, bool money) {
    // A stored 125000 is 12.5 units: "12.50" as money, "12.5" as a quantity.
    const rt::Decimal d = rt::Decimal::fromScaled(sqlite3_column_int64(st, i), rt::Decimal::kStoreScale);
    return money ? d.rescaled(2).toString() : rt::decimalText(d);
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
            // The pointer is taken again after each push_back, because growth of the vector may
            // move the earlier rules; the old pointer must not be used past this point.
            rules.push_back(Invariant{trim(std::string_view(t).substr(8)), {}, {}, {}, {}, {}});
            current = &rules.back();
            inQuery = false;
            continue;
        }
        if (!current) continue;
        // Comments count as description only before the query begins. Once inQuery is set, a "--"
        // line is copied into the SQL like the others.
        if (!inQuery && t.rfind("--", 0) == 0) {
            const std::string words = trim(std::string_view(t).substr(2));
            if (const std::string said = after(words, "说明:"); !said.empty()) {
                current->said = said;
                continue;
            }
            if (const std::string cols = after(words, "金额:"); !cols.empty()) {
                current->money = names(cols);
                continue;
            }
            if (const std::string cols = after(words, "数量:"); !cols.empty()) {
                current->quantities = names(cols);
                continue;
            }
            // Words made up of dashes alone are a ruler and stay out of the description; the
            // remaining lines are joined with single spaces.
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
        // The semicolon has to be the last non-blank character of its line, since the text is not
        // parsed as SQL. With current cleared, whatever follows is passed over until the next "--
        // rule:" line.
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

// A rule names a piece of SQL the program itself reads by a word in braces (database/takings.h), so the
// rule and the windows count alike: "{hand_over_stands_alone}" of the shift row `s`, and
// "{cash_moved_in_stretch}", what moved an operator's cash between the hand-overs of the row `st`.
std::vector<Invariant> withSelects(std::vector<Invariant> rules) {
    const std::pair<std::string, std::string> words[] = {
        {"{hand_over_stands_alone}", handOverStandsAlone("s")},
        {"{cash_moved_in_stretch}", cashMovedBetween("st.operator_id", "st.p_at", "st.p_id", "st.handover_time", "st.id")},
    };
    // Every occurrence is replaced, and the search resumes behind the inserted text, so a
    // replacement is never scanned for the word again. The inserted SQL relies on the aliases `s`
    // and `st`, which the rule's query must define.
    for (Invariant& rule : rules)
        for (const auto& [word, text] : words)
            for (std::size_t at = rule.sql.find(word); at != std::string::npos; at = rule.sql.find(word, at + text.size()))
                rule.sql.replace(at, word.size(), text);
    return rules;
}

const std::vector<Invariant>& invariants() {
    // Parsed on the first call only; the returned reference stays valid for later callers.
    static const std::vector<Invariant> rules = withSelects(parse(dbtext::invariants_sql));
    return rules;
}

std::vector<BrokenInvariant> brokenInvariants(sqlite3* handle) {
    std::vector<BrokenInvariant> broken;
    for (const Invariant& rule : invariants()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, rule.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // The message is copied at once, as SQLite may overwrite its buffer on the next call.
            // A rule that does not compile is reported with 0 rows, and the remaining rules still
            // run.
            const std::string why = sqlite3_errmsg(handle);
            broken.push_back({rule.name, rule.description, 0, "query fails: " + why, rule.said, "无法检查（" + why + "）"});
            sqlite3_finalize(st);
            continue;
        }
        BrokenInvariant b{rule.name, rule.description, 0, {}, rule.said, {}};
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Only the first row supplies the example, but the loop steps through all of them, so
            // rows is the full number of violations.
            if (b.rows++ == 0) {
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const std::string column = sqlite3_column_name(st, i);
                    if (i) {
                        b.example += ", ";
                        b.shown += "，";
                    }
                    b.example += column + "=" + cellText(st, i);
                    auto among = [&column](const std::vector<std::string>& v) {
                        return std::find(v.begin(), v.end(), column) != v.end();
                    };
                    // A column listed under both headings is shown as money.
                    const bool money = among(rule.money), figure = money || among(rule.quantities);
                    const bool whole = sqlite3_column_type(st, i) == SQLITE_INTEGER;
                    b.shown += column + " " + (figure && whole ? storedFigure(st, i, money) : cellText(st, i));
                }
            }
        }
        // A query can also fail while it runs, for instance on a locked database. The error then
        // replaces any example already gathered, while rows keeps the count reached so far; the
        // message is read before finalize.
        if (rc != SQLITE_DONE) {
            b.example = std::string("query fails: ") + sqlite3_errmsg(handle);
            b.shown = std::string("无法检查（") + sqlite3_errmsg(handle) + "）";
        }
        sqlite3_finalize(st);
        // Testing rc as well keeps a query that failed before its first row from passing as an
        // unbroken rule.
        if (b.rows > 0 || rc != SQLITE_DONE) broken.push_back(std::move(b));
    }
    return broken;
}

std::vector<BrokenInvariant> brokenInvariants(const std::string& path) {
    sqlite3* h = nullptr;
    // Read-only mode also means that a missing file is an error and is not created.
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = h ? sqlite3_errmsg(h) : "out of memory";
        std::vector<BrokenInvariant> r{{"database", "the database file can be read", 0, "cannot open " + path + ": " + why,
                                        "数据库文件可以读取。", "无法打开 " + path + "（" + why + "）"}};
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // a null handle is accepted here. The error text was copied above, since it belongs to the
        // handle.
        sqlite3_close_v2(h);
        return r;
    }
    rt::sql::refuseQuotedTexts(h);
    // Waits up to 5000 ms for a lock held by another connection before a query gives up as busy.
    sqlite3_busy_timeout(h, 5000);
    std::vector<BrokenInvariant> r = brokenInvariants(h);
    sqlite3_close_v2(h);
    return r;
}

// One line per broken rule, without a final line break: "name: 3 row(s), e.g. id=7, total=null
// (description)". An empty list gives an empty text.
std::string describe(const std::vector<BrokenInvariant>& broken) {
    std::string text;
    for (const BrokenInvariant& b : broken) {
        if (!text.empty()) text += '\n';
        text += b.name + ": " + std::to_string(b.rows) + " row(s), e.g. " + b.example + " (" + b.description + ")";
    }
    return text;
}

}  // namespace db
