/*
 * Keeps one tip window by its handle and passes requests on to it through window(), which looks
 * the handle up again on every call. The registrations that carry a style make the window if there
 * is none, then set its width, colours and title, then add the tool; the setters do nothing
 * without a window, so that order matters. registered_ notes which control got which id, and
 * tools() checks those notes against what the window still holds. tipFor picks from that list, and
 * answerTip hands the text and title to the asker.
 */
#include "widgets/n_tooltip.h"

#include <any>
#include <cstdint>
#include <memory>

#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace widgets {

namespace {
constexpr unsigned kBalloonStyle = 0x44;
constexpr unsigned kPlainStyle = 0x02;  // no prefix
}  // namespace

n_tooltip::n_tooltip() { declareClass("n_tooltip"); }
// The window is held by its handle alone, so it has to be given up here; the handle may still be 0
// at this point.
n_tooltip::~n_tooltip() { commonfun::TooltipControl::destroy(tip_window); }

long n_tooltip::registerTool(rt::Control* control, const std::string& text, long long cut) {
    // The id is taken before any check, so after one failed first call the next tool gets id 2.
    const long id = next_tool_id++;
    commonfun::TooltipControl* w = window();
    const bool valid = rt::isValid(control);
    // The tool's area is in pixels from the control's own corner, while the control's size is in
    // layout units. An invalid control is not asked for its size and gets an empty area.
    const rt::draw::Rect r = valid ? rt::draw::Rect{0, 0, rt::unitsToPixelsX(control->width()),
                                                    rt::unitsToPixelsY(control->height())}
                                   : rt::draw::Rect{};
    // The order of the tests matters: a missing window or an invalid control stops the chain
    // before addTool would use either.
    if (!w || !valid || w->addTool(control->handle(), id, 0x10, r, commonfun::tipText(text, cut)) == 0) {
        rt::messageBox("Error", "Cannot register object in the toolwindow control!", rt::Icon::StopSign,
                       rt::Buttons::OK);
        return -1;
    }
    // Only tools the window accepted are noted. of_remove_tool leaves the note in place, and
    // tools() drops it later because the window no longer knows the id.
    registered_.emplace_back(id, rt::Ref<rt::Control>(control));
    return id;
}

long n_tooltip::of_add_tool(rt::Control* control, const std::string& text) { return registerTool(control, text, 120); }

long n_tooltip::of_add_balloon_tool(rt::Control* control, const rt::Value& style, const std::string& text, int icon,
                                    const std::string& title, int maxWidth, long backColor, long textColor) {
    // The second test catches a handle that is set but no longer leads to a window; a new window
    // then replaces it.
    if (tip_window < 1 || !window()) {
        // A null style counts as plain; only an explicit 0 gives a balloon.
        const bool balloon = !style.isNull() && style.toLong() == 0;
        tip_window = commonfun::TooltipControl::create(balloon, balloon ? kBalloonStyle : kPlainStyle);
    }
    of_set_max_width(maxWidth);
    of_set_back_color(backColor);
    of_set_text_color(textColor);
    of_set_title(icon, title);
    return registerTool(control, text, 120);
}

long n_tooltip::of_add_tip(rt::Control* control, int style, const std::string& text, int titleIcon,
                           const std::string& title, int maxWidth, long backColor, long textColor) {
    if (tip_window < 1 || !window())
        tip_window = commonfun::TooltipControl::create(style == 0, style == 0 ? kBalloonStyle : kPlainStyle);
    of_set_max_width(maxWidth);
    of_set_back_color(backColor);
    of_set_text_color(textColor);
    // An icon outside 0 to 3 becomes 0, while the title is kept.
    of_set_title(titleIcon >= 0 && titleIcon <= 3 ? titleIcon : 0, title);
    // The buttons' text buffer holds 120 bytes (code page 936) with its terminating zero.
    return registerTool(control, text, 119);
}

long n_tooltip::of_register_control(rt::Control* control, int tipStyle, int tipTitle, int tipIcon, int maxWidth,
                                    long backColor, long textColor) {
    if (tipStyle == 0) return 0;
    // The codes turn round here: tip style 2 becomes 0, which of_add_tip takes as a balloon, and
    // the rest become 1, plain.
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
    // Only the title is dropped; the icon chosen above stays. Tip icon 3 with tipTitle 0 gives
    // icon 2 and an empty title.
    if (tipTitle != 1) title.clear();
    // A null control gets an empty text and still goes on, so the window may be made and restyled
    // before registerTool fails with its message and -1.
    return of_add_tip(control, style, control ? control->tag() : std::string(), icon, title, maxWidth, backColor,
                      textColor);
}

