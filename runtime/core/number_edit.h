// A single-line edit whose text goes into a number column: typing keeps only what that number can hold,
// by the rules of an edit mask of the same numeric mask ("####", "#####.00").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/controls.h"

namespace rt {

// Typed text of a number field: digits, sign, point and grouping kept, the rest dropped.
std::string keepNumberChars(std::string_view typed);
// What a number field with numeric mask `mask` keeps of `typed`: the number characters when they fit the
// mask's digit places, else `kept` (the field's text before), after a message saying what fits. A field
// that says why as it is left (`toldOnLeaving`: its leave check names it) keeps them as typed instead: a box
// in the middle of typing takes the keys typed after it, and its words could not name the field.
std::string fitNumberTyped(const std::string& mask, std::string_view typed, const std::string& kept,
                           bool toldOnLeaving = false);
// The words refusing `typed` in a field of numeric mask `mask` that cannot hold it ("宾客人数只能输入最多 5 位
// 整数。", "此栏" for an unnamed field); "" when it fits.
std::string numberPlacesRefusal(const std::string& mask, std::string_view typed, std::string_view field = {});
// The figure a number typed reads as, in a field or a cell: grouping and blanks dropped ("1,000" is 1000);
// nullopt for a text that is no number (yet): empty, a lone sign or point, a letter.
std::optional<Decimal> typedFigure(std::string_view text);
// The number a number field's text stands for: as typedFigure, a lone sign or point 0, an empty (or
// unreadable) text a null decimal.
Value numberOfText(std::string_view text);

// A key typed into an amount field (a numeric mask with places after the point), taken as an amount is
// typed at a cash desk: "." moves the caret to the cents; a digit typed over the selected whole part, or
// into a zero amount outside its cents, starts a new amount (the cents cleared), as the amount typed is the
// amount handed over; a digit typed into cents
// that are full writes over the one at the caret. Positions count characters. nullopt: the key is typed as
// in any field (and the field's own rules then keep or refuse it).
struct AmountKey {
    std::string text;
    int caret = 0;
};
std::optional<AmountKey> amountKey(const std::string& mask, const std::string& text, int selStart, int selLength,
                                   int caret, char key);

class NumberEdit : public SingleLineEdit {
public:
    explicit NumberEdit(std::string mask = "##########") : mask_(std::move(mask)) {}
    const std::string& numberMask() const { return mask_; }
    void setNumberMask(std::string mask) { mask_ = std::move(mask); }
    // The number typed (null while the field is empty).
    Value value() const { return numberOfText(text()); }
    // Typing is kept as typed; when the focus leaves (or Enter or Tab acts), the number typed shows as
    // read: without grouping ("1,000" reads 1000), and in a mask with places after its point with them all
    // ("5.5" reads 5.50), as a masked field does.
    void focusLeaving() override;
    void readTypedFigure() override;

protected:
    std::string applyUserText(std::string t) override { return fitNumberTyped(mask_, t, text(), hasLeaveCheck()); }

private:
    std::string mask_;
};

// The numeric mask of a field that takes a number (an edit mask of a numeric type, a number edit); ""
// for any other field.
std::string numberMaskOf(const EditControl& field);

}  // namespace rt
