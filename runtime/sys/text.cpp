/*
 * Text functions over UTF-8 strings that also work in double-byte (GBK) terms: converting to and
 * from GB18030, counting, cutting, searching, replacing and pattern matching. Nearly everything
 * walks its input through decodeUtf8, which advances at least one byte before the end, so
 * malformed input cannot stall a loop. One family measures positions in code-page bytes through
 * eachChar, 1-based, with a character one or two wide; the variants ending in W count characters
 * instead. Charset conversion goes through shared iconv converters, each guarded by its own mutex.
 * The other functions keep no state between calls.
 */
#include "runtime/sys/text.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace rt {

// --- characters -------------------------------------------------------------------------------------------

size_t utf8CharLength(std::string_view s, size_t i) {
    // Yields 0 at or past the end of s and 1 for a malformed byte, so a loop that adds the result
    // must test i < s.size() first.
    size_t n;
    decodeUtf8(s, i, &n);
    return n;
}

// Picks the sequence length from the lead byte, then shifts in six bits per continuation byte: E4
// B8 AD starts as 4, becomes 0x138, then U+4E2D. Malformed input gives U+FFFD with length 1, so
// callers resume at the very next byte. A genuine U+FFFD in the text has length 3, and callers
// rely on that difference to recognise bad bytes. The end of the string gives 0 with length 0,
// unlike a NUL character, which has length 1.
char32_t decodeUtf8(std::string_view s, size_t i, size_t* len) {
    auto fail = [&]() -> char32_t {
        if (len) *len = 1;
        return 0xFFFD;
    };
    if (i >= s.size()) {
        if (len) *len = 0;
        return 0;
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        if (len) *len = 1;
        return c;
    }
    size_t n;
    char32_t cp;
    // C0 and C1 could only start overlong two-byte forms, so they are refused here; the longer
    // overlong forms are caught by value after decoding.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return fail();
    }
    // A sequence cut off by the end of the string fails here, before the loop could read past it.
    if (i + n > s.size()) return fail();
    for (size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return fail();
        cp = (cp << 6) | (t & 0x3F);
    }
    // overlong forms, surrogates and values past U+10FFFF are not characters
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return fail();
    if (len) *len = n;
    return cp;
}

// Gives one to four bytes for any input; surrogates and values past U+10FFFF come out as the three
// bytes of U+FFFD, so the result is valid UTF-8 in every case.
std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out = "\xEF\xBF\xBD";
    }
    return out;
}

// Each malformed byte becomes its own U+FFFD, so the original bytes cannot be recovered from the
// result.
std::u32string toCodePoints(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        size_t n;
        out += decodeUtf8(s, i, &n);
        i += n;
    }
    return out;
}

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n;
        char32_t cp = decodeUtf8(s, i, &n);
        // Testing the length too keeps a properly encoded U+FFFD valid.
        if (cp == 0xFFFD && n == 1) return false;
        i += n;
    }
    return true;
}

// Width is assigned by rule, without asking whether the code page can represent the character:
// everything outside ASCII counts two, the euro sign one.
int cp936Width(char32_t cp) { return cp < 0x80 || cp == kEuroSign ? 1 : 2; }

namespace {

// One converter per direction and charset, guarded: iconv descriptors carry state.
struct Converter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    std::mutex mu;
    Converter(const char* to, const char* from) { cd = iconv_open(to, from); }
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one chunk; returns false when the input holds a sequence it cannot convert.
    bool convert(std::string_view in, std::string& out) {
        std::lock_guard<std::mutex> lock(mu);
        if (!ok()) return false;
        // Puts the descriptor back in its initial state, since an earlier call may have returned
        // midway through a failed sequence.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[256];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            // Output is kept before the result is checked: with E2BIG the buffer is merely full
            // and the loop goes on with the remaining input. After a real failure out may hold a
            // partial conversion, so callers pass a scratch string and drop it when false comes
            // back.
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        // A null input asks iconv to write whatever closing sequence a stateful encoding needs;
        // without it the end of the output could be lost.
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        return true;
    }
};

