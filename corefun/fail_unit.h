// Ending a unit of work that failed: the one way every window does it.
#pragma once

#include <string_view>

namespace rt::sql {
class UnitOfWork;
}

namespace corefun {

// Keeps the database's error text, rolls the unit back, then shows `prefix` + that text under `title` (with a
// hint when the database stayed busy past its timeout). Answers false, so a failing step can
// `return failUnit(...)`. A joined unit is left to its owner; the message is shown all the same.
bool failUnit(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view prefix);

}  // namespace corefun
