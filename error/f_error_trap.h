// The ways into the error report window, and the registration of the error library's classes.
#pragma once

#include <string_view>

namespace rt::sql {
class Transaction;
}

namespace error_lib {

// Registers the library's windows ("w_error_trap", "w_error_mail_address") in the class registry.
void registerClasses();
// registerClasses() and the run-time error handler: a run-time error that no script reports reaches the
// error window with the shared transaction (never from inside the window itself).
void install();

}  // namespace error_lib

// Opens the error report window for the transaction and the Error object; returns 1 (the window has
// closed by then: it is modal, and closes at once when there is nothing to report).
int f_error_trap(rt::sql::Transaction* tx);
// Puts `text` into the Error object and reports with the shared transaction.
void uf_error(std::string_view text);
