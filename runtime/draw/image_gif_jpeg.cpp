// GIF (first frame, with its transparent colour) and JPEG (through libjpeg) decoding for Image::decode.
#include "runtime/draw/image_codecs.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace rt::draw::codec {

namespace {

constexpr long long kMaxPixels = 32LL * 1024 * 1024;
bool sizeAllowed(long long w, long long h) { return w > 0 && h > 0 && w <= 32768 && h <= 32768 && w * h <= kMaxPixels; }

// A reader over the file's bytes that answers 0 past the end and remembers that it ran out.
struct Bytes {
    const unsigned char* p;
    size_t n;
    size_t pos = 0;
    bool short_ = false;
    unsigned u8() {
        if (pos >= n) {
            short_ = true;
            return 0;
        }
        return p[pos++];
    }
    unsigned u16() {
        unsigned a = u8();
        return a | (u8() << 8);
    }
    bool skip(size_t k) {
        if (k > n - pos) {
            short_ = true;
            pos = n;
            return false;
        }
        pos += k;
        return true;
    }
    // The data sub-blocks that follow an extension or an image: length byte, bytes, ..., 0.
    bool skipSubBlocks() {
        while (true) {
            unsigned len = u8();
            if (short_) return false;
            if (len == 0) return true;
            if (!skip(len)) return false;
        }
    }
};

// Variable-width LZW of a GIF image into `out` (one colour index per pixel); false on damaged data. Missing
// pixels at the end of a short stream stay 0, as viewers show such files.
bool lzwDecode(Bytes& in, int minCodeSize, std::vector<unsigned char>& out) {
    if (minCodeSize < 1 || minCodeSize > 11) return false;
    // the code stream, gathered from its sub-blocks
    std::vector<unsigned char> data;
    while (true) {
        unsigned len = in.u8();
        if (in.short_) break;  // a cut file: decode what came
        if (len == 0) break;
        if (len > in.n - in.pos) len = static_cast<unsigned>(in.n - in.pos);
        data.insert(data.end(), in.p + in.pos, in.p + in.pos + len);
        in.pos += len;
    }
    const int clear = 1 << minCodeSize, end = clear + 1;
    int codeSize = minCodeSize + 1, next = clear + 2;
    std::vector<std::uint16_t> prefix(4096, 0xFFFF);
    std::vector<unsigned char> suffix(4096), stack;
    for (int i = 0; i < clear; ++i) suffix[i] = static_cast<unsigned char>(i);
    size_t bitPos = 0, outPos = 0;
    int prev = -1;
    const size_t totalBits = data.size() * 8;
    while (outPos < out.size() && bitPos + codeSize <= totalBits) {
        int code = 0;
        for (int b = 0; b < codeSize; ++b, ++bitPos)
            if (data[bitPos >> 3] & (1u << (bitPos & 7))) code |= 1 << b;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == end) break;
        if (prev < 0) {
            // the first code after a clear is a single index
            if (code >= clear) return false;
            out[outPos++] = static_cast<unsigned char>(code);
            prev = code;
            continue;
        }
        int emit = code;
        const bool pending = code == next;  // the code this very step defines: prev's string + its first index
        if (pending) emit = prev;
        else if (code > next) return false;
        stack.clear();
        for (int c = emit; c != 0xFFFF; c = prefix[c]) {
            stack.push_back(suffix[c]);
            if (stack.size() > 4096) return false;
        }
        const unsigned char first = stack.back();
        for (auto it = stack.rbegin(); it != stack.rend() && outPos < out.size(); ++it) out[outPos++] = *it;
        if (pending && outPos < out.size()) out[outPos++] = first;
        if (next < 4096) {
            prefix[next] = static_cast<std::uint16_t>(prev);
            suffix[next] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        prev = code;
    }
    return true;
}

}  // namespace

bool isGif(const std::string& b) { return b.size() >= 6 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0); }

