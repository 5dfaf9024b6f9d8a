// Paths the user picks: the check every dialog and every function that reads or writes such a path makes
// before it opens anything, told to the user in a message.
#pragma once

#include <string_view>

namespace rt {

// True (after the message "提示" / rt::databaseFileRefusal) when `path` is one of the open database's files
// (rt::isDatabaseFile: the database, its -wal, -shm or -journal, as the same file).
bool refuseDatabaseFile(std::string_view path);
// True (after the message "提示" / the refusal) when no file of the user's may be written at `path`
// (rt::writeTargetRefusal: the database's or the program's own files, a folder, a device, a pipe, a folder
// that does not exist). The save dialogs (getFileSaveName) make it on the chosen file and answer -1.
bool refuseWriteTarget(std::string_view path);
// True (after the message) when `path` is one of the database's files or names something that is there but
// is not a plain file (a folder, a device, a pipe, which would be read for ever or wait for a writer). The
// open dialogs (getFileOpenName) make it on the chosen file and answer -1; a missing file is the caller's.
bool refuseReadSource(std::string_view path);

}  // namespace rt
