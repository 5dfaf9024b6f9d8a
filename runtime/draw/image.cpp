/*
 * Decodes image files held in memory into 32-bit pixels and writes such pixels back out as PNG,
 * PPM or BMP. Image::load() reads a file and passes its bytes to Image::decode(), which picks a
 * decoder by the leading bytes. BMP files and icon entries share decodeDib(), while an icon entry
 * may also be a whole PNG and then goes to decodePng(). The decoders here check sizes against a
 * common limit before allocating pixels, and input they refuse comes back as nullopt. The writers
 * report failure as false.
 */
#include "runtime/draw/image.h"
#include "runtime/sys/files.h"

#include "runtime/draw/image_codecs.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace rt::draw {

// Negative sizes become 0, and the pixel count is taken from the clamped members, so such an image
// is null and has no pixels.
Image::Image(int w, int h, std::uint32_t fill) : w_(std::max(0, w)), h_(std::max(0, h)) {
    px_.assign(static_cast<size_t>(w_) * h_, fill);
}

Image Image::scaled(int w, int h) const {
    if (w == w_ && h == h_) return *this;
    Image out(w, h, 0);
    // Returning here also keeps a zero w or h from reaching the divisions below. A null source
    // gives transparent black pixels at the requested size.
    if (isNull() || out.isNull()) return out;
    for (int y = 0; y < h; ++y) {
        // Maps each target row to a source row, rounding down: 2 rows stretched to 3 read rows 0,
        // 0, 1. The product is formed in 64 bits so that it cannot overflow int.
        const int sy = static_cast<int>(static_cast<long long>(y) * h_ / h);
        for (int x = 0; x < w; ++x) out.at(x, y) = at(static_cast<int>(static_cast<long long>(x) * w_ / w), sy);
    }
    return out;
}

