// Little-endian integers appended to a byte string (image files built by hand in the tests).
#pragma once

#include <string>

namespace lebytes {

inline void le16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

inline void le32(std::string& s, unsigned v) {
    le16(s, v & 0xFFFF);
    le16(s, v >> 16);
}

}  // namespace lebytes
