#include "tableservice/w_customer_tale_leave_debt_part.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "tableservice/checkout_definitions.h"

namespace tableservice {

w_customer_tale_leave_debt_part::w_customer_tale_leave_debt_part() {
    declareClass("w_customer_tale_leave_debt_part");
    registerCheckoutDefinitions();
    setTitle("挂帐单位");
    setWindowType(rt::WindowType::Response);
    setWidth(1300);
    setHeight(1000);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(10, 10);
    dw_1->resize(1260, 900);
    dw_1->SetDataObject(kDwCreditUnits);

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->Retrieve();
        dw_1->Modify("datawindow.readonly=true");
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        const rt::Value& row = a.arg(2);
        if (!row.isNull()) pick(row.toLong());
        return 0L;
    });
    // From the keyboard: Enter picks the row the arrows chose, as a double-click on it does; Esc closes
    // the picker without a unit, as the other dialogs close.
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter) {
            pick(dw_1->GetRow());
            return 1L;
        }
        if (a.argLong(0) != rt::KeyEscape) return 0L;
        rt::close(*this);
        return 1L;
    });
    // Closed by its frame: the caller gets the empty text, never an older answer.
    on("close", [this](rt::EventArgs&) {
        if (!answered_) rt::message().stringParm.clear();
        return 0L;
    });
}

void w_customer_tale_leave_debt_part::pick(long row) {
    if (dw_1->RowCount() < 1 || row < 1 || row > dw_1->RowCount()) return;
    const rt::Value unit = dw_1->GetItem(row, "挂帐单位");
    answered_ = true;
    rt::closeWithReturn(*this, rt::Parm(unit.isNull() ? std::string() : unit.toString()));
}

}  // namespace tableservice
