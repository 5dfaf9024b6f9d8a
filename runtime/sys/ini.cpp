/*
 * Reads, sets and removes single keys in INI files, keeping the other lines with their comments,
 * blanks and line ends. Each operation reads the whole file, splits it into views over that text,
 * and finds the key by section and name without regard to ASCII case. The two writers rebuild the
 * text from those lines and hand it to writeFileAtomic, holding one mutex from the read to the
 * write. encodeIniValue and decodeIniValue work as a pair, so values with line breaks or outer
 * blanks survive the trip. A writer that fails returns -1 and leaves the reason for profileError.
 */
#include "runtime/sys/ini.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace rt {
namespace {

// One per thread, so a failure elsewhere cannot replace the message before the caller reads it.
// Success does not clear it, so it has a meaning only right after a -1.
thread_local std::string tError;

// Guards the whole read, change and write. Without it two threads could start from the same old
// text, and the later write would drop the earlier one's key.
std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A line and its role. The views point into the text given to splitLines, so that text must
// outlive the lines and stay unchanged. Joining body and eol of all lines gives the text back
// exactly, which the writers rely on.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view body;  // without its line break
    std::string_view eol;   // "\n", "\r\n" or a bare "\r"; the last line's may be ""
    std::string_view name;  // section or key name, trimmed
    size_t valueStart = 0;  // offset in body where the value text starts (keys)
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        // CR, LF and CR LF all end a line: a file saved with CR alone is as many lines as it shows.
        size_t nl = text.find_first_of("\r\n", start);
        Line l;
        if (nl == std::string_view::npos) {
            l.body = text.substr(start);
            start = text.size();
        } else {
            // A CR directly followed by LF is one break of width 2; taken singly, the pair would
            // produce an extra empty line.
            const size_t width = text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n' ? 2 : 1;
            l.body = text.substr(start, nl - start);
            l.eol = text.substr(nl, width);
            start = nl + width;
        }
        std::string_view t = trimBlanks(l.body);
        // The mark is dropped only for deciding the line's kind; body keeps it, so a rewrite puts
        // it back.
        if (lines.empty() && t.substr(0, 3) == "\xEF\xBB\xBF") t = trimBlanks(t.substr(3));  // a UTF-8 mark
        if (!t.empty() && t.front() == '[') {
            // A line that starts with '[' but has no ']' stays Other, even when it holds an '='.
            size_t close = t.find(']');
            if (close != std::string_view::npos) {
                l.kind = Line::Section;
                l.name = trimBlanks(t.substr(1, close - 1));
            }
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            // Searched in body and not in the trimmed t, because valueStart must be an offset into
            // body. The first '=' divides: "a = b=c" has the name "a" and the value "b=c".
            size_t eq = l.body.find('=');
            if (eq != std::string_view::npos) {
                l.kind = Line::Key;
                l.name = trimBlanks(l.body.substr(0, eq));
                size_t v = eq + 1;
                while (v < l.body.size() && isBlank(l.body[v])) ++v;
                l.valueStart = v;
            }
        }
        lines.push_back(l);
    }
    return lines;
}

// The file the name stands for: an existing one whatever the case of its name, else the name as given.
std::string iniPath(std::string_view file) {
    if (auto f = findFileNoCase(file)) return *f;
    return portablePath(file);
}

// Index of the key line in the first section of that name that holds it, with the section's range.
struct Place {
    long section = -1;  // index of the first matching section header
    long key = -1;      // index of the key line
    long sectionEnd = -1;  // index after the last line of the first matching section
};

// Looks for the key in all sections of that name, while section and sectionEnd describe the first.
// For the lines [A], x=1, [B], [a], y=2, looking up y in A gives section 0, sectionEnd 2 and key
// 4. Of duplicate keys the first counts.
Place locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Place p;
    section = trimBlanks(section);
    key = trimBlanks(key);
    // Starts false, so keys above the first header belong to no section and are not found.
    bool inMatch = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::Section) {
            if (inMatch && p.sectionEnd < 0) p.sectionEnd = static_cast<long>(i);
            inMatch = equalsNoCase(l.name, section);
            if (inMatch && p.section < 0) p.section = static_cast<long>(i);
        } else if (inMatch && l.kind == Line::Key && p.key < 0 && equalsNoCase(l.name, key)) {
            p.key = static_cast<long>(i);
        }
    }
    if (p.section >= 0 && p.sectionEnd < 0) {
        // the first matching section runs to the next header or the end
        p.sectionEnd = static_cast<long>(lines.size());
        for (size_t i = static_cast<size_t>(p.section) + 1; i < lines.size(); ++i)
            if (lines[i].kind == Line::Section) {
                p.sectionEnd = static_cast<long>(i);
                break;
            }
    }
    return p;
}

