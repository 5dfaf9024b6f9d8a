#include <algorithm>
#include <cctype>

#include "runtime/core/controls.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/system.h"

namespace rt {

namespace {
std::string two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Date/time mask display: yyyy, yy, mm (month, or minutes next to hh/ss), dd, hh, ss; other characters as
// written.
std::string formatDateMask(const std::string& mask, const DateTime& v) {
    std::string out;
    std::string lm;
    for (char c : mask) lm += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool sawHour = false;
    for (std::size_t i = 0; i < lm.size();) {
        auto at = [&](const char* tok) { return lm.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
        if (at("yyyy")) {
            std::string y = std::to_string(v.date.year);
            while (y.size() < 4) y = "0" + y;
            out += y;
            i += 4;
        } else if (at("yy")) {
            out += two(v.date.year % 100);
            i += 2;
        } else if (at("mm")) {
            out += sawHour ? two(v.time.minute) : two(v.date.month);
            i += 2;
        } else if (at("dd")) {
            out += two(v.date.day);
            i += 2;
        } else if (at("hh")) {
            out += two(v.time.hour);
            sawHour = true;
            i += 2;
        } else if (at("ss")) {
            out += two(v.time.second);
            i += 2;
        } else {
            out += mask[i];
            ++i;
        }
    }
    return out;
}

std::string groupDigits(const std::string& digits) {
    std::string r;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        r += digits[static_cast<std::size_t>(i)];
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) r += ',';
    }
    return r;
}

// Numeric mask display: '#' optional digit, '0' required digit, ',' grouping, '.' the point. A value wider
// than the mask still shows all its digits.
std::string formatNumberMask(const std::string& mask, const Decimal& v) {
    std::size_t dot = mask.find('.');
    std::string ip = mask.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : mask.substr(dot + 1);
    int places = static_cast<int>(std::count_if(fp.begin(), fp.end(), [](char c) { return c == '#' || c == '0'; }));
    int required = static_cast<int>(std::count(ip.begin(), ip.end(), '0'));
    bool group = ip.find(',') != std::string::npos;
    Decimal r = v.round(places).rescaled(places);
    bool neg = r.isNegative();
    std::string s = r.abs().toString();
    std::string whole = s, frac;
    if (auto p = s.find('.'); p != std::string::npos) {
        whole = s.substr(0, p);
        frac = s.substr(p + 1);
    }
    while (static_cast<int>(frac.size()) < places) frac += '0';
    if (whole == "0" && required == 0) whole.clear();
    while (static_cast<int>(whole.size()) < required) whole = "0" + whole;
    if (group) whole = groupDigits(whole);
    std::string out = (neg && !r.isZero()) ? "-" : "";
    out += whole;
    if (places > 0) out += "." + frac;
    return out;
}
// Typed text on a date/time mask: the mask's letters are digit places, the rest separators. A digit fills
// the next place (separators before it are put in), a typed separator is kept where the mask has it; any other
// character is refused, and nothing goes past the mask's end.
std::string fitDateTyped(const std::string& mask, const std::string& typed) {
    std::string out;
    std::size_t m = 0;
    for (char c : typed) {
        if (m >= mask.size()) break;
        // A blank holds a digit place the user cleared, so the places after it keep theirs.
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0 || c == ' ';
        bool taken = false;
        while (m < mask.size() && !std::isalpha(static_cast<unsigned char>(mask[m]))) {
            if (c == mask[m]) {
                out += c;
                ++m;
                taken = true;
                break;
            }
            if (!digit) break;
            out += mask[m++];
        }
        if (!taken && digit && m < mask.size()) {
            out += c;
            ++m;
        }
    }
    return out;
}
}  // namespace

EditMask::EditMask() { declareClass("editmask"); }

void EditMask::setMask(std::string mask, MaskType type) {
    mask_ = std::move(mask);
    type_ = type;
    changed("Mask");
}

void EditMask::setMask(std::string mask) {
    std::string l;
    for (char c : mask) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    MaskType t = MaskType::String;
    bool date = l.find("yy") != std::string::npos || l.find("dd") != std::string::npos;
    bool time = l.find("hh") != std::string::npos || l.find("ss") != std::string::npos;
    if (date && time) t = MaskType::DateTime;
    else if (date) t = MaskType::Date;
    else if (time) t = MaskType::Time;
    else if (!l.empty() && l.find_first_not_of("#0,.-") == std::string::npos)
        t = l.find('.') != std::string::npos ? MaskType::Decimal : MaskType::Numeric;
    setMask(std::move(mask), t);
}

