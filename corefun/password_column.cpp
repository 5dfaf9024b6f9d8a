#include "corefun/password_column.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/password.h"

namespace corefun {

void hashPasswordColumn(rt::dw::Engine& dw, std::string_view column) {
    const int col = dw.columnNumber(column);
    if (col <= 0) return;
    for (long row = 1; row <= dw.RowCount(); ++row) {
        const auto status = dw.GetItemStatus(row, col);
        const auto rowStatus = dw.GetItemStatus(row, 0);
        const bool typed = status == rt::dw::RowStatus::DataModified || rowStatus == rt::dw::RowStatus::NewModified;
        if (!typed) continue;
        rt::Value v = dw.GetItem(row, col);
        if (v.isNull()) continue;
        const std::string text = v.toString();
        if (text.empty() || rt::isPasswordHash(text)) continue;
        dw.SetItem(row, col, rt::Value(rt::hashPassword(text)));
    }
}

void blankStoredPasswords(rt::dw::Engine& dw, std::string_view column) {
    const int col = dw.columnNumber(column);
    if (col <= 0) return;
    for (long row = 1; row <= dw.RowCount(); ++row) {
        const rt::Value v = dw.GetItem(row, col);
        if (v.isNull() || !rt::isPasswordHash(v.toString())) continue;
        dw.SetItem(row, col, rt::Value(std::string()));
        dw.SetItemStatus(row, col, rt::dw::Buffer::Primary, rt::dw::RowStatus::NotModified);
    }
}

}  // namespace corefun
