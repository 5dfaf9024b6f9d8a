// Shared by the table-operation windows: the program's transaction and the database-failure report.
#pragma once

#include <string>
#include <string_view>

#include "corefun/globals.h"

namespace tableservice {

using corefun::sqlca;

// A stop-icon box titled `title` whose text is `prefix` followed directly by the database's error text,
// then a rollback of the open unit of work.
void reportDbFailure(std::string_view title, std::string_view prefix);

}  // namespace tableservice
