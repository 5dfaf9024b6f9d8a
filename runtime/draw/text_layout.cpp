/*
 * Turns a string into positioned lines, using a caller's measuring function or the fixed metrics
 * defined here. layoutText() splits the text into paragraphs, strips the prefix marks, expands
 * tabs, wraps, shortens with an ellipsis, and finally places the boxes from top to bottom. Each
 * stage works on the output of the one before, so their order matters. Offsets and lengths are in
 * bytes, while breaks and cuts fall on UTF-8 character boundaries. calcRect() afterwards derives a
 * rectangle from the finished layout.
 */
#include "runtime/draw/text_layout.h"

#include <algorithm>

#include "runtime/sys/text.h"

namespace rt::draw {

namespace fixedmetrics {

int charHeight(const Font& f) { return f.height == 0 ? 12 : std::abs(f.height); }

// The half width is an integer division, so height 13 gives 6 for an ASCII character and 13 for
// others.
int charWidth(char32_t cp, const Font& f) {
    const int h = charHeight(f);
    return cp < 0x80 ? h / 2 : h;
}

int textWidth(std::string_view text, const Font& f) {
    int w = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const char32_t cp = decodeUtf8(text, i, &len);
        w += charWidth(cp, f);
        // A reported length of 0 still advances one byte; otherwise the loop would never end.
        i += len ? len : 1;
    }
    return w;
}

TextMetrics metrics(const Font& f) {
    const int h = charHeight(f);
    TextMetrics m;
    m.height = h;
    m.descent = h / 5;
    // Taken as the remainder, so ascent and descent add up to the height despite rounding: 12
    // gives 2 and 10.
    m.ascent = h - m.descent;
    m.internalLeading = 0;
    m.aveCharWidth = h / 2;
    m.maxCharWidth = h;
    return m;
}

}  // namespace fixedmetrics

namespace {

// Removes prefix marks: "&&" is "&", "&x" shows x underlined, a lone "&" at the end disappears.
std::string stripPrefix(std::string_view s, unsigned format, std::vector<int>* marks) {
    if (format & dt::NoPrefix) return std::string(s);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            // Records where the next character will land in the output: "Save && &Exit" becomes
            // "Save & Exit" with mark 7. HidePrefix removes the "&" without leaving a mark.
            if (i + 1 < s.size() && !(format & dt::HidePrefix)) marks->push_back(static_cast<int>(out.size()));
            continue;
        }
        out += s[i];
    }
    return out;
}

// A tab advances to the next stop and yields at least one blank even when the text already ends on
// a stop. With average width 6 the stops lie 48 apart, so text 18 wide gets five blanks of width
// 6.
std::string expandTabs(std::string_view s, int aveCharWidth, const MeasureFn& width) {
    std::string out;
    const int stop = std::max(1, aveCharWidth * 8);
    for (char c : s) {
        if (c != '\t') {
            out += c;
            continue;
        }
        const int w = width(out);
        const int target = (w / stop + 1) * stop;
        // The minimum of 1 lets the loop below finish when the measuring function gives a blank no
        // width.
        const int space = std::max(1, width(" "));
        int cur = w;
        do {
            out += ' ';
            cur += space;
        } while (cur < target);
    }
    return out;
}

bool breakableAfter(std::string_view s, size_t pos, size_t len) {
    // A blank, or a non-ASCII (CJK) character: lines may break after either.
    return s[pos] == ' ' || len > 1;
}

// Splits one paragraph into lines no wider than `maxWidth`, breaking after blanks and CJK characters; a
// word longer than the line stays whole.
std::vector<std::string> wrap(const std::string& para, int maxWidth, const MeasureFn& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < para.size()) {
        size_t lastBreak = std::string::npos;
        size_t i = start;
        size_t end = para.size();
        while (i < para.size()) {
            const size_t len = std::max<size_t>(1, utf8CharLength(para, i));
            // A blank may overhang the margin because it is trimmed later. At 6 per character and
            // width 30, "aa bb cc" yields "aa bb"; if the blank after "bb" counted, the line would
            // shrink to "aa".
            if (width(std::string_view(para).substr(start, i + len - start)) > maxWidth && para[i] != ' ') {
                // npos means no break was found before the overflow, which the block below
                // resolves.
                end = lastBreak != std::string::npos ? lastBreak : std::string::npos;
                break;
            }
            if (breakableAfter(para, i, len)) lastBreak = i + len;
            i += len;
        }
        if (end == std::string::npos) {
            // the first word is too long: keep it whole up to its next break
            size_t j = i;
            while (j < para.size()) {
                const size_t len = std::max<size_t>(1, utf8CharLength(para, j));
                const bool brk = breakableAfter(para, j, len);
                j += len;
                if (brk) break;
            }
            end = j;
        }
        std::string line = para.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        // The blanks at the break belong to neither line, so a continuation line starts with its
        // word.
        start = end;
        while (start < para.size() && para[start] == ' ') ++start;
    }
    // An empty paragraph still yields one line, so it keeps its height in the layout.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Tries the longest cut first and drops whole characters. At 6 per character and width 30,
