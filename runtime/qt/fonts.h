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

// The installed families tried, in order, for a face name (first one is what QFont asks for first).
QStringList familiesFor(const QString& face);

// Symbol faces (Webdings) have no glyphs here: their characters are markers the canvas draws itself.
enum class Marker { None, TriangleUp, TriangleDown, TriangleLeft, TriangleRight };
bool isSymbolFace(const QString& face);
Marker webdingsMarker(QChar c);

}  // namespace rt::qt
