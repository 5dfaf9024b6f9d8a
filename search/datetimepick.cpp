/*
 * Keeps a date and time that is edited field by field, and draws it as a sunken box with an
 * optional check box and an up-down pair. parseFormat splits the format into tokens_, from which
 * display, layout, painting and editing work, so it runs again when the format or style changes.
 * Arrow clicks and keys lead to step or typeDigit, which hand a candidate value to userSet for the
 * range check and the valuechanged event. field_ is the selected field, typed_ its digits so far,
 * and lastValue_ the date kept while value_ is empty.
 */
#include "search/datetimepick.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <unordered_map>

#include "runtime/core/application.h"
#include "runtime/draw/text_layout.h"

namespace search {

namespace draw = rt::draw;

namespace {

// Maps handles to live pickers so that fromHandle can turn a number back into an object. Being a
// function-local static, the map is built on first use, whatever the order of static
// initialisation.
std::unordered_map<long, DateTimePick*>& pickers() {
    static std::unordered_map<long, DateTimePick*> m;
    return m;
}

// February has 29 days in 2024 and 2000 but 28 in 1900. A month outside 1 to 12 is clamped, which
// keeps the index inside the table.
int daysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[std::clamp(month, 1, 12) - 1];
}

draw::Color sysColor(int index) { return draw::systemColors().get(index); }

}  // namespace

SystemTime toSystemTime(const rt::DateTime& dt) {
    SystemTime st;
    st.wYear = static_cast<std::int16_t>(dt.date.year);
    st.wMonth = static_cast<std::int16_t>(dt.date.month);
    st.wDay = static_cast<std::int16_t>(dt.date.day);
    st.wHour = static_cast<std::int16_t>(dt.time.hour);
    st.wMinute = static_cast<std::int16_t>(dt.time.minute);
    st.wSecond = static_cast<std::int16_t>(dt.time.second);
    return st;
}

// Nothing is validated here: a month of 13 passes through, so setSystemTime and setRange test the
// result before storing it.
rt::DateTime fromSystemTime(const SystemTime& st) {
    return rt::DateTime{rt::Date{st.wYear, st.wMonth, st.wDay}, rt::Time{st.wHour, st.wMinute, st.wSecond, 0}};
}

DateTimePick::DateTimePick() {
    declareClass("u_datetimepick");
    pickers()[handle()] = this;
    const rt::DateTime now = rt::DateTime::now();
    // The part below a second is dropped, as fromSystemTime also does, so values from either
    // source compare equal within the same second.
    value_ = rt::DateTime{now.date, rt::Time{now.time.hour, now.time.minute, now.time.second, 0}};
    lastValue_ = *value_;
    // The calendar's colours by part: background, text, title background, title text, month background,
    // trailing days.
    const int parts[] = {draw::sys::Window, draw::sys::WindowText, draw::sys::ActiveCaption,
                         draw::sys::CaptionText, draw::sys::Window, draw::sys::GrayText};
    for (int i = 0; i < 6; ++i) calendar_[i] = static_cast<long>(sysColor(parts[i]));
    setBackColor(static_cast<long>(sysColor(draw::sys::Window)));
    setWidth(439);
    setHeight(88);
    // Fills tokens_ from the default format; before this there are no fields to draw, click or
    // edit.
    parseFormat();

    on("ue_paint", [this](rt::EventArgs& a) {
        // The canvas arrives as a pointer inside a std::any. The pointer form of the cast gives
        // null on a type mismatch, and then nothing is drawn.
        if (auto* c = std::any_cast<draw::Canvas*>(&a.extra); c && *c)
            paint(**c, rt::unitsToPixelsX(width()), rt::unitsToPixelsY(height()));
        return 1L;
    });
    // Focus is taken first because paint highlights the selected field only on a focused picker.
    // The event's coordinates are converted from units, as layout works in pixels.
    on("lbuttondown", [this](rt::EventArgs& a) {
        setFocus();
        userClick(rt::unitsToPixelsX(static_cast<int>(a.argLong(1))),
                  rt::unitsToPixelsY(static_cast<int>(a.argLong(2))));
        return 1L;
    });
    on("destructor", [this](rt::EventArgs&) {
        pickers().erase(handle());
        return 0L;
    });
}

