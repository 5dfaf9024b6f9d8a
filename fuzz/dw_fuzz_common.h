// Shared by the grid definition and Modify fuzz targets.
#pragma once

#include <cstdlib>

#include "runtime/dw/datawindow.h"

// Export -> parse -> export must give the same text for every definition the engine accepts.
inline void checkStable(const rt::dw::Definition& def) {
    std::string once = def.exportText();
    auto again = rt::dw::parseDefinition(once);
    if (!again) std::abort();
    if (again->exportText() != once) std::abort();
}
