#include "search/f_num2rmb.h"

#include <vector>

#include "runtime/core/error.h"

namespace search {

namespace {

// Place k (1 = units) takes the character 14 - k of this list.
const std::vector<std::string> kPlaces = {"万", "仟", "佰", "拾", "亿", "仟", "佰", "拾", "万", "仟", "佰", "拾", "元"};
const std::vector<std::string> kDigits = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};

// The last character (UTF-8) of s.
std::string lastChar(const std::string& s) {
    if (s.empty()) return {};
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return s.substr(i);
}

void dropLastChar(std::string& s) { s.resize(s.size() - lastChar(s).size()); }

bool isSection(const std::string& p) { return p == "元" || p == "万" || p == "亿"; }

std::string trimSpaces(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string f_num2rmb(const rt::Decimal& value) {
    // The words are those of the amount in cents ("#0.00", half away from zero): 0.999 is 壹元整, and an
    // amount that rounds to nothing is 零元整, never negative.
    const rt::Decimal amount = value.abs().rescaled(2);
    if (amount.sign() == 0) return "零元整";
    const bool negative = value.isNegative();
    const std::string text = amount.toString();
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? "00" : text.substr(point + 1, 2);
    const std::size_t n = whole.size();
    if (n > kPlaces.size()) rt::runtimeError(rt::kErrArrayBounds, "Array boundary exceeded");
    const int decimalsHandled = decimals == "00" ? 0 : 2;

    std::string acc = " ";
    std::string previous;
    for (std::size_t i = 1; i <= n; ++i) {
        const char d = whole[i - 1];
        std::string w = kDigits[d - '0'];
        std::string p = kPlaces[kPlaces.size() - (n - i + 1)];
        std::string last = acc == " " ? " " : lastChar(acc);
        if (w == "零" && (last == "零" || previous == "零" || isSection(p))) w.clear();
        if (d == '0' && !isSection(p)) p.clear();
        if (isSection(p) && last == "零" && d == '0') {
            dropLastChar(acc);
            last = lastChar(acc);
            // An empty 万 group after 亿 gets no 万; 元 always stands (壹万元整).
            if (p == "万" && last == "亿") p.clear();
        }
        acc += w + p;
        previous = w;
    }
    for (int j = 0; j < decimalsHandled; ++j) {
        const char d = decimals[j];
        const std::string word = (d == '0' && j == 1) ? std::string() : kDigits[d - '0'];
        acc += word;
        if (d != '0') acc += j == 0 ? "角" : "分";
    }
    if (decimalsHandled == 0) acc += "整";
    if (amount < rt::Decimal(1)) acc = "零" + trimSpaces(acc);
    if (negative) acc = "负" + acc;
    return acc;
}

}  // namespace search
