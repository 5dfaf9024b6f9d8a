// The pick-list report window: a period report narrowed to one value picked in a pick box, whose list
// drops down under it and jumps to the first entry beginning with what is typed (never filtered). The
// members differ by their settings and their two grid definitions.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "inventory/type_ahead_pick.h"
#include <memory>
#include "toolbar/w_diglog.h"

namespace inventory {

inline constexpr const char* kCounting = "正在统计数据...";
inline constexpr const char* kNoDataTitle = "提示信息";
inline constexpr const char* kNoData = "无此范围统计数据！";
inline constexpr const char* kNothingToPrint = "无打印数据";

struct PickReportSettings {
    std::string pickObject;    // dw_2: the candidates
    std::string reportObject;  // dw_1: the report
    std::string pickColumn;    // the as-you-type find and a click on the list
    std::string commitColumn;  // Enter, or leaving the box after a change
    std::string printTitle;
    std::string noValueMessage = "请选择商品名称";
    bool periodArguments = true;  // retrieve (start, end, value); false: (value) alone
};

class w_pick_report : public toolbar::w_diglog {
public:
    explicit w_pick_report(PickReportSettings settings);

    rt::DropDownListBox* ddlb_1;
    rt::GroupBox* gb_1;
    rt::dw::DataWindow* dw_2;  // the pick list
    rt::SingleLineEdit* sle_1; // the pick box
    rt::PictureButton* pb_1;   // shows or hides the pick list
    rt::dw::DataWindow* dw_print;
    rt::Value idt_start, idt_end;

    void ue_text_changed();
    void ue_key_down(long key);
    void commit();
    void query();
    void print();

protected:
    // The value the report is retrieved with (a member may widen it, "全部" for every row, say).
    virtual rt::Value reportValue(const std::string& picked) const { return rt::Value(picked); }

    PickReportSettings settings_;

private:
    std::unique_ptr<TypeAheadPick> pick_;
};

}  // namespace inventory
