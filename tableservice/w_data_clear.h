// Data clearing: the business records of the kinds ticked, within a period (three kinds whatever the
// period), deleted in one unit after a question; a failure undoes the whole run. The dates must be dates;
// the end date counts as a whole day.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/sys/datetime.h"

namespace rt::sql {
class Transaction;
}

namespace tableservice {

// Where what a kind deletes is carried forward, so a card's balance and a goods item's stock still equal
// their records: a card log line of the kind kCarriedForward (signed amount), a goods-in document (signed
// quantity), or a goods-out document of the out-kind kCarriedForward.
enum class CarryInto { CardLog, StockIn, StockOut, Cash };
inline constexpr const char* kCarriedForward = "结转";

struct Carry {
    CarryInto into;
    // Over the rows the kind deletes (?1 the start day, ?2 the day after the end): the card or goods code,
    // what they add to its balance or stock, and for stock the amount of money (null for none), one row a code.
    // For cash: the operator, what the deleted movements added to his cash on hand, null, and the time of the
    // last of them, one row for each stretch between two of his hand-overs.
    std::string sums;
};

struct ClearKind {
    const char* caption;
    bool period;                             // limited to the period (else cleared whatever it says)
    std::vector<std::string> statements;     // with a period: two values, start day and the day after the end
    int (*then)(rt::sql::Transaction&) = nullptr;  // runs after the statements (-1 a failure)
    std::vector<Carry> carries;              // read before the statements, written after them
};

// The fifteen kinds in the order the run clears them: the boxes cbx_1..cbx_12, then cbx_15, cbx_13, cbx_14.
const std::vector<std::pair<int, ClearKind>>& clearKinds();

// Clears `kinds` (the period from `from` to `to`, whole days) in one unit: true when committed; on a failure
// nothing is cleared. What the deleted card and stock records added up to stays as one carried-forward
// line per card and goods item, dated the last second of the period (a later clearing over that day folds
// it into its own). `progress` hears of each kind before it is cleared (its number, their count).
bool clearData(rt::sql::Transaction& tx, const std::vector<const ClearKind*>& kinds, const rt::Date& from,
               const rt::Date& to, const std::function<void(std::size_t, std::size_t, const ClearKind&)>& progress = {});

class w_data_clear : public rt::Window {
public:
    w_data_clear();

    std::array<rt::CheckBox*, 15> cbx;  // cbx_1..cbx_15 (cbx[0] is cbx_1)
    rt::EditMask* em_1;  // start date
    rt::EditMask* em_2;  // end date
    rt::CommandButton* cb_1;  // clear
    rt::CommandButton* cb_2;  // close
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::StaticText* st_3;     // progress
    rt::GroupBox* gb_1;
    rt::Rectangle* r_progress;

    void clear();
};

}  // namespace tableservice
