// The report layout tool: turns the list of any window into a printable ruled table with the columns the
// operator chooses, an optional row number, a title, a second line (or today's date) and a footer; shows
// it, zooms it, prints it and saves the working copy.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/present_view.h"

namespace toolbar {
class pfc_n_cst_resize;
}

namespace printing {

class uo_splitbar;

class w_printtool : public rt::Window {
public:
    w_printtool();
    ~w_printtool() override;

    rt::CommandButton* cb_9 = nullptr;
    rt::RadioButton* rb_2 = nullptr;
    rt::RadioButton* rb_1 = nullptr;
    rt::CheckBox* cbx_5 = nullptr;
    rt::CommandButton* cb_8 = nullptr;
    rt::CheckBox* cbx_4 = nullptr;
    rt::CheckBox* cbx_3 = nullptr;
    rt::CheckBox* cbx_2 = nullptr;
    rt::VScrollBar* vsb_1 = nullptr;
    rt::EditMask* em_1 = nullptr;
    rt::CheckBox* cbx_1 = nullptr;
    rt::dw::DataWindow* dw_3 = nullptr;
    rt::CommandButton* cb_7 = nullptr;
    rt::CommandButton* cb_6 = nullptr;
    rt::CommandButton* cb_5 = nullptr;
    rt::CommandButton* cb_4 = nullptr;
    rt::CommandButton* cb_3 = nullptr;
    rt::CommandButton* cb_2 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    rt::CommandButton* cb_ok = nullptr;
    rt::CommandButton* cb_cancel = nullptr;
    rt::GroupBox* gb_1 = nullptr;
    rt::GroupBox* gb_2 = nullptr;
    uo_splitbar* st_spliter = nullptr;
    rt::dw::DataWindow* dw_2 = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;

    rt::dw::Engine* idw_report = nullptr;
    std::string is_title, is_subtitle, is_footer, is_chooser_mode;
    rt::Value ii_title_underline, ii_subtitle_underline, ii_footer_underline, ii_footer_align;
    int ii_summary_built = 0;  // 1 once the table with the footer line was built
    std::shared_ptr<toolbar::pfc_n_cst_resize> inv_resize;

    int of_switch_resize(const rt::Value& on);
    void of_center_window();
    void of_add_row_number(int width);
    static std::string of_get_style_name(rt::dw::Engine& dw);
    void of_create_chooser();
    void ue_init_tool();
    // The marks of the chooser applied to the working copy: shown columns get back their widths, the
    // others collapse to width 0 with their header texts hidden (in the two-level chooser of a free-form
    // report the heading has a mark of its own). A total below the rows goes and comes back with the
    // columns it totals.
    void applyChooser();
    void setAllMarks(int how);     // 1 all, 0 none, -1 invert
    void rebuildRuled();           // the ruled table with the footer line under the last row into dw_3
    void rebuildHeaderVariant();   // the ruled table whose title lines repeat on every page into dw_3
    void showReport();             // dw_3 shown, divided from the chooser by the split bar
    void applyZoom();
    int zoomValue() const;
    // The laid-out report fitted to the paper in force: a report too wide for an upright sheet of the
    // printer's own orientation prints lying, one too wide for its sheet even so prints smaller, to the
    // sheet's width, title and foot line with it; one that fits prints at the scale the user chose. Runs
    // after every layout, after the print settings and before every print or page count on paper.
    void fitToPaper();
    // The scale the laid-out report prints at on a sheet, the user's scale `sheet.scale` given: smaller
    // where the table would reach past the sheet's printable width.
    long scaleOn(const rt::dw::PageSetup& sheet);

private:
    std::set<std::string> totalsHidden_;  // totals the chooser hid with their columns
    bool separateMarks();
    int headerOffset() const;
    long startTable(int H, long& S, bool summaryRoom);
    void frameSides(const std::string& right, const std::string& offset);
    void widenForLongestTexts();
    long printedRight();
    void layDownOnPaper();
    long reportRight_ = 0;  // the right edge of what the laid-out report prints, at full size
    long chosenScale_ = 0;  // the print scale the user chose in the print settings, 0 until then: the copy's
    bool settingsChosen_ = false;  // the print settings wrote into the laid-out report
    void layout();
    void wireEvents();
};

}  // namespace printing
