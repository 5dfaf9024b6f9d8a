// Shared by the grid definition and Modify fuzz targets: the engine without a presentation.
#pragma once

#include <cstdlib>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_paging.h"

// The targets link the engine without the presentation: no paging source is ever attached.
#define MD_DW_FUZZ_NO_PAGING                                              \
    namespace rt::dw {                                                    \
    void attachPaging(const Engine*, PagingSource*) {}                    \
    PagingSource* pagingOf(const Engine*) { return nullptr; }             \
    }

// Export -> parse -> export must give the same text for every definition the engine accepts.
inline void checkStable(const rt::dw::Definition& def) {
    std::string once = def.exportText();
    auto again = rt::dw::parseDefinition(once);
    if (!again) std::abort();
    if (again->exportText() != once) std::abort();
}
