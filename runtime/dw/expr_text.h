// The `like` operator of the expression language. The other text functions (with their code page 936 byte
// semantics) and the display formats of String() are the runtime's own, in runtime/sys/text.h and format.h.
#pragma once

#include <string_view>

namespace rt::dw::text {

// `like` with % (any run of characters) and _ (one character), case-sensitive; characters, not bytes.
bool like(std::string_view s, std::string_view pattern);

}  // namespace rt::dw::text