std::string EditMask::format(const Value& v) const {
    if (v.isNull()) return {};
    switch (type_) {
        case MaskType::Numeric:
        case MaskType::Decimal: return formatNumberMask(mask_, v.toDecimal());
        case MaskType::Date: return formatDateMask(mask_, DateTime{v.toDate(), Time{}});
        case MaskType::DateTime: return formatDateMask(mask_, v.toDateTime());
        case MaskType::Time: return formatDateMask(mask_, DateTime{Date{}, v.toTime()});
        case MaskType::String: {
            std::string s = v.toString();
            std::string out;
            std::size_t n = std::min(s.size(), mask_.size());
            for (std::size_t i = 0; i < n; ++i) {
                char m = mask_[i];
                char c = s[i];
                if (m == '!') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                else if (m == '^') c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                out += c;
            }
            return mask_.empty() ? s : out;
        }
    }
    return v.toString();
}

Value EditMask::value() const {
    const std::string& t = text();
    switch (type_) {
        case MaskType::Numeric:
        case MaskType::Decimal: return numberOfText(t);
        case MaskType::Date: {
            auto d = Date::parse(t);
            return d && d->valid() ? Value(*d) : Value::null(Kind::Date);
        }
        case MaskType::DateTime: {
            auto d = DateTime::parse(t);
            return d && d->valid() ? Value(*d) : Value::null(Kind::DateTime);
        }
        case MaskType::Time: {
            auto d = Time::parse(t);
            return d && d->valid() ? Value(*d) : Value::null(Kind::Time);
        }
        case MaskType::String: return Value(t);
    }
    return Value(t);
}

void EditMask::setValue(const Value& v) { setText(format(v)); }

void EditMask::setText(std::string t) {
    if (type_ == MaskType::Decimal) {
        const Value v = numberOfText(t);
        if (!v.isNull()) t = format(v);
    }
    EditControl::setText(std::move(t));
}

void EditMask::setMaskedText(std::string_view t) {
    std::string s(t);
    EditMask probe;
    probe.mask_ = mask_;
    probe.type_ = type_;
    probe.setText(s);
    Value v = probe.value();
    setText(v.isNull() && type_ != MaskType::String ? s : format(v));
}

int EditMask::getData(std::string& out) const {
    Value v = value();
    if (v.isNull() && !text().empty()) return -1;
    out = v.isNull() ? std::string() : (v.kind() == Kind::Decimal ? v.toDecimal().normalized().toString() : v.toString());
    return 1;
}

namespace {
struct Places {
    int before = 0, after = 0;
    bool point = false;
};
Places placesOf(const std::string& mask) {
    Places p;
    for (char c : mask) {
        if (c == '.') p.point = true;
        else if (c == '#' || c == '0') ++(p.point ? p.after : p.before);
    }
    return p;
}

// Whether typed numeric text fits the digit places of its mask ("#####.00": five before the point, two
// after; a mask without a point takes no fraction). A mask without digit places limits nothing.
bool fitsPlaces(const std::string& mask, const std::string& typed) {
    const Places pl = placesOf(mask);
    const int before = pl.before, after = pl.after;
    const bool point = pl.point;
    if (before == 0 && after == 0) return true;
    int intDigits = 0, fracDigits = 0, points = 0, signs = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '.') ++points;
        else if (c == '-') signs += i == 0 ? 1 : 2;
        else if (std::isdigit(static_cast<unsigned char>(c))) ++(points ? fracDigits : intDigits);
    }
    if (points > (point ? 1 : 0) || signs > 1) return false;
    return intDigits <= before && fracDigits <= after;
}
}  // namespace

std::string keepNumberChars(std::string_view typed) {
    std::string r;
    for (char c : typed)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ',') r += c;
    return r;
}

std::string numberPlacesRefusal(const std::string& mask, std::string_view typed, std::string_view field) {
    if (fitsPlaces(mask, keepNumberChars(typed))) return {};
    const Places pl = placesOf(mask);
    std::string say = (field.empty() ? std::string("此栏") : std::string(field)) + "只能输入最多 " +
                      std::to_string(pl.before) + " 位整数";
    say += pl.after > 0 ? "和 " + std::to_string(pl.after) + " 位小数。" : "。";
    return say;
}

std::string fitNumberTyped(const std::string& mask, std::string_view typed, const std::string& kept,
                           bool toldOnLeaving) {
    std::string r = keepNumberChars(typed);
    if (toldOnLeaving) return r;
    // A number the field cannot hold is refused whole (the field keeps what it had), never cut to another.
    if (const std::string say = numberPlacesRefusal(mask, r); !say.empty()) {
        messageBox("输入超出范围", say, Icon::Exclamation, Buttons::OK, 1);
        return kept;
    }
    return r;
}

namespace {
std::string withoutGrouping(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ',' && c != ' ') s += c;
    return s;
}
}  // namespace

std::optional<Decimal> typedFigure(std::string_view text) {
    const std::string s = withoutGrouping(text);
    if (s.empty()) return std::nullopt;
    return Decimal::parse(s);
}

Value numberOfText(std::string_view text) {
    const std::string s = withoutGrouping(text);
    if (s.empty()) return Value::null(Kind::Decimal);
    if (s == "." || s == "-") return Value(Decimal(0));
    const std::optional<Decimal> d = typedFigure(s);
    return d ? Value(*d) : Value::null(Kind::Decimal);
}

