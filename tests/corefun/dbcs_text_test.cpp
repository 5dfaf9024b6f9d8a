// Cutting by code-page-936 bytes and pinyin initials.
#include "corefun/dbcs_text.h"

#include <gtest/gtest.h>

#include "runtime/sys/text.h"

namespace {

using corefun::get_py;
using corefun::wf_midstring;

TEST(MidString, KeepsEveryCharacterStartedWithinTheBytes) {
    struct Case {
        const char* text;
        long long n;
        const char* result;
    };
    const Case cases[] = {
        {"ab中", 2, "ab"},       {"ab中", 3, "ab中"},   {"ab中", 4, "ab中"},     {"ab中", 10, "ab中"},
        {"中a", 1, "中"},        {"中a", 2, "中"},      {"中a", 3, "中a"},       {"中文名称", 3, "中文"},
        {"中文名称", 4, "中文"}, {"a中b文", 4, "a中b"}, {"a中b文", 5, "a中b文"}, {"abc", 2, "ab"},
        {"abc", 0, ""},          {"abc", -1, ""},       {"", 5, ""},            {"全角，符号", 5, "全角，"},
        {"€5", 1, "€"},          {"€5", 2, "€5"},       {"a€中", 2, "a€"},      {"a€中", 3, "a€中"},  // the euro sign is one byte
    };
    for (const Case& c : cases) EXPECT_EQ(wf_midstring(c.text, c.n), c.result) << c.text << " " << c.n;
}

TEST(MidString, NeverSplitsACharacterWhateverTheCut) {
    const std::string text = "宫保鸡丁a米饭b";
    for (long long n = 1; n <= 16; ++n) {
        std::string piece = wf_midstring(text, n);
        EXPECT_EQ(text.compare(0, piece.size(), piece), 0) << n;  // a prefix on a character boundary
        EXPECT_TRUE(piece.empty() || (static_cast<unsigned char>(text[piece.size()]) & 0xC0) != 0x80 ||
                    piece.size() == text.size())
            << n;
    }
}

TEST(MidString, NullsGiveEmptyText) {
    EXPECT_EQ(wf_midstring(rt::Value::null(rt::Kind::String), rt::Value(3)), "");
    EXPECT_EQ(wf_midstring(rt::Value("abc"), rt::Value::null(rt::Kind::Long)), "");
    EXPECT_EQ(wf_midstring(rt::Value("ab中"), rt::Value(3)), "ab中");
}

TEST(Pinyin, InitialsByTheBoundaryTable) {
    struct Case {
        const char* text;
        const char* initials;
    };
    const Case cases[] = {
        {"啊", "A"},          {"匝", "Z"},            {"压", "Y"},          {"澳", "A"},  // B0C4, below 芭
        {"孕", "Y"},          // D4D0, just below 匝
        {"芭", "B"},          {"宫保鸡丁", "GBJD"},    {"足底按摩", "ZDAM"}, {"矿泉水", "KQS"},
        {"青岛啤酒", "QDPJ"}, {"张三", "ZS"},          {"哦", "O"},          {"啪", "P"},
        {"亍", "Z"},          // level two (D8A1 and up): always Z
        {"", ""},             {"，。", ""},            // full-width symbols below 啊 add nothing
        {"米饭，", "MF"},     {"王5", ""},             {"李 四", ""},        {"Tom", ""},
        {"中文a", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(get_py(c.text), c.initials) << c.text;
}

TEST(Pinyin, NeverGivesIUOrV) {
    // A sweep over GB2312 level one: every initial is an upper-case letter other than I, U and V.
    int letters = 0;
    for (int lead = 0xB0; lead <= 0xD7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
            std::string utf8 = rt::fromGb18030(gbk);
            std::string py = get_py(utf8);
            if (py.empty()) continue;  // unassigned codes
            ASSERT_EQ(py.size(), 1u) << utf8;
            EXPECT_TRUE(py[0] >= 'A' && py[0] <= 'Z' && py[0] != 'I' && py[0] != 'U' && py[0] != 'V') << utf8;
            ++letters;
        }
    }
    EXPECT_GT(letters, 3700);  // level one holds 3755 characters
}

TEST(Pinyin, EuroSignAndUserDefinedCharactersAsTheCodePageHasThem) {
    const std::string low = rt::encodeUtf8(0xE000);   // AAA1: below "啊", adds nothing
    const std::string high = rt::encodeUtf8(0xE234);  // F8A1: past "匝", a Z
    const std::string third = rt::encodeUtf8(0xE4C6);  // A140: below "啊"
    EXPECT_EQ(get_py(low + "米饭"), "MF");
    EXPECT_EQ(get_py("米" + high + "饭"), "MZF");
    EXPECT_EQ(get_py(third + "汤"), "T");
    // The euro sign is a single-byte character: the text gives nothing.
    EXPECT_EQ(get_py("米饭€"), "");
}

TEST(Pinyin, NullGivesEmptyText) { EXPECT_EQ(get_py(rt::Value::null(rt::Kind::String)), ""); }

}  // namespace