// The entry may already be gone through the destructor event or destroy(); erasing an absent key
// does nothing. An entry left behind would let fromHandle reach a dead object.
DateTimePick::~DateTimePick() { pickers().erase(handle()); }

void DateTimePick::destroy() {
    pickers().erase(handle());
    rt::UserObject::destroy();
}

// Gives null for an unknown handle and also for a picker that is still in the map but no longer
// valid.
DateTimePick* DateTimePick::fromHandle(long handle) {
    auto it = pickers().find(handle);
    return it != pickers().end() && it->second->isValid() ? it->second : nullptr;
}

void DateTimePick::setStyle(unsigned long style) {
    style_ = style;
    // Without the check box an empty date is not allowed, so taking ShowNone away brings the last
    // date back.
    if (!(style_ & dts::ShowNone) && !value_) value_ = lastValue_;
    parseFormat();
    changed("Style");
}

bool DateTimePick::setFormat(const std::string& format) {
    format_ = format;
    parseFormat();
    changed("Format");
    return true;
}

// A run of one letter becomes one token that keeps its length: yyyy-MM-dd gives Year "yyyy", a
// literal "-", Month "MM", a literal "-" and Day "dd". displayText later reads the length to
// decide on padding. Neighbouring literals are merged into one token.
void DateTimePick::parseFormat() {
    std::string f = format_;
    if (f.empty()) {
        // All the bits of TimeFormat have to be present; if it has several, a plain non-zero test
        // would also accept a style holding just some of them.
        if ((style_ & dts::TimeFormat) == dts::TimeFormat) f = "HH:mm:ss";
        else if (style_ & dts::LongDateFormat) f = "yyyy'年'M'月'd'日'";
        else f = "yyyy-MM-dd";
    }
    tokens_.clear();
    auto literal = [&](const std::string& s) {
        if (s.empty()) return;
        if (!tokens_.empty() && tokens_.back().part == Field::Literal) tokens_.back().text += s;
        else tokens_.push_back({Field::Literal, s});
    };
    for (std::size_t i = 0; i < f.size();) {
        const char ch = f[i];
        if (ch == '\'') {  // quoted literal
            const std::size_t end = f.find('\'', i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            literal(f.substr(i + 1, (end == std::string::npos ? f.size() : end) - i - 1));
            i = end == std::string::npos ? f.size() : end + 1;
            continue;
        }
        std::size_t n = 1;
        while (i + n < f.size() && f[i + n] == ch) ++n;
        Field p = Field::Literal;
        switch (ch) {
            case 'y': p = Field::Year; break;
            case 'M': p = Field::Month; break;
            case 'd': p = Field::Day; break;
            case 'H':
            case 'h': p = Field::Hour; break;
            case 'm': p = Field::Minute; break;
            case 's': p = Field::Second; break;
            default: break;
        }
        if (p == Field::Literal) literal(f.substr(i, n));
        else tokens_.push_back({p, f.substr(i, n)});
        i += n;
    }
    // A new format may have fewer fields: with field_ at 5 and three fields left it becomes 2, and
    // with none left it becomes 0. Digits half typed under the old format are dropped.
    field_ = std::clamp(field_, 0, std::max(0, static_cast<int>(fieldTokens().size()) - 1));
    typed_.clear();
}

// Returns positions in tokens_: yyyy-MM-dd gives 0, 2 and 4. field_ indexes this list, not tokens_
// itself, hence the double lookup in step and typeDigit.
std::vector<int> DateTimePick::fieldTokens() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(tokens_.size()); ++i)
        if (tokens_[i].part != Field::Literal) out.push_back(i);
    return out;
}

