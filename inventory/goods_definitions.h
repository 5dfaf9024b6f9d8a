// The grid definitions of the goods windows, registered once.
#pragma once

#include <string>

namespace inventory {

void registerGoodsDefinitions();

// The goods sold in the period :adt_start to :adt_end (both included), as a select to read from: the sales
// point's lines carry their own sale time (b_3), customer (b_1 card or walk-in stamp, b_2 name) and
// cashier; the member consumption's lines take them from their head (riqi, bianhao, name). Columns: id,
// sale (the head's id), goods (goods number), name, jia, shu, jine (what the line was paid, in stored
// units: wrap sums in money()), card, customer, sold, cashier. A member consumption's head holds what
// was paid after the card level's discount: its lines share it to the cent in proportion to their
// amounts (adding up to the head's amount); a sales point line was paid its own amount. Each branch reads the period through its
// own time index (the heads' branch goes from the heads of the period to their lines, never from the
// lines without a time of their own, which grow with the history).
std::string goodsSalesSelect();

// The condition that picks the goods documents (stock-in, stock-out) of the goods whose name is matched:
// `param` a LIKE pattern escaped with '\' ("%%" for every document). Documents keep the name they were
// written under, so a renamed goods item's are found by its goods number, which they point at.
std::string documentsOfGoodsLike(const std::string& param);

}  // namespace inventory
