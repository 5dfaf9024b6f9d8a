// The parsed form of an expression: a tree of nodes, built once by the parser and walked per row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dw/expression.h"

namespace rt::dw::detail {

enum class Op : std::uint8_t {
    Literal,
    Column,        // by name: `slot` indexes the expression's name table (column or computed field)
    ColumnNumber,  // #n
    Neg,
    Pow, Mul, Div, Add, Sub,
    Eq, Ne, Lt, Le, Gt, Ge,
    Like,          // kids: value, pattern; `negate` for NOT LIKE
    Between,       // kids: value, low, high
    In,            // kids: value, list...
    Not, And, Or,
    Call,          // built-in function `fn`
    Aggregate,     // `fn` is Sum/Count/Avg/Max/Min over `range`
    Case,          // kids: subject, then per branch its values and its result, then the else result
};

enum class Fn : std::uint8_t {
    If, Mod, Abs, Round, Truncate, Int, Ceiling, Sign,
    Len, Left, Right, Mid, Pos, Trim, LeftTrim, RightTrim, Upper, Lower, Replace, Fill, Space, Reverse,
    String, Number, Dec, Integer, Long, Real, Double,
    Date, DateTime, Time, Today, Now, Year, Month, Day, Hour, Minute, Second,
    DaysAfter, RelativeDate, SecondsAfter, RelativeTime, DayName, DayNumber,
    GetRow, CurrentRow, RowCount, Rgb, LookupDisplay, IsNull, IsNumber, IsDate, IsTime, Describe,
    Page, PageCount, Bitmap,
    Sum, Count, Avg, Max, Min,
};

enum class Range : std::uint8_t { All, Group, Page };

// A `like` pattern given as a literal, sorted once into the cheap cases.
struct LikePlan {
    enum Kind : std::uint8_t { Exact, Prefix, Suffix, Contains, Any, General } kind = General;
    std::string fixed;    // the text between the % signs for the cheap cases
    std::string pattern;  // the whole pattern for General
    static LikePlan make(const std::string& pattern);
    bool match(std::string_view s) const;
};

// The last result of an aggregate, reused while its context's source, data, current row and range stay the
// same. `source` is the context's identity when the result depends on more than the rows (`contextual`).
struct AggregateMemo {
    std::uint64_t source = 0, schema = 0, data = 0;
    long current = 0, first = 0, last = -1;
    bool contextual = false;
    Value value;
};

struct Node {
    Op op = Op::Literal;
    Fn fn = Fn::If;
    bool negate = false;  // NOT LIKE, NOT BETWEEN, NOT IN
    Range range = Range::All;
    bool distinct = false;
    int level = 0;        // group level of an aggregate
    int slot = -1;        // Column: index into the name table
    int number = 0;       // ColumnNumber: the column
    int offset = 0;       // Column, ColumnNumber: [n], the row n rows away
    int height = 1;       // longest path to a leaf, bounded by the parser
    std::vector<int> caseCounts;  // Case: how many values each WHEN lists
    Value value;          // Literal
    std::unique_ptr<LikePlan> like;  // Like with a literal pattern
    mutable std::unique_ptr<AggregateMemo> memo;  // Aggregate, when the context offers a data version
    std::vector<std::unique_ptr<Node>> kids;
};

// The names an expression resolves against a context, per name-table slot.
struct Binding {
    enum What : std::uint8_t { Missing, Column, Compute } what = Missing;
    int column = 0;
    rt::Kind kind = rt::Kind::Any;  // the column's kind, for the null of a row out of range
    const Expression* compute = nullptr;
};

// The parser's product; the evaluator's entry points live in expr_eval.cpp.
class ExprImpl final : public Expression {
public:
    ExprImpl(std::string text, std::unique_ptr<Node> root, std::vector<std::string> names)
        : text_(std::move(text)), root_(std::move(root)), names_(std::move(names)) {}
    Value evaluate(const ExprContext& ctx, long row, std::string* error) const override;
    bool validate(const ExprContext& ctx, std::string* error) const override;
    const std::string& text() const override { return text_; }
    bool testRow(const ExprContext& ctx, long row, std::string* error) const override;
    long scan(const ExprContext& ctx, long first, long last, std::vector<char>* pass) const override;

private:
    const std::vector<Binding>& bind(const ExprContext& ctx) const;

    std::string text_;
    std::unique_ptr<Node> root_;
    std::vector<std::string> names_;
    mutable std::unique_ptr<std::vector<Binding>> bound_;
    // bindings replaced while an evaluation of this expression is under way (a nested evaluation against
    // another context) stay alive until the outermost evaluation ends
    mutable std::vector<std::unique_ptr<std::vector<Binding>>> retired_;
    mutable int active_ = 0;
    mutable std::uint64_t boundIdentity_ = 0;
    mutable std::uint64_t boundVersion_ = 0;
};

// Parses into a tree; nullptr and *error on a syntax error.
std::shared_ptr<const ExprImpl> parseExpression(std::string_view text, std::string* error);

}  // namespace rt::dw::detail
