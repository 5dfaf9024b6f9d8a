/*
 * Converts between separate dates, times or date text and the full date-time values the picker
 * wrapper works with. The setters end in one call on inv_picker, and the getters go through
 * readValue() and cut out the part they need. Null passes both ways: a null argument is set as a
 * null DateTime, and a null reading comes back as a null of the getter's own kind.
 */
#include "search/uo_comctl_datetime.h"

#include <cstdio>

#include "runtime/core/object.h"

namespace search {

namespace {

// Reads through a local copy of the wrapper, which lets the getters stay const.
rt::Value readValue(const uo_comctl_datetime& o) {
    nvo_comctl_datetime picker;
    o.ue_get_picker(picker);
    return picker.of_get_picker_value();
}

}  // namespace

uo_comctl_datetime::uo_comctl_datetime() {
    declareClass("uo_comctl_datetime");
    // The wrapper drives this object's own picker from now on.
    inv_picker.of_attach_picker(handle());
    // Attaches once more, with the handle the object has when this event runs.
    on("constructor", [this](rt::EventArgs&) {
        inv_picker.of_attach_picker(handle());
        return 0L;
    });
    // This setter and the next can also be triggered by name, with the value as argument 0.
    on("of_set_date", [this](rt::EventArgs& a) {
        of_set_date(a.arg(0));
        return 0L;
    });
    on("of_set_text", [this](rt::EventArgs& a) {
        of_set_text(a.arg(0));
        return 0L;
    });
}

rt::Value uo_comctl_datetime::of_datetime() const { return readValue(*this); }

void uo_comctl_datetime::of_set_datetime(const rt::Value& dt) { inv_picker.of_set_picker_value(dt); }

void uo_comctl_datetime::of_set_date(const rt::Value& date) {
    if (date.isNull()) {
        inv_picker.of_set_picker_value(rt::Value::null(rt::Kind::DateTime));
        return;
    }
    inv_picker.of_set_picker_value(rt::Value(rt::DateTime{date.toDate(), rt::Time{}}));
}

void uo_comctl_datetime::of_set_time(const rt::Value& time) {
    if (time.isNull()) {
        inv_picker.of_set_picker_value(rt::Value::null(rt::Kind::DateTime));
        return;
    }
    inv_picker.of_set_picker_value(rt::Value(rt::DateTime{rt::Date{1900, 1, 1}, time.toTime()}));
}

void uo_comctl_datetime::of_set_text(const rt::Value& text) {
    if (text.isNull()) {
        inv_picker.of_set_picker_value(rt::Value::null(rt::Kind::DateTime));
        return;
    }
    std::string t = text.toString();
    // Goes by length alone: "20240305" becomes "2024-03-05", while a text of another length is
    // converted as it stands.
    if (t.size() == 8) t = t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2);
    // A text that is no date converts as the runtime's Date() does: to 1900-01-01.
    const rt::Date d = rt::Value(t).toDate();
    inv_picker.of_set_picker_value(rt::Value(rt::DateTime{d, rt::Time{}}));
}

void uo_comctl_datetime::of_get_text(rt::Value& text) const {
    const rt::Value v = readValue(*this);
    if (v.isNull()) {
        text = rt::Value::null(rt::Kind::String);
        return;
    }
    const rt::Date d = v.toDateTime().date;
    char buf[32];
    // Month and day are padded to two digits, so 5 March 2024 gives "20240305", the form
    // of_set_text() accepts.
    std::snprintf(buf, sizeof buf, "%d%02d%02d", d.year, d.month, d.day);
    text = rt::Value(std::string(buf));
}

void uo_comctl_datetime::of_get_datetime(rt::Value& dt) const { dt = readValue(*this); }

void uo_comctl_datetime::of_get_date(rt::Value& date) const {
    const rt::Value v = readValue(*this);
    date = v.isNull() ? rt::Value::null(rt::Kind::Date) : rt::Value(v.toDateTime().date);
}

void uo_comctl_datetime::of_get_time(rt::Value& time) const {
    const rt::Value v = readValue(*this);
    time = v.isNull() ? rt::Value::null(rt::Kind::Time) : rt::Value(v.toDateTime().time);
}

}  // namespace search
