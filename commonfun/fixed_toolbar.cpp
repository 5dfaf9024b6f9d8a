/*
 * Emulates a native tool bar component whose callers know it only by the address of its state
 * block. Each bar enters that address in a shared map when constructed and leaves it when
 * destroyed; the exported functions and moveMemory find the bar through this map. Exports are held
 * by name in a second table, where they can be replaced or removed, and pictures in a third, keyed
 * by handle.
 */
#include "commonfun/fixed_toolbar.h"

#include <cstring>
#include <map>

#include "runtime/core/error.h"
#include "runtime/core/object.h"

namespace commonfun {

namespace {

// The state block is an array inside the bar object, so a key stays right only while the object
// stays where it was constructed.
std::map<long, FixedToolbar*>& liveToolbars() {  // by the address of their state block
    static std::map<long, FixedToolbar*> m;
    return m;
}

std::map<long, rt::draw::Image>& bitmaps() {
    static std::map<long, rt::draw::Image> m;
    return m;
}

// Null becomes 0, which matches no state block and, as a picture handle, means none.
long toLong(const rt::Value& v) { return v.isNull() ? 0 : static_cast<long>(v.toLong()); }

// The component's own exports: they act on the tool bar whose state they are given, and ignore any other.
std::map<std::string, FixedToolbar::Function>& exports() {
    static std::map<std::string, FixedToolbar::Function> m = {
        {"fn_toolbarsetfont",
         [](const std::vector<rt::Value>& a) -> long {
             // Argument 0 is the state address and argument 3 the picture handle; 1, 2 and 4 are
             // the font values. A wrong argument count or an unknown address returns 0 and changes
             // nothing.
             FixedToolbar* bar = a.size() == 5 ? FixedToolbar::atState(toLong(a[0])) : nullptr;
             if (!bar) return 0;
             bar->fontValues = {a[1], a[2], a[4]};
             bar->bitmap = toLong(a[3]);
             ++bar->fontCalls;
             return 1;
         }},
        {"fn_toolbarshowtext",
         [](const std::vector<rt::Value>& a) -> long {
             FixedToolbar* bar = a.size() == 2 ? FixedToolbar::atState(toLong(a[0])) : nullptr;
             if (!bar) return 0;
             bar->showText = a[1].toBool();
             ++bar->showTextCalls;
             return 1;
         }},
    };
    return m;
}

}  // namespace

FixedToolbar::FixedToolbar() {
    declareClass("FNFIXEDBAR90");
    liveToolbars()[windowLong(0)] = this;
}

// The destructor body runs before state_ is destroyed, so windowLong(0) still gives the key
// entered by the constructor.
FixedToolbar::~FixedToolbar() { liveToolbars().erase(windowLong(0)); }

long FixedToolbar::windowLong(int index) const {
    return index == 0 ? reinterpret_cast<long>(state_.block.data()) : 0;
}

FixedToolbar* FixedToolbar::atState(long address) {
    auto it = liveToolbars().find(address);
    return it == liveToolbars().end() || !it->second->isValid() ? nullptr : it->second;
}

bool FixedToolbar::moveMemory(long address, const void* from, std::size_t n) {
    auto& live = liveToolbars();
    // upper_bound finds the first block that starts after the address, so one step back gives the
    // block with the nearest start at or below it. If the result is begin, no block starts that
    // low.
    auto it = live.upper_bound(address);
    if (it == live.begin()) return false;
    --it;
    FixedToolbar* bar = it->second;
    const long start = it->first, end = start + static_cast<long>(bar->state_.block.size());
    if (!bar->isValid() || address < start || n > static_cast<std::size_t>(end - address)) return false;
    std::memcpy(bar->state_.block.data() + (address - start), from, n);
    return true;
}

long FixedToolbar::createBitmap(int width, int height) {
    static long next = 0x2000;
    if (width <= 0 || height <= 0) return 0;
    // The increment comes first, so the first handle is 0x2001. Deleted handles are not handed out
    // again, and 0 is left to mean failure.
    bitmaps().emplace(++next, rt::draw::Image(width, height, rt::draw::Image::pixel(0)));
    return next;
}

const rt::draw::Image* FixedToolbar::bitmapOf(long handle) {
    auto it = bitmaps().find(handle);
    return it == bitmaps().end() ? nullptr : &it->second;
}

bool FixedToolbar::deleteBitmap(long handle) { return bitmaps().erase(handle) > 0; }

long FixedToolbar::call(const std::string& name, const std::vector<rt::Value>& args) {
    auto it = exports().find(name);
    if (it == exports().end() || !it->second)
        rt::runtimeError(rt::kErrBadCall, "Error calling external function " + name);
    return it->second(args);
}

FixedToolbar::Function FixedToolbar::exportFunction(const std::string& name, Function f) {
    // For a name not yet exported, operator[] inserts an empty function, which is then returned as
    // the old one; the branch below overwrites or erases that entry.
    Function old = exports()[name];
    if (f)
        exports()[name] = std::move(f);
    else
        exports().erase(name);
    return old;
}

namespace {
const bool registered = (rt::registerClass<FixedToolbar>("FNFIXEDBAR90", "userobject"), true);
}

}  // namespace commonfun
