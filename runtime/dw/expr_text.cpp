/*
 * Walks text and pattern side by side, one UTF-8 character at a time; on a mismatch the latest %
 * takes in one more character and matching resumes behind it.
 */
#include "runtime/dw/expr_text.h"

#include "runtime/sys/text.h"

namespace rt::dw::text {

// Backtracks only to the last %, so the cost stays within length(s) * length(pattern).
bool like(std::string_view s, std::string_view p) {
    size_t si = 0, pi = 0;
    size_t starP = std::string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '%') {
            while (pi < p.size() && p[pi] == '%') ++pi;
            starP = pi;
            starS = si;
            continue;
        }
        if (pi < p.size()) {
            size_t sn = rt::utf8CharLength(s, si);
            if (p[pi] == '_') {
                si += sn;
                ++pi;
                continue;
            }
            size_t pn = rt::utf8CharLength(p, pi);
            if (pn == sn && s.compare(si, sn, p.substr(pi, pn)) == 0) {
                si += sn;
                pi += pn;
                continue;
            }
        }
        if (starP == std::string_view::npos) return false;
        // For "aab" against "%ab" the second a fails against b, so starS goes from 0 to 1 and "ab"
        // then matches from there.
        starS += rt::utf8CharLength(s, starS);
        si = starS;
        pi = starP;
    }
    while (pi < p.size() && p[pi] == '%') ++pi;
    return pi == p.size();
}

}  // namespace rt::dw::text
