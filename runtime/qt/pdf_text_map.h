// Text extraction of the PDF files we write. The CJK fonts map a radical code point (Kangxi radicals,
// CJK radicals supplement) to the very glyph of its unified ideograph, and the PDF writer names each
// glyph by the lowest code point that reaches it: so "一" and "月" read back as the radicals "⼀" and
// "⽉". These functions give such glyphs their ideograph back in the files' character maps.
#pragma once

#include <QString>

namespace rt::qt {

// The unified ideograph a radical code point stands for (the code point itself when none).
char32_t unifiedIdeograph(char32_t c);

// Rewrites the destination code points of the ToUnicode maps of a PDF file in place (same length, so
// offsets stay valid). True when the file was read (and written when something changed).
bool mendPdfTextMaps(const QString& path);

}  // namespace rt::qt