// Built on first use as a function-local static, whose initialisation C++ makes thread-safe; the
// same holds for the two converters below.
Converter& utf8ToGbk() {
    static Converter c("GBK", "UTF-8");
    return c;
}
Converter& utf8ToGb18030() {
    static Converter c("GB18030", "UTF-8");
    return c;
}
Converter& gb18030ToUtf8() {
    static Converter c("UTF-8", "GB18030");
    return c;
}

}  // namespace

// Gives the double-byte code with the lead byte in the high half, or nullopt for characters that
// have none. ASCII and the euro sign are turned away because they are single bytes here; asc()
// handles both before calling.
std::optional<uint16_t> gbkCode(char32_t cp) {
    if (cp < 0x80 || cp > 0x10FFFF || cp == kEuroSign) return std::nullopt;
    // The user-defined area: the code page gives its three ranges of double-byte codes, in order, to the
    // private-use characters from U+E000 on (the converter knows none of them).
    if (cp >= 0xE000 && cp <= 0xE765) {
        // n is an index that each range reduces by its own size. U+E234 gives 564, which is just
        // past the first 6 * 94 codes, so it becomes 0 in the second range and yields F8A1.
        unsigned n = static_cast<unsigned>(cp - 0xE000);
        if (n < 6 * 94) return static_cast<uint16_t>(((0xAA + n / 94) << 8) | (0xA1 + n % 94));  // AAA1..AFFE
        n -= 6 * 94;
        if (n < 7 * 94) return static_cast<uint16_t>(((0xF8 + n / 94) << 8) | (0xA1 + n % 94));  // F8A1..FEFE
        n -= 7 * 94;
        // A140..A7A0: trail bytes 40..A0 without 7F
        const unsigned trail = n % 96;
        // The trail byte steps over 7F: index 62 gives 7E and index 63 gives 80. The last
        // character, U+E765, leaves index 671, that is row 6, trail 95, hence A7A0.
        return static_cast<uint16_t>(((0xA1 + n / 96) << 8) | (trail < 0x3F ? 0x40 + trail : 0x41 + trail));
    }
    std::string out;
    if (!utf8ToGbk().convert(encodeUtf8(cp), out) || out.size() != 2) return std::nullopt;
    return static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]));
}

// Converts character by character, so one that cannot be converted costs a single '?' and its
// neighbours survive. Each malformed byte likewise becomes one '?'.
std::string toGb18030(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n;
        char32_t cp = decodeUtf8(utf8, i, &n);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp == 0xFFFD && n == 1) {
            out += '?';
        } else {
            std::string piece;
            if (utf8ToGb18030().convert(utf8.substr(i, n), piece))
                out += piece;
            else
                out += '?';
        }
        i += n;
    }
    return out;
}

