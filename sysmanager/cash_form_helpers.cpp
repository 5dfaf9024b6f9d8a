/*
 * Small readers and formatters for the cash windows: blank stripping, a password lookup through
 * the global transaction, and two-decimal money text.
 */
#include "sysmanager/cash_form_helpers.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"

namespace sysmanager {

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    // A text of blanks alone ends here; substr with npos as its start would throw.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

rt::Value storedPassword(const std::string& userId) {
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (corefun::sqlca().selectInto("select u_password from app_user where u_id = ?", {&stored}, {rt::Value(userId)}) != 0)
        return rt::Value::null(rt::Kind::String);
    return stored;
}

std::string money(const rt::Decimal& d) { return d.rescaled(2).toString(); }

}  // namespace sysmanager
