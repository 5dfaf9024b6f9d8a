// The definition library: grid definitions (the *.srd texts each deliverable embeds) registered by name, so
// that DataObject = "d_x" finds them. Names compare case-insensitively.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::dw {

// Registers (or replaces) a definition text under `name`.
void registerDefinition(std::string_view name, std::string_view text);
// The text registered under `name`, nullopt when none.
std::optional<std::string> findDefinition(std::string_view name);
std::vector<std::string> definitionNames();

}  // namespace rt::dw
