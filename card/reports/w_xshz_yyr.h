// The sales summary of a period by business day: for each day the number of sales, the quantity and the
// amount sold, with the period's totals; printed in the preview under the period.
#pragma once

#include "inventory/w_period_report.h"

namespace card {

class w_xshz_yyr : public inventory::w_period_report {
public:
    w_xshz_yyr();

    void print() override;
};

void registerReportClasses();

}  // namespace card
