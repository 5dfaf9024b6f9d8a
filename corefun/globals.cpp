/*
 * Builds the program's Globals record on the first call to globals(), so code that runs early can
 * already use it, and has the other functions go through that accessor.
 */
#include "corefun/globals.h"

#include "runtime/core/error.h"
#include "runtime/sql/transaction.h"

namespace corefun {

Globals& globals() {
    static Globals g;
    return g;
}

void setSQLCA(rt::sql::Transaction* tx) { globals().SQLCA = tx; }

rt::sql::Transaction& sqlca() {
    rt::sql::Transaction* t = SQLCA();
    if (!t) rt::runtimeError(rt::kErrNullObject, "Null object reference: SQLCA");
    return *t;
}

// storeCodeOf is looked up after g_operator has been replaced, so it must refer to a string held
// outside that record.
void becomeOperator(rt::sql::Transaction& tx, const std::string& userId, const std::string& storedPassword,
                    const std::string& storeCodeOf) {
    Globals& g = globals();
    rt::Value name = rt::Value(std::string());
    tx.selectInto("select u_name from app_user where u_id = ?", {&name}, {rt::Value(userId)});
    g.gs_operator_name = userId;
    g.gs_operator_password = storedPassword;
    // Starting from an empty record drops the previous operator's code; a new one is set below
    // when a non-empty one was read, and otherwise it stays null.
    g.g_operator = str_czygl{};
    g.g_operator.name = userId;
    g.g_operator.user_id = userId;
    g.g_operator.user_name = name.isNull() ? std::string() : name.toString();
    // The operator's code is the one the board compares with the installation's exemption code; a user
    // without one has none (and is checked).
    rt::Value code = rt::Value::null(rt::Kind::String);
    tx.selectInto("select mdbh from app_user where u_id = ?", {&code}, {rt::Value(storeCodeOf)});
    if (!code.isNull() && !code.toString().empty()) g.g_operator.code = rt::Value(code.toString());
}

}  // namespace corefun