std::optional<AmountKey> amountKey(const std::string& mask, const std::string& text, int selStart, int selLength,
                                   int caret, char key) {
    const Places pl = placesOf(mask);
    if (!pl.point || pl.after == 0) return std::nullopt;
    const auto point = text.find('.');
    if (point == std::string::npos) return std::nullopt;
    const int p = static_cast<int>(point), n = static_cast<int>(text.size());
    const int selEnd = selStart + selLength;
    if (key == '.') {
        if (selLength > 0 && selStart <= p && p < selEnd) return std::nullopt;  // the point itself is typed over
        return AmountKey{text, p + 1};
    }
    if (!std::isdigit(static_cast<unsigned char>(key))) return std::nullopt;
    const int wholeStart = !text.empty() && text[0] == '-' ? 1 : 0;
    if (selLength > 0) {
        if (selStart > wholeStart || selEnd != p) return std::nullopt;
        std::string t = text.substr(0, static_cast<std::size_t>(selStart));
        t += key;
        const int at = static_cast<int>(t.size());
        t += '.' + std::string(static_cast<std::size_t>(pl.after), '0');
        return AmountKey{t, at};
    }
    const int cents = n - p - 1;
    // Nothing typed yet (a zero amount shown with all its cents): a digit in the whole part or after the
    // cents starts the amount, as over the selected whole part; into the cents it is a number of cents. An
    // amount being typed ("0.", "0.0") is no such zero: its next digit is its next cent.
    const bool zero = p > wholeStart && cents == pl.after &&
                      std::all_of(text.begin() + wholeStart, text.end(), [](char c) { return c == '0' || c == '.'; });
    if (zero && (caret <= p || caret >= n))
        return AmountKey{std::string(1, key) + '.' + std::string(static_cast<std::size_t>(pl.after), '0'), 1};
    if (caret <= p || caret >= n || cents < pl.after) return std::nullopt;
    if (!std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(caret)]))) return std::nullopt;
    std::string t = text;
    t[static_cast<std::size_t>(caret)] = key;
    return AmountKey{t, caret + 1};
}

std::string numberMaskOf(const EditControl& field) {
    if (const auto* m = dynamic_cast<const EditMask*>(&field))
        return m->maskType() == EditMask::MaskType::Numeric || m->maskType() == EditMask::MaskType::Decimal
                   ? m->mask()
                   : std::string();
    if (const auto* e = dynamic_cast<const NumberEdit*>(&field)) return e->numberMask();
    return {};
}

void NumberEdit::readTypedFigure() {
    if (!pending_ || !numberPlacesRefusal(mask_, text()).empty()) return;
    const Value v = numberOfText(text());
    if (v.isNull() || text().empty()) return;
    if (placesOf(mask_).after == 0) {
        // A whole number: as read, without the grouping typed ("1,000" is 1000).
        setText(v.toDecimal().normalized().toString());
        return;
    }
    // A digit before the point, whatever the mask asks before it: "0.50", never ".50".
    std::string t = formatNumberMask(mask_, v.toDecimal());
    const std::size_t point = t.find('.');
    if (point == 0 || (point == 1 && t[0] == '-')) t.insert(point, "0");
    setText(t);
}

void NumberEdit::focusLeaving() {
    readTypedFigure();
    commitEdit();
}

std::string EditMask::applyUserText(std::string t) {
    if (type_ == MaskType::Numeric || type_ == MaskType::Decimal)
        return fitNumberTyped(mask_, t, text(), hasLeaveCheck());
    return fitTyped(std::move(t));
}


std::string EditMask::fitTyped(std::string t) const {
    switch (type_) {
        case MaskType::Numeric:
        case MaskType::Decimal: return keepNumberChars(t);
        case MaskType::String: return mask_.empty() ? t : format(Value(t));
        default: {
            std::string r = fitDateTyped(mask_, t);
            return limit() > 0 ? r.substr(0, static_cast<std::size_t>(limit())) : r;
        }
    }
}

void EditMask::readTypedFigure() {
    if (!pending_) return;
    // A figure the mask cannot hold stays as typed, for the field's check to refuse by name: shown in the
    // mask it would read as another ("2.5" as 3).
    if ((type_ == MaskType::Numeric || type_ == MaskType::Decimal) && !numberPlacesRefusal(mask_, text()).empty())
        return;
    Value v = value();
    if (v.isNull()) return;
    std::string t = format(v);
    // A whole number typed shows its digits whatever the mask asks: a 0 typed into "#####" reads "0", never
    // nothing. (A decimal mask shows what its own text shows: "####0.00", never "#####.00", for amounts.)
    if (type_ == MaskType::Numeric && t.find_first_of("0123456789") == std::string::npos) t = "0";
    setText(t);
}

void EditMask::focusLeaving() {
    readTypedFigure();
    commitEdit();
}

}  // namespace rt
