// The class table of the table operations (opening and amending bills, consumption, moving, merging,
// splitting, table states, timed services) and of the dialog ancestors they share; registered at start-up,
// tests call it to be sure.
#pragma once

namespace tableservice {

void registerTableOperationClasses();

}  // namespace tableservice
