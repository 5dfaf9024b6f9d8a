// Lexer and recursive-descent parser of the expression language.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "runtime/dw/expr_ast.h"

namespace rt::dw {
namespace detail {
namespace {

// Bounds that keep evaluation's recursion and a hostile text's cost small; real expressions stay far below.
constexpr int kMaxDepth = 200;
// Bounds the tree's height, which the nesting counter can't see: a chain such as a + b + c is
// parsed in a loop at one nesting level, yet every operator puts another level on top of the tree.
constexpr int kMaxHeight = 256;

// Words such as AND, LIKE and WHEN have no kind of their own. They arrive as Ident and the parser
// tells them apart by their text and place.
enum class Tok : std::uint8_t {
    End, Number, String, Ident, Hash, LParen, RParen, LBracket, RBracket, Comma,
    Plus, Minus, Star, Slash, Caret, Eq, Ne, Lt, Le, Gt, Ge,
};

// Operators, brackets and End leave text empty; for Hash it holds the digits without the '#'.
struct Token {
    Tok kind = Tok::End;
    size_t pos = 0;    // byte offset in the text
    std::string text;  // identifier, number text, or the decoded string
};

// Bytes from 0x80 up count as letters, so names in a multi-byte encoding pass through whole
// without being decoded. The parameter is unsigned because isalpha is undefined for negative char
// values.
bool identStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// Adds digits and '$' to the starting set, so a$1 is one name while $a is refused at its first
// character.
bool identChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Only a is folded to lower case, so b must already be lower case or it can never match.
bool ieq(std::string_view a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Folds byte by byte, used to compare column names without regard to case.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Hands out one token per call and keeps no token history. It holds a view, so the text must
// outlive the lexer. Once the text is used up, every further call yields End.
class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    // false and *error on a character or string that cannot be read
    bool next(Token& t, std::string* error) {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
        // The parser passes the same Token each time, so it is reset here to keep the previous
        // token's text from leaking into one that sets only its kind.
        t = Token{};
        t.pos = i_;
        // End is a success, not an error; its pos is the text's length, so a message about a
        // missing operand points just past the last character.
        if (i_ >= s_.size()) return true;
        unsigned char c = static_cast<unsigned char>(s_[i_]);
        // A dot starts a number only when a digit follows, so .5 is a number and a lone dot ends
        // up as an unexpected character.
        if (std::isdigit(c) || (c == '.' && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1]))))
            return number(t, error);
        if (identStart(c)) {
            size_t start = i_;
            while (i_ < s_.size() && identChar(static_cast<unsigned char>(s_[i_]))) ++i_;
            t.kind = Tok::Ident;
            t.text = std::string(s_.substr(start, i_ - start));
            return true;
        }
        // Either quote character opens a string, and only the same one closes it, so "it's" needs
        // no escape.
        if (c == '\'' || c == '"') return string(t, error);
        if (c == '#') {
            size_t start = ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            // At most six digits are taken, which is what lets the parser convert the text with
            // std::stoi without a range error: #12 gives "12", #1234567 fails.
            if (i_ == start || i_ - start > 6) return fail(error, "Expecting a column number after '#'", t.pos);
            t.kind = Tok::Hash;
            t.text = std::string(s_.substr(start, i_ - start));
            return true;
        }
        // The character is consumed before the switch, so in the cases for '<' and '>' s_[i_] is
        // already the one after it.
        ++i_;
        switch (c) {
            case '(': t.kind = Tok::LParen; return true;
            case ')': t.kind = Tok::RParen; return true;
            case '[': t.kind = Tok::LBracket; return true;
            case ']': t.kind = Tok::RBracket; return true;
            case ',': t.kind = Tok::Comma; return true;
            case '+': t.kind = Tok::Plus; return true;
            case '-': t.kind = Tok::Minus; return true;
            case '*': t.kind = Tok::Star; return true;
            case '/': t.kind = Tok::Slash; return true;
            case '^': t.kind = Tok::Caret; return true;
            case '=': t.kind = Tok::Eq; return true;
            case '<':
                // The two characters must touch: "<>" is one Ne token, while "< >" gives Lt and
                // then Gt, which the parser refuses.
                if (i_ < s_.size() && s_[i_] == '>') {
                    ++i_;
                    t.kind = Tok::Ne;
                } else if (i_ < s_.size() && s_[i_] == '=') {
                    ++i_;
                    t.kind = Tok::Le;
                } else {
                    t.kind = Tok::Lt;
                }
                return true;
            case '>':
                if (i_ < s_.size() && s_[i_] == '=') {
                    ++i_;
                    t.kind = Tok::Ge;
                } else {
                    t.kind = Tok::Gt;
                }
                return true;
            default: break;
        }
        // Control characters are shown as '?' to keep the message printable. Bytes from 0x80 up
        // don't get here, since they were taken as identifiers above.
        std::string shown = c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "?";
        return fail(error, "Unexpected character '" + shown + "'", t.pos);
    }

private:
    // Positions are byte offsets inside, but one-based in messages. The error pointer may be null,
    // and the return value alone then tells of the failure.
    static bool fail(std::string* error, const std::string& what, size_t pos) {
        if (error) *error = what + " at position " + std::to_string(pos + 1);
        return false;
    }

