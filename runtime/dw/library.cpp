/*
 * Keeps definition texts in one process-wide map under a mutex, keyed by lowercased name, so
 * registering a name again in another case replaces both its spelling and its text.
 */
#include "runtime/dw/library.h"

#include <map>
#include <mutex>

#include "runtime/dw/syntax.h"

namespace rt::dw {

namespace {
struct Library {
    std::mutex m;
    std::map<std::string, std::pair<std::string, std::string>> byKey;  // lower name -> (name, text)
};
Library& lib() {
    // Built on first use, so definitions can be registered even during static initialisation.
    static Library l;
    return l;
}
}  // namespace

void registerDefinition(std::string_view name, std::string_view text) {
    auto& l = lib();
    std::lock_guard g(l.m);
    l.byKey[lowerAscii(name)] = {std::string(name), std::string(text)};
}

std::optional<std::string> findDefinition(std::string_view name) {
    auto& l = lib();
    std::lock_guard g(l.m);
    auto it = l.byKey.find(lowerAscii(name));
    if (it == l.byKey.end()) return std::nullopt;
    // Returned as a copy, which stays valid after the lock is released.
    return it->second.second;
}

std::vector<std::string> definitionNames() {
    auto& l = lib();
    std::lock_guard g(l.m);
    std::vector<std::string> out;
    for (auto& [k, v] : l.byKey) out.push_back(v.first);
    return out;
}

}  // namespace rt::dw
