// The hand-in (the amount leaves the operator's cash) and the hand-out (it joins it) on the cash form.
#pragma once

#include <string>

#include "sysmanager/w_cash_form.h"

namespace sysmanager {

class w_cash_handover : public w_cash_form {
public:
    void confirm();

protected:
    w_cash_handover(const std::string& title, const char* kind, bool adds);

private:
    const char* kind_;
};

}  // namespace sysmanager
