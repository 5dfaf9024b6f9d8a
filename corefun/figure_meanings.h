// What a number the user types can mean. One table holds every meaning with its bounds, the places it
// takes and the words that refuse it, naming the field. A field or a grid column says which meaning it has
// (giveMeaning); its figure is then checked as the user leaves it (Tab, Enter, another field or cell) and
// again where it is stored: the window's save (fieldsPass, gridPasses) and the service that writes it
// (figureRefusal). A refused figure is told in a message naming the field and nothing of it is written.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/sys/datetime.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/value.h"

namespace rt {
class EditControl;
namespace dw {
class DataWindow;
}
}  // namespace rt

namespace corefun {

enum class Figure {
    Count,           // people at a bill, uses of a card: whole, 0 to 99999
    Seats,           // the seats of a table: whole, 0 to 9999
    Money,           // a fee, a price, a cost: 0 to 99999.99, to the cent
    Quantity,        // goods sold, bought, moved or taken as a gift: above 0 to 99999.99, to the hundredth
    WholeQuantity,   // items sold or gifts redeemed one by one: whole, 1 to 99999
    GiftStock,       // the stock of a redemption gift: whole, 0 to 99999
    Stock,           // an amount of goods in stock: 0 to 99999.99, to the hundredth
    Days,            // days ahead a reminder looks: whole, 0 to a year
    Fraction,        // a rate stored as a fraction of the price: 0 to 1, four places
    Percent,         // a rate stored as a percentage of the price: 0 to 100, to the hundredth
    Points,          // card points: 0 to 99999999.99
    GoodsPoints,     // the points one gift costs: 1 to 99999999.99
    MoneyTotal,      // money gathered over time (what a card has spent): 0 to 99999999.99, to the cent
    ServiceUnits,    // units a timed service is extended by: whole, 0 (nothing added) to a day of one-minute units
    UnitMinutes,     // minutes of one unit of a timed service: whole, 0 to a day
    Commission,      // an attendant's commission for one unit: whole, 0 to 99999
    RefreshSeconds,  // seconds between the board's refreshes: whole, 1 to 32767
    CancelMinutes,   // minutes a bill may still be cancelled in (0 no limit): whole, 0 to 32767
};

struct FigureRule {
    Figure figure;
    rt::Decimal min;
    bool minIncluded = true;  // false: the figure must be above min
    rt::Decimal max;
    int places = 0;           // places after the point it takes (0: whole)
    const char* refusal;      // "%s" stands for the field's name
};

const FigureRule& ruleOf(Figure f);
// The words that refuse a figure of meaning `f`, naming `field`.
std::string refusalText(Figure f, std::string_view field);

// The refusal naming `field`, or "" when `v` means what `f` does. A null figure (nothing typed) passes;
// a field that must be filled says so itself.
std::string figureRefusal(Figure f, const rt::Value& v, std::string_view field);
std::string figureRefusal(Figure f, const rt::Decimal& v, std::string_view field);
// The same for a typed text: a text that reads as no number ("1-2") is refused as well.
std::string typedFigureRefusal(Figure f, std::string_view text, std::string_view field);

// Fields. The field refuses to be left with a figure `f` does not take, or one its mask cannot hold ("提示",
// the refusal naming `name`); its mask then keeps such a figure as typed rather than refusing the keystroke.
void giveMeaning(rt::EditControl& field, Figure f, std::string name);
// A field whose figure a window bounds by a rule of its own (the money a card moves, the copies to print,
// an amount within the cash on hand): the field refuses to be left as a field given a meaning does, while
// `refusal` gives words for the figure typed (a null figure while nothing, or no number, is typed) or its
// mask cannot hold it (the refusal naming `name`). The window's action checks again with fieldsPass.
using OwnBound = std::function<std::string(const rt::Value& figure)>;
void giveBound(rt::EditControl& field, std::string name, OwnBound refusal);
// The save's check of each field given a meaning, whatever was typed or set: the first refused is told and
// gets the focus; false then.
bool fieldsPass(std::initializer_list<rt::EditControl*> fields);

// Grid columns. A cell of `column` refuses to be left with a figure `f` does not take (the column's
// validation: "提示" with the refusal naming `name`).
void giveMeaning(rt::dw::DataWindow& dw, std::string_view column, Figure f, std::string_view name);
// The meaning a column was given, if any.
std::optional<Figure> meaningOf(rt::dw::DataWindow& dw, std::string_view column);
// Whether `text` typed into the current cell would be taken: false for a figure its column's meaning
// refuses, silently (a grid that takes each keystroke waits until the cell is left to say why).
bool cellTextPasses(rt::dw::DataWindow& dw, std::string_view text);
// The save's check of a grid: the pending typing taken, then every new or changed row's figures of the
// columns given a meaning. The first refused is told and its cell gets the focus; false then.
bool gridPasses(rt::dw::DataWindow& dw);

// Dates. A date that dates what moves as it is saved (a stock document's goods) is no later than the day
// of the save: a late entry may be dated back, never ahead, or no period holding the day the stock moved
// would show the movement.
// The refusal naming `field`, or "" when `date` (null passes: nothing typed) is not after `today`.
std::string dateAfterTodayRefusal(const rt::Value& date, const rt::Date& today, std::string_view field);
// A grid column of such a date refuses to be left with a date after today (the column's validation: "提示"
// with the refusal naming `name`). The grid's today() is the workstation's date, which the server's
// getdate() reads too; the save checks again against its own instant.
void giveDateNotAfterToday(rt::dw::DataWindow& dw, std::string_view column, std::string_view name);

}  // namespace corefun
