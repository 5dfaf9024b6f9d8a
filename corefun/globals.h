// The application's globals that every library reads: the shared database transaction and the operator
// of the session. The application object fills them at start-up and the login sets the operator; they
// live here, in the library every other one links, so that no library has to link the frame's.
#pragma once

#include <string>

#include "runtime/sys/value.h"

namespace rt::sql {
class Transaction;
}

namespace corefun {

// The logged-in operator. user_id is the field the frame and the board read; the others are kept for the
// windows that record an operator (payment windows write `name`, the member payment `user_id`).
struct str_czygl {
    std::string name;       // the user id as shown and written by the payment windows
    std::string f2;
    std::string user_id;    // the user id chosen at login (compared with "sys", keys the rights rows)
    std::string user_name;  // the user's full name (u_name)
    std::string f5, f6, f7, f8, f9;
    rt::Value code = rt::Value::null(rt::Kind::String);  // the operator's code (app_user.mdbh); null when none
};

// The record f_connect keeps: the INI file it was given and the database named there.
struct str_connect {
    std::string ini_file;
    std::string database;
};

struct Globals {
    rt::sql::Transaction* SQLCA = nullptr;  // the one transaction of the program (not owned)
    str_czygl g_operator;
    std::string gs_operator_name;
    // The stored (hashed) password of the operator as read at login, never the typed text.
    std::string gs_operator_password;
    std::string gs_login_name;
    std::string gs_skin;
    std::string gs_checkout_no;
    std::string gs_board_title;  // the table board's title; empty keeps the board's own
    str_connect gstr_connect;
};

Globals& globals();

// The shared transaction; nullptr until the application sets it.
inline rt::sql::Transaction* SQLCA() { return globals().SQLCA; }
void setSQLCA(rt::sql::Transaction* tx);
// The shared transaction for a script that uses it; without one the script stops with a null-object error.
rt::sql::Transaction& sqlca();

// Makes `userId` the operator of the session (the login, a shift hand-over): his id in every operator field,
// the stored (hashed) password his session keeps, his full name (u_name), and the store code (app_user.mdbh,
// none when empty) of `storeCodeOf`'s row: his own at the login; at a hand-over the outgoing operator's,
// since the run's store code (the code new users are given) stays with the run.
void becomeOperator(rt::sql::Transaction& tx, const std::string& userId, const std::string& storedPassword,
                    const std::string& storeCodeOf);

}  // namespace corefun