std::optional<Image> decodeGif(const std::string& bytes) {
    if (!isGif(bytes)) return std::nullopt;
    Bytes in{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    in.pos = 6;
    const unsigned sw = in.u16(), sh = in.u16();
    const unsigned flags = in.u8();
    in.u8();  // background colour index: viewers show it transparent
    in.u8();  // aspect ratio
    if (in.short_) return std::nullopt;
    std::vector<Color> global;
    if (flags & 0x80) {
        const int count = 1 << ((flags & 7) + 1);
        for (int i = 0; i < count; ++i) {
            unsigned r = in.u8(), g = in.u8(), b = in.u8();
            global.push_back(rgb(r, g, b));
        }
        if (in.short_) return std::nullopt;
    }
    int transparent = -1;
    while (!in.short_) {
        const unsigned kind = in.u8();
        if (kind == 0x21) {
            const unsigned label = in.u8();
            if (label == 0xF9) {
                const unsigned len = in.u8();
                if (len >= 4) {
                    const unsigned packed = in.u8();
                    in.u16();  // delay
                    const unsigned index = in.u8();
                    if (packed & 1) transparent = static_cast<int>(index);
                    in.skip(len - 4);
                } else {
                    in.skip(len);
                }
            }
            if (!in.skipSubBlocks()) return std::nullopt;
            continue;
        }
        if (kind != 0x2C) return std::nullopt;  // the trailer (0x3B) before any image, or garbage
        const unsigned left = in.u16(), top = in.u16(), w = in.u16(), h = in.u16();
        const unsigned iflags = in.u8();
        std::vector<Color> local;
        if (iflags & 0x80) {
            const int count = 1 << ((iflags & 7) + 1);
            for (int i = 0; i < count; ++i) {
                unsigned r = in.u8(), g = in.u8(), b = in.u8();
                local.push_back(rgb(r, g, b));
            }
        }
        const int minCode = static_cast<int>(in.u8());
        if (in.short_) return std::nullopt;
        // a screen of 0 takes the frame's size, as viewers do
        const unsigned cw = sw ? sw : left + w, ch = sh ? sh : top + h;
        if (!sizeAllowed(cw, ch) || !sizeAllowed(w, h)) return std::nullopt;
        std::vector<unsigned char> idx(static_cast<size_t>(w) * h, 0);
        if (!lzwDecode(in, minCode, idx)) return std::nullopt;
        const std::vector<Color>& table = local.empty() ? global : local;
        Image img(static_cast<int>(cw), static_cast<int>(ch), 0);  // outside the frame: transparent
        // interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1
        std::vector<unsigned> rowOrder;
        rowOrder.reserve(h);
        if (iflags & 0x40) {
            static const unsigned start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (unsigned y = start[pass]; y < h; y += step[pass]) rowOrder.push_back(y);
        } else {
            for (unsigned y = 0; y < h; ++y) rowOrder.push_back(y);
        }
        for (unsigned i = 0; i < h; ++i) {
            const unsigned y = top + rowOrder[i];
            if (y >= ch) continue;
            for (unsigned x = 0; x < w; ++x) {
                if (left + x >= cw) break;
                const unsigned char k = idx[static_cast<size_t>(i) * w + x];
                if (static_cast<int>(k) == transparent) continue;
                const Color c = k < table.size() ? table[k] : 0;
                img.at(static_cast<int>(left + x), static_cast<int>(y)) = Image::pixel(c);
            }
        }
        return img;
    }
    return std::nullopt;
}

bool isJpeg(const std::string& b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
           static_cast<unsigned char>(b[2]) == 0xFF;
}

namespace {
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr, int) {}
}  // namespace

std::optional<Image> decodeJpeg(const std::string& bytes) {
    if (!isJpeg(bytes)) return std::nullopt;
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegQuiet;
    // what is allocated after the jump point is held by pointers the error path frees
    Image* volatile result = nullptr;
    std::vector<unsigned char>* volatile row = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        delete result;
        delete row;
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    const int comps = info.output_components;
    result = new Image(w, h, 0xFF000000);
    row = new std::vector<unsigned char>(static_cast<size_t>(w) * comps);
    while (info.output_scanline < info.output_height) {
        unsigned char* rows[1] = {row->data()};
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < w; ++x) {
            const unsigned char* s = row->data() + static_cast<size_t>(x) * comps;
            Color c;
            if (comps == 4) {
                // Adobe's files store CMYK inverted: the darker, the smaller
                c = rgb(s[0] * s[3] / 255, s[1] * s[3] / 255, s[2] * s[3] / 255);
            } else {
                c = rgb(s[0], s[1], s[2]);
            }
            result->at(x, y) = Image::pixel(c);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    Image out = std::move(*result);
    delete result;
    delete row;
    return out;
}

}  // namespace rt::draw::codec
