// The shift hand-over: on the cash form, the successor and his password, the deposit asked in its prompt;
// one unit writes the shift row and moves the on-duty mark from the outgoing operator to the successor. The
// hand-over amount (not above the cash on hand) leaves the outgoing operator's cash (cashOnHand).
// After the commit the successor is the operator of the program and the frame's menu follows his rights.
#pragma once

#include "sysmanager/w_cash_form.h"

namespace sysmanager {

class w_operation_turn : public w_cash_form {
public:
    w_operation_turn();

    void handOver();

protected:
    // Only a user who may log in takes over a shift: the others are not offered (and refused at 确定 still,
    // as his permission may change while the window stands open).
    bool offers(const std::string& user) const override;
};

inline constexpr const char* kHandOverFailed = "用户交班发生错误,错误原因";
inline constexpr const char* kHandOverAboveCash = "交班金额不能大于在手款.";
inline constexpr const char* kSuccessorWithoutPermission = "接班人不具备计算机使用权限,不能接班!";
inline constexpr const char* kSuccessorWithoutRights = "未找到接班人的用户权限,请先设置用户权限,不能接班!";

}  // namespace sysmanager