std::string printableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t n;
        const char32_t cp = decodeUtf8(utf8, i, &n);
        // Takes the line feed along with the carriage return, so a CR LF pair leaves one space,
        // not two.
        if (cp == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++n;
        if (cp == '\t' || cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f' || cp == 0x2028 || cp == 0x2029)
            out += ' ';
        else if (!(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)))  // a byte that is no character stays, for '?'
            out.append(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// Cleaning comes first because it works on UTF-8 characters; malformed bytes pass through it and
// become '?' in the conversion.
std::string receiptText(std::string_view utf8) { return toGb18030(printableText(utf8)); }

// Measures each sequence by its byte ranges, then converts it alone. When the shape is wrong or
// the conversion fails, only one byte is replaced by U+FFFD and reading resumes at the next, so 81
// 20 gives U+FFFD followed by a space.
std::string fromGb18030(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // GB18030 sequences are 2 bytes (lead 81..FE, trail 40..FE except 7F) or 4 bytes (lead, 30..39,
        // 81..FE, 30..39).
        size_t n = 0;
        if (c >= 0x81 && c <= 0xFE && i + 1 < bytes.size()) {
            unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
            if (t >= 0x40 && t <= 0xFE && t != 0x7F)
                n = 2;
            else if (t >= 0x30 && t <= 0x39 && i + 3 < bytes.size()) {
                unsigned char t2 = static_cast<unsigned char>(bytes[i + 2]);
                unsigned char t3 = static_cast<unsigned char>(bytes[i + 3]);
                if (t2 >= 0x81 && t2 <= 0xFE && t3 >= 0x30 && t3 <= 0x39) n = 4;
            }
        }
        std::string piece;
        if (n && gb18030ToUtf8().convert(bytes.substr(i, n), piece) && !piece.empty()) {
            out += piece;
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// --- byte-counting functions ----------------------------------------------------------------------------

namespace {

// Calls f(utf8Offset, utf8Length, firstBytePos (1-based), width) for every character; stops when f
// returns false.
template <class F>
void eachChar(std::string_view s, F f) {
    long long bytePos = 1;
    for (size_t i = 0; i < s.size();) {
        size_t n;
        char32_t cp = decodeUtf8(s, i, &n);
        int w = cp936Width(cp == 0xFFFD && n == 1 ? 0x80 : cp);
        if (!f(i, n, bytePos, w)) return;
        bytePos += w;
        i += n;
    }
}

}  // namespace

long long len(std::string_view s) {
    long long total = 0;
    eachChar(s, [&](size_t, size_t, long long, int w) {
        total += w;
        return true;
    });
    return total;
}

// Rounds up to a character start: in "a中b" position 3 falls in the second half of 中, so the offset
// of b is returned. Positions past the end give s.size().
size_t utf8OffsetOfBytePos(std::string_view s, long long bytePos) {
    size_t result = s.size();
    eachChar(s, [&](size_t off, size_t, long long first, int) {
        if (first >= bytePos) {
            result = off;
            return false;
        }
        return true;
    });
    return result;
}

// An offset inside a character gives the position of the next character, and one at or past the
// end gives len(s) + 1. pos() and lastPos() use this rounding to detect matches that do not start
// on a character.
long long bytePosOfUtf8Offset(std::string_view s, size_t offset) {
    long long result = len(s) + 1;
    eachChar(s, [&](size_t off, size_t, long long first, int) {
        if (off >= offset) {
            result = first;
            return false;
        }
        return true;
    });
    return result;
}

// A two-wide character that straddles the limit is dropped, or kept whole with keepStarted:
// left("a中", 2) is "a", or "a中" when keepStarted is set. The result can therefore be one narrower
// or one wider than n.
std::string left(std::string_view s, long long n, bool keepStarted) {
    if (n <= 0) return {};
    size_t end = 0;
    eachChar(s, [&](size_t off, size_t clen, long long first, int w) {
        long long last = keepStarted ? first : first + w - 1;
        if (last > n) return false;
        end = off + clen;
        return true;
    });
    return std::string(s.substr(0, end));
}

// Takes the characters that begin at or after the cut, so one straddling it is left out: for "a中b"
// and n = 2 the cut is at position 3 and the result is "b". When n exceeds the width, the cut
// falls at or before the first character and the whole text is returned.
std::string right(std::string_view s, long long n) {
    if (n <= 0) return {};
    long long total = len(s);
    long long from = total - n + 1;  // first byte position that may be taken
    size_t begin = s.size();
    eachChar(s, [&](size_t off, size_t, long long first, int) {
        if (first >= from) {
            begin = off;
            return false;
        }
        return true;
    });
    return std::string(s.substr(begin));
}

// Keeps only characters lying wholly inside the window: mid("a中b", 2, 2) is "中", while mid("a中b",
// 3, 2) skips the half-covered 中 and gives "b". A negative n means to the end of the text, for
// which endPos is -1; a positive n cannot produce that value as start is at least 1.
std::string mid(std::string_view s, long long start, long long n) {
    if (start < 1 || n == 0) return {};
    long long endPos = n < 0 ? -1 : start + n - 1;  // last byte position that may be taken
    size_t begin = std::string_view::npos, end = 0;
    eachChar(s, [&](size_t off, size_t clen, long long first, int w) {
        if (first < start) return true;
        if (endPos >= 0 && first + w - 1 > endPos) return false;
        if (begin == std::string_view::npos) begin = off;
        end = off + clen;
        return true;
    });
    if (begin == std::string_view::npos) return {};
    return std::string(s.substr(begin, end - begin));
}

// Returns a 1-based byte position, 0 when nothing is found or find is empty. A start inside a
// two-wide character moves on to the next one.
long long pos(std::string_view s, std::string_view find, long long start) {
    if (find.empty()) return 0;
    if (start < 1) start = 1;
    size_t from = utf8OffsetOfBytePos(s, start);
    while (from <= s.size()) {
        size_t at = s.find(find, from);
        if (at == std::string_view::npos) return 0;
        // a match must begin on a character (a continuation byte never does in valid UTF-8, but
        // invalid bytes could make it look so)
        long long p = bytePosOfUtf8Offset(s, at);
        // Converting the offset to a position and back returns the same offset only when it is a
        // character start.
        if (utf8OffsetOfBytePos(s, p) == at) return p;
        from = at + 1;
    }
    return 0;
}

long long lastPos(std::string_view s, std::string_view find) {
    if (find.empty()) return 0;
    size_t at = s.rfind(find);
    while (at != std::string_view::npos) {
        long long p = bytePosOfUtf8Offset(s, at);
        if (utf8OffsetOfBytePos(s, p) == at) return p;
        // Without this stop, at - 1 would wrap to the largest size_t and rfind would search from
        // the end again, forever.
        if (at == 0) break;
        at = s.rfind(find, at - 1);
    }
    return 0;
}

// Only the ASCII space is trimmed, here and in rightTrim; tabs and full-width spaces stay.
std::string leftTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string rightTrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string trim(std::string_view s) { return leftTrim(rightTrim(s)); }

// Changes only a to z. Bytes of multi-byte characters are 0x80 or above, so they cannot be hit,
// and the locale has no influence; lower() works the same way.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Joins left() up to the cut, the new text and mid() after it: replace("中ab", 3, 1, "X") gives
// "中Xb". A two-wide character split by either cut is dropped, following the rules of those two
// functions.
std::string replace(std::string_view s, long long start, long long n, std::string_view with) {
    if (start < 1) start = 1;
    if (n < 0) n = 0;
    std::string out = left(s, start - 1);
    out += with;
    out += mid(s, start + n);
    return out;
}

// Scans left to right and continues after each match, so inserted text is not searched again:
// replacing "aa" by "b" in "aaa" gives "ba". An empty search text returns s as it is, since it
// would match forever without advancing.
std::string replaceAll(std::string_view s, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(s);
    std::string out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(what, from);
        if (at == std::string_view::npos) break;
        out.append(s.substr(from, at - from));
        out.append(with);
        from = at + what.size();
    }
    out.append(s.substr(from));
    return out;
}

// Repeats s while a whole copy fits, then adds the part that left() allows: "ab" to 5 gives
// "ababa", but "中" to 5 gives only two characters, 4 wide. The empty text must be refused first,
// as its width 0 would keep the loop from ending.
std::string fill(std::string_view s, long long n) {
    if (s.empty() || n <= 0) return {};
    long long w = len(s);
    std::string out;
    long long have = 0;
    while (have + w <= n) {
        out += s;
        have += w;
    }
    out += left(s, n - have);
    return out;
}

std::string space(long long n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string charOf(long long code) {
    if (code >= 0 && code < 0x80) return std::string(1, static_cast<char>(code));
    if (code == kEuroByte) return encodeUtf8(kEuroSign);
    if (code < 0x8140 || code > 0xFEFE) return {};
    unsigned char bytes[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xFF)};
    // No double-byte code has 7F, FF or anything below 40 as its trail byte, so these values give
    // an empty string.
    if (bytes[1] < 0x40 || bytes[1] == 0x7F || bytes[1] == 0xFF) return {};
    std::string out = fromGb18030(std::string_view(reinterpret_cast<const char*>(bytes), 2));
    return out == "\xEF\xBF\xBD" ? std::string() : out;
}

// Looks at the first character only; 63 is the code of '?', returned when that character has no
// double-byte code. Empty text gives 0, as does a leading NUL.
long long asc(std::string_view s) {
    if (s.empty()) return 0;
    size_t n;
    char32_t cp = decodeUtf8(s, 0, &n);
    if (cp < 0x80) return cp;
    if (cp == kEuroSign) return kEuroByte;
    auto code = gbkCode(cp);
    return code ? *code : 63;
}

std::string charW(char32_t cp) { return encodeUtf8(cp); }

long long ascW(std::string_view s) { return s.empty() ? 0 : static_cast<long long>(decodeUtf8(s, 0)); }

// Collects whole characters and joins them backwards, so the bytes within each keep their order;
// "a中" becomes "中a".
std::string reverse(std::string_view s) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8CharLength(s, i);
        chars.push_back(s.substr(i, n));
        i += n;
    }
    std::string out;
    out.reserve(s.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

// --- pattern match --------------------------------------------------------------------------------------

namespace {

// One pattern element with its repeat count. ch matters only for Literal, ranges and negated only
// for Class; the ranges are inclusive, and a single class member is stored as a range with equal
// ends.
struct Atom {
    enum Type { Literal, Any, Class } type = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
    char quant = 0;  // 0, '*', '+', '?'

    bool accepts(char32_t c) const {
        switch (type) {
            case Literal: return c == ch;
            case Any: return true;
            case Class: {
                bool in = false;
                for (auto& r : ranges)
                    if (c >= r.first && c <= r.second) in = true;
                return in != negated;
            }
        }
        return false;
    }
};

// Turns the pattern into atoms, or returns false when it is malformed. '^' is an anchor only in
// first place and '$' only in last place; elsewhere they stand for themselves.
bool compile(const std::u32string& p, std::vector<Atom>& atoms, bool& anchorStart, bool& anchorEnd) {
    size_t i = 0, n = p.size();
    anchorStart = n > 0 && p[0] == U'^';
    if (anchorStart) ++i;
    anchorEnd = false;
    while (i < n) {
        char32_t c = p[i];
        Atom a;
        if (c == U'$' && i + 1 == n) {
            anchorEnd = true;
            ++i;
            break;
        }
        // Also refuses doubled quantifiers such as "a**", because the first one is consumed
        // together with its atom and the second arrives here.
        if (c == U'*' || c == U'+' || c == U'?') return false;  // quantifier with nothing to repeat
        if (c == U'\\') {
            if (i + 1 >= n) return false;
            a.ch = p[i + 1];
            i += 2;
        } else if (c == U'.') {
            a.type = Atom::Any;
            ++i;
        } else if (c == U'[') {
            a.type = Atom::Class;
            ++i;
            if (i < n && p[i] == U'^') {
                a.negated = true;
                ++i;
            }
            bool closed = false;
            bool first = true;
            while (i < n) {
                char32_t lo = p[i];
                // A ']' directly after the opening bracket, or after its '^', is an ordinary
                // member, so "[]a]" accepts ']' and 'a'.
                if (lo == U']' && !first) {
                    closed = true;
                    ++i;
                    break;
                }
                first = false;
                if (lo == U'\\' && i + 1 < n) lo = p[++i];
                ++i;
                char32_t hi = lo;
                // A '-' just before the closing bracket is no range, so "[a-]" accepts 'a' and
                // '-'.
                if (i + 1 < n && p[i] == U'-' && p[i + 1] != U']') {
                    hi = p[i + 1];
                    if (hi == U'\\' && i + 2 < n) {
                        hi = p[i + 2];
                        ++i;
                    }
                    i += 2;
                    if (hi < lo) return false;
                }
                a.ranges.emplace_back(lo, hi);
            }
            if (!closed) return false;
        } else {
            a.ch = c;
            ++i;
        }
        if (i < n && (p[i] == U'*' || p[i] == U'+' || p[i] == U'?')) a.quant = static_cast<char>(p[i++]);
        atoms.push_back(std::move(a));
    }
    return true;
}

// Backtracking over atoms; patterns are short, texts are field values.
bool matchHere(const std::vector<Atom>& atoms, size_t ai, const std::u32string& s, size_t si, bool anchorEnd) {
    if (ai == atoms.size()) return !anchorEnd || si == s.size();
    const Atom& a = atoms[ai];
    if (a.quant == 0) return si < s.size() && a.accepts(s[si]) && matchHere(atoms, ai + 1, s, si + 1, anchorEnd);
    size_t minCount = a.quant == '+' ? 1 : 0;
    size_t maxCount = a.quant == '?' ? 1 : s.size() - si;
    size_t count = 0;
    while (count < maxCount && si + count < s.size() && a.accepts(s[si + count])) ++count;
    // k is compared before it is decremented, so the unsigned counter can visit 0 without
    // wrapping. With '+' and no accepted character the body never runs and the match fails.
    for (size_t k = count + 1; k-- > minCount;)  // greedy, then shorter
        if (matchHere(atoms, ai + 1, s, si + k, anchorEnd)) return true;
    return false;
}

}  // namespace

// Finds the pattern anywhere in the text unless '^' ties it to the start. An empty or malformed
// pattern matches nothing.
bool match(std::string_view s, std::string_view pattern) {
    std::vector<Atom> atoms;
    bool anchorStart, anchorEnd;
    if (pattern.empty() || !compile(toCodePoints(pattern), atoms, anchorStart, anchorEnd)) return false;
    std::u32string text = toCodePoints(s);
    if (anchorStart) return matchHere(atoms, 0, text, 0, anchorEnd);
    // The index just past the last character is tried too, so "$" or "x*" can match an empty text.
    for (size_t i = 0; i <= text.size(); ++i)
        if (matchHere(atoms, 0, text, i, anchorEnd)) return true;
    return false;
}

// --- character-counting variants ---------------------------------------------------------------------------

namespace {

// UTF-8 offset of the k-th character (0-based); s.size() past the end.
size_t offsetOfChar(std::string_view s, long long k) {
    size_t i = 0;
    for (long long c = 0; c < k && i < s.size(); ++c) i += utf8CharLength(s, i);
    return i;
}

}  // namespace

long long lenW(std::string_view s) {
    long long n = 0;
    for (size_t i = 0; i < s.size(); i += utf8CharLength(s, i)) ++n;
    return n;
}

std::string leftW(std::string_view s, long long n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, offsetOfChar(s, n)));
}

// The early return keeps total - n positive, so the offset is counted from the front.
std::string rightW(std::string_view s, long long n) {
    if (n <= 0) return {};
    long long total = lenW(s);
    if (n >= total) return std::string(s);
    return std::string(s.substr(offsetOfChar(s, total - n)));
}

// Start is 1-based and a negative n means to the end; an n beyond the remaining text is cut to it
// because offsetOfChar stops at the end.
std::string midW(std::string_view s, long long start, long long n) {
    if (start < 1 || n == 0) return {};
    size_t b = offsetOfChar(s, start - 1);
    if (b >= s.size()) return {};
    if (n < 0) return std::string(s.substr(b));
    std::string_view rest = s.substr(b);
    return std::string(rest.substr(0, offsetOfChar(rest, n)));
}

// Searches by bytes, then counts characters from the beginning to turn the offset into a 1-based
// position: posW("a中b", "b") is 3, where pos() gives 4.
long long posW(std::string_view s, std::string_view find, long long start) {
    if (find.empty()) return 0;
    if (start < 1) start = 1;
    size_t from = offsetOfChar(s, start - 1);
    size_t at = s.find(find, from);
    while (at != std::string_view::npos) {
        // count characters up to the match; a match inside a character (invalid bytes) is skipped
        long long k = 0;
        size_t i = 0;
        while (i < at) {
            i += utf8CharLength(s, i);
            ++k;
        }
        // Stepping by whole characters lands exactly on the match only if it begins on a
        // character; otherwise i has passed it and the search resumes one byte later.
        if (i == at) return k + 1;
        at = s.find(find, at + 1);
    }
    return 0;
}

}  // namespace rt