    // Takes digits, an optional fraction and an optional exponent, and keeps the raw text;
    // choosing between integer, decimal and double is left to the parser's numberLiteral. Accepted
    // forms include 12, 1., .5 and 1.5e+3.
    bool number(Token& t, std::string* error) {
        size_t start = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            size_t k = i_ + 1;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
            // The exponent is taken only if a digit follows the 'e' and its sign. For "2e" i_
            // stays on the 'e', and the check below then reports a bad number.
            if (k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k]))) {
                i_ = k;
                while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            }
        }
        // Without this check 12abc would split into a number and a name, and the message would
        // point at the name instead of the number's start.
        if (i_ < s_.size() && identChar(static_cast<unsigned char>(s_[i_])))
            return fail(error, "Bad number", start);
        t.kind = Tok::Number;
        t.text = std::string(s_.substr(start, i_ - start));
        return true;
    }

    // A quoted string: the tilde is the escape character (~' ~" ~~ ~t ~r ~n ...); a doubled quote is not
    // an escape, it ends the string.
    bool string(Token& t, std::string* error) {
        // Remembers which quote opened the string and steps over it; the quotes themselves are not
        // part of the decoded text.
        char q = s_[i_++];
        std::string out;
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == q) {
                t.kind = Tok::String;
                t.text = std::move(out);
                return true;
            }
            // A tilde that is the very last byte has nothing to escape. It is added as it is, and
            // the loop then ends with the unterminated string error.
            if (c == '~' && i_ < s_.size()) {
                char e = s_[i_++];
                switch (e) {
                    case 't': out += '\t'; break;
                    case 'r': out += '\r'; break;
                    case 'n': out += '\n'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'v': out += '\v'; break;
                    default: out += e; break;  // ~' ~" ~~ and any other character stand for themselves
                }
                continue;
            }
            out += c;
        }
        // t.pos still holds the opening quote's offset, which helps more than the end of the text,
        // where the scan stopped.
        return fail(error, "Unterminated string", t.pos);
    }

    std::string_view s_;
    // Offset of the next unread byte; it only moves forward.
    size_t i_ = 0;
};

