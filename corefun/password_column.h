// Passwords typed into a grid column are stored hashed: the one pass over a grid's pending rows that every
// window writing such a column (users, member cards) runs right before its save, and the one that keeps a
// stored hash out of the field once the rows hold it.
#pragma once

#include <string_view>

namespace rt::dw {
class Engine;
}

namespace corefun {

// Every password typed into `column` (changed or new, not empty, not already stored) becomes its hashed
// form, so no clear password reaches the database.
void hashPasswordColumn(rt::dw::Engine& dw, std::string_view column);

// A stored hash is no text for the field (it would show as a row of asterisks as long as the hash): every
// row holding one shows `column` empty and unchanged, so a later save writes no password and keeps the
// stored one. The grids using this name their rows by the key alone when they update (updatewhere=0), so
// the emptied field is never compared with the stored hash.
void blankStoredPasswords(rt::dw::Engine& dw, std::string_view column);

}  // namespace corefun