std::string decoded(std::string bytes, TextCoding coding) {
    return coding == TextCoding::Cp936 ? fromGb18030(bytes) : bytes;
}

std::optional<std::string> findValue(std::string_view file, std::string_view section, std::string_view key,
                                     TextCoding coding = TextCoding::Utf8) {
    auto text = readWholeFile(iniPath(file));
    if (!text) return std::nullopt;
    // Decoded before the split: the lines hold views into *text, and assigning to it later would
    // leave them dangling.
    text = decoded(std::move(*text), coding);
    std::vector<Line> lines = splitLines(*text);
    Place p = locate(lines, section, key);
    if (p.key < 0) return std::nullopt;
    const Line& l = lines[static_cast<size_t>(p.key)];
    return decodeIniValue(l.body.substr(l.valueStart));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = fold(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Callers write "return fail(...), -1": the comma operator stores the message first and then
// yields -1.
bool fail(const std::string& why) {
    tError = why;
    return false;
}

}  // namespace

// Quotes a value only when needed. A path such as C:\data goes out as it is, because
// decodeIniValue reads escapes only between quotes.
std::string encodeIniValue(std::string_view v) {
    // Outer blanks would be trimmed on reading, and a leading quote could be taken for the start
    // of a quoted value.
    bool quote = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) || v.front() == '"');
    for (char c : v) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '[' || c == ']') quote = true;
    }
    if (!quote) return std::string(v);
    std::string out = "\"";
    for (char c : v) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    char buf[8];
                    // Byte 1 is written as \x01, so no control character reaches the file raw and
                    // the value stays on one line.
                    std::snprintf(buf, sizeof buf, "\\x%02X", u);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string decodeIniValue(std::string_view text) {
    std::string_view t = trimBlanks(text);
    // The length test keeps a lone '"' as plain text; one character cannot be both the opening and
    // the closing quote.
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::string(t);
    t = t.substr(1, t.size() - 2);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        // A backslash in last position has nothing to escape and is kept.
        if (c != '\\' || i + 1 >= t.size()) {
            out += c;
            continue;
        }
        char n = t[++i];
        switch (n) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // \x41 gives 4 * 16 + 1 = 65, an 'A'. Unless both digits are there, the \x stays
                // as text and what follows is read normally, so \x4 stays \x4.
                int h1 = i + 1 < t.size() ? hexDigit(t[i + 1]) : -1;
                int h2 = i + 2 < t.size() ? hexDigit(t[i + 2]) : -1;
                if (h1 >= 0 && h2 >= 0) {
                    out += static_cast<char>(h1 * 16 + h2);
                    i += 2;
                } else {
                    out += "\\x";
                }
                break;
            }
            default:  // not one of ours: the backslash stands for itself
                out += '\\';
                out += n;
        }
    }
    return out;
}

std::string profileString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue, TextCoding coding) {
    // The default covers a file that cannot be read and a missing section or key; a key that is
    // present with no value gives "".
    auto v = findValue(file, section, key, coding);
    return v ? *v : std::string(defaultValue);
}

long long profileInt(std::string_view file, std::string_view section, std::string_view key, long long defaultValue) {
    auto v = findValue(file, section, key);
    if (!v) return defaultValue;
    std::string_view s = trimBlanks(*v);
    bool neg = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // A value that does not start with a digit after the optional sign, an empty one included,
    // gives the default. Digits followed by other text count up to there: "12px" is 12.
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return defaultValue;
    long long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // The limit works out to 922337203685477579. Up to it n * 10 + 9 still fits in long long,
        // so neither the next line nor the negation at the end can overflow.
        if (n > (9223372036854775807LL - 9) / 10) break;  // a value too long to be a count stops here
        n = n * 10 + (s[i] - '0');
    }
    return neg ? -n : n;
}

