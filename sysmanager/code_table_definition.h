// The list definition of a code-and-name record for the code-table windows of the set-up.
#pragma once

#include <string>

namespace sysmanager {

// Code (key) and name, both editable, ordered by code.
std::string codeTableDefinition(const std::string& record, const std::string& codeColumn,
                                const std::string& codeCaption, const std::string& nameColumn,
                                const std::string& nameCaption);

}  // namespace sysmanager
