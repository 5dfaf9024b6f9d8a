// The data-grid engine's expression language: parsed once, evaluated per row.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/sys/value.h"

namespace rt::dw {

// What an expression sees of the grid it is evaluated against. Rows and columns are 1-based.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    virtual long rowCount() const = 0;
    // 0 when no column has that name (names compare case-insensitively)
    virtual int columnIndex(std::string_view name) const = 0;
    virtual int columnCount() const = 0;
    virtual Kind columnKind(int column) const = 0;
    virtual Value columnValue(long row, int column) const = 0;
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
    virtual const class Expression* computedField(std::string_view name) const { return nullptr; }
};

class Expression {
public:
    virtual ~Expression() = default;
    // Parses `text`; on a syntax error returns nullptr and puts the message into *error.
    static std::shared_ptr<const Expression> parse(std::string_view text, std::string* error = nullptr);
    // Evaluates for one row (0 or a row past the end is allowed for aggregate-only expressions).
    // A run-time fault (bad column, wrong argument) gives a null Value and sets *error when given.
    virtual Value evaluate(const ExprContext& ctx, long row, std::string* error = nullptr) const = 0;
    // Checks that every column and function the expression names exists for this context.
    virtual bool validate(const ExprContext& ctx, std::string* error = nullptr) const = 0;
    virtual const std::string& text() const = 0;
};

// A typed text turned into a literal of the expression language, quotes escaped ('abc' with ~' inside).
std::string quoteLiteral(std::string_view text);

}  // namespace rt::dw
