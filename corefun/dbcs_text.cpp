#include "corefun/dbcs_text.h"

#include <cstdint>
#include <optional>

#include "runtime/sys/text.h"

namespace corefun {

namespace {

struct Boundary {
    uint16_t code;
    char letter;
};

// GBK codes of the first character of each initial, highest first (I, U and V start no syllable).
constexpr Boundary kBoundaries[] = {
    {0xD4D1, 'Z'}, {0xD1B9, 'Y'}, {0xCEF4, 'X'}, {0xCDDA, 'W'}, {0xCBFA, 'T'}, {0xC8F6, 'S'},
    {0xC8BB, 'R'}, {0xC6DA, 'Q'}, {0xC5BE, 'P'}, {0xC5B6, 'O'}, {0xC4C3, 'N'}, {0xC2E8, 'M'},
    {0xC0AC, 'L'}, {0xBFA6, 'K'}, {0xBBF7, 'J'}, {0xB9FE, 'H'}, {0xB8C1, 'G'}, {0xB7A2, 'F'},
    {0xB6EA, 'E'}, {0xB4EE, 'D'}, {0xB2C1, 'C'}, {0xB0C5, 'B'}, {0xB0A1, 'A'},
};

}  // namespace

std::string wf_midstring(std::string_view text, long long n) {
    if (n < 1) return {};
    return rt::left(text, n, /*keepStarted=*/true);
}

std::string wf_midstring(const rt::Value& text, const rt::Value& n) {
    if (text.isNull() || n.isNull()) return {};
    return wf_midstring(text.toString(), n.toLong());
}

std::string get_py(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t len = 0;
        char32_t cp = rt::decodeUtf8(text, i, &len);
        if (len == 0) len = 1;
        i += len;
        // A single-byte character, or one the code page turns into "?", makes the whole text give nothing.
        std::optional<uint16_t> code = rt::gbkCode(cp);
        if (!code) return {};
        for (const Boundary& b : kBoundaries) {
            if (*code >= b.code) {
                out += b.letter;
                break;
            }
        }
    }
    return out;
}

std::string get_py(const rt::Value& text) {
    if (text.isNull()) return {};
    return get_py(std::string_view(text.toString()));
}

std::string nameInitials(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = rt::utf8CharLength(name, i);
        const std::string ch = name.substr(i, n);
        out += n == 1 ? rt::upper(ch) : get_py(ch);
        i += n;
    }
    return out;
}

}  // namespace corefun
