/*
 * Keeps the look of one tip window and a growing list of tools. of_register_control translates a
 * control's style and icon codes into arguments for of_add_tip, which stores the look and the
 * tool; answerTip later finds the tool through tipFor and hands its text and the shared title to
 * the event.
 */
#include "card/n_tooltip.h"

#include <any>
#include <memory>

#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace card {

n_tooltip::n_tooltip() { declareClass("n_tooltip"); }
n_tooltip::~n_tooltip() = default;

long n_tooltip::of_add_tip(rt::Control* control, int style, const std::string& text, int titleIcon,
                           const std::string& title, int maxWidth, long backColor, long textColor) {
    // Only the first call decides between balloon and rectangle; the style of later calls is
    // ignored.
    if (!created_) {
        created_ = true;
        balloon_ = style == 0;
    }
    // The shared look is stored before the control is checked, so a call that answers -1 has
    // changed it too.
    maxWidthPx_ = rt::unitsToPixelsX(maxWidth);
    back_ = backColor;
    text_ = textColor;
    title_ = title;
    titleIcon_ = titleIcon >= 0 && titleIcon <= 3 ? titleIcon : 0;
    if (!control || !control->isValid()) {
        rt::messageBox("Error", "Cannot register object in the toolwindow control!", rt::Icon::StopSign);
        return -1;
    }
    // The tool's text buffer holds 120 bytes (code page 936) with its terminating zero.
    tools_.push_back({nextId_, rt::Ref<rt::Control>(control), rt::left(text, 119)});
    return nextId_++;
}

long n_tooltip::of_register_control(rt::Control* control, int tipStyle, int tipTitle, int tipIcon, int maxWidth,
                                    long backColor, long textColor) {
    if (tipStyle == 0) return 0;
    const int style = tipStyle == 2 ? 0 : 1;
    std::string title;
    int icon = 0;
    switch (tipIcon) {
        case 0: title = "信息", icon = 1; break;
        case 1: title = "错误", icon = 3; break;
        case 2: title = "提示", icon = 1; break;
        case 3: title = "警告", icon = 2; break;
        case 4: title = "提示", icon = 0; break;
        default: break;
    }
    // Only the title is dropped here; the icon chosen above is still passed on.
    if (tipTitle != 1) title.clear();
    return of_add_tip(control, style, control ? control->tag() : std::string(), icon, title, maxWidth, backColor,
                      textColor);
}

long n_tooltip::answerTip(const rt::Control* control, rt::EventArgs& args) const {
    // The pointer form of any_cast gives null instead of throwing when the event carries something
    // else.
    auto* tip = std::any_cast<std::shared_ptr<rt::TipText>>(&args.extra);
    const Tool* t = tipFor(control);
    if (!tip || !*tip || !t) return 0;
    (*tip)->text = t->text;
    (*tip)->title = title_;
    return 1;
}

const n_tooltip::Tool* n_tooltip::tipFor(const rt::Control* control) const {
    // Searched from the end, so a control registered twice shows its newer text.
    for (auto it = tools_.rbegin(); it != tools_.rend(); ++it)
        if (it->control.get() == control) return &*it;
    return nullptr;
}

}  // namespace card
