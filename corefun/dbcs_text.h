// Text functions that count code-page-936 bytes: cutting without splitting a Chinese character, and the
// pinyin initials used as search codes.
#pragma once

#include <string>
#include <string_view>

#include "runtime/sys/value.h"

namespace corefun {

// Every character whose first byte lies within the first n bytes (a Chinese character counts two bytes and
// is never split, so the result may be n + 1 bytes long). n < 1, a null n or a null text give "".
std::string wf_midstring(std::string_view text, long long n);
std::string wf_midstring(const rt::Value& text, const rt::Value& n);

// Upper-case pinyin initials of a text made only of double-byte characters, by the GB2312 level-1
// boundary table: one letter per character from "啊" on, nothing for the symbols below it, "Z" from "匝"
// on. A text holding any single-byte character (or a character the code page lacks) gives "".
std::string get_py(std::string_view text);
std::string get_py(const rt::Value& text);
inline std::string get_py(const std::string& text) { return get_py(std::string_view(text)); }
inline std::string get_py(const char* text) { return get_py(std::string_view(text)); }

// The search initials of a name, character by character: letters and digits as they are (upper case),
// each Chinese character its pinyin initial (as get_py gives it).
std::string nameInitials(const std::string& name);

}  // namespace corefun
