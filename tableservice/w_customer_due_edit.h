// Amending a booking: opened with a booking key (`预定自编号`), shows that booking in the booking form and
// saves it in place (the same checks, clash rule, messages and refreshes as a new booking). A key that
// matches no booking leaves the form empty and saving it books anew. The end does not follow the start.
#pragma once

#include <optional>
#include <string>

#include "tableservice/w_customer_due.h"

namespace tableservice {

class w_customer_due_edit : public w_customer_due {
public:
    w_customer_due_edit();

    std::string is_booking_key;    // the opening key
    std::string is_booking_table;  // the booking's table ("" when no booking was found)

protected:
    void openForm() override;
    std::string ownTable() const override { return is_booking_table; }
    std::optional<std::string> replacedBooking() const override {
        return found_ ? std::optional<std::string>(is_booking_key) : std::nullopt;
    }

private:
    bool found_ = false;
};

}  // namespace tableservice
