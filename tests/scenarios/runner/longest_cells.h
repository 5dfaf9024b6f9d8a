// The widest data a grid's cells may come to show, judged as the grid paints it and sized as it is now,
// whatever rows the window has retrieved so far (most lists open empty):
// - every row the grid's own query gives over any period: a query whose arguments are all dates or times
//   is run from 1900-01-01 to 2999-12-31 on the database the program uses (the demo data);
// - one row of the widest value each column's type and format give, as a cashier meets it: a date, time or
//   date-time of this century whose year, month and day, hour, minute and second each are the widest the
//   column's format shows on this screen; a number the program makes from the clock (a stamp
//   "yymmddhhmmssff": goods-out numbers, member purchases, walk-ins' numbers; a day's sequence "yymmdd" and
//   its digits: bill numbers, goods-in numbers), wherever the column holds one or reads a stored column
//   known to keep them, at the widest its form gives (the stored ones have the digits of the moment they
//   were made); an amount of 99,999.99 (a decimal(2)
//   column shown with two places or the general format, not headed as a quantity, a discount or points: a
//   banquet's bill, a dish's price or a card's top-up stays below a hundred thousand yuan; a total, which
//   may come to a billion, is judged by the rows it sums and by the report windows' own checks), and a bank
//   card's number of 16 digits (信用卡号, 储蓄卡号), and a name of goods, a gift, a member or a table of as
//   many Chinese characters as its stored column declares (the field it is typed into takes them), wherever
//   a list's column reads one (a column that widens to its texts is judged by its rows: see textsNotWhole). Other
//   texts and figures are judged by the stored data alone, and a figure too wide shows as "#" marks, never
//   cut.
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
