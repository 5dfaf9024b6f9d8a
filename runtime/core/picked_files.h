// Paths the user picks: the check every dialog and every function that reads or writes such a path makes
// before it opens anything.
#pragma once

#include <string_view>

namespace rt {

// True (after the message "提示" / rt::databaseFileRefusal) when `path` is one of the open database's files
// (rt::isDatabaseFile: the database, its -wal, -shm or -journal, as the same file). The file dialogs
// (getFileOpenName, getFileSaveName) make it on the chosen file and answer -1 when it refuses.
bool refuseDatabaseFile(std::string_view path);

}  // namespace rt
