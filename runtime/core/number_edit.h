// A single-line edit whose text goes into a number column: typing keeps only what that number can hold,
// by the rules of an edit mask of the same numeric mask ("####", "#####.00").
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/controls.h"

namespace rt {

// Typed text of a number field: digits, sign, point and grouping kept, the rest dropped.
std::string keepNumberChars(std::string_view typed);
// What a number field with numeric mask `mask` keeps of `typed`: the number characters when they fit the
// mask's digit places, else `kept` (the field's text before), after a message saying what fits.
std::string fitNumberTyped(const std::string& mask, std::string_view typed, const std::string& kept);
// The number a number field's text stands for: grouping and blanks dropped, a lone sign or point 0, an
// empty (or unreadable) text a null decimal.
Value numberOfText(std::string_view text);

class NumberEdit : public SingleLineEdit {
public:
    explicit NumberEdit(std::string mask = "##########") : mask_(std::move(mask)) {}
    const std::string& numberMask() const { return mask_; }
    void setNumberMask(std::string mask) { mask_ = std::move(mask); }
    // The number typed (null while the field is empty).
    Value value() const { return numberOfText(text()); }

protected:
    std::string applyUserText(std::string t) override { return fitNumberTyped(mask_, t, text()); }

private:
    std::string mask_;
};

}  // namespace rt