// One callable function. The name must be lower case because ieq folds only the other side, and
// both argument bounds are inclusive.
struct FnInfo {
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

// Searched from start to end for each call, without regard to case. The lookup doesn't stop at the
// first hit, so with a name listed twice the later row would win. CASE is absent because its
// syntax isn't an argument list.
const FnInfo kFunctions[] = {
    {"if", Fn::If, 3, 3},
    {"mod", Fn::Mod, 2, 2},
    {"abs", Fn::Abs, 1, 1},
    {"round", Fn::Round, 1, 2},
    {"truncate", Fn::Truncate, 2, 2},
    {"int", Fn::Int, 1, 1},
    {"ceiling", Fn::Ceiling, 1, 1},
    {"sign", Fn::Sign, 1, 1},
    {"len", Fn::Len, 1, 1},
    {"left", Fn::Left, 2, 2},
    {"right", Fn::Right, 2, 2},
    {"mid", Fn::Mid, 2, 3},
    {"pos", Fn::Pos, 2, 3},
    {"trim", Fn::Trim, 1, 1},
    {"lefttrim", Fn::LeftTrim, 1, 1},
    {"righttrim", Fn::RightTrim, 1, 1},
    {"upper", Fn::Upper, 1, 1},
    {"lower", Fn::Lower, 1, 1},
    {"replace", Fn::Replace, 4, 4},
    {"fill", Fn::Fill, 2, 2},
    {"space", Fn::Space, 1, 1},
    {"reverse", Fn::Reverse, 1, 1},
    {"string", Fn::String, 1, 2},
    {"number", Fn::Number, 1, 1},
    {"dec", Fn::Dec, 1, 1},
    {"integer", Fn::Integer, 1, 1},
    {"long", Fn::Long, 1, 1},
    {"real", Fn::Real, 1, 1},
    {"double", Fn::Double, 1, 1},
    {"date", Fn::Date, 1, 3},
    {"datetime", Fn::DateTime, 1, 2},
    {"time", Fn::Time, 1, 3},
    {"today", Fn::Today, 0, 0},
    {"now", Fn::Now, 0, 0},
    {"year", Fn::Year, 1, 1},
    {"month", Fn::Month, 1, 1},
    {"day", Fn::Day, 1, 1},
    {"hour", Fn::Hour, 1, 1},
    {"minute", Fn::Minute, 1, 1},
    {"second", Fn::Second, 1, 1},
    {"daysafter", Fn::DaysAfter, 2, 2},
    {"relativedate", Fn::RelativeDate, 2, 2},
    {"secondsafter", Fn::SecondsAfter, 2, 2},
    {"relativetime", Fn::RelativeTime, 2, 2},
    {"dayname", Fn::DayName, 1, 1},
    {"daynumber", Fn::DayNumber, 1, 1},
    {"getrow", Fn::GetRow, 0, 0},
    {"currentrow", Fn::CurrentRow, 0, 0},
    {"rowcount", Fn::RowCount, 0, 0},
    {"rgb", Fn::Rgb, 3, 3},
    {"bitmap", Fn::Bitmap, 1, 1},
    {"lookupdisplay", Fn::LookupDisplay, 1, 1},
    {"isnull", Fn::IsNull, 1, 1},
    {"isnumber", Fn::IsNumber, 1, 1},
    {"isdate", Fn::IsDate, 1, 1},
    {"istime", Fn::IsTime, 1, 1},
    {"describe", Fn::Describe, 1, 1},
    {"page", Fn::Page, 0, 0},
    {"pagecount", Fn::PageCount, 0, 0},
    {"sum", Fn::Sum, 1, 1},
    {"count", Fn::Count, 1, 1},
    {"avg", Fn::Avg, 1, 1},
    {"max", Fn::Max, 1, 1},
    {"min", Fn::Min, 1, 1},
};

// These functions become Op::Aggregate nodes, may carry FOR and DISTINCT after an argument, and
// may not be nested in one another.
bool isAggregate(Fn f) { return f == Fn::Sum || f == Fn::Count || f == Fn::Avg || f == Fn::Max || f == Fn::Min; }

// Words that can't be a column or function name, so "a + and" is an error rather than a column
// called and. Function names are not listed: sum without a parenthesis is still a column. Entries
// must be lower case for isWord.
const char* const kReserved[] = {"and", "or", "not", "like", "between", "in", "for", "when", "then", "else"};

// Works with one token of lookahead: tok_ is the first token not yet used. Each rule starts on its
// own first token and leaves tok_ just after its last one, or returns null with failed_ set. The
// rules call each other from loosest to tightest binding: or, and, not, comparison, additive,
// multiplicative, power, unary, primary.
class Parser {
public:
    Parser(std::string_view text, std::string* error) : lex_(text), error_(error) {}

    std::unique_ptr<Node> parseAll() {
        // Loads the first token; every rule below expects tok_ to be filled already.
        if (!advance()) return nullptr;
        if (tok_.kind == Tok::End) return fail("Expression is empty");
        auto n = orExpr();
        if (!n) return nullptr;
        // The rules stop at the first token they can't use, so leftovers are caught only here. "a
        // b" parses a and then fails on b.
        if (tok_.kind != Tok::End) return fail("Unexpected '" + shown() + "'");
        return n;
    }

    // Moves the list out, so call it once, after parseAll. A Column node's slot is an index into
    // this list.
    std::vector<std::string> takeNames() { return std::move(names_); }

private:
    bool advance() {
        if (!lex_.next(tok_, error_)) {
            // The lexer has already written its message; the flag keeps fail from replacing it.
            failed_ = true;
            return false;
        }
        return true;
    }

    // The first error is kept, since later ones would only follow from it. It blames the current
    // token, so call it before advancing. The nullptr_t result lets a rule write "return
    // fail(...)" whatever node pointer it returns.
    std::nullptr_t fail(const std::string& what) {
        if (!failed_ && error_) *error_ = what + " at position " + std::to_string(tok_.pos + 1);
        failed_ = true;
        return nullptr;
    }

    // Text for error messages. A string's content is not echoed, only the word "string".
    std::string shown() const {
        switch (tok_.kind) {
            case Tok::End: return "end of expression";
            case Tok::Number:
            case Tok::Ident: return tok_.text;
            case Tok::String: return "string";
            case Tok::Hash: return "#" + tok_.text;
            case Tok::LParen: return "(";
            case Tok::RParen: return ")";
            case Tok::LBracket: return "[";
            case Tok::RBracket: return "]";
            case Tok::Comma: return ",";
            case Tok::Plus: return "+";
            case Tok::Minus: return "-";
            case Tok::Star: return "*";
            case Tok::Slash: return "/";
            case Tok::Caret: return "^";
            case Tok::Eq: return "=";
            case Tok::Ne: return "<>";
            case Tok::Lt: return "<";
            case Tok::Le: return "<=";
            case Tok::Gt: return ">";
            case Tok::Ge: return ">=";
        }
        return "?";
    }

