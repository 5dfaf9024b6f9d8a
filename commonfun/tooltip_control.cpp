/*
 * Keeps tooltip controls in one table for the whole process and works out which tip is up. Callers
 * hold a numeric handle and reach the control through of(). Tools sit in a map ordered by window
 * handle and then id, while shown_ holds a copy of the tip on display, so a change to a tool must
 * be carried over to that copy. Relayed mouse moves and track activation both replace shown_.
 */
#include "commonfun/tooltip_control.h"

#include <climits>
#include <cstdint>
#include <memory>

#include "runtime/core/application.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

std::map<long, std::unique_ptr<TooltipControl>>& controls() {
    static std::map<long, std::unique_ptr<TooltipControl>> m;
    return m;
}
long& nextHandle() {
    static long h = 0;
    return h;
}

}  // namespace

std::string tipText(const std::string& text, long long bytes) { return rt::left(text, bytes); }

void pointerOfMessage(int& x, int& y) {
    const long l = rt::app().message().longParm;
    // The 16-bit cast keeps the sign, for positions left of or above the window: a long parameter
    // of 0x000AFFFE gives x = -2, y = 10.
    x = static_cast<std::int16_t>(l & 0xFFFF);
    y = static_cast<std::int16_t>((l >> 16) & 0xFFFF);
}

long TooltipControl::create(bool balloon, unsigned style) {
    // Counted up before use, so the first handle is 1 and 0 names no control; a destroyed handle
    // is not given out again.
    const long h = ++nextHandle();
    auto c = std::make_unique<TooltipControl>();
    c->balloon_ = balloon;
    c->style_ = style;
    controls()[h] = std::move(c);
    return h;
}

void TooltipControl::destroy(long handle) { controls().erase(handle); }

TooltipControl* TooltipControl::of(long handle) {
    auto it = controls().find(handle);
    return it == controls().end() ? nullptr : it->second.get();
}

int TooltipControl::addTool(long hwnd, long id, unsigned flags, const rt::draw::Rect& rect, const std::string& text) {
    if (hwnd <= 0) return 0;
    // For a pair already present emplace changes nothing, so the first registration keeps its text
    // and rectangle.
    auto [it, added] = tools_.emplace(std::make_pair(hwnd, id), TipTool{flags, rect, text, false});
    return added ? 1 : 0;
}

void TooltipControl::deleteTool(long hwnd, long id) {
    tools_.erase({hwnd, id});
    // Without this the tip of a removed tool would stay up.
    if (shown_.visible && shown_.hwnd == hwnd && shown_.id == id) shown_ = TipShown{};
}

void TooltipControl::newToolRect(long hwnd, long id, const rt::draw::Rect& rect) {
    if (auto it = tools_.find({hwnd, id}); it != tools_.end()) it->second.rect = rect;
}

void TooltipControl::updateTipText(long hwnd, long id, const std::string& text) {
    auto it = tools_.find({hwnd, id});
    if (it == tools_.end()) return;
    it->second.text = text;
    if (shown_.visible && shown_.hwnd == hwnd && shown_.id == id) shown_.text = text;
}

void TooltipControl::trackActivate(long hwnd, long id, bool on) {
    auto it = tools_.find({hwnd, id});
    if (it == tools_.end()) return;
    it->second.tracking = on;
    if (on) {
        // Uses the last position given to trackPosition, so a position set before activation
        // counts.
        shown_ = TipShown{true, hwnd, id, it->second.text, trackX_, trackY_};
    } else if (shown_.hwnd == hwnd && shown_.id == id) {
        shown_ = TipShown{};
    }
}

void TooltipControl::trackPosition(int x, int y) {
    trackX_ = x;
    trackY_ = y;
    if (shown_.visible) {
        auto it = tools_.find({shown_.hwnd, shown_.id});
        // Only a tracked tip follows; a relayed one stays where the mouse move put it.
        if (it != tools_.end() && it->second.tracking) shown_.x = x, shown_.y = y;
    }
}

void TooltipControl::relayMouseMove(long hwnd, int x, int y) {
    for (const auto& [key, t] : tools_) {
        // Tracked tools are passed over. Where rectangles overlap, the tool with the lowest id
        // wins, since the map is walked in key order.
        if (key.first != hwnd || t.tracking || !t.rect.contains(x, y)) continue;
        shown_ = TipShown{true, hwnd, key.second, t.text, x, y};
        return;
    }
    // Off every tool of the window: a relayed tip goes away (a tracked one stays).
    if (shown_.visible && shown_.hwnd == hwnd) {
        auto it = tools_.find({shown_.hwnd, shown_.id});
        if (it == tools_.end() || !it->second.tracking) shown_ = TipShown{};
    }
}

std::vector<long> TooltipControl::toolIds(long hwnd) const {
    std::vector<long> ids;
    // LONG_MIN is the smallest possible id, so the walk starts at the window's first tool and ends
    // at the next window's.
    for (auto it = tools_.lower_bound({hwnd, LONG_MIN}); it != tools_.end() && it->first.first == hwnd; ++it)
        ids.push_back(it->first.second);
    return ids;
}

void TooltipControl::relayButtonDown(long hwnd) {
    if (!shown_.visible || shown_.hwnd != hwnd) return;
    auto it = tools_.find({shown_.hwnd, shown_.id});
    if (it == tools_.end() || !it->second.tracking) shown_ = TipShown{};
}

const TipTool* TooltipControl::tool(long hwnd, long id) const {
    auto it = tools_.find({hwnd, id});
    // The pointer stays good until this tool is deleted or the control destroyed; adding other
    // tools does not move map entries.
    return it == tools_.end() ? nullptr : &it->second;
}

}  // namespace commonfun
