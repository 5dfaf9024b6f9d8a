/*
 * Computes an EAN-13 check digit and maps thirteen digits to barcode-font characters; both
 * functions count places from one, as the standard does.
 */
#include "sysmanager/ean13.h"

namespace sysmanager {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first digit picks the row; its five letters choose the character set for places 3 to 7.
constexpr const char* kParity[10] = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB",
                                     "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};

}  // namespace

rt::Value of_ean13_check(const rt::Value& code) {
    if (code.isNull()) return rt::Value::null(rt::Kind::String);
    const std::string s = code.toString();
    int odd = 0, even = 0;
    for (std::size_t i = 1; i <= s.size() && i < 13; ++i) {
        const char c = s[i - 1];
        const int d = isDigit(c) ? c - '0' : 0;
        (i % 2 == 0 ? even : odd) += d;
    }
    // For 400638133393 the odd places sum to 20 and the even ones to 23: 3 * 23 + 20 = 89, so the
    // digit is 1. The outer remainder turns a 10 into 0.
    const int check = (10 - (3 * even + odd) % 10) % 10;
    return rt::Value(s.substr(0, 12) + static_cast<char>('0' + check));
}

std::string of_ean13_text(const rt::Value& code) {
    if (code.isNull()) return {};
    const std::string s = code.toString();
    std::string out;
    const char* pattern = kParity[0];
    for (std::size_t i = 1; i <= s.size() && i <= 13; ++i) {
        const char c = s[i - 1];
        const int d = isDigit(c) ? c - '0' : -1;
        if (d < 0) {
            // The centre guard still goes in when place 7 holds no digit.
            if (i == 7) out += '|';
            continue;
        }
        if (i == 1) {
            pattern = kParity[d];
            out += static_cast<char>('!' + d);
        } else if (i == 2) {
            out += static_cast<char>('`' + d);
        } else if (i <= 7) {
            // With first digit 4 the pattern is BAABB, so a 0 at place 3 becomes @ and a 6 at
            // place 4 stays 6.
            out += static_cast<char>((pattern[i - 3] == 'A' ? '0' : '@') + d);
        } else if (i <= 12) {
            out += static_cast<char>('P' + d);
        } else {
            out += static_cast<char>('p' + d);
        }
        if (i == 7) out += '|';
    }
    return out;
}

}  // namespace sysmanager