// An empty value still shows the last date, which paint then greys. In March 2024, yy shows 24 and
// yyyy 2024, while M shows 3 and MM 03.
std::string DateTimePick::displayText() const {
    const rt::DateTime v = value_ ? *value_ : lastValue_;
    std::string out;
    char buf[16];
    for (const Token& t : tokens_) {
        const bool two = t.text.size() >= 2;
        switch (t.part) {
            case Field::Literal: out += t.text; continue;
            case Field::Year: std::snprintf(buf, sizeof buf, t.text.size() <= 2 ? "%02d" : "%04d",
                                           t.text.size() <= 2 ? v.date.year % 100 : v.date.year); break;
            case Field::Month: std::snprintf(buf, sizeof buf, two ? "%02d" : "%d", v.date.month); break;
            case Field::Day: std::snprintf(buf, sizeof buf, two ? "%02d" : "%d", v.date.day); break;
            case Field::Hour: std::snprintf(buf, sizeof buf, two ? "%02d" : "%d", v.time.hour); break;
            case Field::Minute: std::snprintf(buf, sizeof buf, two ? "%02d" : "%d", v.time.minute); break;
            case Field::Second: std::snprintf(buf, sizeof buf, two ? "%02d" : "%d", v.time.second); break;
        }
        out += buf;
    }
    return out;
}

// Both limits are inclusive, and an unset one does not restrict. Validity is tested first, so an
// impossible date such as 31 April is refused even without limits.
bool DateTimePick::inRange(const rt::DateTime& v) const {
    if (!v.valid()) return false;
    if (min_ && v < *min_) return false;
    if (max_ && v > *max_) return false;
    return true;
}

// With no date the result is None and st is left untouched, so callers have to look at the flag
// before reading it.
long DateTimePick::getSystemTime(SystemTime& st) const {
    if (!value_) return gdt::None;
    st = toSystemTime(*value_);
    return gdt::Valid;
}

// The program's way to set the date: unlike userSet it raises no valuechanged. A refused value or
// flag returns before anything is changed.
bool DateTimePick::setSystemTime(long flag, const SystemTime& st) {
    if (flag == gdt::None) {
        if (!(style_ & dts::ShowNone)) return false;  // only a picker with a check box has "no date"
        value_.reset();
    } else if (flag == gdt::Valid) {
        const rt::DateTime v = fromSystemTime(st);
        if (!inRange(v)) return false;
        value_ = v;
        lastValue_ = v;
    } else {
        return false;
    }
    typed_.clear();
    changed("Value");
    return true;
}

long DateTimePick::getRange(std::array<SystemTime, 2>& range) const {
    long flags = 0;
    range = {};
    if (min_) flags += gdtr::Min, range[0] = toSystemTime(*min_);
    if (max_) flags += gdtr::Max, range[1] = toSystemTime(*max_);
    return flags;
}

// Replaces both limits together: a flag left out removes that limit, and flags of 0 remove both.
// The checks come before the assignments, so a refused call keeps the old range.
bool DateTimePick::setRange(long flags, const std::array<SystemTime, 2>& range) {
    std::optional<rt::DateTime> lo, hi;
    if (flags & gdtr::Min) {
        lo = fromSystemTime(range[0]);
        if (!lo->valid()) return false;
    }
    if (flags & gdtr::Max) {
        hi = fromSystemTime(range[1]);
        if (!hi->valid()) return false;
    }
    if (lo && hi && *hi < *lo) return false;
    min_ = lo;
    max_ = hi;
    // The shown value moves inside the new limits.
    if (value_ && min_ && *value_ < *min_) value_ = lastValue_ = *min_;
    if (value_ && max_ && *value_ > *max_) value_ = lastValue_ = *max_;
    changed("Value");
    return true;
}

// Returns the colour that was replaced, or -1 with nothing changed when the part is outside 0 to
// 5.
long DateTimePick::setCalendarColor(int part, long color) {
    if (part < 0 || part > 5) return -1;
    const long old = calendar_[part];
    calendar_[part] = color;
    return old;
}

long DateTimePick::getCalendarColor(int part) const { return part < 0 || part > 5 ? -1 : calendar_[part]; }

// step and typeDigit store their results through here, so a change by arrow or digit cannot leave
// the range. On false the old value stays and no event is raised.
bool DateTimePick::userSet(const rt::DateTime& v) {
    if (!inRange(v)) return false;
    value_ = v;
    lastValue_ = v;
    changed("Value");
    triggerEvent("valuechanged");
    return true;
}

