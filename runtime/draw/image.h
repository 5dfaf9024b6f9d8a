// Decoded images: 32-bit pixels with straight alpha, read from BMP, ICO, PNG, GIF and JPEG files, written
// as PNG or PPM. The raster canvas draws from these; the recording canvas reads sizes from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/draw/color.h"

namespace rt::draw {

class Image {
public:
    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0xFFFFFFFF);

    // A pixel is 0xAABBGGRR: the low three bytes are a Color, the high byte the opacity (255 opaque).
    static constexpr std::uint32_t pixel(Color c, int alpha = 255) {
        return (c & 0xFFFFFF) | (static_cast<std::uint32_t>(alpha & 0xFF) << 24);
    }
    static constexpr Color colorOf(std::uint32_t px) { return px & 0xFFFFFF; }
    static constexpr int alphaOf(std::uint32_t px) { return static_cast<int>(px >> 24); }

    int width() const { return w_; }
    int height() const { return h_; }
    bool isNull() const { return w_ <= 0 || h_ <= 0; }
    std::uint32_t at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    std::uint32_t& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const std::vector<std::uint32_t>& pixels() const { return px_; }
    std::vector<std::uint32_t>& pixels() { return px_; }

    // Nearest-neighbour resize (the images are icons and bitmaps of controls: no smoothing wanted).
    Image scaled(int w, int h) const;

    // Reads a file by its content (not its extension): BMP (1, 4, 8, 24, 32 bits, uncompressed or RLE),
    // ICO/CUR (the largest entry; BMP or PNG entries, with their AND mask), PNG, GIF (the first frame) and
    // JPEG. nullopt otherwise.
    static std::optional<Image> load(const std::string& path);
    static std::optional<Image> decode(const std::string& bytes);

    bool writePng(const std::string& path) const;
    bool writePpm(const std::string& path) const;  // alpha dropped
    // An uncompressed 24-bit BMP, rows bottom-up and padded to four bytes; alpha dropped.
    bool writeBmp(const std::string& path) const;

private:
    int w_ = 0;
    int h_ = 0;
    std::vector<std::uint32_t> px_;
};

}  // namespace rt::draw
