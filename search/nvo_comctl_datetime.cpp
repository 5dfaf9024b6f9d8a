/*
 * Wraps a picker window behind its number. Each operation looks the number up again through
 * picker(), so a picker destroyed elsewhere is noticed at the next call instead of leaving a stale
 * pointer. Values pass through SystemTime records in both directions, and a null value stands for
 * no date or no limit. Creating or attaching a picker stores the number that the other operations
 * depend on.
 */
#include "search/nvo_comctl_datetime.h"

#include <functional>

#include "runtime/core/application.h"

namespace search {

namespace {

// The window or control with this number among the open windows, nullptr when none.
rt::GraphicObject* objectByHandle(long handle) {
    // Depth-first search that tests an object before its children. It is held in a std::function
    // because a lambda cannot name itself, and invalid children are skipped together with all they
    // contain.
    std::function<rt::GraphicObject*(rt::GraphicObject&)> find = [&](rt::GraphicObject& g) -> rt::GraphicObject* {
        if (g.handle() == handle) return &g;
        for (const auto& c : g.controls())
            if (c->isValid())
                if (auto* hit = find(*c)) return hit;
        return nullptr;
    };
    for (const auto& w : rt::app().openWindows())
        if (w && w->isValid())
            if (auto* hit = find(*w)) return hit;
    return nullptr;
}

}  // namespace

rt::Value nvo_comctl_datetime::of_systemtime_to_datetime(const SystemTime& st) {
    return rt::Value(fromSystemTime(st));
}

void nvo_comctl_datetime::of_datetime_to_systemtime(const rt::Value& dt, SystemTime& st) {
    st = toSystemTime(dt.toDateTime());
}

rt::Value nvo_comctl_datetime::of_get_picker_value() const {
    DateTimePick* p = picker();
    SystemTime st;
    // A missing picker is treated like one showing no date, so callers get a null DateTime in both
    // cases.
    const long state = p ? p->getSystemTime(st) : gdt::None;
    if (state != gdt::Valid) return rt::Value::null(rt::Kind::DateTime);
    return of_systemtime_to_datetime(st);
}

bool nvo_comctl_datetime::of_set_picker_value(const rt::Value& dt) {
    DateTimePick* p = picker();
    if (!p) return false;
    // The empty record is only a filler here, as the None flag carries the meaning.
    if (dt.isNull()) return p->setSystemTime(gdt::None, SystemTime{});
    SystemTime st;
    of_datetime_to_systemtime(dt, st);
    return p->setSystemTime(gdt::Valid, st);
}

long nvo_comctl_datetime::of_create_picker(long parent, unsigned long style, long x, long y, long width, long height) {
    // A live picker is kept as it is: the parent, style and position of this call are then
    // ignored.
    if (picker()) return il_picker_hwnd;
    rt::GraphicObject* owner = objectByHandle(parent);
    if (!owner || !owner->isContainer()) return 0;
    auto* p = owner->add<DateTimePick>("sysdatetimepick32_100");
    p->setStyle(style);
    p->move(rt::pixelsToUnitsX(static_cast<int>(x)), rt::pixelsToUnitsY(static_cast<int>(y)));
    p->resize(rt::pixelsToUnitsX(static_cast<int>(width)), rt::pixelsToUnitsY(static_cast<int>(height)));
    il_picker_hwnd = p->handle();
    return il_picker_hwnd;
}

bool nvo_comctl_datetime::of_destroy_picker() {
    DateTimePick* p = picker();
    if (!p) return true;
    if (auto* owner = p->parentObject()) owner->removeControl(p);
    else p->destroy();
    // The number could later name another object: forget it once its picker is gone.
    il_picker_hwnd = 0;
    return true;
}

// Answers -1 without a live picker, unlike of_create_picker, which answers 0 when it fails.
long nvo_comctl_datetime::of_get_picker_handle() const { return picker() ? il_picker_hwnd : -1; }

void nvo_comctl_datetime::of_attach_picker(long handle) {
    // A number without a live picker is ignored and the present one stays. Adopting a different
    // picker destroys the one held so far, also for copies of this object that share its number.
    if (!DateTimePick::fromHandle(handle)) return;
    if (picker() && il_picker_hwnd != handle) of_destroy_picker();
    il_picker_hwnd = handle;
}

long nvo_comctl_datetime::of_get_picker_range(rt::Value& earliest, rt::Value& latest) const {
    // Both results are set to null first, so a limit that is absent, or a missing picker, never
    // leaves the caller's old value in place.
    earliest = rt::Value::null(rt::Kind::DateTime);
    latest = rt::Value::null(rt::Kind::DateTime);
    DateTimePick* p = picker();
    if (!p) return -1;
    std::array<SystemTime, 2> range{};
    const long status = p->getRange(range);
    if (status == 1 || status == 3) earliest = of_systemtime_to_datetime(range[0]);
    if (status == 2 || status == 3) latest = of_systemtime_to_datetime(range[1]);
    return status;
}

bool nvo_comctl_datetime::of_set_picker_range(const rt::Value& earliest, const rt::Value& latest) {
    DateTimePick* p = picker();
    if (!p) return false;
    long flags = 0;
    std::array<SystemTime, 2> range{};
    // The flags add up: both limits give 1 + 2 = 3, which is why the reader above tests for 3 as
    // well. Two nulls pass 0.
    if (!earliest.isNull()) flags += gdtr::Min, of_datetime_to_systemtime(earliest, range[0]);
    if (!latest.isNull()) flags += gdtr::Max, of_datetime_to_systemtime(latest, range[1]);
    return p->setRange(flags, range);
}

bool nvo_comctl_datetime::of_set_picker_format(const std::string& format) {
    DateTimePick* p = picker();
    return p && p->setFormat(format);
}

bool nvo_comctl_datetime::of_set_calendar_color(int part, long color) {
    DateTimePick* p = picker();
    // The picker answers the previous colour, so anything but -1 means that the part exists.
    return p && p->setCalendarColor(part, color) != -1;
}

long nvo_comctl_datetime::of_get_calendar_color(int part) const {
    DateTimePick* p = picker();
    return p ? p->getCalendarColor(part) : -1;
}

}  // namespace search
