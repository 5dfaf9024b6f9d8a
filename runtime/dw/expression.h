// The data-grid engine's expression language: parsed once, evaluated per row.
//
// An Expression resolves the names it uses (columns, computed fields) against a context on its first
// evaluation there and keeps that binding while the context's identity and schemaVersion() stay the same,
// so the per-row cost is one virtual call per value read. Expressions are evaluated from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/sys/value.h"

namespace rt::dw {

class Expression;
class Cell;
class RowStore;
struct Row;

// What an expression sees of the grid it is evaluated against. Rows and columns are 1-based.
class ExprContext {
public:
    ExprContext();
    // A copy, or a context assigned another's state, is another context: it takes a new identity.
    ExprContext(const ExprContext&);
    ExprContext& operator=(const ExprContext&);
    virtual ~ExprContext() = default;

    virtual long rowCount() const = 0;
    // 0 when no column has that name (names compare case-insensitively)
    virtual int columnIndex(std::string_view name) const = 0;
    virtual int columnCount() const = 0;
    virtual Kind columnKind(int column) const = 0;
    virtual Value columnValue(long row, int column) const = 0;
    // The rows as a row store keeps them, when the context reads one: conditions, sums and comparisons then
    // read the cells straight from the store, without building a Value per row. Empty otherwise.
    struct StoredRows {
        const RowStore* store = nullptr;
        const Row* rows = nullptr;
        long count = 0;
    };
    virtual StoredRows storedRows() const { return {}; }
    // The display value of a code-table or drop-down column for LookUpDisplay().
    virtual std::string lookupDisplay(long row, int column) const { return columnValue(row, column).toString(); }
    virtual long currentRow() const { return 0; }
    // Describe() from inside an expression; "!" when unknown.
    virtual std::string describe(std::string_view path) const { return "!"; }
    // Paging, answered by the presentation layer (1 and 1 without one).
    virtual long page(long row) const { return 1; }
    virtual long pageCount() const { return 1; }
    virtual std::pair<long, long> pageRows(long row) const { return {1, rowCount()}; }
    // The first and last row of the group (level >= 1) that holds `row`; the whole set without groups.
    virtual std::pair<long, long> groupRows(int level, long row) const { return {1, rowCount()}; }
    // Computed fields referenced by name evaluate through this (nullptr when `name` is no compute).
    // A name that is both a column and a compute means the column.
    virtual const Expression* computedField(std::string_view name) const { return nullptr; }
    // Must change whenever columns or computed fields are added, removed, renamed or reordered (and when a
    // computed field's expression is replaced): expressions bound to this context re-resolve their names then.
    virtual std::uint64_t schemaVersion() const { return 0; }
    // 0 (the default): aggregates are computed anew on every evaluation. Otherwise a number that changes
    // whenever any value, the row set or the paging changes: an aggregate is then computed once and reused
    // for every row of a pass (a Filter over all rows with "x > avg(x for all)" stays linear).
    virtual std::uint64_t dataVersion() const { return 0; }
    // With a data version, an aggregate's result is also kept for the next context that gives the same
    // source and versions, current row and range (a report's total, painted again, is not summed again).
    // A result whose computation asked the context for paging, Describe, a code table's display or the
    // clock is kept for this context only. By default the context's identity: nothing is shared.
    virtual std::uint64_t aggregateSource() const { return identity_; }
    // A number never used as an identity or a source before.
    static std::uint64_t newIdentity();

    // Unique for the life of the process: never reused by another context.
    std::uint64_t identity() const { return identity_; }

private:
    std::uint64_t identity_;
};

class Expression {
public:
    virtual ~Expression() = default;
    // Parses `text`; on a syntax error (also an unknown function or a wrong number of arguments) returns
    // nullptr and puts the message into *error.
    static std::shared_ptr<const Expression> parse(std::string_view text, std::string* error = nullptr);
    // Evaluates for one row (0 or a row past the end is allowed for aggregate-only expressions).
    // A run-time fault (bad column, wrong argument, division by zero) gives a null Value and sets *error
    // when given; *error is left alone when there is none.
    virtual Value evaluate(const ExprContext& ctx, long row, std::string* error = nullptr) const = 0;
    // A condition as Filter, Find and If read it: true only when the value is a non-null true (a null or a
    // fault counts as false).
    bool test(const ExprContext& ctx, long row, std::string* error = nullptr) const;
    // Checks that every column and computed field the expression names exists for this context (and that
    // LookUpDisplay names a column); on failure puts the message into *error.
    virtual bool validate(const ExprContext& ctx, std::string* error = nullptr) const = 0;
    virtual const std::string& text() const = 0;
    // test() over the rows from `first` to `last` (backwards when last < first; both in range): with `pass`,
    // each row's answer in pass[0..] in that order and the count of rows that passed; without, the first row
    // that passes (0 when none).
    virtual long scan(const ExprContext& ctx, long first, long last, std::vector<char>* pass = nullptr) const;

protected:
    // test() itself: a parsed expression works conditions out without building a Value per operator.
    virtual bool testRow(const ExprContext& ctx, long row, std::string* error) const;
};

// A typed text turned into a literal of the expression language: in single quotes, with ~ ' " and the
// control characters tab, CR and LF escaped by the tilde ('ab~'c'), so no typed text can end the literal.
// Modify reads the same form as a quoted value.
std::string quoteLiteral(std::string_view text);

}  // namespace rt::dw
