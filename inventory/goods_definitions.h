// The grid definitions of the goods windows, registered once.
#pragma once

#include <string>

namespace inventory {

void registerGoodsDefinitions();

// The goods sold in the period :adt_start to :adt_end (both included), as a select to read from: the sales
// point's lines carry their own sale time (b_3), customer (b_1 card or walk-in stamp, b_2 name) and
// cashier; the member consumption's lines take them from their head (riqi, bianhao, name). Columns: id,
// sale (the head's id), goods (goods number), name, jia, shu, jine (the amount after discount, in stored
// units: wrap sums in money()), card, customer, sold, cashier. Each branch reads the period through its
// own time index (the heads' branch goes from the heads of the period to their lines, never from the
// lines without a time of their own, which grow with the history).
std::string goodsSalesSelect();

}  // namespace inventory
