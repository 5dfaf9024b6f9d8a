// The grids of the check-out windows: the open bill lines and records of a group, the group's tables for
// the guest tree, the printable check-out bill (narrow and A4 layouts), the charge-account units and the
// on-account bills with their lines.
#pragma once

namespace tableservice {

inline constexpr const char* kDwCheckoutLines = "d_checkout_bill_item";   // bill_item, no arguments
inline constexpr const char* kDwCheckoutGroup = "d_checkout_group";       // (paying table, opened table)
inline constexpr const char* kDwCheckoutBills = "d_checkout_bill";        // bill, no arguments
inline constexpr const char* kDwBillNarrow = "dataw_bill";                // printable bill, 8 arguments
inline constexpr const char* kDwBillA4 = "dataw_a4";                      // the same on A4
inline constexpr const char* kDwCreditUnits = "d_credit_unit_pick";       // credit_unit, no arguments
inline constexpr const char* kDwOnAccountList = "d_onaccount_list";       // checkout rows of type 挂帐
inline constexpr const char* kDwOnAccountLines = "d_onaccount_lines";     // bill_history of one number

// Registers the definitions above (idempotent).
void registerCheckoutDefinitions();

}  // namespace tableservice