namespace {

// Larger images are refused before anything is allocated: a file's header alone must not make the
// program reserve gigabytes.
constexpr long long kMaxPixels = 32LL * 1024 * 1024;
// Both the sides and the area are limited: 8192 x 4096 is exactly kMaxPixels and passes, 8192 x
// 4097 does not.
bool sizeAllowed(long long w, long long h) { return w > 0 && h > 0 && w <= 32768 && h <= 32768 && w * h <= kMaxPixels; }

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool isPng(const std::string& b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }

struct PngReader {
    const std::string* bytes;
    size_t pos = 0;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error() does not return: it jumps to the setjmp point in decodePng(), so the copy below
    // runs only when n bytes are left.
    if (r->pos + n > r->bytes->size()) png_error(png, "truncated");
    std::memcpy(out, r->bytes->data() + r->pos, n);
    r->pos += n;
}

std::optional<Image> decodePng(const std::string& bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    PngReader reader{&bytes, 0};
    std::optional<Image> result;
    std::vector<png_bytep> rows;
    Image img;
    // Errors inside libpng, in pngRead() and in the size check below all land here, so both
    // structs are freed on this path.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The header is known by now but no pixel memory has been reserved, so this must stay ahead of
    // the Image below.
    if (!sizeAllowed(w, h)) png_error(png, "size");
    // These transformations bring palette, grey, 16-bit and alpha-less files to four 8-bit
    // channels, which the row pointers into 32-bit pixels rely on. They must be set before
    // png_read_update_info(), which applies them to the row layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    img = Image(static_cast<int>(w), static_cast<int>(h), 0);
    rows.resize(h);
    // RGBA bytes in memory are R, G, B, A: on a little-endian machine that is 0xAABBGGRR, our layout.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(&img.at(0, static_cast<int>(y)));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    for (auto& p : img.pixels()) {  // make the layout independent of byte order
        const auto* b = reinterpret_cast<const unsigned char*>(&p);
        p = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    return img;
}

// A DIB: the info header at `p` (size n), then the palette and, unless `bits` is given, the pixels.
// For icons the height counts the colour rows and the AND-mask rows together.
std::optional<Image> decodeDib(const unsigned char* p, size_t n, const unsigned char* bits, size_t bitsLen,
                               bool icon) {
    if (n < 12) return std::nullopt;
    const std::uint32_t hsize = le32(p);
    int w, h, bpp;
    std::uint32_t compression = 0, used = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    size_t palEntry = 4;
    // The 12-byte header stores 16-bit sizes and three-byte palette entries; the longer ones have
    // 32-bit sizes and four-byte entries.
    if (hsize == 12) {
        w = static_cast<int>(le16(p + 4));
        h = static_cast<int16_t>(le16(p + 6));
        bpp = static_cast<int>(le16(p + 10));
        palEntry = 3;
    } else if (hsize >= 40 && n >= hsize) {
        w = static_cast<int32_t>(le32(p + 4));
        h = static_cast<int32_t>(le32(p + 8));
        bpp = static_cast<int>(le16(p + 14));
        compression = le32(p + 16);
        used = le32(p + 32);
        if (hsize >= 52) {
            masks[0] = le32(p + 40);
            masks[1] = le32(p + 44);
            masks[2] = le32(p + 48);
        }
        if (hsize >= 56) masks[3] = le32(p + 52);
    } else {
        return std::nullopt;
    }
    // The sign of the height gives the row order, so it is read before abs() removes it: positive
    // means the first stored row is the bottom one.
    const bool bottomUp = h > 0;
    h = std::abs(h);
    // A 32 x 32 icon states a height of 64; half of it is the picture.
    if (icon) h /= 2;
    if (!sizeAllowed(w, h)) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
    size_t off = hsize;
    if (compression == 3 && hsize == 40) {  // BI_BITFIELDS masks follow the header
        if (n < off + 12) return std::nullopt;
        masks[0] = le32(p + off), masks[1] = le32(p + off + 4), masks[2] = le32(p + off + 8);
        off += 12;
    }
    std::vector<Color> palette;
    if (bpp <= 8) {
        // A count of 0 means the full palette for the depth, for example 16 entries at 4 bits.
        size_t count = used ? used : (1u << bpp);
        if (count > 256) count = 256;
        if (n < off + count * palEntry) return std::nullopt;
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = p + off + i * palEntry;
            // Entries are stored blue, green, red.
            palette.push_back(rgb(e[2], e[1], e[0]));
        }
        off += count * palEntry;
    }
    // Icon entries carry no pixel offset, so the pixels start right after the palette. A BMP
    // passes the position from its file header.
    if (!bits) {
        bits = p + off;
        bitsLen = n - off;
    }
    // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, which take 4 words or 16
    // bytes.
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    // Run-length data has no fixed size, so it is exempt here and its loop checks the remaining
    // bytes itself.
    if (compression != 1 && compression != 2 && bitsLen < stride * h) return std::nullopt;
    // Opaque black is what remains where run-length data skips pixels or ends early.
    Image img(w, h, Image::pixel(0, 255));
    // Turns a stored row into an image row (row 0 of a bottom-up image 10 high is y 9) and drops
    // pixels outside the image, so an overlong run does no more than advance x.
    auto put = [&](int x, int row, std::uint32_t px) {
        const int y = bottomUp ? h - 1 - row : row;
        if (x >= 0 && x < w && y >= 0 && y < h) img.at(x, y) = px;
    };
    // An index beyond a short palette gives black.
    auto pal = [&](unsigned idx) { return Image::pixel(idx < palette.size() ? palette[idx] : 0); };
    if (compression == 1 || compression == 2) {  // RLE8 / RLE4
        const bool rle8 = compression == 1;
        size_t i = 0;
        int x = 0, row = 0;
        while (i + 1 < bitsLen && row < h) {
            const unsigned count = bits[i], val = bits[i + 1];
            i += 2;
            if (count > 0) {
                // In RLE4 the two halves of the byte alternate: count 3 with 0x12 draws indexes 1,
                // 2, 1.
                for (unsigned k = 0; k < count; ++k)
                    put(x++, row, pal(rle8 ? val : ((k % 2 == 0) ? (val >> 4) : (val & 0xF))));
            } else if (val == 0) {
                // A zero count is an escape; 0 0 ends the row.
                x = 0, ++row;
            } else if (val == 1) {
                // 0 1 ends the bitmap.
                break;
            } else if (val == 2) {
                // 0 2 moves the position right and on by the next two bytes without drawing.
                if (i + 1 >= bitsLen) break;
                x += bits[i], row += bits[i + 1];
                i += 2;
            } else {
                // A second byte of 3 or more announces that many literal pixels.
                const unsigned cnt = val;
                const size_t bytes = rle8 ? cnt : (cnt + 1) / 2;
                if (i + bytes > bitsLen) break;
                for (unsigned k = 0; k < cnt; ++k) {
                    unsigned v = rle8 ? bits[i + k] : ((k % 2 == 0) ? (bits[i + k / 2] >> 4) : (bits[i + k / 2] & 0xF));
                    put(x++, row, pal(v));
                }
                // Literal data is padded to an even length: 5 RLE4 pixels occupy 3 bytes, so 4 are
                // skipped.
                i += (bytes + 1) & ~size_t{1};
            }
        }
        return img;
    }
    if (compression != 0 && compression != 3) return std::nullopt;
    // Extracts the channel under mask m and scales it to 0..255. For mask 0x07E0 and v 0x0400 the
    // shift is 5, the channel is 32 of 63, and the result is 129. An absent mask gives 0, as the
    // search for its lowest bit would never end.
    auto maskShift = [](std::uint32_t m, std::uint32_t v) -> int {
        if (!m) return 0;
        int shift = 0;
        while (!(m & 1)) m >>= 1, ++shift;
        const std::uint32_t c = (v >> shift) & m;
        return static_cast<int>(m == 0xFF ? c : c * 255 / m);
    };
    bool anyAlpha = false;
    for (int row = 0; row < h; ++row) {
        const unsigned char* r = bits + stride * row;
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            switch (bpp) {
                // The leftmost pixel sits in the highest bit, and for 4 bits in the high half.
                case 1: px = pal((r[x / 8] >> (7 - x % 8)) & 1); break;
                case 4: px = pal((x % 2 == 0) ? (r[x / 2] >> 4) : (r[x / 2] & 0xF)); break;
                case 8: px = pal(r[x]); break;
                // Without masks the layout is five bits per channel with red on top; 16 of 31
                // becomes 131.
                case 16: {
                    const std::uint32_t v = le16(r + 2 * x);
                    if (compression == 3)
                        px = Image::pixel(rgb(maskShift(masks[0], v), maskShift(masks[1], v), maskShift(masks[2], v)));
                    else
                        px = Image::pixel(rgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31));
                    break;
                }
                case 24: px = Image::pixel(rgb(r[3 * x + 2], r[3 * x + 1], r[3 * x])); break;
                case 32: {
                    const std::uint32_t v = le32(r + 4 * x);
                    if (compression == 3) {
                        const int a = masks[3] ? maskShift(masks[3], v) : 255;
                        px = Image::pixel(rgb(maskShift(masks[0], v), maskShift(masks[1], v), maskShift(masks[2], v)), a);
                    } else {
                        const int a = static_cast<int>(v >> 24);
                        // Remembers whether any fourth byte is in use, which decides below between
                        // real opacity and an unused byte.
                        anyAlpha = anyAlpha || a != 0;
                        px = Image::pixel(rgb(r[4 * x + 2], r[4 * x + 1], r[4 * x]), a);
                    }
                    break;
                }
            }
            put(x, row, px);
        }
    }
    // A plain 32-bit bitmap often leaves its fourth byte 0: it is then opaque, not invisible.
    if (bpp == 32 && compression == 0 && !anyAlpha)
        for (auto& px : img.pixels()) px |= 0xFF000000u;
    if (icon) {
        // The mask has one bit per pixel, its own padded rows, and follows directly after the
        // colour rows.
        const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
        const unsigned char* mask = bits + stride * h;
        const bool haveMask = bitsLen >= stride * h + maskStride * h;
        // The mask is skipped when the pixels bring their own opacity, and also when the data is
        // too short to hold it.
        if (haveMask && !(bpp == 32 && anyAlpha)) {
            for (int row = 0; row < h; ++row)
                for (int x = 0; x < w; ++x)
                    if ((mask[maskStride * row + x / 8] >> (7 - x % 8)) & 1) {
                        const int y = bottomUp ? h - 1 - row : row;
                        // A set bit makes the pixel transparent; its colour bits stay.
                        img.at(x, y) &= 0x00FFFFFFu;
                    }
        }
    }
    return img;
}

