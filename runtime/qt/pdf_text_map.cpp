/*
 * Gives radical glyphs their ideograph codes back in a finished PDF by editing its character maps
 * as raw bytes. mendPdfTextMaps loads the whole file, walks each begincmap block by section and
 * line, and hands lines to mendLine, which steps past the source codes and passes the destinations
 * to mendCode. mendCode asks unifiedIdeograph for the replacement and overwrites four hex digits
 * with four others. A flag carried back up through these calls decides whether the file is written
 * at all.
 */
#include "runtime/qt/pdf_text_map.h"

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QStringList>
#include <mutex>
#include <unordered_map>

#include "runtime/qt/fonts.h"

namespace rt::qt {
namespace {

bool isKangxi(char32_t c) { return c >= 0x2F00 && c <= 0x2FD5; }
bool isSupplement(char32_t c) { return c >= 0x2E80 && c <= 0x2EF3; }

// The radicals supplement has no compatibility decomposition: its ideograph is the one the installed CJK
// faces draw with the same glyph.
const std::unordered_map<char32_t, char32_t>& supplementMap() {
    static std::unordered_map<char32_t, char32_t> map;
    static std::once_flag once;
    std::call_once(once, [] {
        QString ideographs;
        for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) ideographs += QString::fromUcs4(&c, 1);
        QString radicals;
        for (char32_t c = 0x2E80; c <= 0x2EF3; ++c) radicals += QString::fromUcs4(&c, 1);
        // Order matters: a radical keeps the ideograph of the first face that resolves it, so
        // earlier families win.
        for (const QString& family : familiesFor(QStringLiteral("宋体")) + familiesFor(QStringLiteral("黑体"))) {
            const QRawFont raw = QRawFont::fromFont(QFont(family));
            if (!raw.isValid()) continue;
            const QList<quint32> ig = raw.glyphIndexesForString(ideographs);
            const QList<quint32> rg = raw.glyphIndexesForString(radicals);
            std::unordered_map<quint32, char32_t> byGlyph;
            // Runs from high to low so that, when several ideographs share a glyph, the lowest is
            // written last and stays. Glyph 0 means a missing glyph and is skipped, or characters
            // the face lacks would seem to match each other.
            for (qsizetype i = ig.size() - 1; i >= 0; --i)
                if (ig[i]) byGlyph[ig[i]] = 0x4E00 + static_cast<char32_t>(i);
            for (qsizetype i = 0; i < rg.size(); ++i) {
                const char32_t r = 0x2E80 + static_cast<char32_t>(i);
                auto at = byGlyph.find(rg[i]);
                if (rg[i] && at != byGlyph.end() && !map.count(r)) map[r] = at->second;
            }
        }
    });
    return map;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Rewrites one "<XXXX>" destination in place when it names a radical.
bool mendCode(QByteArray& d, qsizetype at) {
    // Needs exactly four digits between the brackets; a longer destination, such as a surrogate
    // pair, is left alone.
    if (at + 5 >= d.size() || d[at] != '<' || d[at + 5] != '>') return false;
    char32_t c = 0;
    for (int k = 1; k <= 4; ++k) {
        const int v = hexValue(d[at + k]);
        if (v < 0) return false;
        c = c * 16 + static_cast<char32_t>(v);
    }
    const char32_t u = unifiedIdeograph(c);
    // An ideograph above 0xFFFF would need more than four digits and shift the bytes after it.
    if (u == c || u > 0xFFFF) return false;
    const QByteArray hex = QByteArray::number(static_cast<uint>(u), 16).toUpper().rightJustified(4, '0');
    for (int k = 0; k < 4; ++k) d[at + 1 + k] = hex[k];
    return true;
}

// The codes of one line of a bfchar or bfrange section, by their place: sources first, then destinations.
bool mendLine(QByteArray& d, qsizetype from, qsizetype to, int sources) {
    bool changed = false;
    int seen = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (d[i] != '<') continue;
        // With sources = 1, "<0003> <2F00>" skips 0003 and turns 2F00 into 4E00.
        if (seen++ >= sources) changed |= mendCode(d, i);
        const qsizetype close = d.indexOf('>', i);
        if (close < 0 || close > to) break;
        i = close;
    }
    return changed;
}

}  // namespace

char32_t unifiedIdeograph(char32_t c) {
    if (isKangxi(c)) {
        const QString n = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
        const QList<uint> u = n.toUcs4();
        return u.size() == 1 ? static_cast<char32_t>(u[0]) : c;
    }
    if (isSupplement(c)) {
        const auto& m = supplementMap();
        auto at = m.find(c);
        return at == m.end() ? c : at->second;
    }
    return c;
}

bool mendPdfTextMaps(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray d = f.readAll();
    f.close();
    bool changed = false;
    for (qsizetype cmap = d.indexOf("begincmap"); cmap >= 0; cmap = d.indexOf("begincmap", cmap + 1)) {
        const qsizetype end = d.indexOf("endcmap", cmap);
        if (end < 0) break;
        // Sections: "n beginbfchar ... endbfchar" (source, destination) and "n beginbfrange ... endbfrange"
        // (first, last, then a destination or an array of them).
        for (const auto& [begin, stop, sources] : {std::tuple{"beginbfchar", "endbfchar", 1},
                                                   std::tuple{"beginbfrange", "endbfrange", 2}}) {
            for (qsizetype s = d.indexOf(begin, cmap); s >= 0 && s < end; s = d.indexOf(begin, s + 1)) {
                const qsizetype e = d.indexOf(stop, s);
                if (e < 0 || e > end) break;
                qsizetype line = d.indexOf('\n', s);
                // mendLine counts codes afresh for each line, so this relies on one mapping per
                // line, the first on the line after the section's opening keyword.
                while (line >= 0 && line < e) {
                    qsizetype next = d.indexOf('\n', line + 1);
                    if (next < 0 || next > e) next = e;
                    // A range with one destination maps consecutive codes: only a single code is mended.
                    const bool single = sources == 1 || d.mid(line, next - line).contains('[') ||
                                        (d.mid(line, next - line).count('<') == 3 &&
                                         d.mid(line + 1, 6) == d.mid(d.indexOf('<', line + 7), 6));
                    // "<0005> <0005> <2F00>" is mended, but "<0005> <0007> <2F00>" is not:
                    // starting at 4E00 would give code 0006 the value 4E01, which is not the
                    // ideograph of 2F01.
                    if (single) changed |= mendLine(d, line, next, sources);
                    line = next < e ? next : -1;
                }
            }
        }
        cmap = end;
    }
    if (!changed) return true;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Flushing here makes a failure to write buffered bytes show up in the result.
    const bool written = f.write(d) == d.size() && f.flush();
    f.close();
    return written && f.error() == QFileDevice::NoError;
}

}  // namespace rt::qt