// "abcdef" becomes "ab...". When not even the dots fit, they are returned alone and exceed
// maxWidth.
std::string ellipsize(const std::string& s, int maxWidth, const MeasureFn& width) {
    if (width(s) <= maxWidth) return s;
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); i += std::max<size_t>(1, utf8CharLength(s, i))) starts.push_back(i);
    for (size_t n = starts.size(); n-- > 0;) {
        std::string cut = s.substr(0, starts[n]) + "...";
        if (width(cut) <= maxWidth) return cut;
    }
    return "...";
}

}  // namespace

TextLayout layoutText(std::string_view text, const Rect& r, unsigned format, const MeasureFn& width, int lineHeight,
                      int aveCharWidth) {
    TextLayout out;
    // Paragraphs: a single line joins everything; otherwise CR LF, LF and CR end lines.
    std::vector<std::string> paras;
    if (format & dt::SingleLine) {
        std::string s;
        for (char c : text)
            if (c != '\r' && c != '\n') s += c;
        paras.push_back(std::move(s));
    } else {
        std::string cur;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                paras.push_back(std::move(cur));
                cur.clear();
                // CR LF counts as one line end, so it does not produce an extra empty line.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                cur += text[i];
            }
        }
        // Runs for empty text too, so there is at least one paragraph; text ending in a line break
        // gets an empty last line.
        paras.push_back(std::move(cur));
    }
    const int maxWidth = r.width();
    for (auto& para : paras) {
        std::vector<int> marks;
        std::string shown = stripPrefix(para, format, &marks);
        if (format & dt::ExpandTabs) shown = expandTabs(shown, aveCharWidth, width);
        std::vector<std::string> pieces;
        if ((format & dt::WordBreak) && !(format & dt::SingleLine))
            pieces = wrap(shown, maxWidth, width);
        else
            pieces.push_back(shown);
        size_t consumed = 0;  // offset of each piece in `shown`, to carry the prefix marks over
        for (auto& piece : pieces) {
            // wrap() dropped the blanks between pieces, so the true start of each piece is
            // searched from the end of the previous one.
            const size_t at = shown.find(piece, consumed);
            const size_t base = at == std::string::npos ? consumed : at;
            TextLine line;
            for (int m : marks)
                if (m >= static_cast<int>(base) && m < static_cast<int>(base + piece.size()))
                    line.underlined.push_back(m - static_cast<int>(base));
            consumed = base + piece.size();
            if (format & (dt::EndEllipsis | dt::PathEllipsis | dt::WordEllipsis)) {
                std::string cut = ellipsize(piece, maxWidth, width);
                if (cut != piece) {
                    // The last three bytes of cut are the dots; a mark at or after them belongs to
                    // a character that was cut away. "ab..." keeps marks 0 and 1.
                    std::erase_if(line.underlined, [&](int m) { return m >= static_cast<int>(cut.size()) - 3; });
                    piece = std::move(cut);
                }
            }
            line.text = piece;
            out.lines.push_back(std::move(line));
        }
    }
    const int total = static_cast<int>(out.lines.size()) * lineHeight;
    int y = r.top;
    if ((format & dt::SingleLine) && !(format & dt::CalcRect)) {
        if (format & dt::Bottom) y = r.bottom - lineHeight;
        else if (format & dt::VCenter) y = r.top + (r.height() - lineHeight) / 2;
    }
    for (auto& line : out.lines) {
        const int w = width(line.text);
        int x = r.left;
        // Text wider than r gives a negative difference and sticks out on both sides: width 80 in
        // 60 starts 10 left of r.
        if (format & dt::Center) x = r.left + (maxWidth - w) / 2;
        else if (format & dt::Right) x = r.right - w;
        line.box = {x, y, x + w, y + lineHeight};
        out.bounds = &line == &out.lines.front() ? line.box : out.bounds.united(line.box);
        y += lineHeight;
    }
    // For a vertically aligned line the height runs from r.top to the line's bottom, 9 + 12 = 21
    // in the VCenter case above, not just the line height.
    out.height = (format & dt::SingleLine) && (format & (dt::VCenter | dt::Bottom)) && !(format & dt::CalcRect)
                     ? (out.lines.empty() ? 0 : out.lines.front().box.bottom - r.top)
                     : total;
    return out;
}

Rect calcRect(const TextLayout& layout, const Rect& r, unsigned format) {
    Rect out = r;
    int maxW = 0;
    for (const auto& l : layout.lines) maxW = std::max(maxW, l.box.width());
    const int lines = static_cast<int>(layout.lines.size());
    const int lineH = lines ? layout.lines.front().box.height() : 0;
    // Wrapped text keeps the given width unless an unbreakable word is wider; otherwise the right
    // edge fits the widest line.
    if (!((format & dt::WordBreak) && !(format & dt::SingleLine)) || maxW > r.width()) out.right = r.left + maxW;
    out.bottom = r.top + lines * lineH;
    return out;
}

}  // namespace rt::draw