std::optional<Image> decodeBmp(const std::string& b) {
    // 26 bytes are the 14-byte file header plus the smallest info header, so the reads below stay
    // inside the data.
    if (b.size() < 26) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const std::uint32_t bitsOff = le32(p + 10);
    if (bitsOff > b.size()) return std::nullopt;
    // The info header follows the 14-byte file header, whereas bitsOff counts from the start of
    // the file.
    return decodeDib(p + 14, b.size() - 14, p + bitsOff, b.size() - bitsOff, false);
}

std::optional<Image> decodeIco(const std::string& b) {
    if (b.size() < 6) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const unsigned count = le16(p + 4);
    // A 6-byte header is followed by 16 bytes per entry.
    if (count == 0 || b.size() < 6 + 16u * count) return std::nullopt;
    int best = -1;
    long long bestScore = -1;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* e = p + 6 + 16 * i;
        // A side of 256 does not fit a byte and is stored as 0.
        const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        const int bpp = static_cast<int>(le16(e + 6));
        // Area outweighs depth: 48 x 48 at 4 bits scores 147460, 32 x 32 at 32 bits 65568. On a
        // tie the earlier entry stays.
        const long long score = static_cast<long long>(w) * h * 64 + bpp;
        if (score > bestScore) bestScore = score, best = static_cast<int>(i);
    }
    const unsigned char* e = p + 6 + 16 * best;
    const std::uint32_t size = le32(e + 8), off = le32(e + 12);
    // off is checked first so that the subtraction cannot wrap; adding off and size instead could
    // overflow 32 bits.
    if (off >= b.size() || size > b.size() - off) return std::nullopt;
    const std::string entry = b.substr(off, size);
    // An entry is either a complete PNG file or a DIB without a file header.
    if (isPng(entry)) return decodePng(entry);
    return decodeDib(reinterpret_cast<const unsigned char*>(entry.data()), entry.size(), nullptr, 0, true);
}

}  // namespace

