// The widest data a grid's cells may come to show, judged as the grid paints it and sized as it is now,
// whatever rows the window has retrieved so far (most lists open empty):
// - every row the grid's own query gives over any period: a query whose arguments are all dates or times
//   is run from 1900-01-01 to 2999-12-31 on the database the program uses (the demo data);
// - one row of the widest value each column's type and format give, as a cashier meets it: a date-time
//   2026-08-28 20:58:58 (wide digits, through the column's format), a date, a time, an amount of
//   99,999.99 (a decimal(2) column shown with two places or the general format, not headed as a quantity,
//   a discount or points: a banquet's bill, a dish's price or a card's top-up stays below a hundred
//   thousand yuan; a total, which may come to a billion, is judged by the rows it sums and by the report
//   windows' own checks), a bank card's number of 16 digits (信用卡号, 储蓄卡号), and a number made from the
//   clock or the day and a counter (a bill number, a purchase or goods-out id) at the widest its form gives,
//   known by the stored column it comes from. Other texts and
//   figures are judged by the stored data alone: a declared length is a ceiling no one types to (a name
//   of 60 characters), and a figure too wide shows as "#" marks, never cut.
#pragma once

#include <string>
#include <vector>

namespace rt::qt {
class DataWindowWidget;
}

namespace scn {

// "NAME row N \"TEXT\" (needs W px, has R)" for each object of `grid` such a row shows cut; row numbers
// count the query's rows first, the row of widest values last.
std::vector<std::string> longestCellsCut(rt::qt::DataWindowWidget& grid);

}  // namespace scn
