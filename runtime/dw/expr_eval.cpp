// Evaluation of parsed expressions against a context, row by row.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "runtime/dw/cell.h"
#include "runtime/dw/expr_ast.h"
#include "runtime/dw/expr_text.h"
#include "runtime/dw/row_store.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace rt::dw {

namespace {
// Starts at 1, so 0 is left over as the value an expression's cached binding holds before it has
// met a context. The counter is atomic because contexts may be built on several threads at once
// and two of them must not draw the same number.
std::atomic<std::uint64_t> gNextIdentity{1};

// Kinds outside the list, such as dates and times, count as false instead of raising a fault. Null
// is not dealt with here: tri() and Expression::testRow() look for it first.
bool truth(const Value& v) {
    switch (v.kind()) {
        case Kind::Boolean:
        case Kind::Long:
        case Kind::Number:
        case Kind::Decimal:
        case Kind::String: return v.toBool();
        default: return false;
    }
}

// The walk of Expression::scan over rows first..last with test(row): the answers into *pass and the count
// that passed, or the first row that passes.
template <class Test>
long scanRows(long first, long last, std::vector<char>* pass, Test test) {
    // The direction comes from the order of the two bounds, so a pass can run backwards: first 10
    // and last 7 give step -1 and (7 - 10) * -1 + 1 = 4 answers. The range holds at least one row;
    // first 1 with last 0 means rows 1 and 0 walked backwards, not an empty range.
    const long step = last >= first ? 1 : -1;
    if (pass) pass->assign(static_cast<size_t>((last - first) * step + 1), 0);
    long passed = 0;
    // The end is found by equality with last after the row has been tested, which works for both
    // directions. The index i counts visits, so in a backward pass the first answer belongs to the
    // highest row.
    for (long r = first, i = 0;; r += step, ++i) {
        const bool t = test(r);
        if (pass) {
            (*pass)[static_cast<size_t>(i)] = t;
            passed += t;
        } else if (t) {
            return r;
        }
        if (r == last) break;
    }
    // Rows count from 1, so 0 is free to mean that no row passed when a search was asked for.
    return pass ? passed : 0;
}
}  // namespace

ExprContext::ExprContext() : identity_(gNextIdentity.fetch_add(1)) {}
// Draws from the same counter as the contexts do, so a number handed out here cannot equal a
// context's identity. The aggregate memo compares its source with both sorts of number and relies
// on that.
std::uint64_t ExprContext::newIdentity() { return gNextIdentity.fetch_add(1); }
// A copy gets a number of its own, because expressions keep their name bindings under the
// context's identity and would otherwise take the copy for the context they were bound to.
ExprContext::ExprContext(const ExprContext&) : identity_(gNextIdentity.fetch_add(1)) {}
ExprContext& ExprContext::operator=(const ExprContext&) {
    // The target may now stand for other rows or columns, so it also gives up its old number;
    // bindings made against its former contents then no longer match.
    identity_ = gNextIdentity.fetch_add(1);
    return *this;
}

bool Expression::test(const ExprContext& ctx, long row, std::string* error) const { return testRow(ctx, row, error); }

// The plain form of a scan, one testRow() per row with no place for a message. ExprImpl replaces
// it with a version that binds names once for the whole pass.
long Expression::scan(const ExprContext& ctx, long first, long last, std::vector<char>* pass) const {
    return scanRows(first, last, pass, [&](long r) { return testRow(ctx, r, nullptr); });
}

bool Expression::testRow(const ExprContext& ctx, long row, std::string* error) const {
    Value v = evaluate(ctx, row, error);
    // A null answer does not pass. It is told apart from false up to this point and becomes a
    // plain "no" here.
    return !v.isNull() && truth(v);
}

namespace detail {
namespace {

// Texts built by an expression stay below this; a longer one is a fault, not an allocation failure.
constexpr size_t kMaxText = 16u << 20;

// Counted per thread and across expressions, because a field that reads a second field that reads
// the first again passes through two expression objects. Each nested evaluate(), testRow() or
// scan() adds one, and the 33rd level is refused.
thread_local int tComputeDepth = 0;

// What one evaluation carries down the tree. It borrows the context, the bindings and the names,
// so it must not outlive the call that built it. The names serve the fault messages; columns are
// reached through the bindings.
struct Eval {
    const ExprContext& ctx;
    const std::vector<Binding>& bound;
    const std::vector<std::string>& names;
    std::string* error;
    long rows;  // the context's row count, fixed for one evaluation
    bool faulted = false;
    ExprContext::StoredRows stored{};  // the context's row store, when it has one

