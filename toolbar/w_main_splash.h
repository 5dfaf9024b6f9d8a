// The table board: the front desk's console of every dining table with its state, the clock and today's
// counts, filters by room type and state, a search box, the selected table's bill lines and figures, the
// check of timed services about to end, and the right-click menu of the table operations.
//
// Other windows reach it as the open window of class "w_main_splash": they read `is_selected_table` and
// the room-type filter `ddlb_1`, and call `wf_refresh_tables` / `wf_refresh_tables_by_type` after they
// changed a table (or trigger the events of the same names).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"

namespace toolbar {

// The nine board figures: tables, free, occupied, booked, other states, open bills, guests seated,
// bills merged into another table's group, bookings starting today.
struct BoardFigures {
    long long f[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
};

class w_main_splash : public rt::Window {
public:
    w_main_splash();

    // ---- controls, in the order the window creates them ----
    rt::GroupBox* gb_1;
    rt::SingleLineEdit* sle_1;
    rt::DropDownListBox* ddlb_1;
    rt::dw::DataWindow* dw_4;
    rt::CommandButton* cb_2;
    rt::CommandButton* cb_4;
    rt::dw::DataWindow* dw_3;
    rt::dw::DataWindow* dw_2;
    rt::Control* dw_1;  // the outlook bar when its class is part of the program, else an empty panel
    rt::GroupBox* gb_2;
    rt::CommandButton* cb_7;
    rt::dw::DataWindow* dw_7;
    rt::CommandButton* cb_5;
    rt::DropDownListBox* ddlb_3;
    rt::dw::DataWindow* dw_6;
    rt::ListView* lv_1;
    rt::DropDownListBox* ddlb_2;
    rt::GroupBox* gb_3;

    // ---- instance data ----
    std::string is_selected_table;
    std::string is_refresh_mode;
    long long ii_refresh_seconds = 0;
    long long ii_refresh_ticks = 0;
    int ii_refresh_busy = 0;
    std::optional<bool> ib_sort_ascending;

    // ---- functions ----
    void wf_refresh_tables();
    void wf_refresh_tables_by_type(const std::string& roomType);
    // Refills the list under the room-type filter as it stands (every table for "全部").
    void reloadByRoomType();
    BoardFigures wf_read_figures();
    // The service-extension check (the click of cb_7).
    void wf_check_services();
    // Whether the operator may use `function` (the text of the main-menu item that does what the board's
    // way does) from the board: the one rights answer, with the board's exemption code.
    bool wf_right_allows(const std::string& function) const;
    // The session's operator changed (a new login, a shift hand-over): the rights the table menu follows
    // and the operator's name in the banner become the new operator's.
    void wf_operator_changed();

    // Picture number of a table state: 1 free, 3 occupied, 4 booked, 5 anything else.
    static int statePicture(const rt::Value& state);

private:
    void openEvent();
    // Reads the operator's rights rows; false (after the warning, the program halting) when there are none.
    bool loadRights();
    void showOperator();
    void timerEvent();
    void clickTable(int index);
    void doubleClickTable(int index);
    void rightClickTable(int index);
    void search();
    void filterByState();
    void retrieveInfo(const std::vector<std::string>& texts, const BoardFigures& f);
    void addTable(const rt::Value& table);
    void fillList(const char* cursorSql, const char* countSql, const std::vector<rt::Value>& params);
    void setCounts(bool brackets);
    // One answered extension of a timed line (Yes); false when the run must end.
    bool extendLine(long row, const rt::DateTime& now);
    // The service of a declined line ends (No); false when the run must end.
    bool endService(long row);
    void layoutControls();
};

// Installs the board's classes (the board, its table menu, the side bar) and its selection reader for
// the frame's menu (done at start-up).
void registerBoardClasses();

// Texts of the board.
inline constexpr const char* kSearchNotFoundTitle = "抱歉";
inline constexpr const char* kSearchNotFound = "当前包厢类型中没有发现此手牌.";
inline constexpr const char* kExtendQuestionTail = "即将结束是否加钟?";
inline constexpr const char* kExtendDone = "加钟成功.";
inline constexpr const char* kExtendFailed = "增加消费发生错误,错误原因:";
inline constexpr const char* kAll = "全部";

}  // namespace toolbar
