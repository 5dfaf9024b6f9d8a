/*
 * Checks text functions that take UTF-8 strings but measure them in bytes of code page 936, where
 * an ASCII character is one byte wide and a Chinese one two. Positions start at 1, and a search
 * that finds nothing gives 0. The variants ending in W count whole characters instead. Further
 * tests cover conversion to and from character codes and GB18030, a small pattern matcher, and the
 * mapping between these byte positions and UTF-8 offsets.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/sys/text.h"

namespace {

// For 中a文 the length is 2 + 1 + 2 = 5, although the string takes 7 bytes in UTF-8.
TEST(TextBytes, LengthCountsChineseAsTwo) {
    struct Case { const char* s; long long bytes; long long chars; } cases[] = {
        {"", 0, 0}, {"abc", 3, 3}, {"中a文", 5, 3}, {"中文", 4, 2}, {"￥12", 4, 3}, {"（Ｖ）", 6, 3},
        {"😀", 2, 1},  // outside GBK: counts 2 like any other non-ASCII character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::len(c.s), c.bytes) << c.s;
        EXPECT_EQ(rt::lenW(c.s), c.chars) << c.s;
    }
}

// A character that the cut would split is dropped on either side. The last 4 of the 7 bytes of
// 中文abc begin with the second half of 文, so right gives just abc.
TEST(TextBytes, CutsNeverSplitACharacter) {
    struct Case { const char* s; long long n; const char* left; const char* right; } cases[] = {
        {"中文abc", 3, "中", "abc"}, {"中文abc", 4, "中文", "abc"}, {"中文abc", 1, "", "c"},
        {"abc中文", 3, "abc", "文"}, {"abc中文", 5, "abc中", "c中文"}, {"abc中文", 6, "abc中", "bc中文"}, {"abc中文", 2, "ab", "文"}, {"abc中文", 1, "a", ""},
        {"中文", 0, "", ""}, {"中文", -2, "", ""}, {"中文", 99, "中文", "中文"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::left(c.s, c.n), c.left) << c.s << " " << c.n;
        EXPECT_EQ(rt::right(c.s, c.n), c.right) << c.s << " " << c.n;
    }
    // keepStarted: a character begun within n bytes is kept whole
    EXPECT_EQ(rt::left("ab中", 3, true), "ab中");
    EXPECT_EQ(rt::left("ab中", 2, true), "ab");
    EXPECT_EQ(rt::left("ab中", 4, true), "ab中");
}

// A length of -1 means up to the end, and a start of 0 or past the end gives nothing. In 中文abc,
// start 2 with length 2 covers the second half of 中 and the first half of 文, so the result is
// empty.
TEST(TextBytes, MidTakesOnlyWholeCharactersInTheRange) {
    struct Case { const char* s; long long start, n; const char* out; } cases[] = {
        {"中文abc", 1, 2, "中"}, {"中文abc", 2, -1, "文abc"},  // start on a second byte skips that character
        {"中文abc", 3, 2, "文"}, {"中文abc", 3, 3, "文a"},  {"中文abc", 2, 2, ""},
        {"中文abc", 5, -1, "abc"}, {"中文abc", 8, 5, ""},   {"中文abc", 0, 3, ""},
        {"abcdef", 2, 3, "bcd"},  {"a中b", 2, 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::mid(c.s, c.start, c.n), c.out) << c.s << " " << c.start << " " << c.n;
}

TEST(TextBytes, PositionsAreBytePositions) {
    EXPECT_EQ(rt::pos("中文abc", "a"), 5);
    EXPECT_EQ(rt::pos("中文abc", "文"), 3);
    // The search starts at byte 4, the second half of the first 文, so that one no longer counts
    // and the next is found at byte 8.
    EXPECT_EQ(rt::pos("中文abc文", "文", 4), 8);
    EXPECT_EQ(rt::pos("中文abc", "x"), 0);
    EXPECT_EQ(rt::pos("中文abc", ""), 0);
    EXPECT_EQ(rt::pos("abcabc", "abc", 2), 4);
    EXPECT_EQ(rt::lastPos("a\\b\\中.bmp", "\\"), 4);
    EXPECT_EQ(rt::posW("中文abc", "a"), 3);
    EXPECT_EQ(rt::posW("中文abc文", "文", 3), 6);
}

TEST(TextBytes, ReplaceFillAndSpace) {
    EXPECT_EQ(rt::replace("中文abc", 3, 2, "X"), "中Xabc");
    EXPECT_EQ(rt::replace("中文", 2, 2, "x"), "x");  // both touched characters go
    EXPECT_EQ(rt::replace("abc", 2, 0, "中"), "a中bc");
    EXPECT_EQ(rt::replace("abc", 10, 1, "d"), "abcd");
    EXPECT_EQ(rt::replaceAll("a'b'c", "'", "~'"), "a~'b~'c");
    EXPECT_EQ(rt::replaceAll("abc", "", "x"), "abc");
    // The second argument is a width in bytes: 中a is 3 wide and fits twice into 6. Below, a second
    // 中 would need 4 bytes, so a width of 3 yields one.
    EXPECT_EQ(rt::fill("中a", 6), "中a中a");
    EXPECT_EQ(rt::fill("中", 3), "中");
    EXPECT_EQ(rt::fill("-", 5), "-----");
    EXPECT_EQ(rt::len(rt::fill(" ", 256)), 256);
    EXPECT_EQ(rt::space(3), "   ");
    EXPECT_EQ(rt::space(-1), "");
}

TEST(TextBytes, TrimAndCaseTouchOnlyAsciiBlanksAndLetters) {
    EXPECT_EQ(rt::trim("  a b  "), "a b");
    EXPECT_EQ(rt::trim("\u3000a\u3000"), "\u3000a\u3000");
    // Trimming removes plain spaces only; the tab stays, as does the ideographic space above.
    EXPECT_EQ(rt::trim("\ta "), "\ta");
    EXPECT_EQ(rt::leftTrim("  x "), "x ");
    EXPECT_EQ(rt::rightTrim("  x "), "  x");
    EXPECT_EQ(rt::upper("abc中ｚ"), "ABC中ｚ");
    EXPECT_EQ(rt::lower("TODAY页Ｚ"), "today页Ｚ");
}

TEST(TextBytes, CharAscAndReverse) {
    EXPECT_EQ(rt::asc("A"), 65);
    EXPECT_EQ(rt::asc("啊"), 0xB0A1);
    EXPECT_EQ(rt::asc("匝"), 0xD4D1);
    EXPECT_EQ(rt::asc(""), 0);
    // 63 is the question mark, the substitute for a character that the code page lacks.
    EXPECT_EQ(rt::asc("😀"), 63);
    EXPECT_EQ(rt::charOf(65), "A");
    EXPECT_EQ(rt::charOf(0xB0A1), "啊");
    EXPECT_EQ(rt::charOf(0x81), "");
    EXPECT_EQ(rt::ascW("中"), 0x4E2D);
    EXPECT_EQ(rt::charW(0x4E2D), "中");
    EXPECT_EQ(rt::reverse("ab中文"), "文中ba");
    EXPECT_EQ(*rt::gbkCode(U'中'), 0xD6D0);
    EXPECT_FALSE(rt::gbkCode(U'A'));
}

TEST(TextBytes, CodePage936EuroSignAndUserDefinedArea) {
    // The euro sign is the code page's byte 0x80: one byte wide.
    EXPECT_EQ(rt::len("€"), 1);
    EXPECT_EQ(rt::len("a€中"), 4);
    EXPECT_EQ(rt::left("€中", 1), "€");
    EXPECT_EQ(rt::left("€中", 2), "€");
    EXPECT_EQ(rt::mid("中€a", 3, 2), "€a");
    EXPECT_EQ(rt::right("中€", 1), "€");
    EXPECT_EQ(rt::pos("中€a", "a"), 4);
    EXPECT_EQ(rt::asc("€"), 0x80);
    EXPECT_EQ(rt::charOf(0x80), "€");
    EXPECT_FALSE(rt::gbkCode(U'€'));  // not a double-byte character
    // The user-defined area: private-use characters at the code page's three ranges, two bytes each.
    struct Case {
        char32_t cp;
        long long code;
    };
    // The pairs sit at the edges of the ranges and rows. In the third range the second byte runs
    // from 40 to A0 but skips 7F: E504 maps to A17E, the next character E505 to A180, and after
    // A1A0 comes A240.
    const Case cases[] = {{0xE000, 0xAAA1}, {0xE05D, 0xAAFE}, {0xE05E, 0xABA1}, {0xE233, 0xAFFE},
                          {0xE234, 0xF8A1}, {0xE4C5, 0xFEFE}, {0xE4C6, 0xA140}, {0xE504, 0xA17E},
                          {0xE505, 0xA180}, {0xE525, 0xA1A0}, {0xE526, 0xA240}, {0xE765, 0xA7A0}};
    for (const Case& c : cases) {
        const std::string ch = rt::encodeUtf8(c.cp);
        EXPECT_EQ(rt::asc(ch), c.code) << std::hex << static_cast<unsigned>(c.cp);
        EXPECT_EQ(rt::charOf(c.code), ch) << std::hex << static_cast<unsigned>(c.cp);
        EXPECT_EQ(rt::len("a" + ch), 3);
    }
    // Every character of the area goes to its code and back, and no two share a code.
    std::set<long long> codes;
    for (char32_t cp = 0xE000; cp <= 0xE765; ++cp) {
        const std::string ch = rt::encodeUtf8(cp);
        const long long code = rt::asc(ch);
        ASSERT_EQ(rt::charOf(code), ch) << std::hex << static_cast<unsigned>(cp);
        codes.insert(code);
    }
    // A code shared by two characters would make the set smaller than the 1894 characters tried.
    EXPECT_EQ(codes.size(), 0xE766u - 0xE000u);
    EXPECT_EQ(rt::asc(rt::encodeUtf8(0xE766)), 63);  // past the area: not in the code page
}

TEST(TextBytes, Gb18030RoundTrip) {
    std::string s = "收银 No.1 ￥12.50 😀";
    std::string gb = rt::toGb18030(s);
    EXPECT_EQ(gb.substr(0, 4), "\xCA\xD5\xD2\xF8");  // 收银
    EXPECT_EQ(rt::fromGb18030(gb), s);
    // The literal is split because b is a hex digit: in one piece, the escape would swallow it.
    EXPECT_EQ(rt::toGb18030("a\xFF" "b"), "a?b");
    EXPECT_EQ(rt::fromGb18030("a\xFF" "b"), "a\uFFFD" "b");
    EXPECT_EQ(rt::fromGb18030("\xD6"), "\uFFFD");  // lone lead byte at the end
}

TEST(TextBytes, WideVariantsCountCharacters) {
    EXPECT_EQ(rt::leftW("中文abc", 3), "中文a");
    EXPECT_EQ(rt::rightW("中文abc", 4), "文abc");
    EXPECT_EQ(rt::midW("中文abc", 2, 2), "文a");
    EXPECT_EQ(rt::midW("中文abc", 2), "文abc");
    EXPECT_EQ(rt::midW("中文abc", 9), "");
}

TEST(TextMatch, SimplePatterns) {
    // A pattern may match anywhere unless ^ or $ ties it down, and a dot stands for one whole
    // character, so two dots cover 中文. The last row holds malformed and empty patterns, which
    // match nothing.
    struct Case { const char* s; const char* p; bool m; } cases[] = {
        {"abc", "b", true},          {"abc", "^b", false},        {"abc", "^a.c$", true},
        {"12345", "^[0-9]+$", true}, {"123a5", "^[0-9]+$", false}, {"", "^[0-9]*$", true},
        {"ac", "^ab?c$", true},      {"abbbc", "^ab*c$", true},    {"abbbc", "^ab+c$", true},
        {"ac", "^ab+c$", false},     {"x.y", "^x\\.y$", true},     {"xzy", "^x\\.y$", false},
        {"Abc", "^[A-Z][a-z]*$", true}, {"abc", "^[^0-9]+$", true}, {"a1", "^[^0-9]+$", false},
        {"中文", "^..$", true},       {"中文", "^[中国]", true},     {"a-b", "^a[-]b$", true},
        {"abc", "[", false},         {"abc", "*a", false},        {"abc", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::match(c.s, c.p), c.m) << c.s << " ~ " << c.p;
}

TEST(TextUtf8, PositionMapping) {
    // Byte positions start at 1 and UTF-8 offsets at 0. Here a, 中 and b stand at positions 1, 2
    // and 4, but at offsets 0, 1 and 4.
    std::string s = "a中b";
    EXPECT_EQ(rt::utf8OffsetOfBytePos(s, 1), 0u);
    EXPECT_EQ(rt::utf8OffsetOfBytePos(s, 2), 1u);
    EXPECT_EQ(rt::utf8OffsetOfBytePos(s, 3), 4u);  // inside 中: the next character
    EXPECT_EQ(rt::utf8OffsetOfBytePos(s, 4), 4u);
    EXPECT_EQ(rt::bytePosOfUtf8Offset(s, 4), 4);
    EXPECT_FALSE(rt::isValidUtf8("a\xC3"));
    EXPECT_TRUE(rt::isValidUtf8("a中"));
    EXPECT_EQ(rt::len("a\xFF"), 3);  // an invalid byte is carried as a two-byte character
    EXPECT_EQ(rt::left("a\xFF" "b", 3), "a\xFF");
}

}  // namespace
