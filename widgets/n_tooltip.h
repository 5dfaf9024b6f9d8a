// The tooltip object of the XP-style buttons and the balloon-tip edit box: one tip window (the program's
// tooltip control) shared by all the tools registered with it, so its width, colours, title and title icon
// apply to every tip it shows. The window is made by the first balloon registration, as a balloon (style
// flag 0) or a plain rectangle (any other flag); a plain registration before that has no window to go to and
// fails. Each registration adds a tool covering the control's whole area under a new id (a failed one uses
// its id up all the same). The front end shows the tip of the control the pointer rests on (`tipFor`).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commonfun/tooltip_control.h"
#include "runtime/core/controls.h"

namespace widgets {

class n_tooltip : public rt::NonVisualObject {
public:
    n_tooltip();
    ~n_tooltip() override;

    long tip_window = 0;    // the tooltip control's handle; 0 until the first balloon registration
    long next_tool_id = 1;  // ids are handed out from 1: -1 is the failure mark, 0 "no tool"

    struct Tool {
        long id = 0;
        rt::Ref<rt::Control> control;
        std::string text;
    };

    // A plain registration (the control watched by the window itself) on the window there is; the new id,
    // -1 with the message "Cannot register object in the toolwindow control!" when there is no window yet
    // or the control cannot be a tool. The text is cut to 120 bytes.
    long of_add_tool(rt::Control* control, const std::string& text);
    // Makes the window when there is none (balloon for style 0, else plain; a later style changes nothing),
    // applies width, colours, icon and title to the whole window, then registers as of_add_tool does.
    long of_add_balloon_tool(rt::Control* control, const rt::Value& style, const std::string& text, int icon,
                             const std::string& title, int maxWidth, long backColor, long textColor);
    // The registration the buttons and the edit box make (their tip text cut to 119 bytes).
    long of_add_tip(rt::Control* control, int style, const std::string& text, int titleIcon, const std::string& title,
                    int maxWidth, long backColor, long textColor);

    // The registration the XP-style buttons and the balloon-tip edit box share: nothing for tip style 0;
    // style 2 a balloon, any other a plain tip; the title and title icon by the tip icon code (0 "信息",
    // 1 "错误", 2 "提示", 3 "警告", 4 "提示" without icon), the title emptied unless tipTitle is 1; the tag
    // text as the tip. Answers of_add_tip's result, 0 when nothing was registered.
    long of_register_control(rt::Control* control, int tipStyle, int tipTitle, int tipIcon, int maxWidth,
                             long backColor, long textColor);

    long of_get_font() const;
    // The mouse move being handled (the message object's long parameter: x low, y high word, client
    // pixels) relayed for `control`.
    void of_relay_mouse_move(rt::Control* control);
    // Always 1, also for an id never registered.
    int of_remove_tool(rt::Control* control, long id);
    void of_set_font(long font);
    void of_set_max_width(int width);  // layout units
    void of_set_back_color(long color);
    void of_set_track_position(int x, int y);  // screen pixels
    void of_set_tip_text_address(rt::Control* control, long id, const char* text);
    void of_set_tip_text(rt::Control* control, long id, const std::string& text);  // cut to 255 bytes
    void of_set_text_color(long color);
    void of_set_title(int icon, const std::string& title);
    void of_track_activate(rt::Control* control, long id, const rt::Value& on);  // null: off
    void of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom);

    // The tip window: made by the first balloon registration.
    bool created() const { return window() != nullptr; }
    bool balloon() const;
    int maxWidthPixels() const;
    long backColor() const;
    long textColor() const;
    std::string title() const;
    int titleIcon() const;
    commonfun::TooltipControl* window() const { return commonfun::TooltipControl::of(tip_window); }
    // The registered tools still on the window, in registration order.
    std::vector<Tool> tools() const;
    // The tip shown while the pointer rests on `control`: its latest tool, none when it has none.
    std::optional<Tool> tipFor(const rt::Control* control) const;
    // Answers the front end's "ue_tooltip" for `control` (the tip's text and the window's title).
    long answerTip(const rt::Control* control, rt::EventArgs& args) const;

private:
    long registerTool(rt::Control* control, const std::string& text, long long cut);
    std::vector<std::pair<long, rt::Ref<rt::Control>>> registered_;
};

}  // namespace widgets