    // Keeps the first fault and its message; later ones on the way out change nothing. The null it
    // returns lets callers unwind in the ordinary way, but it looks like a real null, so the entry
    // points look at faulted before they use a result. With no place for a message the flag is
    // still set.
    Value fault(const std::string& what) {
        if (!faulted) {
            faulted = true;
            if (error) *error = what;
        }
        return Value();
    }
};

Value eval(const Node& n, Eval& e, long row);

// The result refers either into the tree or to scratch, so scratch must live as long as the
// reference, and a second call with the same scratch overwrites the first value. Between and In
// therefore keep one scratch for the subject and others for the values compared with it.
inline const Value& operand(const Node& n, Eval& e, long row, Value& scratch) {
    if (n.op == Op::Literal) return n.value;
    scratch = eval(n, e, row);
    return scratch;
}

// An operand's value: a literal's by reference, any other evaluated straight into place (no Value moved per
// row).
class Operand {
public:
    Operand(const Node& n, Eval& e, long row)
        : own_(n.op == Op::Literal ? Value() : eval(n, e, row)), v_(n.op == Op::Literal ? &n.value : &own_) {}
    // v_ may point at own_ inside this very object; a copied pointer would still lead to the
    // source's value.
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;
    const Value& operator*() const { return *v_; }

private:
    Value own_;
    const Value* v_;
};

// Goes by kind alone, so a null of text kind is text too. Addition depends on this to treat a null
// text as part of a joining of texts and not as a number.
bool isText(const Value& v) { return v.kind() == Kind::String || v.kind() == Kind::Blob; }
// |d| < 10^(digits), compared at d's own scale so that no rescaling happens per call.
template <int Digits>
bool below(const Decimal& d) {
    // The limits, 10^Digits and its negative, written at each scale a decimal can have. For nine
    // digits at scale 2 they are 1000000000.00 and -1000000000.00, and both bounds are strict, so
    // 10^9 itself is not below.
    struct Limits {
        Decimal up[Decimal::kMaxScale + 1], down[Decimal::kMaxScale + 1];
        Limits() {
            long long p = 1;
            for (int i = 0; i < Digits; ++i) p *= 10;
            for (int s = 0; s <= Decimal::kMaxScale; ++s) {
                up[s] = Decimal(p).rescaled(s);
                down[s] = -up[s];
            }
        }
    };
    // Built once for each value of Digits, on the first call; the language guards that first
    // construction against threads arriving together.
    static const Limits limits;
    int s = d.scale();
    if (s < 0 || s > Decimal::kMaxScale) return d.abs() < limits.up[0];
    return limits.down[s] < d && d < limits.up[s];
}

// Exact decimals stay below 10^18 in magnitude, which keeps the 128-bit mantissa of every sum, difference
// and comparison (at most 18 places) clear of overflow.
bool safe(const Decimal& d) { return below<18>(d); }

// Digits of the mantissa (an upper bound).
int mantissaDigits(const Decimal& d) {
    // Counts the characters of the printed form without sign and point: -150.25 has seven
    // characters and so five digits. Zeros printed in front count as well, which can make the
    // answer too high but not too low.
    std::string t = d.toString();
    int n = static_cast<int>(t.size());
    if (d.isNegative()) --n;
    if (d.scale() > 0) --n;
    return n;
}

// Sums, differences and quotients of decimals leave through this check. It upholds the limit of
// 10^18 that the next operation takes for granted in its operands.
Value checkedDecimal(const Decimal& d, Eval& e) {
    if (!safe(d)) return e.fault("Numeric overflow");
    return Value(d);
}

// Infinity and not-a-number both turn into a fault here, so a double that overflowed in arithmetic
// does not travel on into comparisons.
Value checkedDouble(double d, Eval& e) {
    if (!std::isfinite(d)) return e.fault("Numeric overflow");
    return Value(d);
}

// Takes its operands by value because it may shorten them. No result means the product cannot be
// held exactly enough, which callers report as an overflow.
std::optional<Decimal> multiply(Decimal a, Decimal b) {
    // the usual case (prices, quantities, rates) needs no digit counting: both below 10^9 with at most 19
    // places together keeps the mantissa product below 10^37 and the value below 10^18
    if (a.scale() + b.scale() <= 19 && below<9>(a) && below<9>(b)) return a * b;
    if (!safe(a) || !safe(b)) return std::nullopt;
    // keep the product's mantissa within 128 bits: drop places beyond what the result can hold
    for (int guard = 0; guard < 2; ++guard) {
        // A product has at most as many digits as both mantissas together, and 37 digits fit in
        // 128 bits. With 20 digits on each side the excess is 3, and the operand with more decimal
        // places gives up three of them.
        int excess = mantissaDigits(a) + mantissaDigits(b) - 37;
        if (excess <= 0) break;
        Decimal& wider = a.scale() >= b.scale() ? a : b;
        // An operand can lose no more places than it has. If that does not cover the excess, it
        // stands at scale 0 and the second round takes the rest from the other one: an excess of
        // 10 with scales 6 and 5 takes six places first and then four.
        wider = wider.rescaled(std::max(0, wider.scale() - excess));
    }
    if (mantissaDigits(a) + mantissaDigits(b) > 37) return std::nullopt;
    Decimal p = a * b;
    if (!safe(p)) return std::nullopt;
    return p;
}

bool numeric(const Value& v) { return v.isNumeric(); }

// The order of the cases decides the kind of the result: a text on either side of + joins texts,
// then nulls are settled, then a double makes the result a double, then two whole numbers stay
// whole if they can, and what remains is worked out in exact decimals.
Value arithmetic(Op op, const Value& a, const Value& b, Eval& e) {
    if (op == Op::Add && (isText(a) || isText(b))) {
        // A null on either side makes the whole text null, whatever kind the null has; it is not
        // treated as an empty text.
        if (a.isNull() || b.isNull()) return Value::null(Kind::String);
        std::string s = rt::plainText(a);
        std::string t = rt::plainText(b);
        // Measured before joining, so the large text is not built just to be refused.
        if (s.size() + t.size() > kMaxText) return e.fault("String too long");
        s += t;
        return Value(std::move(s));
    }
    // Nulls are checked by kind as well, so a null date minus 1 faults just as a real date would.
    // A null of kind Any carries no type and is let through.
    if ((!a.isNull() && !numeric(a)) || (!b.isNull() && !numeric(b)) ||
        (a.isNull() && a.kind() != Kind::Any && !numeric(a)) || (b.isNull() && b.kind() != Kind::Any && !numeric(b)))
        return e.fault("Expecting a number");
    if (a.isNull() || b.isNull()) {
        // The null takes the kind a real result would have by the same ranking, double over
        // decimal over whole: a null whole number plus 1.5 gives a null decimal.
        Kind k = a.kind() == Kind::Number || b.kind() == Kind::Number     ? Kind::Number
                 : a.kind() == Kind::Decimal || b.kind() == Kind::Decimal ? Kind::Decimal
                                                                           : Kind::Long;
        return Value::null(k);
    }
    if (a.kind() == Kind::Number || b.kind() == Kind::Number) {
        double x = a.toDouble(), y = b.toDouble();
        switch (op) {
            case Op::Add: return checkedDouble(x + y, e);
            case Op::Sub: return checkedDouble(x - y, e);
            case Op::Mul: return checkedDouble(x * y, e);
            case Op::Div:
                if (y == 0) return e.fault("Division by zero");
                return checkedDouble(x / y, e);
            case Op::Pow: {
                double r = std::pow(x, y);
                // A negative base with a fractional exponent has no real result and gets a message
                // of its own. An infinite result, such as 0 to the power -1 in doubles, is left to
                // checkedDouble() and reported as an overflow.
                if (std::isnan(r)) return e.fault("Invalid power");
                return checkedDouble(r, e);
            }
            default: return e.fault("Bad operator");
        }
    }
    // Whole numbers are tried in 64 bits, and a result that does not fit falls out of the switch
    // to the code below. 9*10^18 + 9*10^18 then goes on as the double 1.8*10^19, while 4*10^9 *
    // 4*10^9 is tried as a decimal and faults, being past 10^18. Division has no case here, so 7 /
    // 2 reaches the decimals and gives 3.5.
    if (a.kind() == Kind::Long && b.kind() == Kind::Long) {
        long long x = a.toLong(), y = b.toLong(), r;
        switch (op) {
            case Op::Add:
                if (!__builtin_add_overflow(x, y, &r)) return Value(r);
                break;
            case Op::Sub:
                if (!__builtin_sub_overflow(x, y, &r)) return Value(r);
                break;
            case Op::Mul:
                if (!__builtin_mul_overflow(x, y, &r)) return Value(r);
                break;
            case Op::Pow:
                // Exponents from 0 to 64 are multiplied out, and the loop stops at the first
                // overflow. An exponent of 0 gives 1 for any base. Negative exponents leave here
                // and end up in doubles, so 2 ^ -1 is 0.5.
                if (y >= 0 && y <= 64) {
                    long long p = 1;
                    bool ok = true;
                    for (long long i = 0; i < y && ok; ++i) ok = !__builtin_mul_overflow(p, x, &p);
                    if (ok) return Value(p);
                }
                break;
            default: break;
        }
    }
    // Decimals reaching here are below 10^18 (columns are checked when read, results when made); only a
    // wide whole number can be beyond the exact range
    auto wide = [](const Value& v) {
        return v.kind() == Kind::Long && (v.toLong() >= 1'000'000'000'000'000'000LL || v.toLong() <= -1'000'000'000'000'000'000LL);
    };
    // Gives up exactness for range. Both operands are doubles in the second call, so it takes the
    // double branch and does not come back here.
    if (wide(a) || wide(b)) return arithmetic(op, Value(a.toDouble()), Value(b.toDouble()), e);
    Decimal x = a.toDecimal(), y = b.toDecimal();
    switch (op) {
        case Op::Add: return checkedDecimal(x + y, e);
        case Op::Sub: return checkedDecimal(x - y, e);
        case Op::Mul: {
            auto p = multiply(x, y);
            if (!p) return e.fault("Numeric overflow");
            return Value(*p);
        }
        case Op::Div: {
            auto q = x.div(y);
            if (!q) return e.fault("Division by zero");
            return checkedDecimal(*q, e);
        }
        case Op::Pow: {
            // An exponent written with places but whole in value, such as 2.00, still counts as
            // whole, so 1.5 ^ 2.00 is multiplied out to exactly 2.25. A fractional, negative or
            // larger exponent is worked out in doubles below.
            if (y.scale() == 0 || y == y.truncate(0)) {
                long long n = y.toLong();
                if (n >= 0 && n <= 64) {
                    Decimal p(1);
                    for (long long i = 0; i < n; ++i) {
                        auto next = multiply(p, x);
                        if (!next) return e.fault("Numeric overflow");
                        p = *next;
                    }
                    return Value(p);
                }
            }
            return arithmetic(op, Value(a.toDouble()), Value(b.toDouble()), e);
        }
        default: return e.fault("Bad operator");
    }
}

// nullopt when either side is null (no fault) or the two cannot be compared (a fault).
std::optional<int> compare(const Value& a, const Value& b, Eval& e) {
    // Null gives no answer and no fault, while the failure at the end gives no answer with a
    // fault. Callers turn both into a null truth value, and e.faulted keeps them apart.
    if (a.isNull() || b.isNull()) return std::nullopt;
    if (a.kind() == Kind::Long && b.kind() == Kind::Long) {
        long long x = a.toLong(), y = b.toLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.kind() == Kind::String && b.kind() == Kind::String) {
        // Texts are ordered by their characters' codes, so upper and lower case differ and
        // trailing spaces count. The result is brought to -1, 0 or 1 like that of the other
        // branches.
        int c = a.str().compare(b.str());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // A whole number against a decimal is compared in decimals and does not pass through a double,
    // so large amounts do not lose digits on the way to the comparison.
    if ((a.kind() == Kind::Decimal || a.kind() == Kind::Long) && (b.kind() == Kind::Decimal || b.kind() == Kind::Long)) {
        auto c = a.toDecimal() <=> b.toDecimal();
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // a time against a text (the filter window writes times as 'hh:mm:ss'): the text read as a time
    if ((a.kind() == Kind::Time && isText(b)) || (isText(a) && b.kind() == Kind::Time)) {
        Time x = a.kind() == Kind::Time ? a.toTime() : rt::timeFromText(a.toString());
        Time y = b.kind() == Kind::Time ? b.toTime() : rt::timeFromText(b.toString());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    auto c = compareValues(a, b);
    // The general comparison knows no order for this pair of kinds. Since nulls were dealt with at
    // the top, this is an error in the expression and not missing data.
    if (!c) {
        e.fault(std::string("Cannot compare ") + kindName(a.kind()) + " with " + kindName(b.kind()));
        return std::nullopt;
    }
    return c;
}

// Three-valued truth: 1 true, 0 false, -1 null.
int tri(const Value& v) {
    if (v.isNull()) return -1;
    return truth(v) ? 1 : 0;
}

Value triValue(int t) { return t < 0 ? Value::null(Kind::Boolean) : Value(t == 1); }

// A row before the first or after the last is not a fault: it reads as a null of the column's
// kind. A reference to the previous row therefore gives null on row 1, and arithmetic on it still
// sees the right kind.
Value readColumn(Eval& e, int column, Kind kind, long row) {
    if (row < 1 || row > e.rows) return Value::null(kind);
    Value v = e.ctx.columnValue(row, column);
    // keep every exact decimal in the evaluator below 10^18 (see safe()); a wider one goes on as a double
    if (v.kind() == Kind::Decimal && !v.isNull() && !safe(v.toDecimal())) return Value(v.toDouble());
    return v;
}

// Resolves a reference for the row the offset leads to: on row 5 an offset of -1 reads row 4.
// Numbered columns are checked here on each read, while named ones were looked up beforehand by
// bind() and are reached through their slot.
Value columnRef(const Node& n, Eval& e, long row) {
    long target = row + n.offset;
    if (n.op == Op::ColumnNumber) {
        if (n.number < 1 || n.number > e.ctx.columnCount())
            return e.fault("Unknown column #" + std::to_string(n.number));
        return readColumn(e, n.number, e.ctx.columnKind(n.number), target);
    }
    const Binding& b = e.bound[static_cast<size_t>(n.slot)];
    switch (b.what) {
        case Binding::Column: return readColumn(e, b.column, b.kind, target);
        case Binding::Compute: {
            // The null has no kind here, since a binding records one for columns but not for
            // computed fields.
            if (target < 1 || target > e.rows) return Value();
            std::string err;
            Value v = b.compute->evaluate(e.ctx, target, &err);
            // The nested evaluation has its own fault state, so its failure arrives as a text and
            // has to be raised again in this one; otherwise the outer expression would go on with
            // a null. An empty message means success.
            if (!err.empty()) return e.fault(err);
            return v;
        }
        case Binding::Missing: break;
    }
    return e.fault("Unknown column '" + e.names[static_cast<size_t>(n.slot)] + "'");
}

// A view of the cell at (row, column) of the context's row store; ok false when there is none.
inline Cell cellAt(Eval& e, long row, int column, bool& ok) {
    ok = e.stored.store && row >= 1 && row <= e.stored.count && column >= 1 && column <= e.stored.store->columnCount();
    return ok ? e.stored.store->cell(e.stored.rows[row - 1], column) : Cell();
}

// A view of the stored cell a plain column reference reads, when the context's rows sit in a row store;
// ok false otherwise (computed fields, #n, rows out of range), and the caller takes the general path.
// Passes over many rows read packed columns straight instead (layOut below).
Cell cellOf(const Node& n, Eval& e, long row, bool& ok) {
    ok = false;
    if (n.op != Op::Column) return Cell();
    const Binding& b = e.bound[static_cast<size_t>(n.slot)];
    if (b.what != Binding::Column) return Cell();
    const long target = row + n.offset;
    if (target < 1 || target > e.rows) return Cell();
    return cellAt(e, target, b.column, ok);
}

// Turns a comparison result into the answer for one operator. The default stands for >=, so
// callers must pass one of the six comparison operators.
int ordered(Op op, int cmp) {
    switch (op) {
        case Op::Eq: return cmp == 0;
        case Op::Ne: return cmp != 0;
        case Op::Lt: return cmp < 0;
        case Op::Le: return cmp <= 0;
        case Op::Gt: return cmp > 0;
        default: return cmp >= 0;
    }
}
// Codes and numbers of one table mostly differ in their last bytes: those are looked at first.
inline bool sameText(std::string_view a, std::string_view b) {
    // The test for empty comes before back(), which may not be called on an empty view. Since the
    // sizes are equal by then, one test covers both texts.
    return a.size() == b.size() && (a.empty() || (a.back() == b.back() && std::memcmp(a.data(), b.data(), a.size()) == 0));
}
int compareTexts(Op op, std::string_view a, std::string_view b) {
    if (op == Op::Eq) return sameText(a, b);
    if (op == Op::Ne) return !sameText(a, b);
    const int r = a.compare(b);
    return ordered(op, r < 0 ? -1 : (r > 0 ? 1 : 0));
}
int compareWholes(Op op, long long a, long long b) { return ordered(op, a < b ? -1 : (b < a ? 1 : 0)); }

// A column compared with a literal, read straight from its cell for the kinds whose comparison needs no
// conversion (text with text, whole number with whole number): the answer the general path gives, without
// building a Value per row. 1 true, 0 false, -1 null; kSlowPath: take the general path.
constexpr int kSlowPath = -2;
int compareCell(const Node& n, Eval& e, long row) {
    const Node& lit = *n.kids[1];
    // Only a literal on the right is handled, so 5 < x takes the general path, and so does a null
    // literal. Without a row store there is no cell to look at.
    if (!e.stored.store || lit.op != Op::Literal || lit.value.isNull()) return kSlowPath;
    const Kind lk = lit.value.kind();
    bool ok;
    const Cell c = cellOf(*n.kids[0], e, row, ok);
    if (!ok) return kSlowPath;
    // The kinds of cell and literal must be the same. A decimal column against the whole number 5
    // needs a conversion and is left to compare(), as are all other pairs.
    if (c.kind() == Kind::String && lk == Kind::String) return c.isNull() ? -1 : compareTexts(n.op, c.text(), lit.value.str());
    if (c.kind() == Kind::Long && lk == Kind::Long) return c.isNull() ? -1 : compareWholes(n.op, c.wholeNumber(), lit.value.whole());
    return kSlowPath;
}

// `like` with a literal pattern over a text column's cell; kSlowPath otherwise.
int likeCell(const Node& n, Eval& e, long row) {
    if (!n.like || !e.stored.store) return kSlowPath;
    bool ok;
    const Cell c = cellOf(*n.kids[0], e, row, ok);
    if (!ok || c.kind() != Kind::String) return kSlowPath;
    if (c.isNull()) return -1;
    // NOT LIKE flips a true or false answer here. A null cell has already returned -1, so it stays
    // null under NOT LIKE too.
    return n.like->match(c.text()) != n.negate ? 1 : 0;
}

int clampInt(long long v, int lo, int hi) { return static_cast<int>(v < lo ? lo : (v > hi ? hi : v)); }

// Shared by Round and Truncate. The result keeps the kind of the argument, and places are held
// between -18 and 18.
Value roundLike(const Value& x, long long places, bool truncate, Eval& e) {
    int n = clampInt(places, -18, 18);
    switch (x.kind()) {
        case Kind::Long: {
            // A whole number has nothing behind the point, so places of 0 or more change nothing
            // and even the widest values pass. Negative places work to the left of the point: 1260
            // with -2 rounds to 1300 and truncates to 1200, by way of a decimal, which is why the
            // range check follows.
            if (n >= 0) return x;
            Decimal d = truncate ? Decimal(x.toLong()).truncate(n) : Decimal(x.toLong()).round(n);
            if (!safe(d)) return e.fault("Numeric overflow");
            return Value(d.toLong());
        }
        case Kind::Decimal: {
            Decimal d = x.toDecimal();
            if (!safe(d)) return e.fault("Numeric overflow");
            return Value(truncate ? d.truncate(n) : d.round(n));
        }
        case Kind::Number: {
            double d = x.toDouble();
            // Doubles are rounded through a decimal and turned back. One of 10^15 or more in
            // magnitude is returned as it stands, without the conversion.
            if (std::fabs(d) >= 1e15) return x;
            Decimal r = Decimal::fromDouble(d);
            return Value((truncate ? r.truncate(n) : r.round(n)).toDouble());
        }
        default: return e.fault("Expecting a number");
    }
}

// Serves Int, which goes down, and Ceiling, which goes up, also for negative values: -2.5 gives -3
// and -2.
Value wholeNumber(const Value& x, bool ceiling, Eval& e) {
    switch (x.kind()) {
        case Kind::Long: return x;
        case Kind::Decimal: {
            Decimal d = x.toDecimal();
            if (!safe(d)) return e.fault("Numeric overflow");
            return Value((ceiling ? d.ceiling() : d.floor()).toLong());
        }
        case Kind::Number: {
            double d = ceiling ? std::ceil(x.toDouble()) : std::floor(x.toDouble());
            // The bound lies below 2^63, so the conversion to 64 bits is defined. A larger double
            // stays a double, and infinity or not-a-number fails this test and faults in the line
            // below.
            if (std::fabs(d) < 9e18) return Value(static_cast<long long>(d));
            return checkedDouble(d, e);
        }
        default: return e.fault("Expecting a number");
    }
}

// Text to number for Number(), Dec(), Integer(): a text that is no number gives 0.
Value textNumber(const std::string& s) {
    // The exact decimal is tried first, so that a text such as 12.50 does not pick up a binary
    // rounding error. Doubles take the numbers an exact decimal cannot hold within 10^18.
    if (auto d = Decimal::parse(s); d && safe(*d)) return Value(d->normalized());
    if (rt::isNumber(s)) {
        double v = rt::toDouble(s);
        if (std::isfinite(v)) return Value(v);
    }
    return Value(Decimal(0));
}

Value toLongChecked(const Value& x, Eval& e) {
    // A text that is no number has become 0 by this step, so it does not fault; only kinds without
    // a numeric reading, such as dates, reach the default case.
    Value v = x.kind() == Kind::String ? textNumber(x.str()) : x;
    switch (v.kind()) {
        case Kind::Long: return v;
        case Kind::Decimal: {
            Decimal d = v.toDecimal();
            if (!safe(d)) return e.fault("Numeric overflow");
            return Value(d.toLong());
        }
        case Kind::Number: {
            double d = v.toDouble();
            // Written as a negated "less than" so that not-a-number fails it too. The bound is
            // under 2^63, which keeps the cast defined, and the cast drops the fraction towards
            // zero: -3.9 becomes -3.
            if (!(std::fabs(d) < 9.2e18)) return e.fault("Numeric overflow");
            return Value(static_cast<long long>(d));
        }
        case Kind::Boolean: return Value(v.toBool() ? 1LL : 0LL);
        default: return e.fault("Expecting a number");
    }
}

// No result means that the kind holds no date at all. A text gives some date in every case: it is
// read as a date if it is one, otherwise as a date with a time whose date part is taken. Callers
// that need a valid date check it themselves.
std::optional<Date> dateOf(const Value& v) {
    if (v.kind() == Kind::Date) return v.toDate();
    if (v.kind() == Kind::DateTime) return v.toDateTime().date;
    if (v.kind() == Kind::String) return rt::isDate(v.str()) ? rt::dateFromText(v.str()) : rt::dateTimeFromText(v.str()).date;
    return std::nullopt;
}

std::optional<Time> timeOf(const Value& v) {
    if (v.kind() == Kind::Time) return v.toTime();
    if (v.kind() == Kind::DateTime) return v.toDateTime().time;
    if (v.kind() == Kind::String) return rt::timeFromText(v.str());
    return std::nullopt;
}

// A number mask asking for more decimal places than an exact decimal holds (the display formatter reads
// past its digits then).
bool tooManyPlaces(std::string_view mask) {
    // every 0 or # after the point of a section is a decimal place, wherever it stands
    int places = 0;
    // Each section of the mask, parted by semicolons, is counted on its own: 0.00;0.000 has two
    // places and then three, not five. Digits in front of the point do not count.
    bool point = false;
    for (char c : mask) {
        if (c == ';') {
            places = 0;
            point = false;
        } else if (c == '.') {
            point = true;
        } else if (point && (c == '0' || c == '#') && ++places > Decimal::kMaxScale) {
            return true;
        }
    }
    return false;
}

// Starts with Sunday because dayOfWeek() less one is the index, which makes Sunday day 1 and
// Saturday day 7.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

Value aggregateOver(const Node& n, Eval& e, long first, long last);

// Set while an evaluation asks its context for more than rows and columns (paging, Describe, a code
// table's display, the clock): an aggregate that did so keeps its result for its own context only.
thread_local bool tContextual = false;

// Works out the rows the aggregate covers, answers from the node's memo if nothing it depends on
// has changed, and otherwise runs aggregateOver() and stores the result. The memo holds one
// result, so neighbouring rows of one group share it, while a step to another group works it out
// anew.
Value aggregate(const Node& n, Eval& e, long row) {
    long count = e.ctx.rowCount();
    std::pair<long, long> span{1, count};
    if (n.range == Range::Group) span = e.ctx.groupRows(n.level, row);
    if (n.range == Range::Page) span = e.ctx.pageRows(row);
    // Clipped to the rows that exist. A span with nothing in it ends up with last below first, and
    // the loops over it then do not run.
    long first = std::max(1L, span.first), last = std::min(count, span.second);
    // A data version of 0 means the context cannot tell when its values change, so nothing is
    // looked up or stored. EvalContext answers so for rows that are not the primary buffer of its
    // engine.
    const std::uint64_t data = e.ctx.dataVersion();
    // Part of the key because the argument may call CurrentRow(); the same rows can then give
    // another result once the current row moves.
    const long current = data ? e.ctx.currentRow() : 0;
    if (data) {
        const AggregateMemo* m = n.memo.get();
        // Two sources are accepted: the one shared by the contexts over the same rows, and this
        // context's own identity. A contextual result was stored under the identity, so another
        // context does not find it.
        if (m && (m->source == e.ctx.aggregateSource() || m->source == e.ctx.identity()) &&
            m->schema == e.ctx.schemaVersion() && m->data == data && m->current == current && m->first == first &&
            m->last == last) {
            // The cached value hides the calls that made it contextual, so the mark is set again
            // for an aggregate around this one; without it the outer result would be shared
            // between contexts.
            if (m->contextual) tContextual = true;
            return m->value;
        }
    }
    // The flag is put aside and cleared so that it reports this aggregate's own argument alone,
    // then joined with the old state. If it were not cleared, an earlier Today() in the same
    // expression would mark this result as contextual; if it were not joined, the enclosing
    // aggregate would miss the mark.
    const bool outer = tContextual;
    tContextual = false;
    Value result = aggregateOver(n, e, first, last);
    const bool contextual = tContextual;
    tContextual = outer || contextual;
    // A faulted result is not kept, so the next evaluation runs into the fault again and reports
    // it instead of finding a null in the memo.
    if (data && !e.faulted) {
        if (!n.memo) n.memo = std::make_unique<AggregateMemo>();
        *n.memo = AggregateMemo{contextual ? e.ctx.identity() : e.ctx.aggregateSource(), e.ctx.schemaVersion(), data,
                                current, first, last, contextual, result};
    }
    return result;
}

// Sum and Avg (not distinct) of a decimal column read straight from its cells: whole units at the largest
// scale met, in 64 bits. Gives what the general loop below gives; false (and the general loop) for anything
// else: other kinds, wide decimals, a sum that leaves 64 bits, a value the evaluator would take as a double.
bool sumDecimalCells(const Node& n, Eval& e, long first, long last, Value& out) {
    // May give up in the middle of the rows. Nothing has been written to out by then, and the
    // general loop starts again from the first row.
    const Node& arg = *n.kids[0];
    if (n.distinct || (n.fn != Fn::Sum && n.fn != Fn::Avg) || arg.op != Op::Column || arg.offset != 0) return false;
    const Binding& b = e.bound[static_cast<size_t>(arg.slot)];
    if (!e.stored.store || b.what != Binding::Column || b.kind != Kind::Decimal) return false;
    static constexpr long long kPow10[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL,
                                           100000000LL, 1000000000LL, 10000000000LL, 100000000000LL,
                                           1000000000000LL, 10000000000000LL, 100000000000000LL,
                                           1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
                                           1000000000000000000LL};
    long long sum = 0, values = 0;
    int scale = 0;
    for (long r = first; r <= last; ++r) {
        bool ok;
        const Cell c = cellAt(e, r, b.column, ok);
        if (!ok || c.kind() != Kind::Decimal) return false;
        if (c.isNull()) continue;
        long long units;
        int s;
        if (!c.inlineDecimal(&units, &s) || s < 0 || s > 18) return false;  // wider than 64 bits
        // whole numbers of 10^18 and more go on as doubles in the evaluator
        if (s == 0 && (units >= kPow10[18] || units <= -kPow10[18])) return false;
        // The running sum and the new value are brought to the same scale before they are added.
        // For 1.5 and then 0.25: the sum is 15 at scale 1, becomes 150 at scale 2, and adding 25
        // gives 175, which is 1.75.
        if (s > scale) {
            if (__builtin_mul_overflow(sum, kPow10[s - scale], &sum)) return false;
            scale = s;
        } else if (s < scale) {
            if (__builtin_mul_overflow(units, kPow10[scale - s], &units)) return false;
        }
        if (__builtin_add_overflow(sum, units, &sum)) return false;
        // Only scale 0 needs this check: with one place or more, a sum that fits in 64 bits is
        // below 9.3*10^17 in value. Past the limit the general loop takes over and decides on the
        // fault.
        if (scale == 0 && (sum >= kPow10[18] || sum <= -kPow10[18])) return false;
        ++values;
    }
    if (n.fn == Fn::Sum) {
        // With no values the sum is the whole number 0, as in the general loop, while the average
        // below is null, which also keeps the division away from zero.
        out = values == 0 ? Value(0LL) : Value(Decimal::fromScaled(sum, scale));
        return true;
    }
    if (values == 0) {
        out = Value::null(Kind::Decimal);
        return true;
    }
    auto q = Decimal::fromScaled(sum, scale).div(Decimal(values));
    out = q ? Value(*q) : Value();
    return true;
}

// Runs over the rows once, with nulls skipped for every function, so Count counts the rows where
// the argument has a value. A fault ends the loop and makes the result null.
Value aggregateOver(const Node& n, Eval& e, long first, long last) {
    if (Value fast; sumDecimalCells(n, e, first, last, fast)) return fast;
    std::unordered_set<std::string> seen;
    long long values = 0;
    // sum: exact while every value is whole or decimal
    long long lsum = 0;
    Decimal dsum;
    double fsum = 0;
    // How the sum is held: whole, then decimal, then double. It moves on as soon as a value needs
    // it and does not go back. For 1, 2, 0.5 and the double 1.25 it is 3 as a whole number, 3.5 as
    // a decimal and 4.75 as a double.
    enum { L, D, F } sumKind = L;
    Value best;
    const Node& arg = *n.kids[0];
    Value scratch;
    for (long r = first; r <= last && !e.faulted; ++r) {
        const Value& v = operand(arg, e, r, scratch);
        if (v.isNull()) continue;
        if (n.distinct) {
            // Numbers are keyed by value, so 1 and 1.00 count once. Other values carry their
            // kind's number in front, which keeps the text 1 apart from the number 1: numeric keys
            // start with n and the others with a digit.
            std::string key = v.isNumeric() ? "n" + v.toDecimal().normalized().toString()
                                            : std::to_string(static_cast<int>(v.kind())) + v.toString();
            if (!seen.insert(std::move(key)).second) continue;
        }
        ++values;
        switch (n.fn) {
            case Fn::Count: break;
            case Fn::Max:
            case Fn::Min: {
                // A null best means that no value has been met yet, since null values do not get
                // this far. It is also the result for a range without values.
                if (best.isNull()) {
                    best = v;
                    break;
                }
                auto c = compare(v, best, e);
                if (c && ((n.fn == Fn::Max && *c > 0) || (n.fn == Fn::Min && *c < 0))) best = v;
                break;
            }
            default: {  // Sum, Avg
                if (!v.isNumeric()) return e.fault("Expecting a number");
                // What has been summed so far moves over to the double first, whichever form it
                // had; from then on the value goes straight to the last branch.
                if (v.kind() == Kind::Number && sumKind != F) {
                    fsum = sumKind == L ? static_cast<double>(lsum) : dsum.toDouble();
                    sumKind = F;
                }
                // The break leaves the switch and goes on with the next row. If the 64-bit
                // addition overflows, lsum is untouched and the value falls through to the decimal
                // sum, whose range check then decides.
                if (sumKind == L && v.kind() == Kind::Long) {
                    long long r2;
                    if (!__builtin_add_overflow(lsum, v.toLong(), &r2)) {
                        lsum = r2;
                        break;
                    }
                }
                if (sumKind == L) {
                    dsum = Decimal(lsum);
                    sumKind = D;
                }
                if (sumKind == D) {
                    Decimal d = v.toDecimal();
                    if (!safe(d)) return e.fault("Numeric overflow");
                    dsum += d;
                    if (!safe(dsum)) return e.fault("Numeric overflow");
                } else {
                    fsum += v.toDouble();
                }
            }
        }
    }
    if (e.faulted) return Value();
    switch (n.fn) {
        case Fn::Count: return Value(values);
        case Fn::Max:
        case Fn::Min: return best;
        case Fn::Sum:
            if (sumKind == L) return Value(lsum);
            if (sumKind == D) return Value(dsum);
            return checkedDouble(fsum, e);
        default: {  // Avg
            if (values == 0) return Value::null(Kind::Decimal);
            // An average of whole numbers or decimals is divided as a decimal, so 1 and 2 average
            // to exactly 1.5. Only a sum that met a double is divided as one.
            if (sumKind == F) return checkedDouble(fsum / static_cast<double>(values), e);
            Decimal total = sumKind == L ? Decimal(lsum) : dsum;
            auto q = total.div(Decimal(values));
            return q ? Value(*q) : Value();
        }
    }
}

// Functions that must not have all their arguments worked out beforehand, or that take none, are
// answered first. For the rest the arguments are evaluated, a null argument settles the result,
// and the second switch then works on values that are not null.
Value call(const Node& n, Eval& e, long row) {
    // functions that look at their arguments themselves
    switch (n.fn) {
        case Fn::If: {
            Value scratch;
            const Value& c = operand(*n.kids[0], e, row, scratch);
            // Only the chosen branch is evaluated, so the other one cannot fault: a division can
            // be guarded by a test for zero. A null condition takes the else branch.
            return eval(*n.kids[tri(c) == 1 ? 1 : 2], e, row);
        }
        // The row being evaluated, which inside an aggregate is the row the loop stands on.
        // CurrentRow() is the context's own and stays the same throughout a pass.
        case Fn::GetRow: return Value(static_cast<long long>(row));
        case Fn::CurrentRow: return Value(static_cast<long long>(e.ctx.currentRow()));
        case Fn::RowCount: return Value(static_cast<long long>(e.ctx.rowCount()));
        case Fn::Page: tContextual = true; return Value(static_cast<long long>(e.ctx.page(row)));
        case Fn::PageCount: tContextual = true; return Value(static_cast<long long>(e.ctx.pageCount()));
        case Fn::Today: tContextual = true; return Value(Date::today());
        case Fn::Now: tContextual = true; return Value(Time::now());
        case Fn::LookupDisplay: {
            tContextual = true;  // the code table's rows are not this context's
            const Node& c = *n.kids[0];
            // The argument is read as a reference and not evaluated, because the display text is
            // looked up by column number and row. Its offset applies just as in columnRef().
            long target = row + c.offset;
            int column = 0;
            if (c.op == Op::ColumnNumber) {
                column = c.number;
                if (column < 1 || column > e.ctx.columnCount()) return e.fault("Unknown column #" + std::to_string(column));
            } else {
                const Binding& b = e.bound[static_cast<size_t>(c.slot)];
                if (b.what != Binding::Column)
                    return e.fault("LookUpDisplay: unknown column '" + e.names[static_cast<size_t>(c.slot)] + "'");
                column = b.column;
            }
            if (target < 1 || target > e.ctx.rowCount()) return Value::null(Kind::String);
            return Value(e.ctx.lookupDisplay(target, column));
        }
        default: break;
    }

    // Four places are enough for Replace(), which uses them all.
    Value args[4];
    size_t argc = n.kids.size();
    for (size_t i = 0; i < argc && i < 4; ++i) args[i] = eval(*n.kids[i], e, row);
    // Has to come before IsNull is answered: a faulted argument arrives as a null, and IsNull
    // would report true for it.
    if (e.faulted) return Value();
    // Answered before nulls are passed on, or IsNull of a null would itself be null.
    if (n.fn == Fn::IsNull) return Value(args[0].isNull());
    for (size_t i = 0; i < argc; ++i)
        if (args[i].isNull()) {
            // Any null argument makes the result null, and its kind is that of a real result. The
            // kind matters further up: Len of a null minus 1 is a null number, while a null of
            // text kind would fault in the subtraction.
            switch (n.fn) {
                case Fn::Len:
                case Fn::Pos:
                case Fn::Year:
                case Fn::Month:
                case Fn::Day:
                case Fn::Hour:
                case Fn::Minute:
                case Fn::Second:
                case Fn::DaysAfter:
                case Fn::SecondsAfter:
                case Fn::DayNumber:
                case Fn::Rgb:
                case Fn::Integer:
                case Fn::Long:
                case Fn::Sign: return Value::null(Kind::Long);
                case Fn::IsNumber:
                case Fn::IsDate:
                case Fn::IsTime: return Value::null(Kind::Boolean);
                case Fn::Date:
                case Fn::RelativeDate: return Value::null(Kind::Date);
                case Fn::DateTime: return Value::null(Kind::DateTime);
                case Fn::Time:
                case Fn::RelativeTime: return Value::null(Kind::Time);
                case Fn::Real:
                case Fn::Double: return Value::null(Kind::Number);
                case Fn::Dec: return Value::null(Kind::Decimal);
                case Fn::Mod:
                case Fn::Abs:
                case Fn::Round:
                case Fn::Truncate:
                case Fn::Int:
                case Fn::Ceiling:
                // If the first argument has a value and another is null, as in rounding 2 to a
                // null number of places, the result keeps the first one's kind.
                case Fn::Number: return Value::null(args[0].isNull() ? Kind::Decimal : args[0].kind());
                default: return Value::null(Kind::String);
            }
        }
    const Value& a = args[0];
    auto str = [&](size_t i) { return rt::plainText(args[i]); };
    // Gives 0 when the argument is no number, with the fault already recorded. The function may
    // finish its work with that 0; the entry points drop the result because of the fault.
    auto num = [&](size_t i) -> long long {
        Value v = toLongChecked(args[i], e);
        return v.isNull() ? 0 : v.toLong();
    };
    auto needText = [&](const std::string& s) -> Value {
        if (s.size() > kMaxText) return e.fault("String too long");
        return Value(s);
    };

    switch (n.fn) {
        case Fn::Mod: {
            if (!a.isNumeric() || !args[1].isNumeric()) return e.fault("Expecting a number");
            if (a.kind() == Kind::Long && args[1].kind() == Kind::Long) {
                long long x = a.toLong(), y = args[1].toLong();
                if (y == 0) return e.fault("Division by zero");
                // The remainder by -1 is 0 for every number, and the case is taken out because the
                // lowest 64-bit value % -1 overflows. Otherwise the sign follows the dividend: -7
                // and 3 give -1.
                return Value(y == -1 ? 0LL : x % y);
            }
            if (a.kind() == Kind::Number || args[1].kind() == Kind::Number) {
                double y = args[1].toDouble();
                if (y == 0) return e.fault("Division by zero");
                return checkedDouble(std::fmod(a.toDouble(), y), e);
            }
            Decimal x = a.toDecimal(), y = args[1].toDecimal();
            if (!safe(x) || !safe(y)) return e.fault("Numeric overflow");
            auto m = x.mod(y);
            if (!m) return e.fault("Division by zero");
            return Value(*m);
        }
        case Fn::Abs:
            switch (a.kind()) {
                case Kind::Long:
                    // The lowest 64-bit value has no positive counterpart in 64 bits.
                    if (a.toLong() == LLONG_MIN) return e.fault("Numeric overflow");
                    return Value(std::llabs(a.toLong()));
                case Kind::Decimal: return Value(a.toDecimal().abs());
                case Kind::Number: return Value(std::fabs(a.toDouble()));
                default: return e.fault("Expecting a number");
            }
        case Fn::Round: return roundLike(a, argc > 1 ? num(1) : 0, false, e);
        case Fn::Truncate: return roundLike(a, num(1), true, e);
        case Fn::Int: return wholeNumber(a, false, e);
        case Fn::Ceiling: return wholeNumber(a, true, e);
        case Fn::Sign:
            switch (a.kind()) {
                case Kind::Long: return Value(a.toLong() < 0 ? -1LL : (a.toLong() > 0 ? 1LL : 0LL));
                case Kind::Decimal: return Value(static_cast<long long>(a.toDecimal().sign()));
                case Kind::Number: return Value(a.toDouble() < 0 ? -1LL : (a.toDouble() > 0 ? 1LL : 0LL));
                default: return e.fault("Expecting a number");
            }
        case Fn::Len: return Value(rt::len(str(0)));
        case Fn::Left: return Value(rt::left(str(0), num(1)));
        case Fn::Right: return Value(rt::right(str(0), num(1)));
        // A missing length is passed as -1. A negative length given in the expression is raised to
        // 0 so that it is not taken for a missing one.
        case Fn::Mid: return Value(rt::mid(str(0), num(1), argc > 2 ? std::max(0LL, num(2)) : -1));
        case Fn::Pos: return Value(rt::pos(str(0), str(1), argc > 2 ? num(2) : 1));
        case Fn::Trim: return Value(rt::trim(str(0)));
        case Fn::LeftTrim: return Value(rt::leftTrim(str(0)));
        case Fn::RightTrim: return Value(rt::rightTrim(str(0)));
        case Fn::Upper: return Value(rt::upper(str(0)));
        // The picture file a computed field draws in place of text.
        case Fn::Bitmap: return Value(str(0));
        case Fn::Lower: return Value(rt::lower(str(0)));
        case Fn::Replace: {
            std::string s = str(0), w = str(3);
            // The longest possible outcome is the whole text plus the whole replacement, when
            // nothing is removed. Testing that sum refuses some calls whose result would have been
            // shorter, but needs no knowledge of positions.
            if (s.size() + w.size() > kMaxText) return e.fault("String too long");
            return Value(rt::replace(s, num(1), num(2), w));
        }
        case Fn::Fill:
        case Fn::Space: {
            long long count = num(n.fn == Fn::Fill ? 1 : 0);
            // The count is tested before the text is built, since a huge one would exhaust memory
            // first. needText() then measures the finished text, whose size in bytes need not
            // equal the count.
            if (count > static_cast<long long>(kMaxText)) return e.fault("String too long");
            return needText(n.fn == Fn::Fill ? rt::fill(str(0), count) : rt::space(count));
        }
        case Fn::Reverse: return Value(rt::reverse(str(0)));
        case Fn::String: {
            if (argc < 2) return Value(rt::plainText(a));
            // A decimal beyond the exact range is written plainly and its mask ignored; the
            // formatter is given decimals below 10^18.
            if (a.kind() == Kind::Decimal && !safe(a.toDecimal())) return Value(rt::plainText(a));
            std::string mask = str(1);
            if (a.isNumeric() && tooManyPlaces(mask)) return e.fault("Format with more than 18 decimal places");
            return Value(rt::formatValue(a, mask));
        }
        case Fn::Number:
            // Numbers come back in the kind they have, whereas Dec() and Real() below force one
            // kind on numbers and texts alike.
            if (a.isNumeric()) return a;
            if (a.kind() == Kind::String) return textNumber(a.str());
            return e.fault("Expecting a number or a text");
        case Fn::Dec: {
            Value v = a.kind() == Kind::String ? textNumber(a.str()) : a;
            if (!v.isNumeric()) return e.fault("Expecting a number or a text");
            Decimal d = v.toDecimal();
            if (v.kind() == Kind::Number && !(std::fabs(v.toDouble()) < 1e18)) return e.fault("Numeric overflow");
            return checkedDecimal(d, e);
        }
        case Fn::Integer:
        case Fn::Long: return toLongChecked(a, e);
        case Fn::Real:
        case Fn::Double: {
            Value v = a.kind() == Kind::String ? textNumber(a.str()) : a;
            if (!v.isNumeric()) return e.fault("Expecting a number or a text");
            return Value(v.toDouble());
        }
        case Fn::Date: {
            if (argc == 3) {
                // Clamping brings the 64-bit arguments into int without wrapping round into a
                // valid date, since the outer limits for month and day are themselves invalid.
                // Month 13 stays 13, month 5000 becomes 99, and both give the default date below.
                Date d{clampInt(num(0), 0, 99999), clampInt(num(1), 0, 99), clampInt(num(2), 0, 99)};
                return Value(d.valid() ? d : Date{});
            }
            auto d = dateOf(a);
            if (!d) return e.fault("Expecting a date");
            return Value(*d);
        }
        case Fn::DateTime: {
            auto d = dateOf(a);
            if (!d) return e.fault("Expecting a date");
            // The time comes from the first argument if it holds one, either as a value or in a
            // text that parses as a valid date with time. A second argument replaces it.
            Time t;
            if (a.kind() == Kind::DateTime) t = a.toDateTime().time;
            if (a.kind() == Kind::String)
                if (auto dt = DateTime::parse(a.str()); dt && dt->valid()) t = dt->time;
            if (argc > 1) {
                auto t2 = timeOf(args[1]);
                if (!t2) return e.fault("Expecting a time");
                t = *t2;
            }
            return Value(DateTime{*d, t});
        }
        case Fn::Time: {
            if (argc == 3) {
                // The lower limit is -1 and not 0, because 0 is a valid hour: -5 must stay invalid
                // and not turn into midnight by clamping.
                Time t{clampInt(num(0), -1, 99), clampInt(num(1), -1, 99), clampInt(num(2), -1, 99), 0};
                return Value(t.valid() ? t : Time{});
            }
            auto t = timeOf(a);
            if (!t) return e.fault("Expecting a time");
            return Value(*t);
        }
        case Fn::Year:
        case Fn::Month:
        case Fn::Day:
        case Fn::DayNumber:
        case Fn::DayName: {
            auto d = dateOf(a);
            if (!d) return e.fault("Expecting a date");
            if (n.fn == Fn::Year) return Value(static_cast<long long>(d->year));
            if (n.fn == Fn::Month) return Value(static_cast<long long>(d->month));
            if (n.fn == Fn::Day) return Value(static_cast<long long>(d->day));
            // The number and name of the day need a real calendar date, and the name is an index
            // into a table. Year, Month and Day above return the parts as they are stored, without
            // this check.
            if (!d->valid()) return e.fault("Invalid date");
            if (n.fn == Fn::DayNumber) return Value(static_cast<long long>(d->dayOfWeek()));
            return Value(kDayNames[d->dayOfWeek() - 1]);
        }
        case Fn::Hour:
        case Fn::Minute:
        case Fn::Second: {
            auto t = timeOf(a);
            if (!t) return e.fault("Expecting a time");
            return Value(static_cast<long long>(n.fn == Fn::Hour ? t->hour : n.fn == Fn::Minute ? t->minute : t->second));
        }
        case Fn::DaysAfter: {
            auto d1 = dateOf(a), d2 = dateOf(args[1]);
            if (!d1 || !d2) return e.fault("Expecting a date");
            return Value(daysAfter(*d1, *d2));
        }
        case Fn::RelativeDate: {
            auto d = dateOf(a);
            if (!d) return e.fault("Expecting a date");
            long long k = num(1);
            // Four million days are almost eleven thousand years; a larger step gives null without
            // being added. A step inside the limit can still leave the calendar, which the check
            // of the result catches.
            if (k < -4'000'000 || k > 4'000'000) return Value::null(Kind::Date);
            Date r = d->addDays(k);
            return r.valid() ? Value(r) : Value::null(Kind::Date);
        }
        case Fn::SecondsAfter: {
            // The dates count only if both sides have one. A date with time against a plain time
            // is compared by the times alone.
            if (a.kind() == Kind::DateTime && args[1].kind() == Kind::DateTime)
                return Value(secondsAfter(a.toDateTime(), args[1].toDateTime()));
            auto t1 = timeOf(a), t2 = timeOf(args[1]);
            if (!t1 || !t2) return e.fault("Expecting a time");
            return Value(secondsAfter(*t1, *t2));
        }
        case Fn::RelativeTime: {
            auto t = timeOf(a);
            if (!t) return e.fault("Expecting a time");
            long long k = num(1);
            k = k < -1'000'000 ? -1'000'000 : (k > 1'000'000 ? 1'000'000 : k);
            return Value(relativeTime(*t, k));
        }
        case Fn::Rgb: {
            // The parts are put together as red + 256 * green + 65536 * blue: 255, 128, 0 gives
            // 255 + 32768 = 33023. They are not limited to 0..255; only a sum that leaves 64 bits
            // faults.
            long long r = num(0), g = num(1), b = num(2), v1, v2, v3, s;
            if (__builtin_mul_overflow(g, 256LL, &v2) || __builtin_mul_overflow(b, 65536LL, &v3) ||
                __builtin_add_overflow(r, v2, &v1) || __builtin_add_overflow(v1, v3, &s))
                return e.fault("Numeric overflow");
            return Value(s);
        }
        case Fn::IsNumber: {
            if (a.isNumeric()) return Value(true);
            return Value(rt::isNumber(str(0)));
        }
        case Fn::IsDate: {
            if (a.kind() == Kind::Date || a.kind() == Kind::DateTime) return Value(true);
            // A text passes as a plain date or as a date with a time, in line with what dateOf()
            // reads.
            if (rt::isDate(str(0))) return Value(true);
            auto dt = DateTime::parse(str(0));
            return Value(dt.has_value() && dt->valid());
        }
        case Fn::IsTime: {
            if (a.kind() == Kind::Time) return Value(true);
            return Value(rt::isTime(str(0)));
        }
        case Fn::Describe: tContextual = true; return Value(e.ctx.describe(str(0)));
        default: break;
    }
    return e.fault("Bad function");
}

// A comparison in three-valued truth (1, 0, -1 null), as eval() gives it, without a Value for the answer.
int compared(const Node& n, Eval& e, long row) {
    if (int t = compareCell(n, e, row); t != kSlowPath) return t;
    // Both sides are evaluated even if the left one is null, so a fault on the right is found in
    // any case.
    const Operand left(*n.kids[0], e, row), right(*n.kids[1], e, row);
    const Value& a = *left;
    const Value& b = *right;
    if ((n.op == Op::Eq || n.op == Op::Ne) && a.kind() == Kind::String && b.kind() == Kind::String && !a.isNull() &&
        !b.isNull())
        return (a.str() == b.str()) == (n.op == Op::Eq);
    auto c = compare(a, b, e);
    // Either side was null or the pair could not be compared. In the second case the fault is
    // already recorded, and the entry points turn the row down because of it.
    if (!c) return -1;
    return ordered(n.op, *c);
}

// `like` in three-valued truth.
int liked(const Node& n, Eval& e, long row) {
    if (int t = likeCell(n, e, row); t != kSlowPath) return t;
    const Operand subject(*n.kids[0], e, row);
    const Value& a = *subject;
    if (a.isNull()) return -1;
    bool m;
    if (n.like) {
        m = a.kind() == Kind::String ? n.like->match(a.str()) : n.like->match(rt::plainText(a));
    } else {
        // Without a literal pattern there is no prepared plan: the pattern is worked out for each
        // row and may be null, which makes the answer null.
        Value s2;
        const Value& p = operand(*n.kids[1], e, row, s2);
        if (p.isNull()) return -1;
        m = text::like(rt::plainText(a), rt::plainText(p));
    }
    return m != n.negate ? 1 : 0;
}

Value eval(const Node& n, Eval& e, long row) {
    switch (n.op) {
        case Op::Literal: return n.value;
        case Op::Column:
        case Op::ColumnNumber: return columnRef(n, e, row);
        case Op::Neg: {
            Value v = eval(*n.kids[0], e, row);
            if (v.isNull()) return v;
            switch (v.kind()) {
                case Kind::Long:
                    // The lowest 64-bit value has no whole-number negative. As a decimal its
                    // negative is about 9.2*10^18, so the check reports an overflow.
                    if (v.toLong() == LLONG_MIN) return checkedDecimal(-Decimal(v.toLong()), e);
                    return Value(-v.toLong());
                case Kind::Decimal: return Value(-v.toDecimal());
                case Kind::Number: return Value(-v.toDouble());
                default: return e.fault("Expecting a number");
            }
        }
        case Op::Pow:
        case Op::Mul:
        case Op::Div:
        case Op::Add:
        case Op::Sub: {
            const Operand a(*n.kids[0], e, row), b(*n.kids[1], e, row);
            // A faulted operand looks like a null here; going on would only produce a null result
            // or a second fault that is not recorded.
            if (e.faulted) return Value();
            return arithmetic(n.op, *a, *b, e);
        }
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
        case Op::Like: {
            const int t = n.op == Op::Like ? liked(n, e, row) : compared(n, e, row);
            return t < 0 ? Value::null(Kind::Boolean) : Value(t == 1);
        }
        case Op::Between: {
            Value s1, s2, s3;
            const Value& v = operand(*n.kids[0], e, row, s1);
            const Value& lo = operand(*n.kids[1], e, row, s2);
            const Value& hi = operand(*n.kids[2], e, row, s3);
            auto c1 = compare(v, lo, e), c2 = compare(v, hi, e);
            // Works as "not below low and not above high" in three-valued truth. One failing bound
            // settles it even if the other is null: 5 between 10 and null is false, and NOT
            // BETWEEN true, while 5 between 1 and null is null.
            int t1 = c1 ? (*c1 >= 0 ? 1 : 0) : -1, t2 = c2 ? (*c2 <= 0 ? 1 : 0) : -1;
            int t = (t1 == 0 || t2 == 0) ? 0 : ((t1 < 0 || t2 < 0) ? -1 : 1);
            if (n.negate && t >= 0) t = 1 - t;
            return triValue(t);
        }
        case Op::In: {
            Value s1, s2;
            const Value& v = operand(*n.kids[0], e, row, s1);
            if (v.isNull()) return Value::null(Kind::Boolean);
            // Becomes -1 at the first null item and stays so unless a later item matches. 3 in (1,
            // null, 3) is true, but 3 in (1, null) is null, and so is its NOT IN.
            int t = 0;
            for (size_t i = 1; i < n.kids.size() && t != 1; ++i) {
                const Value& item = operand(*n.kids[i], e, row, s2);
                auto c = compare(v, item, e);
                if (!c)
                    t = -1;
                else if (*c == 0)
                    t = 1;
            }
            if (n.negate && t >= 0) t = 1 - t;
            return triValue(t);
        }
        case Op::Not: {
            int t = tri(eval(*n.kids[0], e, row));
            return triValue(t < 0 ? -1 : 1 - t);
        }
        case Op::And: {
            int l = tri(eval(*n.kids[0], e, row));
            // A false left side settles the answer, so the right side is not evaluated and cannot
            // fault. A null left side does not settle it, because null and false is false.
            if (l == 0) return Value(false);
            int r = tri(eval(*n.kids[1], e, row));
            if (r == 0) return Value(false);
            return triValue(l == 1 && r == 1 ? 1 : -1);
        }
        case Op::Or: {
            int l = tri(eval(*n.kids[0], e, row));
            if (l == 1) return Value(true);
            int r = tri(eval(*n.kids[1], e, row));
            if (r == 1) return Value(true);
            return triValue(l == 0 && r == 0 ? 0 : -1);
        }
        case Op::Call: return call(n, e, row);
        case Op::Aggregate: return aggregate(n, e, row);
        case Op::Case: {
            Value s1, s2;
            const Value& subject = operand(*n.kids[0], e, row, s1);
            // Walks the flat list of kids. With caseCounts of 2 and 1, kids 1 and 2 are the values
            // of the first branch and 3 its result, 4 and 5 belong to the second branch, and 6 is
            // the else result.
            size_t k = 1;
            for (int count : n.caseCounts) {
                bool hit = false;
                for (int i = 0; i < count; ++i, ++k) {
                    // Goes on counting after a match without evaluating the remaining values,
                    // since k must end up on this branch's result. A null subject or value matches
                    // nothing, not even another null.
                    if (hit) continue;
                    const Value& v = operand(*n.kids[k], e, row, s2);
                    auto c = compare(subject, v, e);
                    hit = c && *c == 0;
                }
                if (hit) return eval(*n.kids[k], e, row);
                ++k;  // past this branch's result
            }
            // A kid left over after the branches is the else result; without one the value is
            // null.
            if (k < n.kids.size()) return eval(*n.kids[k], e, row);
            return Value();
        }
    }
    return e.fault("Bad expression");
}

// Checks names and column numbers over the whole tree without evaluating it, so it also finds
// errors in branches that no row would reach. Stops at the first one and reports it.
bool validateNode(const Node& n, const ExprContext& ctx, const std::vector<Binding>& b,
                  const std::vector<std::string>& names, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (n.op == Op::ColumnNumber && (n.number < 1 || n.number > ctx.columnCount()))
        return fail("Unknown column #" + std::to_string(n.number));
    if (n.op == Op::Column && b[static_cast<size_t>(n.slot)].what == Binding::Missing)
        return fail("Unknown column '" + names[static_cast<size_t>(n.slot)] + "'");
    if (n.op == Op::Call && n.fn == Fn::LookupDisplay && n.kids[0]->op == Op::Column &&
        b[static_cast<size_t>(n.kids[0]->slot)].what == Binding::Compute)
        return fail("LookUpDisplay takes a column, not '" + names[static_cast<size_t>(n.kids[0]->slot)] + "'");
    for (const auto& k : n.kids)
        if (!validateNode(*k, ctx, b, names, error)) return false;
    return true;
}

// Three-valued and, or and not (1 true, 0 false, -1 null); the right side is worked out only when the left
// does not decide.
template <class L, class R>
inline int triAnd(L left, R right) {
    // Null is undecided: null and false is false, null and true is null. The sides come as
    // callables, which is what allows the right one to be left out.
    const int l = left();
    if (l == 0) return 0;
    const int r = right();
    if (r == 0) return 0;
    return l == 1 && r == 1 ? 1 : -1;
}
inline int triNot(int t) { return t < 0 ? -1 : 1 - t; }
template <class L, class R>
inline int triOr(L left, R right) {
    // Built on triAnd(), since "a or b" is "not (not a and not b)". A true left side turns into 0
    // and ends it there, so the right side is skipped as it should be.
    return triNot(triAnd([&] { return triNot(left()); }, [&] { return triNot(right()); }));
}

// A condition in three-valued truth (1, 0, -1 null) as eval() would give it, with the logical operators,
// comparisons and `like` of plain columns worked out on the cells; anything else goes through eval().
int condition(const Node& n, Eval& e, long row) {
    // Makes the callable for one side. The index is captured by value because it is a parameter
    // that is gone by the time triAnd() or triOr() makes the call.
    auto side = [&](int k) { return [&, k] { return condition(*n.kids[static_cast<size_t>(k)], e, row); }; };
    switch (n.op) {
        case Op::And: return triAnd(side(0), side(1));
        case Op::Or: return triOr(side(0), side(1));
        case Op::Not: return triNot(condition(*n.kids[0], e, row));
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge: return compared(n, e, row);
        case Op::Like: return liked(n, e, row);
        default: break;
    }
    return tri(eval(n, e, row));
}

// A condition laid out once for a pass over rows of a row store: the comparisons of a plain column of the row
// itself with a literal (text with text, whole number with whole number) and its `like` read the packed column
// straight; every other part goes through condition(). Gives what condition() gives.
struct PlanStep {
    // A step starts as Other and becomes one of the direct kinds only when all its conditions
    // hold. It borrows the literal's text and the pattern from the tree and the column from the
    // store, so a plan serves one pass and must not be kept. left and right are places in the
    // plan.
    enum What : std::uint8_t { And, Or, Not, Text, Whole, Like, Other } what = Other;
    Op op = Op::Eq;
    bool negate = false;
    const ColumnValues* column = nullptr;
    std::string_view text;
    long long whole = 0;
    const LikePlan* like = nullptr;
    const Node* node = nullptr;
    int left = -1, right = -1;
};

// Must be called with a row store present, which scan() ensures. A reference with an offset is
// turned down, because the steps read the slot of the row itself.
const ColumnValues* planColumn(const Node& n, Eval& e) {
    if (n.op != Op::Column || n.offset != 0) return nullptr;
    const Binding& b = e.bound[static_cast<size_t>(n.slot)];
    if (b.what != Binding::Column || b.column > e.stored.store->columnCount()) return nullptr;
    const ColumnValues& c = e.stored.store->column(b.column);
    return c.packed() ? &c : nullptr;
}

// Children are laid out before their parent is added, so they stand at lower places and the top
// step is the last. For a = 1 and b like 'x%' the two tests are steps 0 and 1 and the And is step
// 2. Places are used instead of pointers because the vector moves as it grows.
int layOut(const Node& n, Eval& e, std::vector<PlanStep>& plan) {
    PlanStep step;
    step.node = &n;
    switch (n.op) {
        case Op::And:
        case Op::Or:
            step.what = n.op == Op::And ? PlanStep::And : PlanStep::Or;
            step.left = layOut(*n.kids[0], e, plan);
            step.right = layOut(*n.kids[1], e, plan);
            break;
        case Op::Not:
            step.what = PlanStep::Not;
            step.left = layOut(*n.kids[0], e, plan);
            break;
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge: {
            const Node& lit = *n.kids[1];
            const ColumnValues* c = planColumn(*n.kids[0], e);
            // Leaving here keeps the step as Other, and condition() answers it from the node. The
            // same happens further down if the column's kind and the literal's differ.
            if (!c || lit.op != Op::Literal || lit.value.isNull()) break;
            step.op = n.op;
            step.column = c;
            if (c->kind() == Kind::String && lit.value.kind() == Kind::String) {
                step.what = PlanStep::Text;
                step.text = lit.value.str();
            } else if (c->kind() == Kind::Long && lit.value.kind() == Kind::Long) {
                step.what = PlanStep::Whole;
                step.whole = lit.value.whole();
            }
            break;
        }
        case Op::Like: {
            const ColumnValues* c = planColumn(*n.kids[0], e);
            if (!n.like || !c || c->kind() != Kind::String) break;
            step.what = PlanStep::Like;
            step.column = c;
            step.like = n.like.get();
            step.negate = n.negate;
            break;
        }
        default: break;
    }
    plan.push_back(step);
    return static_cast<int>(plan.size()) - 1;
}

// Takes the row in two forms: slot is where its values stand in the packed columns, and row is its
// position in the context, which condition() needs for offsets and computed fields.
int runPlan(const std::vector<PlanStep>& plan, int i, Eval& e, long row, std::uint32_t slot) {
    const PlanStep& p = plan[static_cast<size_t>(i)];
    auto side = [&](int k) { return [&, k] { return runPlan(plan, k, e, row, slot); }; };
    switch (p.what) {
        case PlanStep::And: return triAnd(side(p.left), side(p.right));
        case PlanStep::Or: return triOr(side(p.left), side(p.right));
        case PlanStep::Not: return triNot(runPlan(plan, p.left, e, row, slot));
        case PlanStep::Text:
            return p.column->isNull(slot) ? -1 : compareTexts(p.op, p.column->textAt(slot), p.text);
        case PlanStep::Whole:
            return p.column->isNull(slot) ? -1 : compareWholes(p.op, p.column->wordAt(slot), p.whole);
        case PlanStep::Like:
            return p.column->isNull(slot) ? -1 : (p.like->match(p.column->textAt(slot)) != p.negate ? 1 : 0);
        case PlanStep::Other: break;
    }
    return condition(*p.node, e, row);
}

// The plan run over a batch of rows at a time: each step answers for every row of the batch in one tight loop
// over its packed column, and `and` / `or` ask their right side only for the rows the left side leaves open.
// Gives per row what runPlan gives. Steps that go through condition() run for the rows that need them, a
// fault counting against its own row.
class BatchRun {
public:
    static constexpr int kRows = 256;

    // Each step has a strip of 256 answers in out_ and another in need_, so a parent can read its
    // children's answers while it writes its own. The plan and the evaluation are held by
    // reference and must outlive this object.
    BatchRun(const std::vector<PlanStep>& plan, Eval& e)
        : plan_(plan), e_(e), out_(plan.size() * kRows), need_(plan.size() * kRows), other_(false) {
        for (const PlanStep& p : plan)
            if (p.what == PlanStep::Other) other_ = true;
    }
    // Whether any step goes through condition() (a step that may fault or cost more than a read).
    bool general() const { return other_; }

    // Rows first, first + step, ... (n <= kRows of them, all in range): 1 where the row passes, else 0; gives
    // the count that passed.
    int run(int top, long first, long step, int n, char* __restrict pass) {
        first_ = first;
        step_ = step;
        n_ = n;
        const Row* rows = e_.stored.rows;
        // Rows count from 1 while the array starts at 0. The slots are collected once per batch,
        // and the direct steps then read their columns by slot without looking at the rows again.
        for (int k = 0; k < n; ++k) slots_[k] = rows[first + k * step - 1].slot;
        if (other_) std::memset(fault_, 0, static_cast<size_t>(n));
        answer(top, nullptr);
        const signed char* __restrict t = outOf(top);
        int passed = 0;
        if (other_) {
            // A row whose evaluation faulted does not pass even if the other side of an "or" was
            // true, which matches testRow(). Null does not pass either, as only 1 counts.
            for (int k = 0; k < n; ++k) passed += pass[k] = t[k] == 1 && !fault_[k];
        } else {
            for (int k = 0; k < n; ++k) passed += pass[k] = t[k] == 1;
        }
        return passed;
    }

private:
    signed char* outOf(int i) { return out_.data() + static_cast<size_t>(i) * kRows; }

    // The step's answer (1, 0, -1) for every row with need[k] (every row without `need`) into outOf(i);
    // rows not needed get any value.
    void answer(int i, const signed char* need) {
        const PlanStep& p = plan_[static_cast<size_t>(i)];
        signed char* o = outOf(i);
        switch (p.what) {
            case PlanStep::And:
            case PlanStep::Or: {
                // The left answer that ends the matter: 0 for "and", 1 for "or". With it, one
                // piece of code serves both operators.
                const signed char decided = p.what == PlanStep::And ? 0 : 1;
                answer(p.left, need);
                const signed char* l = outOf(p.left);
                signed char* open = need_.data() + static_cast<size_t>(i) * kRows;
                bool any = false;
                for (int k = 0; k < n_; ++k) {
                    open[k] = (!need || need[k]) && l[k] != decided;
                    any |= open[k] != 0;
                }
                // If the left side has decided every row, the right side is not run at all. Its
                // strip then holds older answers, but the loop below reads them only for rows
                // marked open.
                if (any) answer(p.right, open);
                const signed char* r = outOf(p.right);
                for (int k = 0; k < n_; ++k)
                    o[k] = !open[k] ? l[k] : (r[k] == decided ? decided : (l[k] == r[k] ? l[k] : -1));
                return;
            }
            case PlanStep::Not: {
                answer(p.left, need);
                const signed char* l = outOf(p.left);
                for (int k = 0; k < n_; ++k) o[k] = l[k] < 0 ? -1 : 1 - l[k];
                return;
            }
            // The direct steps ignore need and answer for the whole batch, since reading a cell
            // cannot fault and an extra answer is not looked at.
            case PlanStep::Text: return texts(p, o);
            case PlanStep::Whole: return wholes(p, o);
            case PlanStep::Like: {
                const ColumnValues::Packed c = p.column->packedView();
                const LikePlan& like = *p.like;
                for (int k = 0; k < n_; ++k) {
                    const std::uint32_t s = slots_[k];
                    o[k] = c.isNull(s) ? -1 : (like.match(c.textAt(s)) != p.negate ? 1 : 0);
                }
                return;
            }
            case PlanStep::Other:
                for (int k = 0; k < n_; ++k) {
                    // Here the mask must be obeyed: evaluating a row the left side has settled
                    // could raise a fault that a row-by-row evaluation would not have met.
                    if (need && !need[k]) continue;
                    // The fault state is shared by all rows and stays set, so it is cleared before
                    // each one. Otherwise one bad row would mark all that follow and stop their
                    // aggregates at once.
                    e_.faulted = false;
                    o[k] = static_cast<signed char>(condition(*p.node, e_, first_ + k * step_));
                    if (e_.faulted) fault_[k] = 1;
                }
                return;
        }
    }

    // o[k] for every row of the batch: -1 for a null, else test(read(slot)). `read` and `test` hold what they
    // need by value, so the loop keeps it in registers.
    template <class Read, class Test>
    void each(const std::uint64_t* __restrict nulls, Read read, Test test, signed char* __restrict o) {
        const int n = n_;
        const std::uint32_t* __restrict slots = slots_;
        for (int k = 0; k < n; ++k) {
            const std::uint32_t s = slots[k];
            // One bit per slot, 64 to a word: slot 70 is bit 6 of word 1. The value is read only
            // if the bit is clear.
            o[k] = ((nulls[s >> 6] >> (s & 63)) & 1) ? -1 : static_cast<signed char>(test(read(s)));
        }
    }
    template <class Read>
    void texts(const PlanStep& p, const ColumnValues::Packed& c, Read read, signed char* o) {
        // The operator is chosen once, outside the loop, so that equality and inequality run
        // without a switch per row. The ordering operators share one loop that passes the operator
        // on.
        const std::string_view t = p.text;
        switch (p.op) {
            case Op::Eq: return each(c.nulls, read, [t](std::string_view v) { return sameText(v, t); }, o);
            case Op::Ne: return each(c.nulls, read, [t](std::string_view v) { return !sameText(v, t); }, o);
            default: {
                const Op op = p.op;
                return each(c.nulls, read, [t, op](std::string_view v) { return compareTexts(op, v, t); }, o);
            }
        }
    }
    void texts(const PlanStep& p, signed char* o) {
        const ColumnValues::Packed c = p.column->packedView();
        const char* text = c.text;
        // A column has its text references in one of two widths, and words is null if it uses the
        // narrow one. The choice is made here, before the loop, so each reader deals with a single
        // layout.
        if (const long long* words = c.words)
            texts(p, c, [words, text](std::uint32_t s) { return ColumnValues::Packed::wideText(text, words[s]); }, o);
        else
            texts(p, c, [narrow = c.narrow, text](std::uint32_t s) { return ColumnValues::Packed::narrowText(text, narrow[s]); }, o);
    }
    template <class Read>
    void wholes(const PlanStep& p, const ColumnValues::Packed& c, Read read, signed char* o) {
        const long long w = p.whole;
        switch (p.op) {
            case Op::Eq: return each(c.nulls, read, [w](long long v) { return v == w; }, o);
            case Op::Ne: return each(c.nulls, read, [w](long long v) { return v != w; }, o);
            case Op::Lt: return each(c.nulls, read, [w](long long v) { return v < w; }, o);
            case Op::Le: return each(c.nulls, read, [w](long long v) { return v <= w; }, o);
            case Op::Gt: return each(c.nulls, read, [w](long long v) { return v > w; }, o);
            default: return each(c.nulls, read, [w](long long v) { return v >= w; }, o);
        }
    }
    void wholes(const PlanStep& p, signed char* o) {
        const ColumnValues::Packed c = p.column->packedView();
        // Whole numbers also come in two widths. The narrow ones go through a signed 32-bit type
        // before they are widened, so that negative numbers keep their sign: all 32 bits set reads
        // as -1 and not as 4294967295.
        if (const long long* words = c.words)
            wholes(p, c, [words](std::uint32_t s) { return words[s]; }, o);
        else
            wholes(p, c, [narrow = c.narrow](std::uint32_t s) { return static_cast<long long>(static_cast<std::int32_t>(narrow[s])); }, o);
    }

    const std::vector<PlanStep>& plan_;
    Eval& e_;
    std::vector<signed char> out_, need_;
    bool other_;
    long first_ = 0, step_ = 1;
    int n_ = 0;
    std::uint32_t slots_[kRows];
    signed char fault_[kRows];
};

// Marks an evaluation in progress: the expression's own count and the thread's depth of computed fields
// (which bounds computed fields that refer to each other).
struct ActiveEvaluation {
    // Must be made before bind() is called, since bind() looks at the count to decide whether old
    // bindings may still be in use. The destructor takes both counts back on every way out, early
    // returns included.
    explicit ActiveEvaluation(int& a) : a_(a) {
        ++tComputeDepth;
        ++a_;
    }
    ~ActiveEvaluation() {
        --tComputeDepth;
        --a_;
    }
    ActiveEvaluation(const ActiveEvaluation&) = delete;
    ActiveEvaluation& operator=(const ActiveEvaluation&) = delete;
    int& a_;
};

// Expression::scan over BatchRun: the answers into *pass and the count that passed, or the first row that
// passes.
long scanBatches(BatchRun& batch, int top, long first, long last, std::vector<char>* pass) {
    const long step = last >= first ? 1 : -1;
    const long total = (last - first) * step + 1;
    char found[BatchRun::kRows];
    if (pass) pass->resize(static_cast<size_t>(total));  // every answer is written below
    long passed = 0;
    // A search starts with 16 rows and doubles up to 256, so that a match near the start costs
    // little and a long search still gets full batches. With every answer wanted, full batches are
    // used from the beginning.
    int size = pass ? BatchRun::kRows : 16;
    for (long done = 0; done < total;) {
        const int n = static_cast<int>(std::min<long>(size, total - done));
        char* out = pass ? pass->data() + done : found;
        const int hits = batch.run(top, first + done * step, step, n, out);
        if (pass) {
            passed += hits;
        } else if (hits) {
            // The batch is in the order of the walk, so the first hit is the nearest to first in
            // either direction. The row is counted from the start of the scan: with first 100,
            // step -1 and done 16, k = 2 is row 82.
            for (int k = 0; k < n; ++k)
                if (out[k]) return first + (done + k) * step;
        }
        done += n;
        size = std::min(size * 2, BatchRun::kRows);
    }
    return pass ? passed : 0;
}

}  // namespace

// Like evaluate(), but asks for the truth value directly, which spares building a Value for each
// comparison. Null and fault both answer false; the message tells the fault apart.
bool ExprImpl::testRow(const ExprContext& ctx, long row, std::string* error) const {
    const ActiveEvaluation active(active_);
    if (tComputeDepth > 32) {
        if (error) *error = "Computed fields refer to each other";
        return false;
    }
    Eval e{ctx, bind(ctx), names_, error, ctx.rowCount()};
    e.stored = ctx.storedRows();
    const int t = condition(*root_, e, row);
    // A count of 1 means this is the outermost evaluation of the expression. An evaluation further
    // out would still hold a reference to one of the retired bindings, so an inner one leaves them
    // alone.
    if (active_ == 1 && !retired_.empty()) retired_.clear();
    return !e.faulted && t == 1;
}

long ExprImpl::scan(const ExprContext& ctx, long first, long last, std::vector<char>* pass) const {
    const ActiveEvaluation active(active_);
    // Too deep a nesting fails every row, in the same form as a normal pass: a count of 0 with all
    // answers false, or no row found.
    if (tComputeDepth > 32) return scanRows(first, last, pass, [](long) { return false; });
    // one set-up for the whole pass; a fault counts against its own row only
    Eval e{ctx, bind(ctx), names_, nullptr, ctx.rowCount()};
    e.stored = ctx.storedRows();
    std::vector<PlanStep> plan;
    // Without a row store there are no packed columns to plan for, and each row goes through
    // condition().
    const int top = e.stored.store ? layOut(*root_, e, plan) : -1;
    if (top >= 0) {
        auto batch = std::make_unique<BatchRun>(plan, e);
        // A search stops at the first row that passes: it looks at rows past it in one batch only when no
        // step does more than read a cell, and its batches grow from a few rows.
        if (pass || !batch->general()) {
            const long answer = scanBatches(*batch, top, first, last, pass);
            if (active_ == 1 && !retired_.empty()) retired_.clear();
            return answer;
        }
    }
    // The row-by-row way, for contexts without a store and for searches with a step that may fault
    // or be costly: it stops at the first match without having evaluated any row beyond it. The
    // fault state is cleared for each row, as in the batches.
    const long answer = scanRows(first, last, pass, [&](long r) {
        e.faulted = false;
        const int t = top >= 0 ? runPlan(plan, top, e, r, e.stored.rows[r - 1].slot) : condition(*root_, e, r);
        return t == 1 && !e.faulted;
    });
    if (active_ == 1 && !retired_.empty()) retired_.clear();
    return answer;
}

LikePlan LikePlan::make(const std::string& pattern) {
    LikePlan p;
    p.pattern = pattern;
    // An underscore stands for one character, which the cheap cases cannot express, so the pattern
    // stays General.
    if (pattern.find('_') != std::string::npos) return p;
    size_t a = pattern.find_first_not_of('%');
    if (a == std::string::npos) {
        p.kind = Any;
        return p;
    }
    size_t b = pattern.find_last_not_of('%');
    std::string middle = pattern.substr(a, b - a + 1);
    // A % between other characters, as in a%b, also needs the general matcher. After this test the
    // signs can stand only at the ends.
    if (middle.find('%') != std::string::npos) return p;
    // With the ends stripped, the sides that had a sign decide the kind: ab is Exact, ab% is
    // Prefix, %ab is Suffix and %ab% is Contains. Several signs in a row count as one.
    bool lead = a > 0, trail = b + 1 < pattern.size();
    p.fixed = middle;
    p.kind = lead ? (trail ? Contains : Suffix) : (trail ? Prefix : Exact);
    return p;
}

bool LikePlan::match(std::string_view s) const {
    switch (kind) {
        case Exact: return s == fixed;
        case Prefix: return s.size() >= fixed.size() && s.compare(0, fixed.size(), fixed) == 0;
        // The length is tested first because the subtraction is unsigned: for a text shorter than
        // the ending it would wrap round to a huge position.
        case Suffix: return s.size() >= fixed.size() && s.compare(s.size() - fixed.size(), fixed.size(), fixed) == 0;
        case Contains: return s.find(fixed) != std::string_view::npos;
        case Any: return true;
        case General: break;
    }
    return text::like(s, pattern);
}

const std::vector<Binding>& ExprImpl::bind(const ExprContext& ctx) const {
    // The names are looked up again only if the context or its schema version has changed. Passing
    // over many rows of one context therefore costs two comparisons per call here.
    if (bound_ && boundIdentity_ == ctx.identity() && boundVersion_ == ctx.schemaVersion()) return *bound_;
    auto b = std::make_unique<std::vector<Binding>>(names_.size());
    for (size_t i = 0; i < names_.size(); ++i) {
        Binding& x = (*b)[i];
        int column = ctx.columnIndex(names_[i]);
        // A column hides a computed field of the same name. A name that is neither stays Missing,
        // which is no error yet: validate() reports it, and an evaluation faults only if it
        // reaches the reference.
        if (column > 0) {
            x.what = Binding::Column;
            x.column = column;
            x.kind = ctx.columnKind(column);
        } else if (const Expression* c = ctx.computedField(names_[i])) {
            x.what = Binding::Compute;
            x.compute = c;
        }
    }
    // An evaluation further out may hold a reference to the old vector in its Eval. Moving the
    // pointer keeps the vector at its address, whereas replacing it outright would destroy it
    // under that evaluation.
    if (active_ > 0 && bound_) retired_.push_back(std::move(bound_));
    bound_ = std::move(b);
    boundIdentity_ = ctx.identity();
    boundVersion_ = ctx.schemaVersion();
    return *bound_;
}

Value ExprImpl::evaluate(const ExprContext& ctx, long row, std::string* error) const {
    const ActiveEvaluation active(active_);
    // Tested before bind() and before any work. The message travels up as the fault of each
    // enclosing field, so the outermost caller receives it.
    if (tComputeDepth > 32) {
        if (error) *error = "Computed fields refer to each other";
        return Value();
    }
    Eval e{ctx, bind(ctx), names_, error, ctx.rowCount()};
    e.stored = ctx.storedRows();
    Value v = eval(*root_, e, row);
    if (active_ == 1 && !retired_.empty()) retired_.clear();
    // On a fault the value is dropped even if something was worked out, because part of it may
    // rest on the nulls and zeros that stood in for the failed pieces.
    return e.faulted ? Value() : v;
}

bool ExprImpl::validate(const ExprContext& ctx, std::string* error) const {
    // Counted as active so that bind() sets old bindings aside instead of destroying them. The
    // depth of computed fields is left alone, since checking does not enter them.
    ++active_;
    bool ok = validateNode(*root_, ctx, bind(ctx), names_, error);
    --active_;
    return ok;
}

}  // namespace detail
}  // namespace rt::dw
