// The pick-list report window: a period report narrowed to one value picked in a pick box, whose list
// drops down under it and jumps to the first entry beginning with what is typed (never filtered). The
// members differ by their settings and their two grid definitions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "inventory/type_ahead_pick.h"
#include "inventory/w_period_report.h"
#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"

namespace inventory {

struct PickReportSettings {
    std::string pickObject;    // dw_2: the candidates
    std::string reportObject;  // dw_1: the report
    std::string pickColumn;    // the as-you-type find and a click on the list
    std::string commitColumn;  // Enter, or leaving the box after a change
    std::string printTitle;
    std::string printObject;  // the print copy's definition when the member prints through it
    std::string noValueMessage = "请选择商品名称";
    // The pick box's label; empty: what the message asks to choose ("请选择结账方式" labels it 结账方式).
    std::string boxCaption;
    bool periodArguments = true;  // retrieve (start, end, value); false: (value) alone
    bool valueFirst = false;      // with the period: retrieve (value, start, end)

    // The usual settings: one column both finds and commits the picked value.
    static PickReportSettings of(std::string pick, std::string report, std::string column, std::string title) {
        PickReportSettings s;
        s.pickObject = std::move(pick);
        s.reportObject = std::move(report);
        s.pickColumn = column;
        s.commitColumn = std::move(column);
        s.printTitle = std::move(title);
        return s;
    }
};

class w_pick_report : public w_period_report {
public:
    explicit w_pick_report(PickReportSettings settings);

    rt::DropDownListBox* ddlb_1;
    rt::GroupBox* gb_1;
    rt::dw::DataWindow* dw_2;  // the pick list
    rt::SingleLineEdit* sle_1; // the pick box
    rt::PictureButton* pb_1;   // shows or hides the pick list

    void ue_text_changed();
    void ue_key_down(long key);
    void commit();
    void query() override;
    void print() override;

protected:
    // The value the report is retrieved with, asked once the box and the period passed their checks (a member
    // may widen it, "全部" for every row, say, or keep a part of it for its print).
    virtual rt::Value reportValue(const std::string& picked) { return rt::Value(picked); }

    PickReportSettings settings_;

private:
    std::unique_ptr<TypeAheadPick> pick_;
};

}  // namespace inventory