    // Checks the kind as well as the text, so the quoted string 'or' is never taken for the
    // operator.
    bool isWord(const char* w) const { return tok_.kind == Tok::Ident && ieq(tok_.text, w); }

    // Builds every node that has operands and is the one place where height is worked out and
    // bounded. The kids must not be null. Callers must check the result, because even correct
    // syntax can fail here.
    std::unique_ptr<Node> make(Op op, std::vector<std::unique_ptr<Node>> kids) {
        auto n = std::make_unique<Node>();
        n->op = op;
        int h = 0;
        // Heights are read before the kids are moved into the node. With no kids, as in today(), h
        // stays 0 and the height is 1.
        for (auto& k : kids) h = std::max(h, k->height);
        n->height = h + 1;
        n->kids = std::move(kids);
        if (n->height > kMaxHeight) return fail("Expression is too complex");
        return n;
    }

    // Pushes one by one because a braced list would have to copy the pointers, and unique_ptr
    // can't be copied.
    std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
        std::vector<std::unique_ptr<Node>> kids;
        kids.push_back(std::move(a));
        kids.push_back(std::move(b));
        return make(op, std::move(kids));
    }

    // Counts one nesting level for as long as the scope lives, so each early return gives the
    // level back. The caller compares depth_ with the bound right after creating it.
    struct DepthGuard {
        explicit DepthGuard(int& d) : d_(d) { ++d_; }
        ~DepthGuard() { --d_; }
        int& d_;
    };

    // The entry for every full expression: the whole text, parentheses, arguments, IN items and
    // CASE parts. That makes it the main place to bound recursion. The outermost call is level 1,
    // so 199 nested parentheses reach 200 and pass, and one more fails.
    std::unique_ptr<Node> orExpr() {
        DepthGuard g(depth_);
        if (depth_ > kMaxDepth) return fail("Expression is nested too deeply");
        auto left = andExpr();
        // left is tested each time round because binary returns null when the tree grows too high.
        // The loop groups to the left: a or b or c becomes (a or b) or c.
        while (left && isWord("or")) {
            if (!advance()) return nullptr;
            auto right = andExpr();
            if (!right) return nullptr;
            left = binary(Op::Or, std::move(left), std::move(right));
        }
        return left;
    }

    // Binds tighter than OR, so a or b and c becomes a or (b and c). The AND inside BETWEEN never
    // shows up here, because betweenTail consumes it first.
    std::unique_ptr<Node> andExpr() {
        auto left = notExpr();
        while (left && isWord("and")) {
            if (!advance()) return nullptr;
            auto right = notExpr();
            if (!right) return nullptr;
            left = binary(Op::And, std::move(left), std::move(right));
        }
        return left;
    }

    // Binds looser than a comparison: not a = b negates the whole of a = b.
    std::unique_ptr<Node> notExpr() {
        if (isWord("not")) {
            // "not not not a" recurses here without passing through orExpr, so it needs its own
            // level count.
            DepthGuard g(depth_);
            if (depth_ > kMaxDepth) return fail("Expression is nested too deeply");
            if (!advance()) return nullptr;
            auto operand = notExpr();
            if (!operand) return nullptr;
            std::vector<std::unique_ptr<Node>> kids;
            kids.push_back(std::move(operand));
            return make(Op::Not, std::move(kids));
        }
        return comparison();
    }

    // Takes at most one comparison. In a = b = c the second '=' is left for the caller, and
    // parseAll reports it as unexpected; (a = b) = c is accepted.
    std::unique_ptr<Node> comparison() {
        auto left = additive();
        if (!left) return nullptr;
        Op op;
        switch (tok_.kind) {
            case Tok::Eq: op = Op::Eq; break;
            case Tok::Ne: op = Op::Ne; break;
            case Tok::Lt: op = Op::Lt; break;
            case Tok::Le: op = Op::Le; break;
            case Tok::Gt: op = Op::Gt; break;
            case Tok::Ge: op = Op::Ge; break;
            default: {
                bool negate = false;
                // After an operand, NOT can only belong to NOT LIKE, NOT BETWEEN or NOT IN. A
                // leading NOT was already handled by notExpr.
                if (isWord("not")) {
                    negate = true;
                    if (!advance()) return nullptr;
                    if (!isWord("like") && !isWord("between") && !isWord("in"))
                        return fail("Expecting LIKE, BETWEEN or IN after NOT");
                }
                if (isWord("like")) return likeTail(std::move(left), negate);
                if (isWord("between")) return betweenTail(std::move(left), negate);
                if (isWord("in")) return inTail(std::move(left), negate);
                // No comparison follows, so the operand goes up unchanged; this is the usual way
                // out for plain arithmetic.
                return left;
            }
        }
        if (!advance()) return nullptr;
        auto right = additive();
        if (!right) return nullptr;
        return binary(op, std::move(left), std::move(right));
    }

