/*
 * Registers the application class during static initialisation and manages one transaction: the
 * constructor offers it to the shared slot only if that is empty, and release, reached from both
 * the destructor event and the C++ destructor, takes it back once.
 */
#include "staffkit/app_staffkit.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/ini.h"
#include "staffkit/w_calendar_1.h"

namespace staffkit {

app_staffkit::app_staffkit() {
    declareClass("staffkit");
    setName("staffkit");
    sqlca_ = std::make_unique<rt::sql::Transaction>();
    if (!corefun::SQLCA()) corefun::setSQLCA(sqlca_.get());
    on("open", [](rt::EventArgs&) {
        corefun::globals().gs_skin = rt::profileString("content.ini", "General", "skin", "");
        rt::open("w_calendar_1");
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        release();
        return 0L;
    });
}

app_staffkit::~app_staffkit() { release(); }

void app_staffkit::release() {
    if (!sqlca_) return;
    // Clears the slot only while it holds this transaction, and before the object is freed.
    if (corefun::SQLCA() == sqlca_.get()) corefun::setSQLCA(nullptr);
    sqlca_.reset();
}

void registerStaffkitApp() { rt::registerClass<app_staffkit>("staffkit", "application"); }

namespace {
const bool registered = (registerStaffkitApp(), true);
}

}  // namespace staffkit
