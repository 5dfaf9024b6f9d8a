/*
 * Keeps least sizes in a table beside the windows, keyed by address. Each entry also holds a weak
 * reference to its window's life object, which tells a live window from a gone one; setting a size
 * first drops dead entries.
 */
#include "runtime/core/least_size.h"

#include <map>
#include <memory>

#include "runtime/core/window.h"

namespace rt {

namespace {

struct Entry {
    std::weak_ptr<ObjectLife> life;
    LeastSize size;
};

std::map<const Window*, Entry>& entries() {
    static std::map<const Window*, Entry> all;
    return all;
}

}  // namespace

void setLeastSize(Window& w, int width, int height) {
    auto& all = entries();
    // Windows gone since: their addresses may come back for other windows.
    for (auto it = all.begin(); it != all.end();) {
        const auto life = it->second.life.lock();
        it = life && life->alive ? std::next(it) : all.erase(it);
    }
    all[&w] = Entry{w.life(), LeastSize{width, height}};
    w.changed("LeastSize");
}

LeastSize leastSize(const Window& w) {
    const auto& all = entries();
    const auto it = all.find(&w);
    if (it == all.end()) return {};
    const auto life = it->second.life.lock();
    // A new window at a reused address has another life object, so the old entry is ignored.
    if (!life || !life->alive || life != w.life()) return {};
    return it->second.size;
}

}  // namespace rt