    // A pattern that is a literal string is prepared once here, at parse time. One that is
    // computed, such as 'a' + b, gets no plan, because its text isn't known yet.
    std::unique_ptr<Node> likeTail(std::unique_ptr<Node> left, bool negate) {
        if (!advance()) return nullptr;
        auto pattern = additive();
        if (!pattern) return nullptr;
        bool literal = pattern->op == Op::Literal && pattern->value.kind() == Kind::String && !pattern->value.isNull();
        // The text is copied out first, since the next line moves the pattern into the tree.
        std::string text = literal ? pattern->value.str() : std::string();
        auto n = binary(Op::Like, std::move(left), std::move(pattern));
        if (!n) return nullptr;
        n->negate = negate;
        if (literal) n->like = std::make_unique<LikePlan>(LikePlan::make(text));
        return n;
    }

    // Both bounds are parsed as additive, which can't swallow an AND. So a between 1 and 5 and b
    // reads as (a between 1 and 5) and b. The kids are the tested value, the low bound and the
    // high bound, in that order.
    std::unique_ptr<Node> betweenTail(std::unique_ptr<Node> left, bool negate) {
        if (!advance()) return nullptr;
        auto low = additive();
        if (!low) return nullptr;
        if (!isWord("and")) return fail("Expecting AND in BETWEEN");
        if (!advance()) return nullptr;
        auto high = additive();
        if (!high) return nullptr;
        std::vector<std::unique_ptr<Node>> kids;
        kids.push_back(std::move(left));
        kids.push_back(std::move(low));
        kids.push_back(std::move(high));
        auto n = make(Op::Between, std::move(kids));
        if (n) n->negate = negate;
        return n;
    }

    // The first kid is the tested value and the rest are the list items. Items may be full
    // expressions since commas separate them. An empty list fails, because orExpr meets the ')'
    // where it needs an operand.
    std::unique_ptr<Node> inTail(std::unique_ptr<Node> left, bool negate) {
        if (!advance()) return nullptr;
        if (tok_.kind != Tok::LParen) return fail("Expecting '(' after IN");
        if (!advance()) return nullptr;
        std::vector<std::unique_ptr<Node>> kids;
        kids.push_back(std::move(left));
        for (;;) {
            auto item = orExpr();
            if (!item) return nullptr;
            kids.push_back(std::move(item));
            if (tok_.kind == Tok::Comma) {
                if (!advance()) return nullptr;
                continue;
            }
            if (tok_.kind != Tok::RParen) return fail("Expecting ')'");
            if (!advance()) return nullptr;
            break;
        }
        auto n = make(Op::In, std::move(kids));
        if (n) n->negate = negate;
        return n;
    }