long n_tooltip::of_get_font() const { return window() ? window()->font() : 0; }

void n_tooltip::of_relay_mouse_move(rt::Control* control) {
    if (!rt::isValid(control) || !window()) return;
    int x = 0, y = 0;
    commonfun::pointerOfMessage(x, y);
    window()->relayMouseMove(control->handle(), x, y);
}

int n_tooltip::of_remove_tool(rt::Control* control, long id) {
    if (rt::isValid(control) && window()) window()->deleteTool(control->handle(), id);
    return 1;
}

void n_tooltip::of_set_font(long font) {
    if (window()) window()->setFont(font);
}

void n_tooltip::of_set_max_width(int width) {
    if (window()) window()->setMaxWidth(rt::unitsToPixelsX(width));
}

void n_tooltip::of_set_back_color(long color) {
    if (window()) window()->setBackColor(color);
}

void n_tooltip::of_set_text_color(long color) {
    if (window()) window()->setTextColor(color);
}

void n_tooltip::of_set_title(int icon, const std::string& title) {
    if (window()) window()->setTitle(icon, title);
}

// The casts keep the sign, so negative positions on a screen left of the main one survive; 65546
// comes out as 10.
void n_tooltip::of_set_track_position(int x, int y) {
    // Packed into one long as the message carries it: x the low, y the high 16 bits.
    if (window()) window()->trackPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void n_tooltip::of_set_tip_text_address(rt::Control* control, long id, const char* text) {
    if (rt::isValid(control) && window()) window()->updateTipText(control->handle(), id, text ? text : "");
}

void n_tooltip::of_set_tip_text(rt::Control* control, long id, const std::string& text) {
    // The copy lives until the call below has returned, which the bare pointer passed on relies
    // on.
    const std::string copy = commonfun::tipText(text, 255);
    of_set_tip_text_address(control, id, copy.c_str());
}

void n_tooltip::of_track_activate(rt::Control* control, long id, const rt::Value& on) {
    if (rt::isValid(control) && window())
        window()->trackActivate(control->handle(), id, !on.isNull() && on.toBool());
}

void n_tooltip::of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom) {
    if (rt::isValid(control) && window())
        window()->newToolRect(control->handle(), id,
                              {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                               static_cast<int>(bottom)});
}

bool n_tooltip::balloon() const { return window() && window()->balloon(); }
int n_tooltip::maxWidthPixels() const { return window() ? window()->maxWidth() : 0; }
long n_tooltip::backColor() const { return window() ? window()->backColor() : 0; }
long n_tooltip::textColor() const { return window() ? window()->textColor() : 0; }
std::string n_tooltip::title() const { return window() ? window()->title() : std::string(); }
int n_tooltip::titleIcon() const { return window() ? window()->titleIcon() : 0; }

std::vector<n_tooltip::Tool> n_tooltip::tools() const {
    std::vector<Tool> out;
    const commonfun::TooltipControl* w = window();
    if (!w) return out;
    // A control that is gone or a tool the window has dropped is skipped. The text comes from the
    // window, so a later of_set_tip_text shows here.
    for (const auto& [id, control] : registered_) {
        if (!control) continue;
        if (const commonfun::TipTool* t = w->tool(control->handle(), id)) out.push_back({id, control, t->text});
    }
    return out;
}

long n_tooltip::answerTip(const rt::Control* control, rt::EventArgs& args) const {
    // The asker passes a shared TipText in args.extra and reads the answer from it. Another type
    // there, an empty pointer or no tip gives 0 and leaves it untouched.
    auto* tip = std::any_cast<std::shared_ptr<rt::TipText>>(&args.extra);
    const std::optional<Tool> t = tipFor(control);
    if (!tip || !*tip || !t) return 0;
    (*tip)->text = t->text;
    (*tip)->title = title();
    return 1;
}

std::optional<n_tooltip::Tool> n_tooltip::tipFor(const rt::Control* control) const {
    const std::vector<Tool> all = tools();
    // Searching from the back makes the latest registration win when a control was registered more
    // than once.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->control.get() == control) return *it;
    return std::nullopt;
}

}  // namespace widgets
