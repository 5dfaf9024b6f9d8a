/*
 * Matches relayed pointer positions against the registered rectangles and tells the front end when
 * the visible tip changes. Registration hands back an id, and later edits need that id together
 * with the same control; an unknown pair is ignored. A pointer move builds a fresh state, stores
 * it and calls the listener if something visible differs, while a leave clears it. The listener is
 * a single static hook, so it can be set before an instance exists.
 */
#include "toolbar/nvo_tooltips.h"

#include "runtime/sys/text.h"

namespace toolbar {

namespace {
nvo_tooltips::Listener& listener() {
    static nvo_tooltips::Listener l;
    return l;
}
long nextWindowHandle() {
    static long h = 0x7100;
    return ++h;
}
}  // namespace

nvo_tooltips::nvo_tooltips() {
    declareClass("nvo_tooltips");
    il_tooltip_hwnd = nextWindowHandle();
}

nvo_tooltips::~nvo_tooltips() { il_tooltip_hwnd = 0; }

nvo_tooltips& nvo_tooltips::shared() {
    static auto* instance = new nvo_tooltips();  // lives to the end of the run
    return *instance;
}

void nvo_tooltips::setListener(Listener l) { listener() = std::move(l); }

void nvo_tooltips::notify() {
    if (listener()) listener()(shown_);
}

int nvo_tooltips::of_add_tool(rt::Control* control, const std::string& text, int flags) {
    const long id = il_next_tool_id++;
    if (!rt::isValid(control) || il_tooltip_hwnd == 0) return -1;
    TooltipTool t;
    t.id = id;
    t.control = control;
    t.text = rt::left(text, 80);
    t.flags = static_cast<unsigned>(flags);
    // The rectangle is a snapshot in pixels of the control's present size; a control resized later
    // keeps it until of_set_tool_rect replaces it.
    t.rect = {0, 0, rt::unitsToPixelsX(control->width()), rt::unitsToPixelsY(control->height())};
    tools_.push_back(std::move(t));
    return static_cast<int>(id);
}

TooltipTool* nvo_tooltips::find(rt::Control* control, long id) {
    for (auto& t : tools_)
        if (t.id == id && t.control.get() == control && control) return &t;
    return nullptr;
}

const TooltipTool* nvo_tooltips::tool(rt::Control* control, long id) const {
    return const_cast<nvo_tooltips*>(this)->find(control, id);
}

void nvo_tooltips::of_relay_mouse_move(rt::Control* control, int x, int y) {
    if (!rt::isValid(control)) return;
    const int px = rt::unitsToPixelsX(x), py = rt::unitsToPixelsY(y);
    // The latest tool of the control whose rectangle holds the point: a button registered twice shows
    // the text of its latest registration.
    const TooltipTool* hit = nullptr;
    for (const auto& t : tools_)
        if (t.control.get() == control && px >= t.rect.left && px < t.rect.right && py >= t.rect.top &&
            py <= t.rect.bottom)
            hit = &t;
    TooltipShown s;
    if (hit && !hit->text.empty()) {
        s.visible = true;
        s.text = hit->text;
        s.control = control;
        s.x = px;
        s.y = py;
    }
    // Position is left out of the comparison: a move within one tool updates shown_ but raises no
    // call, so the listener last heard the x and y of the latest visible change.
    const bool change = s.visible != shown_.visible || s.text != shown_.text || s.control != shown_.control;
    shown_ = s;
    if (change) notify();
}

void nvo_tooltips::of_relay_mouse_leave(rt::Control* control) {
    // A leave that arrives after another control's tip came up must not hide that newer tip.
    if (!shown_.visible || shown_.control.get() != control) return;
    shown_ = TooltipShown{};
    notify();
}

void nvo_tooltips::of_update_tip_text(rt::Control* control, long id, const std::string& text) {
    // A tip already up keeps its old text until the next relayed move finds the difference.
    if (TooltipTool* t = find(control, id)) t->text = rt::left(text, 255);
}

void nvo_tooltips::of_set_tool_rect(rt::Control* control, long id, long left, long top, long right, long bottom) {
    if (TooltipTool* t = find(control, id))
        t->rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

void nvo_tooltips::of_track_activate(rt::Control* control, long id, bool activate) {
    if (TooltipTool* t = find(control, id)) t->tracking = activate;
}

void nvo_tooltips::of_set_track_position(int x, int y) { track_ = {x, y}; }

void nvo_tooltips::of_set_font(const rt::draw::Font& font) { font_ = font; }

}  // namespace toolbar