    // Groups to the left, which matters for minus: 10 - 3 - 2 becomes (10 - 3) - 2, that is 5 and
    // not 9.
    std::unique_ptr<Node> additive() {
        auto left = multiplicative();
        while (left && (tok_.kind == Tok::Plus || tok_.kind == Tok::Minus)) {
            Op op = tok_.kind == Tok::Plus ? Op::Add : Op::Sub;
            if (!advance()) return nullptr;
            auto right = multiplicative();
            if (!right) return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<Node> multiplicative() {
        auto left = power();
        while (left && (tok_.kind == Tok::Star || tok_.kind == Tok::Slash)) {
            Op op = tok_.kind == Tok::Star ? Op::Mul : Op::Div;
            if (!advance()) return nullptr;
            auto right = power();
            if (!right) return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }

    // Also groups to the left, unlike usual mathematical notation: 2^3^2 is (2^3)^2, 64 and not
    // 512. Signs bind tighter, so -2^2 raises the negated 2, and 2^-1 needs no parentheses.
    std::unique_ptr<Node> power() {
        auto left = unary();
        while (left && tok_.kind == Tok::Caret) {
            if (!advance()) return nullptr;
            auto right = unary();
            if (!right) return nullptr;
            left = binary(Op::Pow, std::move(left), std::move(right));
        }
        return left;
    }

    // Handles any run of signs. A plus leaves no node behind, while each minus adds one Neg. Like
    // notExpr it recurses on itself, so it counts its own depth.
    std::unique_ptr<Node> unary() {
        if (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus) {
            DepthGuard g(depth_);
            if (depth_ > kMaxDepth) return fail("Expression is nested too deeply");
            bool minus = tok_.kind == Tok::Minus;
            if (!advance()) return nullptr;
            auto operand = unary();
            if (!operand || !minus) return operand;
            std::vector<std::unique_ptr<Node>> kids;
            kids.push_back(std::move(operand));
            return make(Op::Neg, std::move(kids));
        }
        return primary();
    }

    // Makes a leaf directly, without make, so the height stays at Node's default.
    std::unique_ptr<Node> literal(Value v) {
        auto n = std::make_unique<Node>();
        n->op = Op::Literal;
        n->value = std::move(v);
        return n;
    }

    // Picks the narrowest fitting type: 42 is an integer, 1.50 a decimal and 1e3 a double, though
    // its value is whole. The text never carries a sign; that is a separate Neg node.
    std::unique_ptr<Node> numberLiteral(const std::string& t) {
        bool whole = t.find_first_of(".eE") == std::string::npos;
        // Eighteen digits reach at most 999,999,999,999,999,999, which fits in 64 bits, so stoll
        // can't throw here.
        if (whole && t.size() <= 18) return literal(Value(std::stoll(t)));
        if (t.find_first_of("eE") == std::string::npos) {
            // exact while it fits the decimal type's safe range; a double beyond
            auto d = Decimal::parse(t);
            if (d && d->abs() < Decimal(1'000'000'000'000'000'000LL)) {
                // A whole number gets this far only with more than 18 characters, so if its value
                // is still below 10^18 it has leading zeros. It becomes an integer like its
                // shorter form.
                if (whole && d->scale() == 0 && d->abs() <= Decimal(9'000'000'000'000'000'000LL))
                    return literal(Value(d->toLong()));
                return literal(Value(*d));
            }
        }
        // Reached by every number with an exponent and by those too large for a decimal; digits
        // beyond a double's precision are lost.
        return literal(Value(std::strtod(t.c_str(), nullptr)));
    }

    std::unique_ptr<Node> primary() {
        switch (tok_.kind) {
            case Tok::Number: {
                // The node is built before advancing, because advance overwrites tok_.
                auto n = numberLiteral(tok_.text);
                if (!advance()) return nullptr;
                return n;
            }
            case Tok::String: {
                auto n = literal(Value(tok_.text));
                if (!advance()) return nullptr;
                return n;
            }
            case Tok::LParen: {
                if (!advance()) return nullptr;
                auto n = orExpr();
                if (!n) return nullptr;
                if (tok_.kind != Tok::RParen) return fail("Expecting ')'");
                if (!advance()) return nullptr;
                // Parentheses leave no node of their own; the grouping lives in the tree's shape
                // alone.
                return n;
            }
            case Tok::Hash: {
                auto n = std::make_unique<Node>();
                n->op = Op::ColumnNumber;
                // The lexer allows at most six digits, so this can't overflow. The number is kept
                // in the node and takes no slot in names_.
                n->number = std::stoi(tok_.text);
                if (!advance()) return nullptr;
                if (!rowOffset(*n)) return nullptr;
                return n;
            }
            case Tok::Ident: break;
            default: return fail("Unexpected '" + shown() + "'");
        }
        // Tested before names, so TRUE and FALSE in any letter case are always literals, and a
        // column so named can't be reached by name.
        if (isWord("true") || isWord("false")) {
            auto n = literal(Value(isWord("true")));
            if (!advance()) return nullptr;
            return n;
        }
        for (const char* r : kReserved)
            if (isWord(r)) return fail("Unexpected '" + tok_.text + "'");
        // Name and position are saved first, because telling a call from a column means reading
        // the next token into tok_.
        std::string name = tok_.text;
        size_t namePos = tok_.pos;
        if (!advance()) return nullptr;
        // Only a following '(' makes a name a function. So left(a, 2) is a call, while left alone
        // is a column.
        if (tok_.kind == Tok::LParen) return call(name, namePos);
        auto n = std::make_unique<Node>();
        n->op = Op::Column;
        n->slot = slotOf(name);
        if (!rowOffset(*n)) return nullptr;
        return n;
    }

    // Gives each distinct column name one slot, ignoring case and keeping the first spelling.
    // Price + PRICE uses slot 0 twice and stores only "Price".
    int slotOf(const std::string& name) {
        std::string key = lowerAscii(name);
        for (size_t i = 0; i < names_.size(); ++i)
            if (lowerAscii(names_[i]) == key) return static_cast<int>(i);
        names_.push_back(name);
        return static_cast<int>(names_.size() - 1);
    }

    // [n] after a column: the value n rows away
    bool rowOffset(Node& n) {
        // The offset is optional; without a bracket nothing is consumed and the node keeps its
        // default.
        if (tok_.kind != Tok::LBracket) return true;
        if (!advance()) return false;
        bool minus = false;
        if (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus) {
            minus = tok_.kind == Tok::Minus;
            if (!advance()) return false;
        }
        // 1.5 and 1e2 are Number tokens too, hence the digits-only test. Nine digits at most keep
        // std::stoi within int.
        if (tok_.kind != Tok::Number || tok_.text.find_first_not_of("0123456789") != std::string::npos ||
            tok_.text.size() > 9) {
            fail("Expecting a whole number in '[ ]'");
            return false;
        }
        // The sign was read as a separate token, so it is applied here: price[-1] gives offset -1.
        n.offset = std::stoi(tok_.text) * (minus ? -1 : 1);
        if (!advance()) return false;
        if (tok_.kind != Tok::RBracket) {
            fail("Expecting ']'");
            return false;
        }
        return advance();
    }

    // Entered with tok_ on the '('. It finds the function, parses the arguments and then checks
    // them, before they are moved into the node.
    std::unique_ptr<Node> call(const std::string& name, size_t namePos) {
        if (ieq(name, "case")) return caseCall();
        const FnInfo* info = nullptr;
        for (const auto& f : kFunctions)
            if (ieq(name, f.name)) info = &f;
        if (!info) {
            // Written out instead of using fail, because tok_ is already on the '(' and the
            // message should point at the name.
            if (!failed_ && error_) *error_ = "Unknown function '" + name + "' at position " + std::to_string(namePos + 1);
            failed_ = true;
            return nullptr;
        }
        DepthGuard g(depth_);
        if (depth_ > kMaxDepth) return fail("Expression is nested too deeply");
        if (!advance()) return nullptr;  // past '('
        bool aggregate = isAggregate(info->fn);
        // The counter stays raised through everything inside an aggregate's argument, so
        // sum(abs(max(x))) is refused as well as sum(max(x)).
        if (aggregate && inAggregate_) return fail("An aggregate cannot contain an aggregate");
        std::vector<std::unique_ptr<Node>> args;
        Range range = Range::All;
        int level = 0;
        bool distinct = false;
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                // Raised only while the argument is parsed and lowered before the null check, so
                // both outcomes leave it balanced.
                inAggregate_ += aggregate ? 1 : 0;
                auto a = orExpr();
                inAggregate_ -= aggregate ? 1 : 0;
                if (!a) return nullptr;
                args.push_back(std::move(a));
                // FOR must come before DISTINCT: sum(x for group 1 distinct) is accepted, while
                // with the two swapped the FOR is met where ')' is expected.
                if (aggregate && isWord("for")) {
                    if (!advance()) return nullptr;
                    if (isWord("all")) {
                        range = Range::All;
                    } else if (isWord("page")) {
                        range = Range::Page;
                    } else if (isWord("group")) {
                        if (!advance()) return nullptr;
                        // Up to four digits, so a level lies between 1 and 9999 once zero is
                        // refused below. Whether such a group exists isn't checked here.
                        if (tok_.kind != Tok::Number || tok_.text.find_first_not_of("0123456789") != std::string::npos ||
                            tok_.text.size() > 4)
                            return fail("Expecting a group level");
                        level = std::stoi(tok_.text);
                        if (level < 1) return fail("Expecting a group level");
                        range = Range::Group;
                    } else {
                        return fail("Expecting ALL, GROUP or PAGE after FOR");
                    }
                    // Steps past the last word of the range: ALL, PAGE or the group's number.
                    if (!advance()) return nullptr;
                }
                if (aggregate && isWord("distinct")) {
                    distinct = true;
                    if (!advance()) return nullptr;
                }
                if (tok_.kind == Tok::Comma) {
                    // After a comma another argument must follow, so abs(x,) fails in orExpr on
                    // the ')'.
                    if (!advance()) return nullptr;
                    continue;
                }
                break;
            }
        }
        if (tok_.kind != Tok::RParen) return fail("Expecting ')'");
        int n = static_cast<int>(args.size());
        if (n < info->minArgs || n > info->maxArgs) {
            std::string want = info->minArgs == info->maxArgs
                                   ? std::to_string(info->minArgs)
                                   : std::to_string(info->minArgs) + " to " + std::to_string(info->maxArgs);
            return fail("Function '" + name + "' takes " + want + " argument(s), not " + std::to_string(n));
        }
        // The table holds one lowest and one highest count, which can't express "1 or 3", so the
        // gap is closed here.
        if ((info->fn == Fn::Date || info->fn == Fn::Time) && n == 2)
            return fail("Function '" + name + "' takes 1 or 3 arguments, not 2");
        // args[0] exists because the count was checked above; this test must stay after it.
        if (info->fn == Fn::LookupDisplay && args[0]->op != Op::Column && args[0]->op != Op::ColumnNumber)
            return fail("LookUpDisplay takes a column");
        if (!advance()) return nullptr;  // past ')'
        auto node = make(aggregate ? Op::Aggregate : Op::Call, std::move(args));
        if (!node) return nullptr;
        // Plain calls get these fields too, with the starting values All, 0 and false.
        node->fn = info->fn;
        node->range = range;
        node->level = level;
        node->distinct = distinct;
        return node;
    }

    // case(x WHEN v1 THEN r1 WHEN v2, v3 THEN r2 ELSE r3)
    std::unique_ptr<Node> caseCall() {
        DepthGuard g(depth_);
        if (depth_ > kMaxDepth) return fail("Expression is nested too deeply");
        if (!advance()) return nullptr;  // past '('
        std::vector<std::unique_ptr<Node>> kids;
        // Number of values before each THEN. The kids are one flat list, so these counts are
        // needed to find where each branch starts. case(x when 1 then 'a' when 2, 3 then 'b' else
        // 'c') gives kids x, 1, 'a', 2, 3, 'b', 'c' and counts 1, 2.
        std::vector<int> counts;
        auto subject = orExpr();
        if (!subject) return nullptr;
        kids.push_back(std::move(subject));
        while (isWord("when")) {
            if (!advance()) return nullptr;
            int count = 0;
            for (;;) {
                auto v = orExpr();
                if (!v) return nullptr;
                kids.push_back(std::move(v));
                ++count;
                if (tok_.kind != Tok::Comma) break;
                if (!advance()) return nullptr;
            }
            if (!isWord("then")) return fail("Expecting THEN in CASE");
            if (!advance()) return nullptr;
            auto r = orExpr();
            if (!r) return nullptr;
            kids.push_back(std::move(r));
            counts.push_back(count);
        }
        if (counts.empty()) return fail("Expecting WHEN in CASE");
        // ELSE adds one last kid and no count. In the example above there are 7 kids with it and 6
        // without, which is the only trace of its presence.
        if (isWord("else")) {
            if (!advance()) return nullptr;
            auto r = orExpr();
            if (!r) return nullptr;
            kids.push_back(std::move(r));
        }
        if (tok_.kind != Tok::RParen) return fail("Expecting ')'");
        if (!advance()) return nullptr;
        auto node = make(Op::Case, std::move(kids));
        if (node) node->caseCounts = std::move(counts);
        return node;
    }

    Lexer lex_;
    // Where the message goes; may be null, so it is tested before each write here and in the
    // lexer.
    std::string* error_;
    Token tok_;
    bool failed_ = false;
    int depth_ = 0;
    // Above zero while an aggregate's argument is being parsed; it never passes 1, since a nested
    // aggregate is refused first.
    int inAggregate_ = 0;
    // Column names in order of first use, without repeats.
    std::vector<std::string> names_;
};

}  // namespace

