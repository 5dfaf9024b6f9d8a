// Passwords typed into a grid column are stored hashed: the one pass over a grid's pending rows that every
// window writing such a column (users, member cards) runs right before its save.
#pragma once

#include <string_view>

namespace rt::dw {
class Engine;
}

namespace corefun {

// Every password typed into `column` (changed or new, not empty, not already stored) becomes its hashed
// form, so no clear password reaches the database.
void hashPasswordColumn(rt::dw::Engine& dw, std::string_view column);

}  // namespace corefun