int setProfileString(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
                     TextCoding coding) {
    std::string_view sec = trimBlanks(section), k = trimBlanks(key);
    // Names are written without escapes, so a line break in one would start a new line in the
    // file.
    auto badName = [](std::string_view n) {
        for (char c : n)
            if (c == '\n' || c == '\r' || c == '\0') return true;
        return n.empty();
    };
    if (badName(sec) || sec.find(']') != std::string_view::npos) return fail("节名“" + std::string(sec) + "”无效"), -1;
    // These marks would make splitLines read the new line differently: the name would end at its
    // first '=', and a leading '[', ';' or '#' keeps a line from being a key. k.front() is reached
    // only after badName has ruled out an empty k.
    if (badName(k) || k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';' || k.front() == '#')
        return fail("键名“" + std::string(k) + "”无效"), -1;

    // Held until return, so no other writer here can change the file between the read and the
    // replacement.
    std::lock_guard<std::mutex> lock(writeMutex());
    std::string path = iniPath(file);
    if (path.empty()) return fail("没有给出文件名"), -1;
    std::string text;
    // Starting from empty text is right only when there is no file. If something exists at the
    // path but cannot be read, going on would replace it with a file holding just this key.
    if (auto existing = readWholeFile(path))
        text = decoded(std::move(*existing), coding);
    else if (fileLength(path) >= 0 || directoryExists(path))
        return fail("无法读取文件“" + std::string(file) + "”"), -1;

    std::vector<Line> lines = splitLines(text);
    std::string eol = "\n";
    if (!lines.empty() && !lines.front().eol.empty()) eol = lines.front().eol;  // the file's own line ends
    Place p = locate(lines, sec, k);
    std::string encoded = encodeIniValue(value);

    std::string out;
    out.reserve(text.size() + k.size() + encoded.size() + sec.size() + 8);
    auto emit = [&](const Line& l) {
        out += l.body;
        out += l.eol;
    };
    if (p.key >= 0) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (static_cast<long>(i) == p.key) {
                const Line& l = lines[i];
                out += l.body.substr(0, l.valueStart);  // the key as it was written, "=" and blanks
                out += encoded;
                out += l.eol;
            } else {
                emit(lines[i]);
            }
        }
    } else if (p.section >= 0) {
        // after the section's last non-blank line, so blank lines between sections stay between them
        long insertAfter = p.section;
        // With [A], x=1, a blank line and [B], a new key for A lands after x=1. In a section
        // without lines insertAfter stays at the header, and the key goes right below it.
        for (long i = p.section + 1; i < p.sectionEnd; ++i)
            if (!trimBlanks(lines[static_cast<size_t>(i)].body).empty()) insertAfter = i;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            emit(l);
            if (static_cast<long>(i) == insertAfter) {
                // a last line without a break needs one before the new key
                if (l.eol.empty()) out += eol;
                out += std::string(k) + "=" + encoded + eol;
            }
        }
    } else {
        out = text;
        // Without a break here the new header would join the last line and not be seen as a
        // section.
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        out += "[" + std::string(sec) + "]" + eol + std::string(k) + "=" + encoded + eol;
    }
    // Mirrors the decoding above, so the file goes back in the coding it was read in.
    if (coding == TextCoding::Cp936) out = toGb18030(out);
    std::string err;
    if (!writeFileAtomic(path, out, &err)) return fail(writeFailure(file, errno)), -1;
    return 1;
}

int removeProfileKey(std::string_view file, std::string_view section, std::string_view key) {
    const std::string_view sec = trimBlanks(section), k = trimBlanks(key);
    std::lock_guard<std::mutex> lock(writeMutex());
    const std::string path = iniPath(file);
    if (path.empty()) return fail("没有给出文件名"), -1;
    auto text = readWholeFile(path);
    if (!text) {
        if (fileLength(path) >= 0 || directoryExists(path)) return fail("无法读取文件“" + std::string(file) + "”"), -1;
        return 1;  // no file: nothing to remove
    }
    const std::vector<Line> lines = splitLines(*text);
    std::string out;
    out.reserve(text->size());
    bool inMatch = false, removed = false;
    for (const Line& l : lines) {
        if (l.kind == Line::Section) inMatch = equalsNoCase(l.name, sec);
        // Drops each match in all sections of that name; if only the first went, a later duplicate
        // would become the value that findValue returns.
        if (inMatch && l.kind == Line::Key && equalsNoCase(l.name, k)) {
            removed = true;
            continue;
        }
        out += l.body;
        out += l.eol;
    }
    // Without a match the file is not rewritten, and the call still counts as a success.
    if (!removed) return 1;
    std::string err;
    if (!writeFileAtomic(path, out, &err)) return fail(writeFailure(file, errno)), -1;
    return 1;
}

std::string profileError() { return tError; }

}  // namespace rt
