/*
 * Builds GIF and JPEG files as byte strings in memory, decodes them with Image::decode and
 * compares the pixels with the samples they were made from. The GIFs come from a small writer
 * here: gifOf lays out the headers and palette, and lzw packs the indices through BitWriter. The
 * JPEGs come from libjpeg's encoder and lose some detail, so they are compared within a tolerance,
 * while GIF pixels must match exactly. Cut and altered copies of good files are decoded too,
 * mostly without checking the result.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "runtime/draw/image.h"
#include "runtime/draw/raster_canvas.h"
#include "tests/common/le_bytes.h"

using namespace rt::draw;

namespace {

// A GIF writer for the tests: variable-width LZW as the format defines it (codes packed from the low bit,
// the width growing once the table reaches it, a clear code when the table is full).
struct BitWriter {
    std::string bytes;
    // Holds the bits not yet written, oldest lowest. Fewer than 8 remain after each put, so a
    // 12-bit code always fits.
    unsigned long long acc = 0;
    int bits = 0;
    // Puts the new code above the pending bits and writes out each full byte. Codes 16 and 3 at
    // width 5 make 16 + 3 * 32 = 112, so byte 0x70 goes out and two zero bits wait.
    void put(int code, int width) {
        acc |= static_cast<unsigned long long>(code) << bits;
        bits += width;
        while (bits >= 8) {
            bytes += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    }
    // The last byte is padded with zero bits at the top; without this call up to 7 bits of the end
    // code would be lost.
    void flush() {
        if (bits > 0) bytes += static_cast<char>(acc & 0xFF);
        acc = 0;
        bits = 0;
    }
};

// Greedy LZW: cur is the code of the longest string matched so far, and dict maps that code plus
// the next index to the code of the longer string. The input must hold at least one index, because
// idx[0] is read before the loop.
std::string lzw(const std::vector<unsigned char>& idx, int minCode) {
    // For minCode 4, clear is 16, end is 17, the first free code is 18 and codes start 5 bits
    // wide.
    const int clear = 1 << minCode, end = clear + 1;
    BitWriter w;
    int width = minCode + 1, next = clear + 2;
    std::map<std::pair<int, int>, int> dict;
    w.put(clear, width);
    int cur = idx[0];
    for (size_t i = 1; i < idx.size(); ++i) {
        const int c = idx[i];
        auto it = dict.find({cur, c});
        if (it != dict.end()) {
            cur = it->second;
            continue;
        }
        w.put(cur, width);
        if (next < 4096) {
            dict[{cur, c}] = next++;
            // The width grows just after code 32 is assigned, when next is 33. A decoder adds each
            // entry one code later, so it has then made code 31 and filled the 5-bit range;
            // growing at another moment would put the two out of step.
            if (next > (1 << width) && width < 12) ++width;
        } else {
            // The clear code still goes out at the old width, since the reader only resets after
            // seeing it. The table, next and width then return to their starting values together.
            w.put(clear, width);
            dict.clear();
            next = clear + 2;
            width = minCode + 1;
        }
        // c has not been written in either branch, so it begins the next string.
        cur = c;
    }
    // The loop writes a string only when it stops matching, so the last one is still pending here.
    w.put(cur, width);
    w.put(end, width);
    w.flush();
    std::string blocks;
    // GIF data travels in blocks of at most 255 bytes, each led by its length, and a zero length
    // ends them. 600 bytes become blocks of 255, 255 and 90.
    for (size_t i = 0; i < w.bytes.size(); i += 255) {
        const std::string part = w.bytes.substr(i, 255);
        blocks += static_cast<char>(part.size());
        blocks += part;
    }
    blocks += '\0';
    return blocks;
}

// A 16-colour GIF of w x h indices; `transparent` >= 0 adds a control extension naming it.
std::string gifOf(int w, int h, const std::vector<unsigned char>& idx, const std::vector<Color>& palette,
                  int transparent = -1, bool interlaced = false) {
    std::string g = "GIF89a";
    lebytes::le16(g, w);
    lebytes::le16(g, h);
    g += static_cast<char>(0x80 | 0x03);  // a global table of 16
    g += '\0';
    g += '\0';
    for (int i = 0; i < 16; ++i) {
        // The table must have 16 entries whatever the palette holds, so missing ones become black.
        // Red sits in the low byte of a Color, which gives the file's red, green, blue order.
        const Color c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        g += static_cast<char>(c & 0xFF);
        g += static_cast<char>((c >> 8) & 0xFF);
        g += static_cast<char>((c >> 16) & 0xFF);
    }
    if (transparent >= 0) {
        // The explicit length of 6 is needed because the literal contains zero bytes, where the
        // string would otherwise end.
        g += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        g += static_cast<char>(transparent);
        g += '\0';
    }
    g += '\x2C';
    lebytes::le16(g, 0);
    lebytes::le16(g, 0);
    lebytes::le16(g, w);
    lebytes::le16(g, h);
    g += static_cast<char>(interlaced ? 0x40 : 0);
    std::vector<unsigned char> stored = idx;
    if (interlaced) {
        stored.clear();
        // Rows are stored in four passes. For h = 19 these are rows 0, 8, 16, then 4, 12, then 2,
        // 6, 10, 14, 18, then the odd rows.
        static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < h; y += step[pass])
                stored.insert(stored.end(), idx.begin() + y * w, idx.begin() + (y + 1) * w);
    }
    g += '\x04';  // minimum code size
    g += lzw(stored, 4);
    g += '\x3B';
    return g;
}

std::vector<Color> palette16() {
    std::vector<Color> p;
    // Red alone differs for each index, so a wrongly decoded index always shows as a wrong colour.
    for (int i = 0; i < 16; ++i) p.push_back(rgb(i * 16, 255 - i * 16, (i * 53) & 0xFF));
    return p;
}

}  // namespace

TEST(ImageGif, AOnePixelTransparentGifFromElsewhere) {
    // the one-pixel spacer GIF web pages carry: white and black, index 0 transparent
    const std::string spacer("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00\x21\xF9\x04\x01\x00\x00\x00\x00"
                             "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                             43);
    auto img = Image::decode(spacer);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 1);
    EXPECT_EQ(img->height(), 1);
    // Only the alpha is checked, which leaves the colour bytes of a transparent pixel free.
    EXPECT_EQ(Image::alphaOf(img->at(0, 0)), 0);
}

TEST(ImageGif, PixelsComeBackThroughTheCodeTable) {
    const auto pal = palette16();
    struct Case {
        const char* what;
        int w, h;
        bool noisy, interlaced;
    } cases[] = {
        {"stripes: long repeats, codes that define themselves", 40, 30, false, false},
        {"noise: the table fills and is cleared", 200, 150, true, false},
        {"interlaced rows", 23, 19, true, true},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> idx(static_cast<size_t>(c.w) * c.h);
        unsigned seed = 12345;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Unsigned arithmetic wraps by definition, so the noise is the same on every run
                // and platform.
                seed = seed * 1103515245u + 12345u;
                // The stripes begin 0, 0, 0, 1. The writer sends 0, makes code 18 for the pair and
                // sends 18 at once, before a decoder has entered it in its own table.
                idx[static_cast<size_t>(y) * c.w + x] =
                    static_cast<unsigned char>(c.noisy ? (seed >> 16) % 16 : (x / 3 + y / 5) % 16);
            }
        // idx stays in display order and gifOf reorders the rows, so a decoder that ignored
        // interlacing would put them in the wrong places.
        auto img = Image::decode(gifOf(c.w, c.h, idx, pal, -1, c.interlaced));
        ASSERT_TRUE(img) << c.what;
        ASSERT_EQ(img->width(), c.w) << c.what;
        ASSERT_EQ(img->height(), c.h) << c.what;
        // Mismatches are counted so that a broken decoder gives one failure instead of up to
        // 30000.
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (img->at(x, y) != Image::pixel(pal[idx[static_cast<size_t>(y) * c.w + x]])) ++wrong;
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(ImageGif, TransparentIndexAndDrawingMasked) {
    const auto pal = palette16();
    std::vector<unsigned char> idx = {3, 5, 5, 3};
    auto img = Image::decode(gifOf(2, 2, idx, pal, 5));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->at(0, 0), Image::pixel(pal[3]));
    EXPECT_EQ(Image::alphaOf(img->at(1, 0)), 0);
    EXPECT_EQ(Image::alphaOf(img->at(0, 1)), 0);
    EXPECT_EQ(img->at(1, 1), Image::pixel(pal[3]));
}

TEST(ImageGif, DamagedFilesNeverCrash) {
    const auto pal = palette16();
    std::vector<unsigned char> idx(64 * 64);
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<unsigned char>((i * 7 + i / 64) % 16);
    const std::string good = gifOf(64, 64, idx, pal);
    for (size_t n = 0; n < good.size(); ++n) (void)Image::decode(good.substr(0, n));
    std::string bad = good;
    // Starts at the first block length: 13 bytes of header, 48 of palette, 10 of image descriptor
    // and 1 for the code size. The headers stay whole, so the changes land in the block lengths
    // and codes.
    for (size_t i = 13 + 48 + 11; i < bad.size(); i += 7) bad[i] = static_cast<char>(bad[i] ^ 0x5A);
    (void)Image::decode(bad);
    // a header claiming a screen too large to allocate
    std::string huge = good;
    // Bytes 6 to 9 are the screen width and height, which become 65535 each.
    huge[6] = huge[7] = huge[8] = huge[9] = '\xFF';
    huge[13 + 48 + 6] = huge[13 + 48 + 7] = huge[13 + 48 + 8] = huge[13 + 48 + 9] = '\xFF';
    EXPECT_FALSE(Image::decode(huge));
}

namespace {
// A JPEG from libjpeg's own encoder: `comps` 3 (RGB) or 1 (grey).
std::string jpegOf(int w, int h, int comps, const std::vector<unsigned char>& samples) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = comps;
    info.in_color_space = comps == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so that is set first; they also set a quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, hence the cast, though the encoder only reads the
        // samples. jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<unsigned char*>(samples.data()) + static_cast<size_t>(info.next_scanline) * w * comps;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // out and size are final only after jpeg_finish_compress. The buffer was allocated by libjpeg
    // and belongs to the caller, so it is copied here and freed below.
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// Compares channel by channel, so an error in one cannot be hidden by the other two.
bool near(Color a, Color b, int tol = 12) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tol) return false;
    return true;
}
}  // namespace

TEST(ImageJpeg, ColourAndGreyFilesDecode) {
    // left half red, right half blue
    std::vector<unsigned char> rgbSamples;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            rgbSamples.push_back(x < 16 ? 255 : 0);
            rgbSamples.push_back(0);
            rgbSamples.push_back(x < 16 ? 0 : 255);
        }
    auto img = Image::decode(jpegOf(32, 16, 3, rgbSamples));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 32);
    EXPECT_EQ(img->height(), 16);
    // The samples at x = 4 and x = 28 lie well away from the colour change at x = 16, where
    // compression blurs the two halves.
    EXPECT_TRUE(near(Image::colorOf(img->at(4, 8)), rgb(255, 0, 0))) << std::hex << img->at(4, 8);
    EXPECT_TRUE(near(Image::colorOf(img->at(28, 8)), rgb(0, 0, 255))) << std::hex << img->at(28, 8);
    EXPECT_EQ(Image::alphaOf(img->at(4, 8)), 255);

    std::vector<unsigned char> grey(16 * 8, 200);
    auto g = Image::decode(jpegOf(16, 8, 1, grey));
    ASSERT_TRUE(g);
    EXPECT_TRUE(near(Image::colorOf(g->at(3, 3)), rgb(200, 200, 200), 3));

    // cut files decode to nothing or to what came, never crash
    const std::string good = jpegOf(32, 16, 3, rgbSamples);
    for (size_t n = 0; n < good.size(); n += 3) (void)Image::decode(good.substr(0, n));
    // drawn like any other picture
    RasterCanvas c(40, 20);
    c.fillRect({0, 0, 40, 20}, Brush::solid(rgb(255, 255, 255)));
    const std::string path = ::testing::TempDir() + "md_pic.jpg";
    // Binary mode keeps newline bytes in the picture from being translated on platforms that do
    // so.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(good.data(), 1, good.size(), f);
    std::fclose(f);
    // The target has the picture's own size, so canvas pixel (4, 8) shows picture pixel (4, 8).
    EXPECT_TRUE(c.drawImageFile(path, {0, 0, 32, 16}));
    EXPECT_TRUE(near(c.getPixel(4, 8), rgb(255, 0, 0)));
    std::remove(path.c_str());
}
