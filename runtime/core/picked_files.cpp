#include "runtime/core/picked_files.h"

#include "runtime/core/system.h"
#include "runtime/sys/files.h"

namespace rt {

bool refuseDatabaseFile(std::string_view path) {
    if (!isDatabaseFile(path)) return false;
    messageBox("提示", databaseFileRefusal(path), Icon::StopSign);
    return true;
}

}  // namespace rt
