// INI profile functions: ProfileString, ProfileInt and SetProfileString.
//
// Sections and keys compare without regard to the case of Latin letters. A file that does not exist, or
// holds no such section or key, gives the default; so does a file of junk (nothing in it ever crashes the
// reader). A write creates the file, changes only the one line of the key (or adds it at the end of its
// section, or adds the section at the end of the file), keeps every other line, comment and line-break
// style byte for byte, and replaces the file atomically (temporary file, flush, rename).
//
// Values read back exactly as written. An ordinary value is written as it is. A value that an INI line
// cannot hold as it is -- one with a line break or other control character, leading or trailing blanks,
// "[" or "]", or a leading double quote -- is written in double quotes with backslash escapes:
// \\ \" \n \r \t and \xHH for other control characters. On reading, a value enclosed in double quotes is
// unquoted and its escapes resolved; any other value is taken as it stands (blanks around it trimmed).
//
// File names go through the runtime's path rules: "\win.ini", "WIN.INI" and "win.ini" in one folder are
// one file (an existing file is found whatever the case of its name; a new one keeps the case given).
#pragma once

#include <string>
#include <string_view>

namespace rt {

// How a file's bytes stand for its text. Cp936 files are read and written in the Chinese code page (as
// GB18030, its superset, so a character outside it still reads back); names and values in memory stay UTF-8.
enum class TextCoding { Utf8, Cp936 };

std::string profileString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue, TextCoding coding = TextCoding::Utf8);
// The value as a whole number (leading blanks and a sign allowed, reading stops at the first non-digit);
// the default when the key is missing or its value does not start with a number.
long long profileInt(std::string_view file, std::string_view section, std::string_view key, long long defaultValue);
// 1 when written, -1 when not (no right to write, a folder that does not exist, a key or section name an
// INI line cannot hold: empty, holding "=" (keys), "]" (sections) or a line break). profileError() says why,
// in the program's language.
int setProfileString(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
                     TextCoding coding = TextCoding::Utf8);
// Removes the key from every section of that name (a secret that must not stay in the file); the other lines
// stay byte for byte. 1 when the key is gone (also when it was never there), -1 when the file cannot be
// rewritten (profileError() says why).
int removeProfileKey(std::string_view file, std::string_view section, std::string_view key);
// The reason the last failed setProfileString or removeProfileKey of this thread failed.
std::string profileError();

// The text written after "key=" for a value, and the value read back from such a text.
std::string encodeIniValue(std::string_view value);
std::string decodeIniValue(std::string_view text);

}  // namespace rt
