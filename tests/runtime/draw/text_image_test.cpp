#include <gtest/gtest.h>

#include <fstream>

#include "runtime/draw/image.h"
#include "runtime/draw/raster_canvas.h"
#include "runtime/draw/text_layout.h"
#include "tests/common/le_bytes.h"

using namespace rt::draw;

namespace {
Font font12() {
    Font f;
    f.height = -12;
    return f;
}
TextLayout lay(std::string_view text, Rect r, unsigned format) {
    const Font f = font12();
    return layoutText(text, r, format, [&](std::string_view s) { return fixedmetrics::textWidth(s, f); }, 12, 6);
}
std::vector<std::string> texts(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) out.push_back(line.text);
    return out;
}

// A BITMAPINFOHEADER of w x h (h as stored) and `bpp` bits.
std::string infoHeader(int w, int h, int bpp, unsigned colours = 0, unsigned compression = 0) {
    std::string s;
    lebytes::le32(s, 40);
    lebytes::le32(s, static_cast<unsigned>(w));
    lebytes::le32(s, static_cast<unsigned>(h));
    lebytes::le16(s, 1);
    lebytes::le16(s, static_cast<unsigned>(bpp));
    lebytes::le32(s, compression);
    lebytes::le32(s, 0);
    lebytes::le32(s, 2835);
    lebytes::le32(s, 2835);
    lebytes::le32(s, colours);
    lebytes::le32(s, 0);
    return s;
}
std::string bmpFile(const std::string& dib, unsigned bitsOffsetInDib) {
    std::string s = "BM";
    lebytes::le32(s, static_cast<unsigned>(14 + dib.size()));
    lebytes::le32(s, 0);
    lebytes::le32(s, 14 + bitsOffsetInDib);
    return s + dib;
}
std::string writeTemp(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
}  // namespace

TEST(TextLayout, AlignmentInTheBox) {
    const Rect r{0, 0, 100, 40};
    struct Case {
        unsigned format;
        Rect box;
    } cases[] = {
        {dt::Left | dt::SingleLine, {0, 0, 24, 12}},
        {dt::Center | dt::SingleLine, {38, 0, 62, 12}},
        {dt::Right | dt::SingleLine, {76, 0, 100, 12}},
        {dt::Center | dt::VCenter | dt::SingleLine, {38, 14, 62, 26}},
        {dt::Right | dt::Bottom | dt::SingleLine, {76, 28, 100, 40}},
        {dt::Center | dt::VCenter, {38, 0, 62, 12}},  // VCenter needs SingleLine
    };
    for (const auto& c : cases) {
        const TextLayout l = lay("abcd", r, c.format);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_EQ(l.lines[0].box, c.box) << std::hex << c.format;
    }
}

TEST(TextLayout, LinesWrapAndEllipsis) {
    // line breaks are kept without SingleLine, dropped with it
    EXPECT_EQ(texts(lay("ab\r\ncd\nef", {0, 0, 100, 100}, 0)), (std::vector<std::string>{"ab", "cd", "ef"}));
    EXPECT_EQ(texts(lay("ab\r\ncd", {0, 0, 100, 100}, dt::SingleLine)), (std::vector<std::string>{"abcd"}));
    // word break at blanks (6 px a letter: 5 letters a line in 30 px)
    EXPECT_EQ(texts(lay("aa bb cc dd", {0, 0, 30, 100}, dt::WordBreak)),
              (std::vector<std::string>{"aa bb", "cc dd"}));
    // Chinese text breaks between any two characters (12 px each)
    EXPECT_EQ(texts(lay("合计金额总数", {0, 0, 40, 100}, dt::WordBreak)),
              (std::vector<std::string>{"合计金", "额总数"}));
    // a word longer than the line stays whole
    EXPECT_EQ(texts(lay("abcdefghij xy", {0, 0, 30, 100}, dt::WordBreak)),
              (std::vector<std::string>{"abcdefghij", "xy"}));
    // end ellipsis cuts to fit with "..."
    EXPECT_EQ(texts(lay("abcdefghij", {0, 0, 40, 12}, dt::SingleLine | dt::EndEllipsis)),
              (std::vector<std::string>{"abc..."}));
    EXPECT_EQ(texts(lay("abc", {0, 0, 40, 12}, dt::SingleLine | dt::EndEllipsis)), (std::vector<std::string>{"abc"}));
    const TextLayout wrapped = lay("aa bb cc dd", {0, 0, 30, 100}, dt::WordBreak);
    EXPECT_EQ(wrapped.height, 24);
    EXPECT_EQ(calcRect(wrapped, {0, 0, 30, 100}, dt::WordBreak), (Rect{0, 0, 30, 24}));
}

