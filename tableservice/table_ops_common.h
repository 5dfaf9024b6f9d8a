// Shared by the table-operation windows: the program's transaction, the database-failure report and the
// payment windows' answer on leaving without a payment.
#pragma once

#include <string>
#include <string_view>

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/window.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace tableservice {

using corefun::sqlca;

// Ends a failed unit: rolls it back, then a stop-icon box titled `title` whose text is `prefix` followed
// directly by the database's error text.
inline void reportDbFailure(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view prefix) {
    corefun::failUnit(unit, title, prefix);
}

// A response window whose every way out that records nothing (the close box included) answers "0":
// unless `answered` is set by then, closing is held back once and the window closes itself with "0".
void answerZeroUnlessAnswered(rt::Window& w, bool& answered);

}  // namespace tableservice
