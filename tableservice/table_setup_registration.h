// The class table of the dining-table set-up windows (adding one table, a numbered range, editing a table)
// and of data clearing;
// registered at start-up, tests call it to be sure.
#pragma once

namespace tableservice {

void registerTableSetupClasses();

}  // namespace tableservice