void DateTimePick::step(int delta) {
    if (!value_) return;
    const std::vector<int> fields = fieldTokens();
    if (fields.empty()) return;
    rt::DateTime v = *value_;
    // Adding the span before the second remainder keeps a downward step in range: hour 0 minus 1
    // gives (-1 % 24 + 24) % 24 = 23.
    auto wrap = [](int x, int lo, int hi) { return lo + (((x - lo) % (hi - lo + 1)) + (hi - lo + 1)) % (hi - lo + 1); };
    switch (tokens_[fields[field_]].part) {
        case Field::Year: v.date.year = std::clamp(v.date.year + delta, 1, 9999); break;
        case Field::Month: {
            // Past December or January the year follows, as the day of a calendar would.
            const int months = v.date.year * 12 + (v.date.month - 1) + delta;
            // Counted in months: December 2024 plus 1 is 24300, which is year 2025, month 1.
            // January of year 1 minus 1 is 11, which falls in year 0, so the step is dropped.
            if (months / 12 < 1 || months / 12 > 9999) return;
            v.date.year = months / 12;
            v.date.month = months % 12 + 1;
            break;
        }
        // The day wraps inside its month, so one step up from 31 January is 1 January. Hours,
        // minutes and seconds wrap in the same way and carry nothing into the next field.
        case Field::Day: v.date.day = wrap(v.date.day + delta, 1, daysIn(v.date.year, v.date.month)); break;
        case Field::Hour: v.time.hour = wrap(v.time.hour + delta, 0, 23); break;
        case Field::Minute: v.time.minute = wrap(v.time.minute + delta, 0, 59); break;
        case Field::Second: v.time.second = wrap(v.time.second + delta, 0, 59); break;
        case Field::Literal: break;
    }
    // A month or year change keeps the day inside the new month (31 January + 1 month is 29 February).
    v.date.day = std::min(v.date.day, daysIn(v.date.year, v.date.month));
    typed_.clear();
    userSet(v);
}

// Digits gather in typed_ and, except in a year, a valid number takes effect at once: 1 then 2 in
// the month sets January and then December. A full field moves the selection on, and the last
// field keeps it.
void DateTimePick::typeDigit(int digit) {
    if (!value_) return;
    const std::vector<int> fields = fieldTokens();
    if (fields.empty()) return;
    const Field part = tokens_[fields[field_]].part;
    const std::size_t width = part == Field::Year ? 4 : 2;
    typed_ += static_cast<char>('0' + digit);
    const int n = std::stoi(typed_);
    rt::DateTime v = *value_;
    bool ok = true;
    switch (part) {
        case Field::Year:
            if (typed_.size() < width) return;  // a year takes effect with its fourth digit
            ok = n >= 1;
            v.date.year = n;
            v.date.day = std::min(v.date.day, daysIn(n, v.date.month));
            break;
        case Field::Month:
            ok = n >= 1 && n <= 12;
            v.date.month = n;
            v.date.day = std::min(v.date.day, daysIn(v.date.year, n));
            break;
        case Field::Day: ok = n >= 1 && n <= daysIn(v.date.year, v.date.month); v.date.day = n; break;
        case Field::Hour: ok = n <= 23; v.time.hour = n; break;
        case Field::Minute: ok = n <= 59; v.time.minute = n; break;
        case Field::Second: ok = n <= 59; v.time.second = n; break;
        case Field::Literal: ok = false; break;
    }
    // A first digit that cannot start a valid value ("0" of a month, or "2" when 2x would pass the month's
    // end) waits for the second; anything else invalid is refused and the field keeps its value.
    if (!ok && typed_.size() == 1 && n == 0) return;
    // Typing 1 then 3 in the month ends here: the 1 was already stored, so January stays, and the
    // next digit starts a new entry.
    if (!ok || !userSet(v)) {
        typed_.clear();
        return;
    }
    if (typed_.size() >= width) {
        typed_.clear();
        if (field_ + 1 < static_cast<int>(fields.size())) ++field_;
        changed("Value");
    }
}