TEST(TextLayout, PrefixCharacters) {
    TextLayout l = lay("&Save", {0, 0, 100, 20}, dt::SingleLine);
    EXPECT_EQ(l.lines[0].text, "Save");
    EXPECT_EQ(l.lines[0].underlined, std::vector<int>{0});
    l = lay("A&&B", {0, 0, 100, 20}, dt::SingleLine);
    EXPECT_EQ(l.lines[0].text, "A&B");
    EXPECT_TRUE(l.lines[0].underlined.empty());
    l = lay("打开(&O)", {0, 0, 100, 20}, dt::SingleLine);
    EXPECT_EQ(l.lines[0].text, "打开(O)");
    EXPECT_EQ(l.lines[0].underlined, std::vector<int>{7});
    l = lay("&Save", {0, 0, 100, 20}, dt::SingleLine | dt::NoPrefix);
    EXPECT_EQ(l.lines[0].text, "&Save");
    l = lay("a\tb", {0, 0, 200, 20}, dt::SingleLine | dt::ExpandTabs);
    EXPECT_EQ(l.lines[0].box.width(), 48 + 6);  // tab stop at 8 average characters
}

TEST(Image, ReadsBmpOf24And32And8Bits) {
    // 2 x 2, bottom-up: the first stored row is the bottom one
    {
        std::string dib = infoHeader(2, 2, 24);
        const unsigned off = static_cast<unsigned>(dib.size());
        // bottom row: blue, green; top row: red, white (BGR triples, rows padded to 4 bytes)
        dib += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
        dib += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
        auto img = Image::load(writeTemp("t24.bmp", bmpFile(dib, off)));
        ASSERT_TRUE(img);
        EXPECT_EQ(Image::colorOf(img->at(0, 0)), rgb(255, 0, 0));
        EXPECT_EQ(Image::colorOf(img->at(1, 0)), rgb(255, 255, 255));
        EXPECT_EQ(Image::colorOf(img->at(0, 1)), rgb(0, 0, 255));
        EXPECT_EQ(Image::colorOf(img->at(1, 1)), rgb(0, 255, 0));
        EXPECT_EQ(Image::alphaOf(img->at(0, 0)), 255);
    }
    {
        // 32 bits, top-down (negative height), fourth byte all zero: opaque
        std::string dib = infoHeader(2, -1, 32);
        const unsigned off = static_cast<unsigned>(dib.size());
        dib += std::string("\x10\x20\x30\x00\x01\x02\x03\x00", 8);
        auto img = Image::load(writeTemp("t32.bmp", bmpFile(dib, off)));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->at(0, 0), Image::pixel(rgb(0x30, 0x20, 0x10)));
        EXPECT_EQ(img->at(1, 0), Image::pixel(rgb(3, 2, 1)));
    }
    {
        // 8 bits with a two-colour palette
        std::string dib = infoHeader(3, 1, 8, 2);
        dib += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);  // red, green
        const unsigned off = static_cast<unsigned>(dib.size());
        dib += std::string("\x01\x00\x01\x00", 4);
        auto img = Image::load(writeTemp("t8.bmp", bmpFile(dib, off)));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), 3);
        EXPECT_EQ(Image::colorOf(img->at(0, 0)), rgb(0, 255, 0));
        EXPECT_EQ(Image::colorOf(img->at(1, 0)), rgb(255, 0, 0));
    }
    // truncated and foreign files are refused, never read past their end
    EXPECT_FALSE(Image::decode("BM\x10\x00"));
    std::string dib = infoHeader(100, 100, 24);
    EXPECT_FALSE(Image::decode(bmpFile(dib, static_cast<unsigned>(dib.size()))));
    EXPECT_FALSE(Image::decode("GIF89a"));
    // a run-length header may claim any size: a huge one is refused before anything is allocated
    std::string rle = infoHeader(30000, 30000, 8, 1, 1);
    rle += std::string("\0\0\0\0", 4);
    const unsigned rleOff = static_cast<unsigned>(rle.size());
    rle += std::string("\x02\x00\x00\x01", 4);
    EXPECT_FALSE(Image::decode(bmpFile(rle, rleOff)));
    // a small run-length bitmap reads: two pixels of colour 0, end of bitmap
    std::string small = infoHeader(2, 1, 8, 1, 1);
    small += std::string("\x00\x00\xFF\x00", 4);
    const unsigned smallOff = static_cast<unsigned>(small.size());
    small += std::string("\x02\x00\x00\x01", 4);
    auto decoded = Image::decode(bmpFile(small, smallOff));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Image::colorOf(decoded->at(1, 0)), rgb(255, 0, 0));
    EXPECT_FALSE(Image::load("/nonexistent/file.bmp"));
}

