// The form that opening a bill and amending its registration share: a caption on the left of each field,
// the fields at the same places (first and second line, initial fee, guests, waiter, remark). Each dialog
// names its first two captions, decides which fields take input, fills them when it opens and saves on OK;
// Cancel closes it.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/sql/transaction.h"
#include "tableservice/w_dialog_base.h"

namespace tableservice {

class w_bill_form : public w_dialog_base {
public:
    w_bill_form(const char* firstCaption, const char* secondCaption);

    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;    // first line (shown only)
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_2;    // second line: the table
    rt::StaticText* st_4;
    rt::EditMask* em_1;           // the initial fee ("#####.00")
    rt::StaticText* st_5;
    rt::EditMask* em_2;           // the number of guests
    rt::StaticText* st_6;
    rt::DropDownListBox* ddlb_1;  // the waiter
    rt::StaticText* st_7;
    rt::MultiLineEdit* mle_1;     // the remark

protected:
    virtual void openDialog() = 0;
    virtual void ok() = 0;
    // The waiters' names in staff-number order into ddlb_1 (emptied first).
    void fillWaiters(rt::sql::Transaction& tx);
};

}  // namespace tableservice