// True means the key was used. Space is passed back when the style has no check box, as are keys
// not handled here, so the caller can treat them otherwise.
bool DateTimePick::handleKey(int key, int flags) {
    if (!enabled()) return false;  // a disabled picker shows its value and takes no change
    const int count = static_cast<int>(fieldTokens().size());
    switch (key) {
        case rt::KeyLeft:
            // Adding count - 1 instead of subtracting 1 avoids a negative remainder: from field 0
            // of 3 it gives 2, the last field.
            if (count) field_ = (field_ + count - 1) % count;
            typed_.clear();
            changed("Value");
            return true;
        case rt::KeyRight:
            if (count) field_ = (field_ + 1) % count;
            typed_.clear();
            changed("Value");
            return true;
        case rt::KeyUp: step(1); return true;
        case rt::KeyDown: step(-1); return true;
        case rt::KeySpace:
            if (!(style_ & dts::ShowNone)) return false;
            if (value_) {
                value_.reset();
            } else {
                value_ = lastValue_;
            }
            changed("Value");
            triggerEvent("valuechanged");
            return true;
        default: break;
    }
    if (key >= rt::Key0 && key <= rt::Key0 + 9) {
        typeDigit(key - rt::Key0);
        return true;
    }
    return false;
}

draw::Font DateTimePick::pickerFont() const {
    draw::Font f;
    f.face = faceName();
    const int size = textSize();
    // A negative size is in points, converted at 96 pixels to the inch with 36 added for rounding:
    // -9 gives (864 + 36) / 72 = 12, so a height of -12. A positive size is only negated.
    f.height = size < 0 ? -((-size * 96 + 36) / 72) : -size;
    f.weight = weight();
    f.charSet = 134;
    return f;
}

// Used by both paint and userClick, so that what is drawn and what is hit follow the same
// geometry. paint passes its canvas to measure with; a click has none and falls back on the fixed
// metrics.
DateTimePick::Layout DateTimePick::layout(int w, int h, draw::Canvas* measure) const {
    Layout l;
    const int inner = std::max(0, h - 4);
    // The arrows are at most 16 pixels wide and never more than a quarter of the picker: at 40
    // pixels wide they get 10.
    const int bw = std::min(16, std::max(0, w / 4));
    l.up = {w - 2 - bw, 2, w - 2, 2 + inner / 2};
    l.down = {w - 2 - bw, 2 + inner / 2, w - 2, h - 2};
    int x = 4;
    if (style_ & dts::ShowNone) {
        const int s = std::min(13, inner);
        l.check = draw::Rect::xywh(4, 2 + (inner - s) / 2, s, s);
        x = l.check.right + 4;
    }
    l.text = {x - 2, 2, l.up.left - 1, h - 2};  // room for the focused field's highlight
    const draw::Font f = pickerFont();
    auto width = [&](const std::string& s) {
        return measure ? measure->textExtent(s).cx : draw::fixedmetrics::textWidth(s, f);
    };
    const int lineH = measure ? measure->textMetrics().height : draw::fixedmetrics::metrics(f).height;
    const int top = 2 + (inner - lineH) / 2;
    // Field positions from the shown text's pieces.
    std::string shown = displayText();
    // Tokens and shown text are walked in step: 2024-03-05 yields rectangles for 2024, 03 and 05,
    // while each "-" only moves cx along.
    std::size_t pos = 0;
    int cx = x;
    for (const Token& t : tokens_) {
        std::string piece;
        if (t.part == Field::Literal) {
            piece = t.text;
        } else {
            // the field's digits: up to the next literal's text (or the end)
            std::size_t end = pos;
            while (end < shown.size() && shown[end] >= '0' && shown[end] <= '9') ++end;
            piece = shown.substr(pos, end - pos);
        }
        const int wpiece = width(piece);
        if (t.part != Field::Literal) l.fields.push_back({cx, top, cx + wpiece, top + lineH});
        cx += wpiece;
        pos += piece.size();
    }
    return l;
}

