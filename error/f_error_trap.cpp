/*
 * Leads errors from scripts and from the run-time handler to one window, w_error_trap. It is
 * opened by class name, so its class has to be registered first, and the transaction travels to it
 * as the message parameter.
 */
#include "error/f_error_trap.h"

#include "corefun/globals.h"
#include "error/w_error_mail_address.h"
#include "error/w_error_trap.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"

namespace error_lib {

void registerClasses() {
    rt::registerClass<w_error_trap>("w_error_trap", "window");
    rt::registerClass<w_error_mail_address>("w_error_mail_address", "window");
}

void install() {
    registerClasses();
    rt::setSystemErrorHandler([] {
        if (rt::app().findWindow("w_error_trap")) return;  // an error while reporting one
        f_error_trap(corefun::SQLCA());
    });
}

}  // namespace error_lib

int f_error_trap(rt::sql::Transaction* tx) {
    // A local static registers once, on the first call, so reporting does not depend on install().
    static const bool registered = (error_lib::registerClasses(), true);
    (void)registered;
    rt::openWithParm("w_error_trap", rt::Parm::any(tx));
    return 1;
}

void uf_error(std::string_view text) {
    rt::errorObject().text = std::string(text);
    f_error_trap(corefun::SQLCA());
}
