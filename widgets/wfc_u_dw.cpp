/*
 * Connects the grid's events to four optional services: sort, row selection, double-click values
 * and drop-down search. The constructor only registers handlers; the "constructor" event sets the
 * transaction and switches sorting on, while the other services wait for their of_set_ call.
 * Handlers pass an event on only to services that exist, and most answer with defaultResult. The
 * services are bound to this control, so they are switched off in the "destructor" event or,
 * failing that, in the C++ destructor. Row colours, key events and the checks on typed text work
 * without them.
 */
#include "widgets/wfc_u_dw.h"

#include "runtime/core/number_edit.h"
#include "runtime/dw/grid_actions.h"

#include "runtime/sys/decimal.h"
#include "runtime/sys/text.h"

#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "widgets/f_listdberror.h"

namespace widgets {

namespace {

// One switch rule for the four services: create and bind on true, destroy on false.
template <class S>
int switchService(std::shared_ptr<S>& field, std::optional<bool> on, wfc_u_dw& owner, bool registerColumns = false) {
    // Answers -1 for null, 0 when the service is already in the wanted state and 1 when it
    // changed, so repeated calls do no work.
    if (!on) return -1;
    if (*on) {
        if (field && field->isValid()) return 0;
        field = std::make_shared<S>();
        field->construct();
        // Binding comes before the registration below, which reads the columns through the
        // requestor.
        field->of_set_requestor(&owner);
        // Only the search service has of_register_columns, so the call must be compiled for that
        // type alone. Columns are registered here only on creation; after a change of the grid's
        // columns, switching off and on again registers the new ones.
        if constexpr (std::is_same_v<S, wfc_n_cst_dwsrv_dropdownsearch>) {
            if (registerColumns) field->of_register_columns();
        }
        return 1;
    }
    if (!field || !field->isValid()) return 0;
    field->destroy();
    field.reset();
    return 1;
}

// even and odd are argument lists pasted as they stand into RGB(...); defaultColor is the plain
// colour number written before the expression.
struct Scheme {
    const char* defaultColor;
    const char* even;
    const char* odd;
};
constexpr Scheme kSchemes[6] = {
    {"12967612", "214,235,220", "199,227,191"}, {"14667436", "172,206,223", "190,228,237"},
    {"10789024", "192,192,192", "160,160,160"}, {"12789024", "255,255,255", "255,255,200"},
    {"12789024", "255,255,255", "255,217,179"}, {"12789024", "255,255,255", "255,217,179"},
};

}  // namespace

wfc_u_dw::wfc_u_dw() {
    declareClass("wfc_u_dw");
    on("constructor", [this](rt::EventArgs&) {
        if (corefun::SQLCA()) SetTransObject(corefun::SQLCA());
        of_set_sort(true);
        // The service starts with both switches off, so header clicks would do nothing without
        // these calls.
        if (sort_) {
            sort_->of_set_display_sort(true);
            sort_->of_set_header_sort(true);
            sort_->of_set_style(2);
        }
        return defaultResult();
    });
    on("clicked", [this](rt::EventArgs& a) {
        // A click with any null argument reaches no service.
        if (a.arg(0).isNull() || a.arg(1).isNull() || a.arg(2).isNull() || a.arg(3).isNull()) return defaultResult();
        const ClickedObject dwo = clickedObject(*this, a.argString(3));
        const int x = static_cast<int>(a.argLong(0)), y = static_cast<int>(a.argLong(1));
        const long row = static_cast<long>(a.argLong(2));
        // Each service filters for itself: row selection refuses rows below 1 and sorting takes
        // only the header band, so both can be handed every click.
        if (rowSelection_) rowSelection_->ue_on_clicked(x, y, row, &dwo);
        if (sort_) sort_->ue_on_clicked(x, y, row, &dwo);
        return defaultResult();
    });
    on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.arg(0).isNull() || a.arg(1).isNull() || a.arg(2).isNull() || a.arg(3).isNull()) return defaultResult();
        const ClickedObject dwo = clickedObject(*this, a.argString(3));
        if (doubleClick_)
            doubleClick_->ue_on_doubleclicked(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                                              static_cast<long>(a.argLong(2)), &dwo);
        return defaultResult();
    });
    on("editchanged", [this](rt::EventArgs& a) {
        if (dropdownSearch_) {
            // Stays null for a null argument, which the search treats as nothing to look up. A
            // proposal reaches the grid through the service's SetText, not through this local
            // text.
            std::optional<std::string> text;
            if (!a.arg(2).isNull()) text = a.argString(2);
            // The grid names the column by its number; the service reads its name.
            const int col = a.arg(1).isNumeric() ? columnNumber(static_cast<int>(a.argLong(1))) : 0;
            const std::string column = col > 0 ? definition().columns[col - 1].name() : a.argString(1);
            dropdownSearchResult_ = dropdownSearch_->of_editchanged(static_cast<long>(a.argLong(0)), column, text);
        }
        return defaultResult();
    });
    on("itemfocuschanged", [this](rt::EventArgs& a) {
        // Selects the text of the entered cell, up to 999 characters, so that typing replaces it;
        // this happens with or without the search service.
        SelectText(1, 999);
        if (dropdownSearch_) dropdownSearch_->ue_on_itemfocuschanged(static_cast<long>(a.argLong(0)), a.argString(1));
        return defaultResult();
    });
    on("dberror", [](rt::EventArgs& a) {
        // The answer of f_listdberror becomes the event's result, in place of defaultResult.
        return static_cast<long>(f_listdberror(static_cast<long>(a.argLong(0)), a.argString(1),
                                               static_cast<long>(a.argLong(4))));
    });
    on("destructor", [this](rt::EventArgs&) {
        switchOffAll();
        return defaultResult();
    });
    // Forwards the grid's own callback to the named event, which runs the handler registered
    // above.
    events.itemFocusChanged = [this](long row, const std::string& column) {
        triggerEvent("itemfocuschanged", {rt::Value(row), rt::Value(column)});
    };
    for (const char* hook : {"ue_key_pressed", "ue_mouse_event", "ue_enter_pressed", "ue_notify"})
        on(hook, [](rt::EventArgs&) { return defaultResult(); });
}

