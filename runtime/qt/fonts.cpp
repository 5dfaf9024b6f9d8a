/*
 * Turns a requested face name into an ordered list of installed families and builds fonts from it.
 * familiesFor matches the trimmed name against known groups and joins two candidate lists, usually
 * one for Latin and one for Chinese characters, and mapFont adds size, weight and style. The
 * remaining functions measure lines and title bars and convert text sizes. All lookups share one
 * list of installed families, read a single time.
 */
#include "runtime/qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>
#include <algorithm>
#include <mutex>

namespace rt::qt {
namespace {

// The font database is read on the first call and kept, so families installed later are not
// noticed. Qt needs its GUI application to exist before that call.
const QStringList& installed() {
    static QStringList fams;
    static std::once_flag once;
    std::call_once(once, [] { fams = QFontDatabase::families(); });
    return fams;
}

// The first candidate that exists, or the first candidate when none does (QFont then falls back itself).
QStringList pick(std::initializer_list<const char*> candidates) {
    QStringList out;
    // Every installed candidate is kept in order of preference, and the result is empty when none
    // is installed.
    for (const char* c : candidates) {
        const QString name = QString::fromUtf8(c);
        if (installed().contains(name, Qt::CaseInsensitive)) out << name;
    }
    return out;
}

QStringList serifCjk() { return pick({"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC", "Droid Sans Fallback"}); }
QStringList sansCjk() { return pick({"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback"}); }
QStringList kaiCjk() { return pick({"AR PL UKai CN", "Noto Serif CJK SC", "Noto Sans CJK SC", "Droid Sans Fallback"}); }
QStringList monoCjk() { return pick({"Noto Sans Mono CJK SC", "DejaVu Sans Mono", "Noto Sans CJK SC"}); }
QStringList sansLatin() { return pick({"DejaVu Sans", "Liberation Sans", "Noto Sans"}); }
QStringList arialLike() { return pick({"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans"}); }

// Keeps the order of a and appends what is new from b. Noto Sans CJK SC, named by both the mono
// and the sans list, stays at its earlier position.
QStringList merge(QStringList a, const QStringList& b) {
    for (const QString& s : b)
        if (!a.contains(s)) a << s;
    return a;
}

}  // namespace

bool isSymbolFace(const QString& face) {
    const QString f = face.trimmed().toLower();
    return f == "webdings" || f == "wingdings" || f == "marlett";
}

Marker webdingsMarker(QChar c) {
    switch (c.unicode()) {
        case '5': return Marker::TriangleUp;
        case '6': return Marker::TriangleDown;
        case '3': return Marker::TriangleLeft;
        case '4': return Marker::TriangleRight;
        default: return Marker::None;
    }
}

QStringList familiesFor(const QString& faceIn) {
    const QString face = faceIn.trimmed();
    const QString f = face.toLower();
    if (face == QStringLiteral("宋体") || face == QStringLiteral("新宋体") || f == "simsun" || f == "nsimsun")
        return merge(serifCjk(), sansLatin());
    if (face == QStringLiteral("黑体") || f == "simhei" || face == QStringLiteral("微软雅黑"))
        return merge(sansCjk(), sansLatin());
    // A prefix match, so that names with a suffix such as 楷体_GB2312 come here too.
    if (face.startsWith(QStringLiteral("楷体")) || f.startsWith("kaiti"))
        return merge(kaiCjk(), sansLatin());
    if (face.startsWith(QStringLiteral("仿宋")))
        return merge(serifCjk(), sansLatin());
    if (f == "arial" || f == "helvetica")
        return merge(arialLike(), sansCjk());
    if (f == "courier" || f == "courier new" || f == "fixedsys" || f == "terminal")
        return merge(monoCjk(), sansCjk());
    if (f == "times new roman" || f == "times")
        return merge(pick({"Liberation Serif", "DejaVu Serif", "Noto Serif"}), serifCjk());
    // An empty name takes the same UI faces. Symbol faces do too, and must be caught before the
    // installed check below, which would otherwise use such a face if it were present.
    if (f.isEmpty() || f == "tahoma" || f == "ms sans serif" || f == "system" || f == "ms shell dlg" ||
        f == "verdana" || isSymbolFace(face))
        return merge(sansLatin(), sansCjk());
    // An installed face is used as asked, with the CJK fallback.
    if (installed().contains(face, Qt::CaseInsensitive)) return merge(QStringList{face}, sansCjk());
    return merge(sansLatin(), sansCjk());
}

LineMetrics lineMetrics(const QFont& font) {
    const QFontMetrics fm(font);
    // pixelSize() is -1 for a font sized in points; QFontInfo then gives the size in pixels.
    const int em = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    LineMetrics m;
    // At 12 pixels the caps are ceil(11.16) = 12 and ceil(2.88) = 3, so a line is at most 15 high.
    // A face that reports less keeps its own values.
    m.ascent = std::min(fm.ascent(), static_cast<int>(std::ceil(em * 0.93)));
    m.descent = std::min(fm.descent(), static_cast<int>(std::ceil(em * 0.24)));
    return m;
}

int titleBarWidth(const QString& title, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    // The frame's icon and three buttons (about 20 pixels each) and the margins around the title.
    constexpr int kFrameButtons = 4 * 20 + 24;
    return QFontMetrics(bold).horizontalAdvance(title) + kFrameButtons;
}

QFont mapFont(const QString& face, int pixelSize, int weight, bool italic, bool underline) {
    QFont font;
    const QStringList fams = familiesFor(face);
    // With no candidate installed the list is empty and the font keeps its default family.
    if (!fams.isEmpty()) font.setFamilies(fams);
    // Qt rejects a pixel size of zero or less, so 12 stands in, the same default fontPixels gives
    // for 0.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 12);
    // The program's weights are the 100..900 scale; Qt 6 uses the same scale.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight <= 0 ? 400 : weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int fontPixels(int textSize) {
    // Points at 96 dpi: -9 becomes 12 pixels and -10 becomes 13 (13.33 rounded). The floor of 1
    // keeps the size valid for setPixelSize.
    if (textSize < 0) return std::max(1, static_cast<int>(std::lround(-textSize * 96.0 / 72.0)));
    if (textSize == 0) return 12;
    return textSize;  // positive sizes are pixels
}

}  // namespace rt::qt
