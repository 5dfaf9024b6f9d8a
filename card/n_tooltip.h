// The tooltip object of the XP-style buttons and the balloon-tip edit box: one tip window shared by all the
// tools registered with it (so its width, colours, title and title icon apply to every tip it shows), made
// on first use as a balloon (style flag 0) or a plain rectangle (any other flag). Each registration adds a
// tool covering the control's whole area; none is removed. The front end shows the tip of the control the
// pointer rests on (`tipFor`).
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"

namespace card {

class n_tooltip : public rt::NonVisualObject {
public:
    n_tooltip();
    ~n_tooltip() override;

    struct Tool {
        long id = 0;
        rt::Ref<rt::Control> control;
        std::string text;  // at most 119 bytes (code page 936), never cut inside a character
    };

    // Registers the control as one more tool; the tool's number (from 1), -1 with the message "Cannot
    // register object in the toolwindow control!" when the control cannot be a tool.
    long of_add_tip(rt::Control* control, int style, const std::string& text, int titleIcon, const std::string& title,
                    int maxWidth, long backColor, long textColor);

    // The registration the XP-style buttons and the balloon-tip edit box share: nothing for tip style 0;
    // style 2 a balloon, any other a plain tip; the title and title icon by the tip icon code (0 "信息",
    // 1 "错误", 2 "提示", 3 "警告", 4 "提示" without icon), the title emptied unless tipTitle is 1; the tag
    // text as the tip. Answers of_add_tip's result, 0 when nothing was registered.
    long of_register_control(rt::Control* control, int tipStyle, int tipTitle, int tipIcon, int maxWidth,
                             long backColor, long textColor);

    // The tip window: made by the first registration.
    bool created() const { return created_; }
    bool balloon() const { return balloon_; }
    int maxWidthPixels() const { return maxWidthPx_; }
    long backColor() const { return back_; }
    long textColor() const { return text_; }
    const std::string& title() const { return title_; }
    int titleIcon() const { return titleIcon_; }
    const std::vector<Tool>& tools() const { return tools_; }
    // The tip shown while the pointer rests on `control`: its latest tool, nullptr when it has none.
    const Tool* tipFor(const rt::Control* control) const;
    // Answers the front end's "ue_tooltip" for `control` (the tip's text and the window's title).
    long answerTip(const rt::Control* control, rt::EventArgs& args) const;

private:
    bool created_ = false, balloon_ = false;
    int maxWidthPx_ = 0;
    long back_ = 0, text_ = 0;
    std::string title_;
    int titleIcon_ = 0;
    long nextId_ = 1;
    std::vector<Tool> tools_;
};

}  // namespace card
