/*
 * Shows the user the refusal text that a path check returns; an empty text means the path passes,
 * without a message.
 */
#include "runtime/core/picked_files.h"

#include <filesystem>

#include "runtime/core/system.h"
#include "runtime/sys/files.h"

namespace rt {

namespace {

bool refuse(const std::string& why) {
    if (why.empty()) return false;
    messageBox("提示", why, Icon::StopSign);
    return true;
}

}  // namespace

bool refuseDatabaseFile(std::string_view path) {
    return refuse(isDatabaseFile(path) ? databaseFileRefusal(path) : std::string());
}

bool refuseWriteTarget(std::string_view path) { return refuse(writeTargetRefusal(path)); }

bool refuseReadSource(std::string_view path) {
    // A missing file is the caller's to tell, in its own words.
    std::error_code ec;
    // With an error code given, exists() answers false on failure instead of throwing, and the
    // path still gets the database check.
    if (!std::filesystem::exists(std::filesystem::path(portablePath(path)), ec)) return refuseDatabaseFile(path);
    return refuse(readSourceRefusal(path));
}

}  // namespace rt
