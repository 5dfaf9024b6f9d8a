/*
 * Adds up three columns of a bill list for display in three text controls, and offers a bitwise OR
 * and a text clean-up beside that. Both countrow variants just choose two column names; totals
 * adds totul as the third, walks the rows and formats each sum through moneyMask. Nothing is kept
 * between calls.
 */
#include "toolbar/countrow.h"

#include "runtime/core/system.h"

namespace toolbar {

namespace {

void totals(rt::dw::Engine& dw, const char* c1, const char* c2, rt::Control& first, rt::Control& second,
            rt::Control& third) {
    std::optional<rt::Decimal> sum[3] = {rt::Decimal(0), rt::Decimal(0), rt::Decimal(0)};
    const char* columns[3] = {c1, c2, "totul"};
    const long n = dw.RowCount();
    for (long r = 1; r <= n; ++r)
        for (int k = 0; k < 3; ++k) {
            const rt::Value v = dw.GetItem(r, columns[k]);
            // A null empties the sum for good, as later rows find nothing to add to: 100, null, 50
            // shows an empty text, while a list without rows shows ￥00.
            if (v.isNull())
                sum[k].reset();
            else if (sum[k])
                sum[k] = *sum[k] + v.toDecimal();
        }
    rt::Control* shown[3] = {&first, &second, &third};
    for (int k = 0; k < 3; ++k) shown[k]->setText(sum[k] ? moneyMask(*sum[k]) : std::string());
}

}  // namespace

std::string moneyMask(const rt::Decimal& total) {
    const rt::Decimal whole = total.round(0);
    std::string digits = whole.abs().rescaled(0).toString();
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 (seven digits) commas go in at i = 1 and i = 4, giving 1,234,567; testing i
        // first keeps 123 from starting with a comma.
        if (i && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return (whole.isNegative() ? "-￥" : "￥") + grouped;
}

void countrow(rt::dw::Engine& dw, rt::Control& first, rt::Control& second, rt::Control& third) {
    totals(dw, "jfdfk_endfk", "jfdfk_qfk", first, second, third);
}

void countrow_xsh(rt::dw::Engine& dw, rt::Control& first, rt::Control& second, rt::Control& third) {
    totals(dw, "xshdshk_endshk", "xshdshk_qshk", first, second, third);
}

int bitor_(const std::vector<int>& values) {
    if (values.size() < 2) {
        rt::messageBox("Error", "This function needs 2 values!", rt::Icon::StopSign, rt::Buttons::OK);
        return -1;
    }
    unsigned result = 0;
    for (int v : values) result |= static_cast<unsigned>(v);
    return static_cast<int>(result);
}

std::optional<std::string> f_strip(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string s = *text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n' || c == '"') c = ' ';
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    // Only the ends are trimmed: a tab, A, CR, LF, B becomes A, two blanks, B.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace toolbar
