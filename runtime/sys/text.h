// Text functions with the byte semantics of code page 936.
//
// Text is UTF-8 in memory, but the program's rules count bytes of GBK: an ASCII character and the euro sign
// (0x80) are one byte, every other character two. Positions and lengths of len/left/right/mid/pos/replace/fill are such byte
// counts (1-based positions). No function ever splits a character: where a byte position falls inside a
// two-byte character, that character stays out of the piece being cut (see left() and mid()).
// The ...W variants count characters instead of bytes.
//
// Characters outside GBK (emoji, rare CJK extensions) count 2 as well: the original code page could not
// hold them at all, and counting every non-ASCII character alike keeps widths stable for any text the
// database may contain. The same holds for bytes that are not valid UTF-8: each counts as one character
// of width 2 and is carried through unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// --- characters -------------------------------------------------------------------------------------------

// Number of bytes of the UTF-8 character starting at s[i] (1 for a byte that starts no valid sequence).
size_t utf8CharLength(std::string_view s, size_t i);
// The code point at s[i]; U+FFFD for an invalid sequence. len (optional) receives its byte length.
char32_t decodeUtf8(std::string_view s, size_t i, size_t* len = nullptr);
std::string encodeUtf8(char32_t cp);
std::u32string toCodePoints(std::string_view s);
bool isValidUtf8(std::string_view s);

// The code page's one single-byte character beyond ASCII: the euro sign, byte 0x80.
inline constexpr char32_t kEuroSign = 0x20AC;
inline constexpr long long kEuroByte = 0x80;

// Width of a character in code-page-936 bytes: 1 for ASCII and the euro sign, 2 for everything else (also
// outside GBK).
int cp936Width(char32_t cp);
// The double-byte code of a character in code page 936 (lead byte * 256 + trail byte), the user-defined
// area (U+E000..U+E765 at AAA1..AFFE, F8A1..FEFE, A140..A7A0) included; nullopt for the single-byte
// characters (ASCII, the euro sign) and for characters the code page lacks. Used where characters are
// ordered by their code (pinyin initials).
std::optional<uint16_t> gbkCode(char32_t cp);

// Real conversions through iconv. GB18030 holds every Unicode character; invalid UTF-8 input bytes
// become '?'. fromGb18030 turns undecodable bytes into U+FFFD.
std::string toGb18030(std::string_view utf8);
std::string fromGb18030(std::string_view bytes);

// A text as it may reach paper or another program's cells: tabs, line breaks ("\r\n" as one) and the line
// and paragraph separators become one blank each, every other control character (C0, DEL, C1) is dropped.
// What a person typed or pasted never sends a printer command or splits a cell.
std::string printableText(std::string_view utf8);
// The bytes a receipt printer gets for a text: printableText in GB18030 (a character it cannot hold, or a
// byte that is no character, becomes '?'): never a byte of the printer's commands.
std::string receiptText(std::string_view utf8);

// --- byte-counting functions (code page 936) ---------------------------------------------------------------

long long len(std::string_view s);
// The leading characters that fit wholly in n bytes. A character whose second byte would lie beyond n is
// left out, so left("中文abc", 3) is "中". With keepStarted, a character whose FIRST byte lies within n
// is kept whole instead (the rule of cutting "at most up to the character begun").
std::string left(std::string_view s, long long n, bool keepStarted = false);
// The trailing characters that fit wholly in the last n bytes.
std::string right(std::string_view s, long long n);
// From byte position start (1-based), at most n bytes (n < 0: to the end). A character is taken only when
// all its bytes lie within [start, start + n - 1]: a start on the second byte of a character skips it, a
// character cut by the end is left out. start < 1 or beyond the text gives "".
std::string mid(std::string_view s, long long start, long long n = -1);
// Byte position of the first occurrence of find at or after byte position start; 0 when none (or when
// find is empty). Matches always begin on a character.
long long pos(std::string_view s, std::string_view find, long long start = 1);
// Position of the last occurrence (0 when none).
long long lastPos(std::string_view s, std::string_view find);

// Blanks (ASCII spaces) only, as the runtime's Trim does; full-width spaces stay.
std::string leftTrim(std::string_view s);
std::string rightTrim(std::string_view s);
std::string trim(std::string_view s);
// Latin letters only; every other character is unchanged.
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Replace(s, start, n, new) = left(s, start - 1) + new + mid(s, start + n): a character touched by the
// range is replaced whole. start beyond the end appends. start < 1 counts as 1, n < 0 as 0.
std::string replace(std::string_view s, long long start, long long n, std::string_view with);
// Every occurrence of what replaced by with (none when what is empty).
std::string replaceAll(std::string_view s, std::string_view what, std::string_view with);
// s repeated to n bytes; the last copy is cut at a whole character, so the result may be one byte short.
std::string fill(std::string_view s, long long n);
std::string space(long long n);

// Char(n): 0..127 gives that ASCII character, 128 the euro sign, a double-byte code its character (the
// user-defined area gives its private-use characters); anything else "".
std::string charOf(long long code);
// Asc(s): code of the first character: its ASCII value, 128 for the euro sign, its double-byte code, 63 ('?')
// for a character the code page lacks
// (what the code page made of it), 0 for "".
long long asc(std::string_view s);
// Unicode code point variants (CharW/AscW).
std::string charW(char32_t cp);
long long ascW(std::string_view s);

// Characters in reverse order (never bytes).
std::string reverse(std::string_view s);

// The runtime's simple pattern match: ^ $ . * + ? [abc] [a-z] [^...] and \ to take the next character
// literally. Unanchored patterns match anywhere. A malformed pattern matches nothing.
bool match(std::string_view s, std::string_view pattern);

// --- character-counting variants ---------------------------------------------------------------------------

long long lenW(std::string_view s);
std::string leftW(std::string_view s, long long n);
std::string rightW(std::string_view s, long long n);
std::string midW(std::string_view s, long long start, long long n = -1);
long long posW(std::string_view s, std::string_view find, long long start = 1);

// --- positions ----------------------------------------------------------------------------------------------

// Byte offset into the UTF-8 text for a 1-based code-page-936 byte position, rounded up to the next
// character start when the position falls inside a character; s.size() past the end.
size_t utf8OffsetOfBytePos(std::string_view s, long long bytePos);
// 1-based code-page-936 byte position of the character starting at the UTF-8 offset.
long long bytePosOfUtf8Offset(std::string_view s, size_t offset);

}  // namespace rt
