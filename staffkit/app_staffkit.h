// The library's own application object "staffkit", for running the calendar by itself: it keeps a
// transaction of its own (never connected: the calendar needs no database), reads the skin name from
// "content.ini" and opens the calendar. The program starts with its own application object instead and
// never creates this one.
#pragma once

#include <memory>

#include "runtime/core/application.h"

namespace rt::sql {
class Transaction;
}

namespace staffkit {

class app_staffkit : public rt::Application {
public:
    app_staffkit();
    ~app_staffkit() override;

private:
    void release();
    std::unique_ptr<rt::sql::Transaction> sqlca_;
};

void registerStaffkitApp();

}  // namespace staffkit
