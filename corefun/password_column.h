// Passwords as the program sets them: one longest length for every field and list cell that gives a user, an
// operation or a card a password, said where a longer one is typed; the one way a password is put into its
// stored (hashed) form, which refuses a longer one; the pass over a grid's pending rows that every window
// writing such a column (users, member cards) runs right before its save, and the one that keeps a stored
// hash out of the field once the rows hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::dw {
class Engine;
}

namespace corefun {

// The longest password, in characters. The login and the other checks take whatever is typed: no stored
// password is longer.
inline constexpr long long kPasswordMaxLength = 40;

// Whether `plain` is not longer than kPasswordMaxLength characters.
bool passwordFits(std::string_view plain);
// What a field named `field` says of a longer password: "<密码>不能超过40个字符，请重新输入!".
std::string passwordTooLong(std::string_view field);
// The stored form of `plain`; none for a password longer than kPasswordMaxLength.
std::optional<std::string> passwordToStore(std::string_view plain);

// The first row of `dw` about to write a password longer than kPasswordMaxLength into `column` (changed or
// new, not already stored); 0 when there is none.
long rowWithLongPassword(rt::dw::Engine& dw, std::string_view column);

// Every password typed into `column` (changed or new, not empty, not already stored) becomes its hashed
// form, so no clear password reaches the database. False, with none of them changed, when one is longer
// than kPasswordMaxLength: the save must not go on.
bool hashPasswordColumn(rt::dw::Engine& dw, std::string_view column);

// A stored hash is no text for the field (it would show as a row of asterisks as long as the hash): every
// row holding one shows `column` empty and unchanged, so a later save writes no password and keeps the
// stored one. The grids using this name their rows by the key alone when they update (updatewhere=0), so
// the emptied field is never compared with the stored hash.
void blankStoredPasswords(rt::dw::Engine& dw, std::string_view column);

}  // namespace corefun
