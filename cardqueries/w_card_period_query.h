// The member-card and goods queries over a period: member birthdays, deposits, withdrawals, rebates,
// goods redeemed for points, goods bought by card holders and by walk-in customers, goods consumption
// totals and goods sales profit. Period reports: each lists its own grid for the period and hands it to
// the report layout tool under its own title; each window has its own file.
#pragma once

#include "inventory/w_period_report.h"

namespace cardqueries {

// One member of the period queries: its class name, window title, grid and print title.
class w_card_period_query : public inventory::w_period_report {
protected:
    w_card_period_query(const char* cls, const char* reportObject, const char* title);
};

}  // namespace cardqueries
