// The date-time picker window: the field the date and time controls of the system are built on. It shows a
// value as fields (year, month, day, hours, minutes, seconds) in a sunken box with an up-down pair at its
// right, and lets the user change the focused field with the arrow keys, typed digits, the up-down pair or a
// click. With the "show none" style a check box at its left switches between a value and no date.
//
// Callers drive it as the picker messages do: values travel as SystemTime records, the answers are those
// of the messages (get: 0 valid, 1 none, -1 error; range flags 1 earliest, 2 latest; colour parts 0..5).
// A picker is reached from its number (`handle()`) while it lives: `DateTimePick::fromHandle`.
//
// Every value it takes or makes is a real calendar date (no 30 February, no year 0) inside its range; a
// value outside either is refused and the shown value stays.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/draw/canvas.h"
#include "runtime/sys/datetime.h"

namespace search {

struct SystemTime {
    std::int16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0,
                 wMilliseconds = 0;
    bool operator==(const SystemTime&) const = default;
};

namespace dts {
constexpr unsigned long UpDown = 0x1, ShowNone = 0x2, LongDateFormat = 0x4, TimeFormat = 0x9;
}
namespace gdt {
constexpr long Valid = 0, None = 1, Error = -1;
}
namespace gdtr {
constexpr long Min = 1, Max = 2;
}

class DateTimePick : public rt::UserObject {
public:
    DateTimePick();
    ~DateTimePick() override;

    // The live picker with this number, nullptr when none (never made, or destroyed).
    static DateTimePick* fromHandle(long handle);

    bool acceptsFocus() const override { return visible() && enabled(); }
    bool handleKey(int key, int flags) override;
    void destroy() override;

    // ---- what the picker messages do
    long getSystemTime(SystemTime& st) const;                 // gdt::Valid / None
    bool setSystemTime(long flag, const SystemTime& st);       // flag gdt::Valid or gdt::None
    long getRange(std::array<SystemTime, 2>& range) const;    // gdtr flags of the limits present
    bool setRange(long flags, const std::array<SystemTime, 2>& range);
    bool setFormat(const std::string& format);               // "" goes back to the style's format
    long setCalendarColor(int part, long color);              // previous colour, -1 for an unknown part
    long getCalendarColor(int part) const;

    void setStyle(unsigned long style);
    unsigned long style() const { return style_; }

    // The value as shown; nullopt for no date.
    const std::optional<rt::DateTime>& value() const { return value_; }
    // The shown text ("2024-03-05" in the short date format).
    std::string displayText() const;
    int focusedField() const { return field_; }  // index into fields(), -1 when the value has none

    // ---- what the user does (pixel positions relative to the picker)
    void userClick(int px, int py);

    // Painting at the canvas origin, `w` x `h` pixels.
    void paint(rt::draw::Canvas& c, int w, int h) const;

    // Geometry of the parts (pixels), for painting, hit tests and tests.
    struct Layout {
        rt::draw::Rect check, text, up, down;
        std::vector<rt::draw::Rect> fields;
    };
    Layout layout(int w, int h, rt::draw::Canvas* measure = nullptr) const;

    enum class Field { Year, Month, Day, Hour, Minute, Second, Literal };
    struct Token {
        Field part;
        std::string text;  // literal text, or the pattern ("yyyy", "MM", "dd", "HH", "mm", "ss")
    };
    const std::vector<Token>& tokens() const { return tokens_; }

private:
    void parseFormat();
    std::vector<int> fieldTokens() const;  // token indexes of the fields
    bool inRange(const rt::DateTime& v) const;
    bool userSet(const rt::DateTime& v);   // validated user change: raises "valuechanged"
    void step(int delta);
    void typeDigit(int digit);
    rt::draw::Font pickerFont() const;

    std::optional<rt::DateTime> value_;
    rt::DateTime lastValue_;  // what the check box brings back
    std::optional<rt::DateTime> min_, max_;
    std::array<long, 6> calendar_{};
    unsigned long style_ = 0;
    std::string format_;
    std::vector<Token> tokens_;
    int field_ = 0;        // index among the fields
    std::string typed_;    // digits typed into the focused field so far
};

// The record of a date-time (fractions dropped; day of week and milliseconds 0), and back.
SystemTime toSystemTime(const rt::DateTime& dt);
rt::DateTime fromSystemTime(const SystemTime& st);

}  // namespace search