std::optional<Image> Image::decode(const std::string& bytes) {
    if (isPng(bytes)) return decodePng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decodeBmp(bytes);
    // Type 1 is an icon, type 2 a cursor; both share the directory layout.
    if (bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && (bytes[2] == 1 || bytes[2] == 2) && bytes[3] == 0)
        return decodeIco(bytes);
    if (codec::isGif(bytes)) return codec::decodeGif(bytes);
    if (codec::isJpeg(bytes)) return codec::decodeJpeg(bytes);
    return std::nullopt;
}

std::optional<Image> Image::load(const std::string& path) {
    // Never opened: a handle of ours on the database's file would drop this process's locks on it; a device
    // or a pipe would be read for ever or wait for a writer.
    if (!rt::readSourceRefusal(path).empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return decode(ss.str());
}

bool Image::writePng(const std::string& path) const {
    if (isNull()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        return false;
    }
    std::vector<unsigned char> row(static_cast<size_t>(w_) * 4);
    // A libpng error in any call below returns here, where the file is closed too; what was
    // already written stays on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const std::uint32_t p = at(x, y);
            // Splitting by shifts gives the R, G, B, A order on any byte order.
            row[4 * x] = p & 0xFF, row[4 * x + 1] = (p >> 8) & 0xFF, row[4 * x + 2] = (p >> 16) & 0xFF,
                    row[4 * x + 3] = p >> 24;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

bool Image::writePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << "P6\n" << w_ << " " << h_ << "\n255\n";
    // Pixels are stored row by row from the top, the order PPM expects.
    for (auto p : px_) {
        const char c[3] = {static_cast<char>(p & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                           static_cast<char>((p >> 16) & 0xFF)};
        out.write(c, 3);
    }
    return static_cast<bool>(out);
}

bool Image::writeBmp(const std::string& path) const {
    if (isNull()) return false;
    // Rounds a row up to four bytes: 5 pixels are 15 bytes, so the stride is 16 and one zero byte
    // is appended per row.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w_) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h_);
    std::string b;
    b.reserve(54 + imageSize);
    // u16 and u32 append the low byte first, whatever the machine's byte order.
    auto u16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b += "BM";
    u32(54 + imageSize);
    u32(0);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    u32(54);
    u32(40);  // BITMAPINFOHEADER
    u32(static_cast<std::uint32_t>(w_));
    u32(static_cast<std::uint32_t>(h_));  // positive: bottom-up
    u16(1);
    u16(24);
    u32(0);  // no compression
    u32(imageSize);
    u32(3780);  // 96 dpi
    u32(3780);
    u32(0);
    u32(0);
    // Starts with the last row, to match the positive height in the header.
    for (int y = h_ - 1; y >= 0; --y) {
        for (int x = 0; x < w_; ++x) {
            const std::uint32_t p = at(x, y);
            b.push_back(static_cast<char>((p >> 16) & 0xFF));  // blue, green, red
            b.push_back(static_cast<char>((p >> 8) & 0xFF));
            b.push_back(static_cast<char>(p & 0xFF));
        }
        b.append(stride - static_cast<std::uint32_t>(w_) * 3, '\0');
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    // Flushed before the test so that a failed write of buffered data is reported as well.
    return static_cast<bool>(out.flush());
}

}  // namespace rt::draw
