// The system's tooltip control as the program keeps it: tools registered by (window handle, id) with a
// rectangle in the window's client pixels, a text and flags; the mouse moves relayed to it decide which
// tool's tip is up; a tracked tip is shown at its tracking position while it is activated. A front end
// shows what shown() says. Creating a control answers a handle; the handle's operations reach it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/draw/canvas.h"

namespace commonfun {

struct TipTool {
    unsigned flags = 0;
    rt::draw::Rect rect;  // client pixels of the tool's window
    std::string text;
    bool tracking = false;
};

struct TipShown {
    bool visible = false;
    long hwnd = 0;
    long id = 0;
    std::string text;
    int x = 0, y = 0;  // client pixels (relayed) or screen pixels (tracked)
};

class TooltipControl {
public:
    // A new control (handle >= 1); balloon: the rounded form.
    static long create(bool balloon, unsigned style);
    static void destroy(long handle);
    // The control of a handle, nullptr for a handle that names none (every operation then does nothing).
    static TooltipControl* of(long handle);

    bool balloon() const { return balloon_; }
    unsigned style() const { return style_; }
    // 1 added, 0 refused (a window handle that names no window, or an id already in use for the window).
    int addTool(long hwnd, long id, unsigned flags, const rt::draw::Rect& rect, const std::string& text);
    void deleteTool(long hwnd, long id);
    void newToolRect(long hwnd, long id, const rt::draw::Rect& rect);
    void updateTipText(long hwnd, long id, const std::string& text);
    void trackActivate(long hwnd, long id, bool on);
    void trackPosition(int x, int y);
    void setFont(long font) { font_ = font; }
    long font() const { return font_; }
    // Window-wide appearance: every tip of the control shows with it.
    void setMaxWidth(int pixels) { maxWidth_ = pixels; }
    int maxWidth() const { return maxWidth_; }
    void setBackColor(long color) { backColor_ = color; }
    long backColor() const { return backColor_; }
    void setTextColor(long color) { textColor_ = color; }
    long textColor() const { return textColor_; }
    void setTitle(int icon, const std::string& title) { titleIcon_ = icon, title_ = title; }
    int titleIcon() const { return titleIcon_; }
    const std::string& title() const { return title_; }
    // A mouse move over the window at (x, y) client pixels.
    void relayMouseMove(long hwnd, int x, int y);
    // A left-button press over the window: a relayed tip of the window goes away (a tracked one stays).
    void relayButtonDown(long hwnd);
    const TipTool* tool(long hwnd, long id) const;
    std::size_t toolCount() const { return tools_.size(); }
    // The ids of the window's tools, in id order.
    std::vector<long> toolIds(long hwnd) const;
    const TipShown& shown() const { return shown_; }

private:
    bool balloon_ = false;
    unsigned style_ = 0;
    long font_ = 0;
    int maxWidth_ = 0;
    long backColor_ = 0, textColor_ = 0;
    int titleIcon_ = 0;
    std::string title_;
    int trackX_ = 0, trackY_ = 0;
    std::map<std::pair<long, long>, TipTool> tools_;
    TipShown shown_;
};

// The pointer of the message being handled: x in the low word of its long parameter, y in the high word
// (client pixels of the window the move is relayed for).
void pointerOfMessage(int& x, int& y);

// The tip text as the control holds it: at most `bytes` bytes of the code page, never half a character.
std::string tipText(const std::string& text, long long bytes);

}  // namespace commonfun