void DateTimePick::paint(draw::Canvas& c, int w, int h) const {
    c.save();
    const draw::Font f = pickerFont();
    c.setFont(f);
    const bool on = enabled();
    c.fillRect({0, 0, w, h}, draw::Brush::solid(on ? sysColor(draw::sys::Window) : sysColor(draw::sys::BtnFace)));
    draw::Rect frame{0, 0, w, h};
    c.drawEdge(frame, draw::edge::Sunken, draw::bf::Rect);
    const Layout l = layout(w, h, &c);
    if (style_ & dts::ShowNone) {
        c.fillRect(l.check, draw::Brush::solid(on ? sysColor(draw::sys::Window) : sysColor(draw::sys::BtnFace)));
        c.frameRect(l.check, draw::Brush::solid(sysColor(draw::sys::BtnShadow)));
        if (value_) {
            c.setPen(draw::Pen::solid(sysColor(on ? draw::sys::WindowText : draw::sys::GrayText), 2));
            const int x0 = l.check.left + 3, y0 = l.check.top + l.check.height() / 2;
            c.moveTo(x0, y0);
            c.lineTo(x0 + 2, y0 + 3);
            c.lineTo(l.check.right - 3, l.check.top + 3);
        }
    }
    c.setBkMode(draw::BkMode::Transparent);
    const bool live = on && value_.has_value();
    const std::string shown = displayText();
    std::size_t pos = 0;
    // layout put text.left 2 pixels before the first piece, so adding 2 returns to the place where
    // the field rectangles begin.
    int fieldIndex = 0, cx = l.text.left + 2;
    const bool focused = hasFocus();
    c.save();
    // Keeps a long text from running over the arrows; the inner save and restore lift the clip
    // again before they are drawn.
    c.intersectClip(l.text);
    for (const Token& t : tokens_) {
        std::string piece;
        if (t.part == Field::Literal) {
            piece = t.text;
        } else {
            std::size_t end = pos;
            while (end < shown.size() && shown[end] >= '0' && shown[end] <= '9') ++end;
            piece = shown.substr(pos, end - pos);
        }
        pos += piece.size();
        draw::Rect r = t.part == Field::Literal ? draw::Rect{cx, l.text.top, cx + c.textExtent(piece).cx, l.text.bottom}
                                               : l.fields[fieldIndex];
        // Separators take the top of the first field so that they line up with the digits; with no
        // fields they stay at the top of the text area.
        if (t.part == Field::Literal) r.top = l.fields.empty() ? r.top : l.fields.front().top;
        const bool selected = t.part != Field::Literal && focused && live && fieldIndex == field_;
        if (selected) c.fillRect(r.inflated(1, 1), draw::Brush::solid(sysColor(draw::sys::Highlight)));
        c.setTextColor(sysColor(!live ? draw::sys::GrayText : selected ? draw::sys::HighlightText : draw::sys::WindowText));
        c.textOut(r.left, r.top, piece);
        cx = r.right;
        if (t.part != Field::Literal) ++fieldIndex;
    }
    c.restore();
    // The up-down pair.
    for (int i = 0; i < 2; ++i) {
        draw::Rect b = i == 0 ? l.up : l.down;
        c.fillRect(b, draw::Brush::solid(sysColor(draw::sys::BtnFace)));
        draw::Rect e = b;
        c.drawEdge(e, draw::edge::Raised, draw::bf::Rect);
        const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
        const draw::Color arrow = sysColor(on ? draw::sys::BtnText : draw::sys::GrayText);
        c.setPen(draw::Pen::solid(arrow));
        c.setBrush(draw::Brush::solid(arrow));
        if (i == 0) c.polygon({{mx - 3, my + 1}, {mx + 3, my + 1}, {mx, my - 2}});
        else c.polygon({{mx - 3, my - 1}, {mx + 3, my - 1}, {mx, my + 2}});
    }
    c.restore();
}

void DateTimePick::userClick(int px, int py) {
    if (!enabled()) return;
    const Layout l = layout(rt::unitsToPixelsX(width()), rt::unitsToPixelsY(height()));
    if ((style_ & dts::ShowNone) && l.check.contains(px, py)) {
        // Sent through handleKey so that mouse and keyboard toggle the date in the same way,
        // including the valuechanged event.
        handleKey(rt::KeySpace, 0);
        return;
    }
    if (l.up.contains(px, py)) return step(1);
    if (l.down.contains(px, py)) return step(-1);
    for (int i = 0; i < static_cast<int>(l.fields.size()); ++i) {
        // Only the horizontal position counts, so a click above or below the digits still selects
        // the field. The right edge is excluded, so a pixel on it belongs to whatever follows.
        if (px >= l.fields[i].left && px < l.fields[i].right) {
            field_ = i;
            typed_.clear();
            changed("Value");
            return;
        }
    }
}

}  // namespace search