TEST(Image, ReadsIconsWithTheirMask) {
    // a 2 x 2 24-bit icon: all red, the AND mask makes the top-left pixel transparent
    std::string dib = infoHeader(2, 4, 24);
    dib += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);  // bottom colour row
    dib += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);  // top colour row
    dib += std::string("\x00\x00\x00\x00", 4);                  // bottom mask row: opaque
    dib += std::string("\x80\x00\x00\x00", 4);                  // top mask row: first pixel transparent
    std::string ico;
    lebytes::le16(ico, 0);
    lebytes::le16(ico, 1);
    lebytes::le16(ico, 1);
    ico += static_cast<char>(2);
    ico += static_cast<char>(2);
    ico += std::string("\0\0", 2);
    lebytes::le16(ico, 1);
    lebytes::le16(ico, 24);
    lebytes::le32(ico, static_cast<unsigned>(dib.size()));
    lebytes::le32(ico, 22);
    ico += dib;
    const std::string path = writeTemp("t.ico", ico);
    auto img = Image::load(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 2);
    EXPECT_EQ(img->height(), 2);
    EXPECT_EQ(Image::alphaOf(img->at(0, 0)), 0);
    EXPECT_EQ(img->at(1, 0), Image::pixel(rgb(255, 0, 0)));
    // drawn on a canvas, the transparent pixel keeps the background; greyed and disabled variants
    RasterCanvas c(8, 8);
    c.fillRect({0, 0, 8, 8}, Brush::solid(rgb(0, 0, 255)));
    ASSERT_TRUE(c.drawImageFile(path, {0, 0, 0, 0}));
    EXPECT_EQ(c.getPixel(0, 0), rgb(0, 0, 255));
    EXPECT_EQ(c.getPixel(1, 0), rgb(255, 0, 0));
    ASSERT_TRUE(c.drawImageFile(path, {4, 4, 6, 6}, ImageState::Grey));
    EXPECT_EQ(c.getPixel(5, 5), rgb(76, 76, 76));
    ASSERT_TRUE(c.drawImageFile(path, {0, 4, 4, 8}, ImageState::Disabled));  // stretched to 4 x 4
    EXPECT_EQ(c.getPixel(3, 7), systemColors().get(sys::BtnShadow));
    EXPECT_EQ(c.imageFileSize(path), (Size{2, 2}));
    EXPECT_FALSE(c.drawImageFile("/nonexistent.ico", {0, 0, 0, 0}));
    // a key colour leaves out pixels of that colour
    RasterCanvas k(4, 4);
    ASSERT_TRUE(k.drawImageFile(path, {0, 0, 0, 0}, ImageState::Normal, rgb(255, 0, 0)));
    EXPECT_EQ(k.getPixel(1, 1), rgb(255, 255, 255));
}
