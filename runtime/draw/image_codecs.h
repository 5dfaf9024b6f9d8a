// Decoders behind Image::decode for the formats the other image sources need a library or more code for.
#pragma once

#include <optional>
#include <string>

#include "runtime/draw/image.h"

namespace rt::draw::codec {

bool isGif(const std::string& bytes);
// The first frame on its logical screen; the transparent index and the area outside the frame are
// transparent pixels.
std::optional<Image> decodeGif(const std::string& bytes);

bool isJpeg(const std::string& bytes);
std::optional<Image> decodeJpeg(const std::string& bytes);

}  // namespace rt::draw::codec
