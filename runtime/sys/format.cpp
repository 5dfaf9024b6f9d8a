/*
 * Turns runtime values into display text under a format string, reads numbers, dates and times
 * from text, and rounds and divides numbers. formatValue settles nulls first and then branches on
 * the kind. Numbers become a Decimal, their sign picks a section, and parseNumberSection turns
 * that section into items for renderNumber to fill with digits. Dates and times go through a token
 * list instead, since what an m means depends on its neighbours. The text-to-number functions
 * share one grammar, readExponentNumber, so what isNumber refuses the others read as 0.
 */
#include "runtime/sys/format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "runtime/sys/dates.h"
#include "runtime/sys/text.h"

namespace rt {
namespace {

// Folds only A to Z, so the bytes of a multi-byte UTF-8 character pass through unchanged and the
// locale has no influence.
char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

// pos must not exceed s.size(): the subtraction is unsigned and would wrap round to a huge length.
bool startsWithNoCase(std::string_view s, size_t pos, std::string_view what) {
    return s.size() - pos >= what.size() && equalsNoCase(s.substr(pos, what.size()), what);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits a format into its ';' sections; a ';' inside quotes or after '\' belongs to the section.
std::vector<std::string> sections(std::string_view f) {
    // Starts with one empty section, so callers may read element 0 without a check: "" gives one
    // section, "0;;" gives three.
    std::vector<std::string> out(1);
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        // Only the same quote character ends the run, so a ' within "..." is plain text. The
        // quotes are copied too, because readQuotedOrEscaped looks for them later.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '\\' && i + 1 < f.size()) {
            // Keeps the backslash and takes the next byte with it, so an escaped ';' or quote has
            // no effect here.
            out.back() += c;
            c = f[++i];
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// A section of blanks counts as general too.
bool isGeneral(std::string_view section) {
    section = trimBlanks(section);
    return section.empty() || equalsNoCase(section, "[general]");
}

// Reads a literal that starts at f[i] (quoted text, an escaped character, or one character) and advances i.
// Returns false when f[i] is not a quote or backslash (the caller then treats it itself).
bool readQuotedOrEscaped(std::string_view f, size_t& i, std::string& out) {
    char c = f[i];
    if (c == '"' || c == '\'') {
        size_t end = f.find(c, i + 1);
        // An unclosed quote runs to the end of the format; i then becomes f.size() and ends the
        // caller's loop.
        if (end == std::string_view::npos) end = f.size();
        out += f.substr(i + 1, end - i - 1);
        i = end == f.size() ? end : end + 1;
        return true;
    }
    if (c == '\\' && i + 1 < f.size()) {
        // Takes the whole UTF-8 character after the backslash; copying a single byte would split
        // one like '元'.
        size_t n = utf8CharLength(f, i + 1);
        out += f.substr(i + 1, n);
        i += 1 + n;
        return true;
    }
    // A backslash that ends the format also comes here, and the callers print it as itself.
    return false;
}

// --- numbers ---------------------------------------------------------------------------------------------

struct NumItem {
    enum Kind { Lit, IntPh, Point, FracPh } kind;
    std::string text;  // literal text
    char ph = 0;       // '#' or '0'
};

// One section in parsed form: the items in output order, plus totals that renderNumber needs
// before it emits the first digit. intPlaces and fracPlaces must equal the number of IntPh and
// FracPh items, because the digit loops index by them.
struct NumFormat {
    std::vector<NumItem> items;
    int intPlaces = 0;
    int fracPlaces = 0;
    int minInt = 0;  // whole digits always shown (from the first '0' on)
    bool grouping = false;
    bool percent = false;
    bool general = false;
};

NumFormat parseNumberSection(std::string_view f) {
    NumFormat nf;
    bool seenPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        std::string lit;
        // Quotes and escapes are read before anything else, so a quoted '%' or '#' is only text:
        // it neither scales the value nor takes a digit.
        if (readQuotedOrEscaped(f, i, lit)) {
            nf.items.push_back({NumItem::Lit, lit});
            continue;
        }
        if (c == '[') {
            // An opening bracket without a closing one is not skipped and prints as a literal.
            size_t end = f.find(']', i);
            if (end != std::string_view::npos) {
                if (equalsNoCase(f.substr(i, end - i + 1), "[general]")) nf.general = true;
                i = end + 1;  // colour and other bracket codes have no text of their own
                continue;
            }
        }
        if (c == '#' || c == '0') {
            if (seenPoint) {
                nf.items.push_back({NumItem::FracPh, {}, c});
                ++nf.fracPlaces;
            } else {
                if (c == '0' && firstZero < 0) firstZero = nf.intPlaces;
                nf.items.push_back({NumItem::IntPh, {}, c});
                ++nf.intPlaces;
            }
            ++i;
            continue;
        }
        // A comma anywhere in the whole part turns grouping on for the entire number. It makes no
        // item, so its position does not matter; after the point it is ordinary text.
        if (c == ',' && !seenPoint) {
            nf.grouping = true;
            ++i;
            continue;
        }
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            nf.items.push_back({NumItem::Point, {}});
            ++i;
            continue;
        }
        // The sign still becomes a literal below, so it prints where it stands while the flag
        // scales the value.
        if (c == '%') nf.percent = true;
        size_t n = utf8CharLength(f, i);
        nf.items.push_back({NumItem::Lit, std::string(f.substr(i, n))});
        i += n;
    }
    // Each place from the first '0' rightwards must show: "#,##0" has 4 places with the first zero
    // at index 3, giving 1, while "0##" gives 3.
    if (firstZero >= 0) nf.minInt = nf.intPlaces - firstZero;
    return nf;
}

// Renders a non-negative value with one section; minus puts a '-' in front when the shown value is not 0.
std::string renderNumber(const NumFormat& nf, Decimal a, bool minus) {
    if (nf.general) return (minus ? "-" : "") + decimalText(a);
    // Scales before rounding, so the places count in the percentage: 0.1256 under "0.0%" becomes
    // 12.56 and then 12.6%.
    if (nf.percent) a = a * Decimal(100);
    // Rounding comes before the digits are counted, because a carry can add one: 9.996 under
    // "0.00" becomes 10.00, with two whole digits.
    Decimal r = a.round(nf.fracPlaces).rescaled(nf.fracPlaces);
    std::string text = r.abs().toString();
    std::string whole = text, frac;
    if (size_t p = text.find('.'); p != std::string::npos) {
        whole = text.substr(0, p);
        frac = text.substr(p + 1);
    }
    // Decimals keep at most 18 places; a format asking for more shows zeros in the rest.
    while (static_cast<int>(frac.size()) < nf.fracPlaces) frac += '0';
    // Leading zeros go, so a whole part of 0 becomes empty, and the loop below puts back just
    // those that minInt demands: 0.5 gives ".50" under "#.00" and "0.50" under "0.00".
    size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
    while (static_cast<int>(whole.size()) < nf.minInt) whole.insert(whole.begin(), '0');

    // Whole digits fill the placeholders from the right; the first placeholder takes any surplus.
    const int P = nf.intPlaces;
    const int D = static_cast<int>(whole.size());
    int digitIndex = 0;
    // Copies the next count whole digits, with a comma after each one that has a multiple of three
    // digits still to come. Counting digits and not placeholders groups 1234567 as 1,234,567 even
    // under "#,##0". digitIndex carries over from call to call.
    auto emitDigits = [&](int count, std::string& out) {
        for (int k = 0; k < count; ++k, ++digitIndex) {
            out += whole[static_cast<size_t>(digitIndex)];
            int remaining = D - 1 - digitIndex;
            if (nf.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
        }
    };
    // Fraction digits: trailing '#' places drop their zeros.
    std::vector<bool> showFrac(static_cast<size_t>(nf.fracPlaces), true);
    {
        // Lines the fraction placeholders up with frac, so that index k means the same place in
        // both.
        std::vector<char> phs;
        for (const auto& it : nf.items)
            if (it.kind == NumItem::FracPh) phs.push_back(it.ph);
        // Works back from the last place and stops at the first '0' placeholder or non-zero digit:
        // 1.5 under "0.0##" has the digits 500 and shows "1.5", while the inner zero of 1.05 under
        // "0.##" stays.
        for (int k = nf.fracPlaces - 1; k >= 0 && phs[static_cast<size_t>(k)] == '#' && frac[static_cast<size_t>(k)] == '0'; --k)
            showFrac[static_cast<size_t>(k)] = false;
    }

    std::string out;
    int ph = 0, fk = 0;
    bool wholeDone = P == 0;
    for (const auto& it : nf.items) {
        switch (it.kind) {
            case NumItem::Lit: out += it.text; break;
            case NumItem::IntPh: {
                int count;
                // 12345 under "000" has D = 5 and P = 3, so the places take 3, 1 and 1 digits.
                // With fewer digits than places the leftmost P - D places stay empty: 5 under
                // "###" fills only the last.
                if (D >= P)
                    count = ph == 0 ? D - P + 1 : 1;
                else
                    count = ph >= P - D ? 1 : 0;
                emitDigits(count, out);
                ++ph;
                if (ph == P) wholeDone = true;
                break;
            }
            case NumItem::Point:
                if (!wholeDone) {  // a whole part with no placeholders before the point
                    emitDigits(D, out);
                    wholeDone = true;
                }
                // The point prints even when all places after it are dropped, so 3 under "0.##"
                // shows "3.".
                out += '.';
                break;
            case NumItem::FracPh:
                if (showFrac[static_cast<size_t>(fk)]) out += frac[static_cast<size_t>(fk)];
                ++fk;
                break;
        }
    }
    // Tests the rounded value, so -0.004 under "0.00" shows "0.00" and not "-0.00". The sign goes
    // before leading literals as well: -5 under "￥0" gives "-￥5".
    if (minus && !r.isZero()) out.insert(out.begin(), '-');
    return out;
}

std::string formatNumberWith(const Decimal& d, const std::vector<std::string>& secs) {
    // The section is chosen from the exact value, before rounding: under "0.00;-0.00;none" a 0.001
    // uses the first section and shows "0.00", while a true 0 shows "none".
    int s = d.sign();
    // A negative section writes its own sign, so no '-' is added: -5 under "0;(0)" gives "(5)".
    if (s < 0 && secs.size() >= 2) return renderNumber(parseNumberSection(secs[1]), d.abs(), false);
    if (s == 0 && secs.size() >= 3) return renderNumber(parseNumberSection(secs[2]), d.abs(), false);
    return renderNumber(parseNumberSection(secs[0]), d.abs(), s < 0);
}

// --- dates and times -------------------------------------------------------------------------------------

struct DtToken {
    char code = 0;  // 0 literal, 'y','M' (month),'n' (minute),'d','h','s','f','a' (am/pm),'p' (a/p)
    // Length of the run of letters, which selects the form: 1 is unpadded, 2 is padded, and for
    // months and days 3 is a short name and more the full one.
    int count = 0;
    std::string text;
};

// Cuts the format into codes and literal text, then settles which m runs mean minutes. That needs
// a second pass, because the seconds code that decides it stands to the right of the m.
std::vector<DtToken> tokenizeDate(std::string_view f) {
    std::vector<DtToken> toks;
    auto literal = [&](std::string s) {
        if (!toks.empty() && toks.back().code == 0)
            toks.back().text += s;
        else
            toks.push_back({0, 0, std::move(s)});
    };
    for (size_t i = 0; i < f.size();) {
        std::string lit;
        if (readQuotedOrEscaped(f, i, lit)) {
            literal(lit);
            continue;
        }
        // Taken as a unit, since the m's in "am/pm" would otherwise be read as month codes.
        if (startsWithNoCase(f, i, "am/pm")) {
            toks.push_back({'a', 5, {}});
            i += 5;
            continue;
        }
        if (startsWithNoCase(f, i, "a/p")) {
            toks.push_back({'p', 3, {}});
            i += 3;
            continue;
        }
        char c = foldAscii(f[i]);
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's' || c == 'f') {
            // Case is ignored within a run, so "Mm" is one code of length 2.
            size_t j = i;
            while (j < f.size() && foldAscii(f[j]) == c) ++j;
            toks.push_back({c == 'm' ? 'M' : c, static_cast<int>(j - i), {}});
            i = j;
            continue;
        }
        size_t n = utf8CharLength(f, i);
        literal(std::string(f.substr(i, n)));
        i += n;
    }
    // m and mm are minutes right after an hour code or right before a seconds code
    for (size_t k = 0; k < toks.size(); ++k) {
        if (toks[k].code != 'M' || toks[k].count > 2) continue;
        // Literals have code 0 and are passed over, so the ':' between two codes does not hide the
        // neighbour. In "yyyy-mm-dd hh:mm" the first mm sits between y and d and stays a month;
        // the second follows h and becomes minutes.
        int prev = -1, next = -1;
        for (int j = static_cast<int>(k) - 1; j >= 0; --j)
            if (toks[static_cast<size_t>(j)].code) {
                prev = j;
                break;
            }
        for (size_t j = k + 1; j < toks.size(); ++j)
            if (toks[j].code) {
                next = static_cast<int>(j);
                break;
            }
        if ((prev >= 0 && toks[static_cast<size_t>(prev)].code == 'h') ||
            (next >= 0 && toks[static_cast<size_t>(next)].code == 's'))
            toks[k].code = 'n';
    }
    return toks;
}

std::string two(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

std::string renderDateTime(const Date& d, const Time& t, std::string_view f) {
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    std::vector<DtToken> toks = tokenizeDate(f);
    // An am/pm mark can come after the hour it governs, so the tokens are searched before the
    // first one is printed.
    bool twelve = false;
    for (const auto& k : toks)
        if (k.code == 'a' || k.code == 'p') twelve = true;
    std::string out;
    for (const auto& k : toks) {
        switch (k.code) {
            case 0: out += k.text; break;
            case 'y': {
                char b[16];
                if (k.count <= 2)
                    std::snprintf(b, sizeof b, "%02d", d.year % 100);
                else
                    std::snprintf(b, sizeof b, "%04d", d.year);
                out += b;
                break;
            }
            case 'M': {
                // A month outside 1 to 12 is shown as month 1; without this, months[m - 1] would
                // read outside the array.
                int m = d.month >= 1 && d.month <= 12 ? d.month : 1;
                if (k.count == 1) out += std::to_string(m);
                else if (k.count == 2) out += two(m);
                else if (k.count == 3) out += std::string(months[m - 1]).substr(0, 3);
                else out += months[m - 1];
                break;
            }
            case 'n': out += k.count == 1 ? std::to_string(t.minute) : two(t.minute); break;
            case 'd':
                if (k.count == 1) out += std::to_string(d.day);
                else if (k.count == 2) out += two(d.day);
                else if (k.count == 3) out += dayName(d).substr(0, 3);
                else out += dayName(d);
                break;
            case 'h': {
                int h = t.hour;
                if (twelve) {
                    // Hours 0 and 12 both leave 0 here and show as 12; 13 shows as 1.
                    h %= 12;
                    if (h == 0) h = 12;
                }
                out += k.count == 1 ? std::to_string(h) : two(h);
                break;
            }
            case 's': out += k.count == 1 ? std::to_string(t.second) : two(t.second); break;
            case 'f': {
                int n = k.count > 6 ? 6 : k.count;
                int v = t.microsecond;
                // Cuts digits off without rounding: for ff, 123456 is divided by ten four times
                // and leaves 12, while 50000 leaves 5, which the padding shows as "05".
                for (int i = n; i < 6; ++i) v /= 10;
                char b[16];
                std::snprintf(b, sizeof b, "%0*d", n, v);
                out += b;
                break;
            }
            case 'a': out += t.hour < 12 ? "am" : "pm"; break;
            case 'p': out += t.hour < 12 ? "a" : "p"; break;
        }
    }
    return out;
}

// Resolves the named date formats to their pictures; returns the section unchanged otherwise.
std::string_view namedDateFormat(std::string_view sec, std::string_view general) {
    std::string_view t = trimBlanks(sec);
    // A blank section takes the default picture that the public function passes for its kind.
    if (t.empty() || equalsNoCase(t, "[general]")) return general;
    if (equalsNoCase(t, "[shortdate]")) return "yyyy-mm-dd";
    if (equalsNoCase(t, "[longdate]")) return "yyyy年m月d日";
    if (equalsNoCase(t, "[time]")) return "hh:mm:ss";
    return sec;
}

std::string formatDateLike(const Date& d, const Time& t, std::string_view format, std::string_view general) {
    // secs must live until the rendering is done, because the picture may be a view into secs[0].
    // The null section is left to formatNull.
    auto secs = sections(format);
    return renderDateTime(d, t, namedDateFormat(secs[0], general));
}

// Splits text into mantissa and exponent without applying the exponent: " -1.5e3 " gives -1.5 and
// 3. mant is set only on success.
bool readExponentNumber(std::string_view s, Decimal& mant, int& exp) {
    s = trimBlanks(s);
    size_t e = s.find_first_of("eE");
    std::string_view m = e == std::string_view::npos ? s : s.substr(0, e);
    auto dm = Decimal::parse(m);
    // The outer blanks are already gone, so a blank left at the end of the mantissa stands before
    // the e, as in "1 e3", and the text is refused.
    if (!dm || m.empty() || m.back() == ' ' || m.front() == ' ') return false;
    exp = 0;
    if (e != std::string_view::npos) {
        std::string_view x = s.substr(e + 1);
        // std::from_chars takes a leading '-' but no '+', so the plus is removed by hand.
        if (!x.empty() && x.front() == '+') x.remove_prefix(1);
        if (x.empty()) return false;
        auto r = std::from_chars(x.data(), x.data() + x.size(), exp);
        // Both tests are needed: ec catches an exponent too large for int, ptr catches text after
        // the digits, as in "1e3x".
        if (r.ec != std::errc() || r.ptr != x.data() + x.size()) return false;
    }
    mant = *dm;
    return true;
}

}  // namespace

// --- public: formatting ----------------------------------------------------------------------------------

std::string decimalText(const Decimal& d) { return d.normalized().toString(); }

std::string doubleText(double d) {
    // Infinity and NaN have no digits to show and come out as "0".
    if (!std::isfinite(d)) return "0";
    if (std::fabs(d) >= 1e15) {
        // The largest double has 309 whole digits, so 400 leaves room for the sign and the
        // terminator.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    return Decimal::fromDouble(d).normalized().toString();
}

std::string formatDecimal(const Decimal& d, std::string_view format) {
    if (isGeneral(format)) return decimalText(d);
    return formatNumberWith(d, sections(format));
}

std::string formatDouble(double d, std::string_view format) {
    if (!std::isfinite(d)) return "0";
    // Settled before the change to Decimal, so plain doubles of 1e15 and more take doubleText's
    // direct path.
    if (isGeneral(format)) return doubleText(d);
    return formatDecimal(Decimal::fromDouble(d), format);
}

std::string formatLong(long long n, std::string_view format) { return formatDecimal(Decimal(n), format); }

std::string formatDate(const Date& d, std::string_view format) {
    return formatDateLike(d, Time{}, format, "yyyy-mm-dd");
}

std::string formatTime(const Time& t, std::string_view format) {
    return formatDateLike(Date{}, t, format, "hh:mm:ss");
}

std::string formatDateTime(const DateTime& dt, std::string_view format) {
    return formatDateLike(dt.date, dt.time, format, "yyyy-mm-dd hh:mm:ss");
}

std::string formatText(std::string_view s, std::string_view format) {
    auto secs = sections(format);
    // With no '@' there is no place for the text, so the value comes back unchanged and the
    // section's literals are not used.
    if (isGeneral(secs[0]) || secs[0].find('@') == std::string::npos) return std::string(s);
    std::string out;
    size_t next = 0;
    std::string_view f = secs[0];
    for (size_t i = 0; i < f.size();) {
        std::string lit;
        if (readQuotedOrEscaped(f, i, lit)) {
            out += lit;
            continue;
        }
        if (f[i] == '@') {
            // Once the text has run out an '@' prints nothing, but literals still appear: "555"
            // under "@@@-@@" gives "555-".
            if (next < s.size()) {
                size_t n = utf8CharLength(s, next);
                out += s.substr(next, n);
                next += n;
            }
            ++i;
            continue;
        }
        size_t n = utf8CharLength(f, i);
        out += f.substr(i, n);
        i += n;
    }
    // Text beyond the last '@' is appended, so none of the value is lost: "5551234" under "@@@-@@"
    // gives "555-1234".
    if (next < s.size()) out += s.substr(next);
    return out;
}

std::string formatNull(Kind kind, std::string_view format) {
    auto secs = sections(format);
    bool numeric = kind == Kind::Long || kind == Kind::Number || kind == Kind::Decimal;
    // Numbers use their second and third sections for negative and zero, so the null text comes at
    // index 3; the other kinds have it at index 1. "0;-0;0;none" shows a null Long as "none".
    size_t idx = numeric ? 3 : 1;
    if (secs.size() <= idx) return {};
    // the null section shows its literal text
    std::string out;
    // Placeholders mean nothing here: a '#' or '0' prints as the character itself.
    std::string_view f = secs[idx];
    for (size_t i = 0; i < f.size();) {
        std::string lit;
        if (readQuotedOrEscaped(f, i, lit)) {
            out += lit;
            continue;
        }
        size_t n = utf8CharLength(f, i);
        out += f.substr(i, n);
        i += n;
    }
    return out;
}

std::string formatValue(const Value& v, std::string_view format) {
    // Nulls leave first, so the conversions below are reached only with a value present.
    if (v.isNull()) return formatNull(v.kind(), format);
    switch (v.kind()) {
        case Kind::String:
        case Kind::Blob: return formatText(v.str(), format);
        // A Boolean ignores the format.
        case Kind::Boolean: return v.toBool() ? "true" : "false";
        case Kind::Long: return formatLong(v.toLong(), format);
        case Kind::Number: return formatDouble(v.toDouble(), format);
        case Kind::Decimal: return formatDecimal(v.toDecimal(), format);
        case Kind::Date: return formatDate(v.toDate(), format);
        case Kind::Time: return formatTime(v.toTime(), format);
        case Kind::DateTime: return formatDateTime(v.toDateTime(), format);
        case Kind::Any: return {};
    }
    return {};
}

std::string plainText(const Value& v) { return formatValue(v, ""); }

// --- public: conversions ---------------------------------------------------------------------------------

bool isNumber(std::string_view s) {
    Decimal m;
    int e;
    return readExponentNumber(s, m, e);
}

double toDouble(std::string_view s) {
    s = trimBlanks(s);
    // std::from_chars alone would accept "inf", and would stop without an error after the 12 of
    // "12abc"; this check refuses such text first.
    if (!isNumber(s)) return 0;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number outside the range of double, such as 1e999, gives 0 as well.
    if (r.ec != std::errc()) return 0;
    return v;
}

Decimal toDec(std::string_view s) {
    Decimal m;
    int e;
    if (!readExponentNumber(s, m, e)) return Decimal();
    if (e == 0) return m;
    // Exponents outside this range go through double, which limits the loop below to 30 steps but
    // carries only a double's precision.
    if (e > 30 || e < -Decimal::kMaxScale) return Decimal::fromDouble(toDouble(s));
    Decimal ten(10);
    for (int i = 0; i < e; ++i) m = m * ten;
    // The loop above does not run for a negative exponent; one multiplication does the work:
    // "25e-1" is 25 * 0.1 = 2.5.
    if (e < 0) m = m * Decimal::fromScaled(1, -e);
    return m.normalized();
}

long long toLong(std::string_view s) {
    // The fraction goes first, toward zero ("-2.9" gives -2). The limits are compared as Decimals,
    // so d.toLong() gets only values that fit.
    Decimal d = toDec(s).truncate(0);
    if (d > Decimal(LLONG_MAX)) return LLONG_MAX;
    if (d < Decimal(LLONG_MIN)) return LLONG_MIN;
    return d.toLong();
}

// The unsigned cast wraps modulo 2^32: "3000000000" becomes -1294967296. Text beyond 64 bits was
// clamped by toLong before that, so a huge positive number ends as -1.
int32_t toLong32(std::string_view s) { return static_cast<int32_t>(static_cast<uint32_t>(toLong(s))); }

// Keeps the low 16 bits, so the sign can flip: 40000 becomes -25536.
int16_t toInteger16(long long n) { return static_cast<int16_t>(static_cast<uint16_t>(n)); }

int16_t toInteger16(std::string_view s) { return toInteger16(toLong(s)); }

bool isDate(std::string_view s) { return parseDateText(s).has_value(); }

bool isTime(std::string_view s) { return parseTimeText(s).has_value(); }

Date dateFromText(std::string_view s) {
    auto d = parseDateText(s);
    return d ? *d : Date{1900, 1, 1};
}

Time timeFromText(std::string_view s) {
    if (auto t = parseTimeText(s)) return *t;
    // A full date-time text also serves, through its time part.
    if (auto dt = parseDateTimeText(s)) return dt->time;
    return Time{};
}

DateTime dateTimeFromText(std::string_view s) {
    auto dt = parseDateTimeText(s);
    return dt ? *dt : DateTime{Date{1900, 1, 1}, Time{}};
}

// --- public: number functions ----------------------------------------------------------------------------

Decimal round(const Decimal& d, int places) { return d.round(places); }

double round(double d, int places) {
    if (!std::isfinite(d)) return d;
    if (std::fabs(d) >= 1e15) {
        if (places >= 0) return d;
        // For places = -2 the unit is 100, so 1234567890123456 becomes 1234567890123500.
        double unit = std::pow(10.0, -places);
        return std::round(d / unit) * unit;
    }
    return Decimal::fromDouble(d).round(places).toDouble();
}

Decimal truncate(const Decimal& d, int places) { return d.truncate(places); }

double truncate(double d, int places) {
    if (!std::isfinite(d)) return d;
    if (std::fabs(d) >= 1e15) {
        if (places >= 0) return d;
        double unit = std::pow(10.0, -places);
        // Cuts toward zero: 1234567890123456 at places = -2 gives 1234567890123400.
        return std::trunc(d / unit) * unit;
    }
    return Decimal::fromDouble(d).truncate(places).toDouble();
}

std::optional<Decimal> mod(const Decimal& a, const Decimal& b) { return a.mod(b); }

std::optional<long long> mod(long long a, long long b) {
    if (b == 0) return std::nullopt;
    // LLONG_MIN % -1 overflows and is undefined in C++, although the remainder by -1 is always 0.
    if (b == -1) return 0;
    return a % b;
}

std::optional<double> mod(double a, double b) {
    // std::fmod would return NaN for a zero divisor; nullopt lets the caller tell the case apart.
    if (b == 0) return std::nullopt;
    return std::fmod(a, b);
}

Decimal abs(const Decimal& d) { return d.abs(); }
int sign(const Decimal& d) { return d.sign(); }
// NaN fails both comparisons and gives 0.
int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
// Differs from truncate below zero: -2.5 gives -3 here and -2 there.
Decimal intPart(const Decimal& d) { return d.floor(); }
double intPart(double d) { return std::floor(d); }
Decimal ceiling(const Decimal& d) { return d.ceiling(); }
double ceiling(double d) { return std::ceil(d); }

}  // namespace rt
