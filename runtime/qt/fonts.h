// Maps the program's font face names (Windows faces, many of them Chinese) to faces installed here.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace rt::qt {

// The face to use for a face name the program asks for. Chinese faces go to an installed CJK face of the
// same style (serif for 宋体/新宋体/楷体, sans for 黑体); Latin UI faces to an installed sans face with a
// CJK fallback, so mixed text still shows its Chinese characters.
QFont mapFont(const QString& face, int pixelSize, int weight = 400, bool italic = false, bool underline = false);

// Pixel size of a font given in the runtime's text size (negative: points).
int fontPixels(int textSize);

// The line a text takes in the program's boxes. Those boxes were sized for faces whose ascent and descent
// stay close to the character height; the CJK faces here reserve far more above and below their glyphs,
// which pushes text down and cuts it off in a box one line high. The ascent and descent are therefore
// capped at what a Latin UI face of the same size gives (the glyphs of both kinds fit inside).
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};
LineMetrics lineMetrics(const QFont& font);

// The width a top-level window needs for its title bar to show `title` whole: the title in the bold face
// window managers write titles in, and room for the frame's icon and its minimise, maximise and close
// buttons. A window narrower than that shows its title cut ("条…示").
int titleBarWidth(const QString& title, const QFont& font);

// The installed families tried, in order, for a face name (first one is what QFont asks for first).
QStringList familiesFor(const QString& face);

// Symbol faces (Webdings) have no glyphs here: their characters are markers the canvas draws itself.
enum class Marker { None, TriangleUp, TriangleDown, TriangleLeft, TriangleRight };
bool isSymbolFace(const QString& face);
Marker webdingsMarker(QChar c);

}  // namespace rt::qt