// Returns null on failure, with the message in *error if one was given; on success *error is left
// untouched. The result keeps its own copy of the text, so the caller's view need not outlive the
// call. takeNames runs only after parseAll has filled the list.
std::shared_ptr<const ExprImpl> parseExpression(std::string_view text, std::string* error) {
    Parser p(text, error);
    auto root = p.parseAll();
    if (!root) return nullptr;
    return std::make_shared<const ExprImpl>(std::string(text), std::move(root), p.takeNames());
}

}  // namespace detail

std::shared_ptr<const Expression> Expression::parse(std::string_view text, std::string* error) {
    return detail::parseExpression(text, error);
}

// The reverse of the lexer's string reading: parsing the result gives back the same text. For
// example, it's becomes 'it~'s'.
std::string quoteLiteral(std::string_view text) {
    std::string out;
    // Room for the text and its two quotes; each escape adds one more character and may make the
    // string grow.
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        switch (c) {
            // The tilde itself must be doubled, otherwise a text holding the two characters ~n
            // would come back as a line feed.
            case '~': out += "~~"; break;
            case '\'': out += "~'"; break;
            case '"': out += "~\""; break;
            case '\t': out += "~t"; break;
            case '\r': out += "~r"; break;
            case '\n': out += "~n"; break;
            // Other control characters are copied raw, which the lexer accepts inside a string.
            default: out += c; break;
        }
    }
    out += '\'';
    return out;
}

}  // namespace rt::dw
