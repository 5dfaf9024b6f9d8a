// Random bytes to the picture decoders (BMP, ICO/CUR, GIF by hand; PNG and JPEG through their libraries),
// as a member photo or a button picture reaches them: a picture or nothing, never a crash, and a picture
// always holds exactly width x height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/draw/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto img = rt::draw::Image::decode(bytes);
    if (!img) return 0;
    if (img->isNull()) std::abort();
    if (img->pixels().size() != static_cast<size_t>(img->width()) * static_cast<size_t>(img->height())) std::abort();
    // what a picture control does next with it
    rt::draw::Image small = img->scaled(img->width() / 3 + 1, img->height() / 3 + 1);
    if (small.pixels().size() != static_cast<size_t>(small.width()) * static_cast<size_t>(small.height())) std::abort();
    return 0;
}
