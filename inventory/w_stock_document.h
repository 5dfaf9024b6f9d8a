// The stock document entry (goods-in and goods-out): one document at a time in `dw_1`. Save checks the
// line, then writes the document under the number it shows (the next one when another save took that
// number meanwhile) and its stock change in one unit of work and
// prepares the next, empty document; so a second press finds nothing to save. Closing reloads the
// kind's list when it is open.
#pragma once

#include <string>

#include "inventory/stock_document_grid.h"
#include "inventory/stock_documents.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace inventory {

inline constexpr const char* kSaveQuestionTitle = "保存数据";
inline constexpr const char* kSaveQuestion = "你是否要保存你所填写的数据？";

class w_stock_document : public rt::Window {
public:
    w_stock_document(StockKind kind, const char* heading, const char* dataObject, const char* listWindow,
                     const char* picker);

    rt::PictureButton* pb_1;    // the goods picker
    stock_document_grid* dw_1;  // the document being entered
    rt::CommandButton* cb_3;    // save (F5)
    rt::CommandButton* cb_2;    // close, asking first
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;
    rt::Rectangle* r_1;

    // The number the next document gets when nothing else is saved before it.
    std::string wf_next_document_no();
    // True when the document was written.
    bool save();
    // Closes the window; every close asks about an unsaved document first.
    void closeAsking();
    // The clock numbers and dates are made of (the server's for goods-in, the workstation's for goods-out).
    rt::DateTime clock() const;

private:
    void prepare();
    bool touched() const;
    // The line as typed, for a save at `now`: the date the window preset (or none) is the day of `now`,
    // as the number is, so a document prepared before midnight and saved after is of one day.
    StockLine typedLine(const rt::DateTime& now) const;
    void recomputeAmount(const std::string& column, const std::string& text);

    StockKind kind_;
    std::string numberColumn_, dateColumn_, amountColumn_, listWindow_, picker_;
    rt::Date presetDate_;  // the date the prepared document was given
};

}  // namespace inventory
