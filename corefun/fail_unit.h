// Ending a unit of work that failed: the one way every window does it.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/system.h"

namespace rt::sql {
class UnitOfWork;
class Transaction;
}

namespace corefun {

// Keeps the database's error text, rolls the unit back, then shows `prefix` + that text under `title` (with a
// hint when the database stayed busy past its timeout). Answers false, so a failing step can
// `return failUnit(...)`. A joined unit is left to its owner; the message is shown all the same.
bool failUnit(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view prefix);

// The same for a window that states the failure in its own words: rolls back, shows `message` (with the
// hint when the database stayed busy). Answers false.
bool failUnitSaying(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view message,
                    rt::Icon icon = rt::Icon::StopSign);

// Ends a unit around a list's save. `updated`: the list's update ran clean (a list whose update failed has
// already said why). Commits and answers true; otherwise rolls back and answers false, showing `message` (with
// the busy hint) when the unit could not open or commit.
bool endListSave(rt::sql::UnitOfWork& unit, bool updated, std::string_view title, std::string_view message,
                 rt::Icon icon = rt::Icon::StopSign);

// The last failure's text for a message, with the same hint when the database stayed busy (a failed read or a
// write outside a window's unit says it the same way).
std::string dbFailureText(const rt::sql::Transaction& tx);

}  // namespace corefun
