/*
 * Hashes the passwords typed into a grid before its save and empties the cells that hold a stored
 * hash. typedPassword picks the cells that count, and both the length check and the hashing pass
 * go through it, so they agree on the rows.
 */
#include "corefun/password_column.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/password.h"
#include "runtime/sys/text.h"

namespace corefun {

namespace {

// The password typed into `column` of `row` that a save would write, or none.
std::optional<std::string> typedPassword(rt::dw::Engine& dw, long row, int col) {
    // A NewModified row counts whatever the column's own status is.
    const bool typed = dw.GetItemStatus(row, col) == rt::dw::RowStatus::DataModified ||
                       dw.GetItemStatus(row, 0) == rt::dw::RowStatus::NewModified;
    if (!typed) return std::nullopt;
    const rt::Value v = dw.GetItem(row, col);
    if (v.isNull()) return std::nullopt;
    std::string text = v.toString();
    // Skipping text that is already a hash lets the pass run twice without hashing a hash.
    if (text.empty() || rt::isPasswordHash(text)) return std::nullopt;
    return text;
}

}  // namespace

bool passwordFits(std::string_view plain) { return rt::lenW(plain) <= kPasswordMaxLength; }

std::string passwordTooLong(std::string_view field) {
    return "<" + std::string(field) + ">不能超过" + std::to_string(kPasswordMaxLength) + "个字符，请重新输入!";
}

std::optional<std::string> passwordToStore(std::string_view plain) {
    if (!passwordFits(plain)) return std::nullopt;
    return rt::hashPassword(plain);
}

long rowWithLongPassword(rt::dw::Engine& dw, std::string_view column) {
    const int col = dw.columnNumber(column);
    if (col <= 0) return 0;
    for (long row = 1; row <= dw.RowCount(); ++row)
        if (const auto typed = typedPassword(dw, row, col); typed && !passwordFits(*typed)) return row;
    return 0;
}

bool hashPasswordColumn(rt::dw::Engine& dw, std::string_view column) {
    const int col = dw.columnNumber(column);
    if (col <= 0) return true;
    // The whole grid is checked before the first SetItem, so a refusal leaves the rows as typed.
    // It also ensures that passwordToStore has a value to give below, where its result is
    // dereferenced.
    if (rowWithLongPassword(dw, column) > 0) return false;
    for (long row = 1; row <= dw.RowCount(); ++row)
        if (const auto typed = typedPassword(dw, row, col))
            dw.SetItem(row, col, rt::Value(*passwordToStore(*typed)));
    return true;
}

void blankStoredPasswords(rt::dw::Engine& dw, std::string_view column) {
    const int col = dw.columnNumber(column);
    if (col <= 0) return;
    for (long row = 1; row <= dw.RowCount(); ++row) {
        const rt::Value v = dw.GetItem(row, col);
        if (v.isNull() || !rt::isPasswordHash(v.toString())) continue;
        dw.SetItem(row, col, rt::Value(std::string()));
        // Must follow SetItem, which marks the cell as changed; otherwise the next save would
        // write the empty text over the stored hash.
        dw.SetItemStatus(row, col, rt::dw::Buffer::Primary, rt::dw::RowStatus::NotModified);
    }
}

}  // namespace corefun