wfc_u_dw::~wfc_u_dw() {
    // After the "destructor" event has run the fields are empty and nothing is left to do here.
    if (sort_ || rowSelection_ || doubleClick_ || dropdownSearch_) switchOffAll();
}

// Takes the return value currently held in the shared message object instead of a fixed 0, so a
// value set there becomes the event's answer.
long wfc_u_dw::defaultResult() { return rt::message().returnValue; }

void wfc_u_dw::switchOffAll() {
    of_set_row_selection(false);
    of_set_sort(false);
    of_set_doubleclick_list(false);
    of_set_dropdown_search(false);
}

int wfc_u_dw::of_set_doubleclick_list(std::optional<bool> on) { return switchService(doubleClick_, on, *this); }
int wfc_u_dw::of_set_dropdown_search(std::optional<bool> on) { return switchService(dropdownSearch_, on, *this, true); }
int wfc_u_dw::of_set_row_selection(std::optional<bool> on) { return switchService(rowSelection_, on, *this); }
int wfc_u_dw::of_set_sort(std::optional<bool> on) { return switchService(sort_, on, *this); }

int wfc_u_dw::of_set_user_flag(std::optional<bool> flag) {
    if (!flag) return -1;
    userFlag_ = *flag;
    return 1;
}

// Shows the state at the moment of the call, for example rows 1 - 20 of 57, so it has to be called
// again after scrolling or a change in the number of rows.
void wfc_u_dw::of_row_status_text(rt::Control& display) {
    const std::string first = Describe("DataWindow.FirstRowOnPage");
    const std::string last = Describe("DataWindow.LastRowOnPage");
    display.setText("当前行数 " + first + " - " + last + "    总行数 " + std::to_string(RowCount()));
}

// Scheme 3 gives column 1 the colour 10789024, a tab and then the expression, so row 2 is drawn in
// RGB(192,192,192) and row 1 in RGB(160,160,160). A null scheme or one outside 1 to 6 changes
// nothing.
void wfc_u_dw::of_set_row_colors(std::optional<int> scheme) {
    if (!scheme || *scheme < 1 || *scheme > 6) return;
    const Scheme& s = kSchemes[*scheme - 1];
    const std::string count = Describe("datawindow.column.count");
    if (count.empty() || count == "!" || count == "?") return;
    const long n = std::atol(count.c_str());
    // Opaque columns: a transparent column (a definition's usual) would never show its row colour.
    for (long i = 1; i <= n; ++i)
        Modify("#" + std::to_string(i) + ".Background.Mode = '0' #" + std::to_string(i) + ".Background.Color = '" +
               s.defaultColor + "\tIf(Mod(GetRow(), 2) = 0, RGB(" + s.even + "), RGB(" + s.odd + "))'");
}

// Both events run before the grid handles the key, and their answers are not used, so a handler
// cannot hold the key back.
bool wfc_u_dw::handleKey(int key, int flags) {
    triggerEvent("ue_key_pressed", {rt::Value(static_cast<long>(key)), rt::Value(static_cast<long>(flags))});
    if (key == rt::KeyEnter) triggerEvent("ue_enter_pressed");
    return rt::dw::DataWindow::handleKey(key, flags);
}

RT_REGISTER_CLASS(wfc_u_dw, "wfc_u_dw", "datawindow");

// Answers true only when the text was put into the current column and accepted. All checks come
// before SetText, so refused text never replaces what the cell holds.
bool wfc_u_dw::takeTypedText(const std::string& typed) {
    const std::string column = GetColumnName();
    if (column.empty()) return false;
    const std::string type = Describe(column + ".coltype");
    // Compared by prefix because the type can carry a size or scale, as in "decimal(2)".
    const bool figure = type.starts_with("decimal") || type.starts_with("number") || type.starts_with("long") ||
                        type.starts_with("real") || type.starts_with("int") || type.starts_with("ulong");
    const std::string trimmed = rt::trim(typed);
    // Text that does not read as a figure stays out of a numeric column; blank text skips this
    // test.
    if (figure && !trimmed.empty() && !rt::typedFigure(trimmed)) return false;
    // So does one with more places than the column keeps ("1.5" of a whole quantity).
    if (figure && !rt::dw::figurePlacesRefusal(*this, column, trimmed).empty()) return false;
    // A figure its column cannot mean waits in the cell: leaving it says why.
    if (!corefun::cellTextPasses(*this, typed)) return false;
    SetText(typed);
    return AcceptText() == 1;
}

}  // namespace widgets
