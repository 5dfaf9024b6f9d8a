/*
 * Runs the table board: a child window that lists the dining tables by state and shows the
 * selected table's bill, overall figures and a clock. The constructor registers the grid
 * definitions, builds the controls and wires their events; openEvent then loads rights, fills the
 * board and starts the timer. Lists come from fillList, the information panel from retrieveInfo,
 * and is_selected_table carries the chosen table between clicks, menus and reloads. Each timer
 * tick updates the strip and, in automatic mode, triggers the same buttons a user clicks, ending
 * in the service check that extends or ends timed bill lines.
 */
#include "toolbar/w_main_splash.h"

#include <algorithm>

#include "commonfun/timed_line.h"
#include "commonfun/uo_outlookbar.h"
#include "commonfun/wf_saletime.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "database/database.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/menu.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/dw/library.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/text.h"
#include "toolbar/m_main.h"
#include "toolbar/m_popupmain.h"
#include "toolbar/operator_rights.h"
#include "toolbar/table_commands.h"
#include "toolbar/w_main.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

namespace toolbar {

namespace {

// ---------------------------------------------------------------- grid definitions of the board

std::string textObject(const char* band, const std::string& text, int x, int y, int w, const std::string& name,
                       int align = 0, const char* weight = "400") {
    // Text and name go into the definition source unescaped, so a label must not contain a double
    // quote.
    return "text(band=" + std::string(band) + " alignment=\"" + std::to_string(align) + "\" text=\"" + text +
           "\" border=\"0\" color=\"33554432\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" height=\"64\" width=\"" + std::to_string(w) + "\" name=" + name +
           " font.face=\"宋体\" font.height=\"-9\" font.weight=\"" + weight +
           "\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

// The id is the column's 1-based place in the definition's table clause, not its place on screen,
// so reordering that clause means renumbering these calls.
std::string columnObject(int id, int x, int y, int w, const std::string& name, const char* format = nullptr,
                         int align = 0) {
    std::string s = "column(band=detail id=" + std::to_string(id) + " alignment=\"" + std::to_string(align) +
                    "\" tabsequence=32766 border=\"0\" color=\"33554432\" x=\"" + std::to_string(x) + "\" y=\"" +
                    std::to_string(y) + "\" height=\"64\" width=\"" + std::to_string(w) + "\" name=" + name;
    if (format) s += " format=\"" + std::string(format) + "\"";
    return s + " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
}

const char* kHead =
    "release 9;\n"
    "datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )\n";

// The information panel: six texts of the selected table, then the nine board figures.
std::string infoDefinition() {
    // Label order is a contract: labels[i] heads argument t(i+1), filled from t[i] in clickTable,
    // and figures[i] heads f(i+1), filled from kFigures[i]. Moving a label without its source puts
    // a value under the wrong heading.
    static const char* labels[6] = {"餐台:", "容纳人数:", "开台时间:", "已用时间:", "宾客人数:", "消费金额:"};
    static const char* figures[9] = {"餐台总数:", "可供:", "占用:", "预定:", "停用:",
                                     "开单数:", "在店宾客:", "合并帐单:", "今日预定:"};
    std::string s = kHead;
    s += "header(height=0 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
         "footer(height=0 color=\"536870912\" )\ndetail(height=760 color=\"536870912\" )\n";
    s += "table(";
    for (int i = 1; i <= 6; ++i)
        s += "column=(type=char(80) updatewhereclause=no name=t" + std::to_string(i) + " dbname=\"t" +
             std::to_string(i) + "\" )\n";
    for (int i = 1; i <= 9; ++i)
        s += "column=(type=long updatewhereclause=no name=f" + std::to_string(i) + " dbname=\"f" +
             std::to_string(i) + "\" )\n";
    // The select reads no table: it returns its own fifteen arguments as one row, so values worked
    // out in code reach the grid through an ordinary Retrieve. The arguments go by position, six
    // strings and then nine numbers, which is the order retrieveInfo passes them in.
    s += " retrieve=\"select ";
    for (int i = 1; i <= 6; ++i) s += ":as_t" + std::to_string(i) + " as t" + std::to_string(i) + ", ";
    for (int i = 1; i <= 9; ++i) s += ":al_f" + std::to_string(i) + " as f" + std::to_string(i) + (i < 9 ? ", " : "");
    s += "\" arguments=(";
    for (int i = 1; i <= 6; ++i) s += "(\"as_t" + std::to_string(i) + "\", string),";
    for (int i = 1; i <= 9; ++i) s += "(\"al_f" + std::to_string(i) + "\", number)" + std::string(i < 9 ? "," : "");
    s += ") )\n";
    for (int i = 0; i < 6; ++i) {
        s += textObject("detail", labels[i], 20, 10 + i * 80, 300, "t_t" + std::to_string(i + 1), 1);
        s += columnObject(i + 1, 330, 10 + i * 80, 700, "t" + std::to_string(i + 1));
    }
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3, line = i / 3;
        s += textObject("detail", figures[i], 10 + col * 440, 520 + line * 80, 300, "t_f" + std::to_string(i + 1), 1);
        s += columnObject(7 + i, 315 + col * 440, 520 + line * 80, 120, "f" + std::to_string(i + 1), nullptr, 1);
    }
    return s;
}

// The bill lines of one table.
std::string linesDefinition() {
    std::string s = kHead;
    s += "header(height=76 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
         "footer(height=0 color=\"536870912\" )\ndetail(height=72 color=\"536870912\" )\n"
         "table(column=(type=char(60) updatewhereclause=no name=消费项目 dbname=\"bill_item.消费项目\" )\n"
         " column=(type=decimal(2) updatewhereclause=no name=单价 dbname=\"bill_item.单价\" )\n"
         " column=(type=long updatewhereclause=no name=数量 dbname=\"bill_item.数量\" )\n"
         " column=(type=decimal(2) updatewhereclause=no name=总金 dbname=\"bill_item.总金\" )\n"
         " column=(type=datetime updatewhereclause=no name=消费开始时间 dbname=\"bill_item.消费开始时间\" )\n"
         " retrieve=\"select 消费项目, 单价, 数量, 总金, 消费开始时间 from bill_item where 餐台编号 = :as_table "
         "order by id\" arguments=((\"as_table\", string)) )\n";
    // The amounts are wide enough for four figures before the point ("1299.00"), the headings for their
    // bold texts.
    s += textObject("header", "消费项目", 10, 6, 300, "消费项目_t", 2, "700");
    s += textObject("header", "单价", 320, 6, 240, "单价_t", 2, "700");
    s += textObject("header", "数量", 570, 6, 130, "数量_t", 2, "700");
    s += textObject("header", "总金", 710, 6, 240, "总金_t", 2, "700");
    s += textObject("header", "开始时间", 960, 6, 270, "消费开始时间_t", 2, "700");
    s += columnObject(1, 10, 4, 300, "消费项目");
    s += columnObject(2, 320, 4, 240, "单价", "0.00", 1);
    s += columnObject(3, 570, 4, 130, "数量", nullptr, 1);
    s += columnObject(4, 710, 4, 240, "总金", "0.00", 1);
    s += columnObject(5, 960, 4, 270, "消费开始时间", "hh:mm");
    return s;
}

// The status strip: one row of its own with the server clock, and three texts.
std::string statusDefinition() {
    // There is no retrieve statement: the clock value is written into row 1 by SetItem. The texts
    // are changed later through Modify, so the names st_user, st_unitname and st_mess must stay.
    std::string s = kHead;
    s += "header(height=0 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
         "footer(height=0 color=\"536870912\" )\ndetail(height=80 color=\"8421376\" )\n"
         "table(column=(type=datetime updatewhereclause=no name=sys_date dbname=\"sys_date\" ) )\n";
    s += columnObject(1, 20, 8, 700, "sys_date", "yyyy-mm-dd hh:mm:ss");
    s += textObject("detail", " 当前操作员:", 760, 8, 900, "st_user");
    s += textObject("detail", "今日占用", 1700, 8, 600, "st_unitname");
    s += textObject("detail", "今日可用", 2340, 8, 600, "st_mess");
    s += "data(null)\n";
    return s;
}

// The attendants' service states.
std::string attendantsDefinition() {
    // Fills the hidden dw_6, whose rows endService reads by these column names, with ygbh as the
    // key of its update.
    std::string s = kHead;
    s += "header(height=0 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
         "footer(height=0 color=\"536870912\" )\ndetail(height=72 color=\"536870912\" )\n"
         "table(column=(type=char(20) updatewhereclause=no name=ygbh dbname=\"attendant_status.ygbh\" )\n"
         " column=(type=char(10) updatewhereclause=no name=xy_fwszt_fwszd dbname=\"attendant_status.xy_fwszt_fwszd\" )\n"
         " column=(type=datetime updatewhereclause=no name=xy_fwszt_dd dbname=\"attendant_status.xy_fwszt_dd\" )\n"
         " retrieve=\"select ygbh, xy_fwszt_fwszd, xy_fwszt_dd from attendant_status order by ygbh\" )\n";
    s += columnObject(1, 10, 4, 200, "ygbh");
    s += columnObject(2, 220, 4, 200, "xy_fwszt_fwszd");
    s += columnObject(3, 430, 4, 500, "xy_fwszt_dd");
    return s;
}

// The timed lines in progress: lines with an end time whose service has not been ended at the desk.
// The argument is accepted and not used: the list is the same whatever date-time is passed.
std::string timedDefinition() {
    // The coalesce matters in the filter: a null 服务状态 compared with <> gives unknown in SQL, so
    // without it a line whose state was never set would drop out of the list.
    std::string s = kHead;
    s += "header(height=0 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
         "footer(height=0 color=\"536870912\" )\ndetail(height=72 color=\"536870912\" )\n"
         "table(column=(type=char(20) updatewhereclause=no name=sph dbname=\"sph\" )\n"
         " column=(type=char(20) updatewhereclause=no name=xmbm dbname=\"xmbm\" )\n"
         " column=(type=char(60) updatewhereclause=no name=xfxm dbname=\"xfxm\" )\n"
         " column=(type=decimal(2) updatewhereclause=no name=dj dbname=\"dj\" )\n"
         " column=(type=datetime updatewhereclause=no name=sj dbname=\"sj\" )\n"
         " column=(type=datetime updatewhereclause=no name=overtime dbname=\"overtime\" )\n"
         " column=(type=char(40) updatewhereclause=no name=fws dbname=\"fws\" )\n"
         " column=(type=long updatewhereclause=no name=id dbname=\"id\" )\n"
         " retrieve=\"select 餐台编号 as sph, 项目编码 as xmbm, 消费项目 as xfxm, 单价 as dj, 消费开始时间 as sj, "
         "消费结束时间 as overtime, 服务员 as fws, id from bill_item where 消费结束时间 is not null "
         "and coalesce(服务状态, '') <> '结束' order by id\" arguments=((\"adt_from\", datetime)) )\n";
    // These names must follow the order of the table clause, since the loop index plus one is used
    // as column id. With i = 3, dj gets id 4 and x 670.
    const char* names[] = {"sph", "xmbm", "xfxm", "dj", "sj", "overtime", "fws", "id"};
    // The price (dj) and the line's number (id) stand right, as figures do.
    for (int i = 0; i < 8; ++i) s += columnObject(i + 1, 10 + i * 220, 4, 210, names[i], nullptr, i == 3 || i == 7 ? 1 : 0);
    return s;
}

// Must run before a control calls SetDataObject with one of these names, so the constructor calls
// it before adding any control.
void registerDefinitions() {
    rt::dw::registerDefinition("d_board_info", infoDefinition());
    rt::dw::registerDefinition("d_board_lines", linesDefinition());
    rt::dw::registerDefinition("d_board_status", statusDefinition());
    rt::dw::registerDefinition("d_board_attendants", attendantsDefinition());
    rt::dw::registerDefinition("d_board_timed", timedDefinition());
}

// ---------------------------------------------------------------- statements

constexpr const char* kRoomTypes = "select 餐厅类型 from room_type order by 餐厅类型编号";
// Each count is used as an upper limit for the rows of the select it is paired with, so the where
// clauses of a pair must stay the same.
constexpr const char* kRoomTypeCount = "select count(*) from room_type";
constexpr const char* kAllTables = "select 餐台编号 from dining_table order by 餐台编号";
constexpr const char* kAllTableCount = "select count(*) from dining_table";
constexpr const char* kTypeTables = "select 餐台编号 from dining_table where 包厢类型 = ? order by 餐台编号";
constexpr const char* kTypeTableCount = "select count(*) from dining_table where 包厢类型 = ?";
constexpr const char* kStateTables = "select 餐台编号 from dining_table where 餐台状态 = ? order by 餐台编号";
constexpr const char* kStateTableCount = "select count(*) from dining_table where 餐台状态 = ?";
constexpr const char* kTableState = "select 餐台状态 from dining_table where 餐台编号 = ?";
// In the order of the figure labels in infoDefinition. The fifth takes null and any state outside
// the three named ones, so on unchanged data figures two to five add up to the first. The seventh
// is a sum, which is null when there are no bills; wf_read_figures turns that into 0.
constexpr const char* kFigures[9] = {
    "select count(*) from dining_table",
    "select count(*) from dining_table where 餐台状态 = '可供'",
    "select count(*) from dining_table where 餐台状态 = '占用'",
    "select count(*) from dining_table where 餐台状态 = '预定'",
    "select count(*) from dining_table where 餐台状态 is null or 餐台状态 not in ('可供', '占用', '预定')",
    "select count(*) from bill",
    "select sum(宾客人数) from bill",
    "select count(*) from bill where 餐台类型 is not null and 餐台类型 <> 主单餐台",
    "select count(*) from reservation where date(开始时间) = date(getdate())",
};
constexpr const char* kOccupiedToday = "select count(*) from dining_table where 餐台状态 = '占用'";
constexpr const char* kAvailableToday = "select count(*) from dining_table where 餐台状态 = '可供'";
constexpr const char* kRefreshSetting = "select 刷新方式, 刷新秒数 from refresh_setting limit 1";
// R1..R3 of a clicked table: its name and state, its seats (by its number: tables made by a numbered range
// have no name), the bill's start and guests.
constexpr const char* kTableText = "select 餐台名称, 餐台状态 from dining_table where 餐台编号 = ?";
constexpr const char* kSeats = "select 容纳人数 from dining_table where 餐台编号 = ?";
constexpr const char* kBillStart = "select 开台时间, 宾客人数 from bill where 主单餐台 = ?";
// The service-extension check.
constexpr const char* kAttendantOff = "update attendant_status set xy_fwszt_fwszd = '下钟' where ygbh = ?";
constexpr const char* kCloseTableService =
    "update bill_item set 服务状态 = '结束' where 餐台编号 = ? and 消费结束时间 is not null "
    "and coalesce(服务状态, '') <> '结束'";

// The main-menu functions a double-click reaches.
constexpr const char* kOpenTableRight = "顾客开台（Ｐ）";
constexpr const char* kAddConsumptionRight = "增加消费（T）";

using corefun::sqlca;

long long readCount(const char* sql, const std::vector<rt::Value>& params = {}) {
    rt::Value n{0LL};
    sqlca().selectInto(sql, {&n}, params);
    return n.isNull() ? 0 : n.toLong();
}

std::string plain(const rt::Value& v) { return rt::plainText(v); }

}  // namespace

// ---------------------------------------------------------------- the window

int w_main_splash::statePicture(const rt::Value& state) {
    // The result is a 1-based index into the pictures the constructor adds to lv_1, so both must
    // change together. Null and unknown states fall to 5, the same group the fifth board figure
    // counts.
    if (state.isNull()) return 5;
    const std::string s = state.toString();
    if (s == "可供") return 1;
    if (s == "占用") return 3;
    if (s == "预定") return 4;
    return 5;
}

w_main_splash::w_main_splash() {
    declareClass("w_main_splash");
    registerDefinitions();
    setTitle("餐台状态");
    setWindowType(rt::WindowType::Child);
    // It fills the frame's client area.
    setWindowState(rt::WindowState::Maximized);
    setWidth(3620);
    setHeight(2060);
    setBackColor(rt::rgb(236, 233, 216));

    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("查找与筛选");
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->setTabOrder(20);
    dw_4 = add<rt::dw::DataWindow>("dw_4");
    dw_4->SetDataObject("d_board_status");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("刷新");
    cb_2->setTabOrder(50);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("全部餐台");
    cb_4->setTabOrder(60);
    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_3->SetDataObject("d_board_lines");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->SetDataObject("d_board_info");
    {
        // The bar is created by class name, and the cast gives null if the object is not a
        // control. A plain UserObject then takes its place, so later code can test the type of
        // dw_1 without a null check.
        auto bar = std::dynamic_pointer_cast<rt::Control>(rt::createObject("uo_outlookbar"));
        dw_1 = bar ? adopt(std::move(bar), "dw_1") : add<rt::UserObject>("dw_1");
    }
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->setText("餐台信息");
    cb_7 = add<rt::CommandButton>("cb_7");
    cb_7->setText("加钟检查");
    cb_7->setTabOrder(80);
    dw_7 = add<rt::dw::DataWindow>("dw_7");
    dw_7->SetDataObject("d_board_timed");
    dw_7->setVisible(false);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("重新载入");
    cb_5->setTabOrder(70);
    ddlb_3 = add<rt::DropDownListBox>("ddlb_3");
    ddlb_3->setTabOrder(30);
    for (const char* s : {kAll, "可供", "占用", "预定", "停用"}) ddlb_3->addItem(s);
    dw_6 = add<rt::dw::DataWindow>("dw_6");
    dw_6->SetDataObject("d_board_attendants");
    dw_6->setVisible(false);
    lv_1 = add<rt::ListView>("lv_1");
    lv_1->setTabOrder(90);
    // Pictures 1 to 5: free, (unused), occupied, booked, any other state.
    for (const char* p : {"pics\\table_free.bmp", "pics\\table_free.bmp", "pics\\table_busy.bmp",
                          "pics\\table_booked.bmp", "pics\\table_off.bmp"}) {
        lv_1->addLargePicture(p);
        lv_1->addSmallPicture(p);
    }
    ddlb_2 = add<rt::DropDownListBox>("ddlb_2");
    ddlb_2->setTabOrder(40);
    for (const char* s : {"大图表", "小图表", "显示列表", "显示详细"}) ddlb_2->addItem(s);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->setText("消费明细");
    // Needs all the controls in place, because it dereferences their pointers.
    layoutControls();

    on("open", [this](rt::EventArgs&) {
        openEvent();
        return rt::message().returnValue;
    });
    // The table commands of the frame act on the board: it stays open as long as its frame does, and goes
    // only when the frame closes.
    on("closequery", [this](rt::EventArgs&) {
        rt::Window* f = frame().get();
        return f && f->isOpen() && !f->isClosing() ? 1L : 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layoutControls();
        return 0L;
    });
    on("timer", [this](rt::EventArgs&) {
        timerEvent();
        return rt::message().returnValue;
    });
    // Other windows may call the refresh functions by name.
    on("wf_refresh_tables", [this](rt::EventArgs&) {
        wf_refresh_tables();
        return 0L;
    });
    on("wf_refresh_tables_by_type", [this](rt::EventArgs& a) {
        wf_refresh_tables_by_type(a.argString(0));
        return 0L;
    });

    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter || rt::keyDown(rt::KeyEnter)) search();
        return 0L;
    });
    ddlb_1->on("selectionchanged", [this](rt::EventArgs&) {
        reloadByRoomType();
        return 0L;
    });
    ddlb_3->on("selectionchanged", [this](rt::EventArgs&) {
        filterByState();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        // With a single room type chosen, reloadByRoomType leaves the information panel alone, so
        // the next line reads the figures again and blanks the six texts. The timer and the state
        // filter trigger this handler too.
        reloadByRoomType();
        retrieveInfo({"", "", "", "", "", ""}, wf_read_figures());
        return 0L;
    });
    auto reloadAll = [this](rt::EventArgs&) {
        wf_refresh_tables();
        retrieveInfo({"", "", "", "", "", ""}, wf_read_figures());
        return 0L;
    };
    cb_4->on("clicked", reloadAll);
    cb_5->on("clicked", reloadAll);
    cb_7->on("clicked", [this](rt::EventArgs&) {
        wf_check_services();
        return rt::message().returnValue;
    });
    lv_1->on("clicked", [this](rt::EventArgs& a) {
        clickTable(static_cast<int>(a.argLong(0)));
        return 0L;
    });
    lv_1->on("doubleclicked", [this](rt::EventArgs& a) {
        doubleClickTable(static_cast<int>(a.argLong(0)));
        return 0L;
    });
    lv_1->on("rightclicked", [this](rt::EventArgs& a) {
        rightClickTable(static_cast<int>(a.argLong(0)));
        return 0L;
    });
    lv_1->on("columnclick", [this](rt::EventArgs& a) {
        if (lv_1->view() != rt::ListViewView::Report) return 0L;
        const int column = static_cast<int>(a.argLong(0));
        lv_1->setRedraw(false);
        // The flag holds the direction of the next sort; no value yet counts as ascending. It is
        // shared by all columns, so a first click on column 1 sorts up and a following click on
        // column 3 sorts down.
        if (!ib_sort_ascending || *ib_sort_ascending) {
            lv_1->sort(rt::SortType::Ascending, column);
            ib_sort_ascending = false;
        } else {
            lv_1->sort(rt::SortType::Descending, column);
            ib_sort_ascending = true;
        }
        lv_1->setRedraw(true);
        return 0L;
    });
    ddlb_2->on("selectionchanged", [this](rt::EventArgs&) {
        const std::string mode = ddlb_2->text();
        if (mode == "大图表") lv_1->setView(rt::ListViewView::LargeIcon);
        else if (mode == "小图表") lv_1->setView(rt::ListViewView::SmallIcon);
        else if (mode == "显示列表") lv_1->setView(rt::ListViewView::List);
        else if (mode == "显示详细") {
            // The five detail columns are added once; choosing the view again keeps them.
            if (lv_1->totalColumns() == 0) {
                lv_1->addColumn("餐台名称", rt::Alignment::Left, 600);
                lv_1->addColumn("房间类型", rt::Alignment::Left, 700);
                lv_1->addColumn("初始费用", rt::Alignment::Left, 400);
                lv_1->addColumn("容纳人数", rt::Alignment::Left, 400);
                lv_1->addColumn("餐台状态", rt::Alignment::Left, 400);
            }
            lv_1->setView(rt::ListViewView::Report);
        }
        return 0L;
    });
}

void w_main_splash::layoutControls() {
    // The board fills its frame's client area: the strip and the filters span the width, the information
    // panels keep their width at the right, and the tables take the rest. Below its design size nothing
    // shrinks further (the sheet scrolls rather than overlapping).
    const int w = std::max(3620, width()), h = std::max(2060, height());
    dw_4->move(20, 10);
    dw_4->resize(w - 40, 90);
    gb_1->move(20, 110);
    gb_1->resize(w - 40, 200);
    sle_1->move(60, 180);
    sle_1->resize(360, 84);
    ddlb_1->move(450, 180);
    ddlb_1->resize(400, 400);
    ddlb_3->move(880, 180);
    ddlb_3->resize(360, 400);
    ddlb_2->move(1270, 180);
    ddlb_2->resize(360, 400);
    cb_2->move(1700, 172);
    cb_2->resize(300, 100);
    cb_4->move(2030, 172);
    cb_4->resize(300, 100);
    cb_5->move(2360, 172);
    cb_5->resize(300, 100);
    cb_7->move(2690, 172);
    cb_7->resize(300, 100);
    // At the minimum size w = 3620, so the panels start at 2240 and the list, from 20, is 2200
    // wide, ending 20 short of them. With the side bar shown it starts at 500 and is 1720 wide.
    const int right = w - 20 - 1360;  // the panels' left edge
    const int bottom = h - 20;
    int left = 20;
    // The side bar takes room only when it has something to show.
    if (dw_1->visible()) {
        dw_1->move(20, 330);
        dw_1->resize(460, bottom - 330);
        left = 500;
    }
    lv_1->move(left, 330);
    lv_1->resize(right - 20 - left, bottom - 330);
    gb_2->move(right, 320);
    gb_2->resize(1360, 880);
    dw_2->move(right + 20, 390);
    dw_2->resize(1320, 790);
    gb_3->move(right, 1210);
    gb_3->resize(1360, bottom - 1210);
    dw_3->move(right + 20, 1280);
    dw_3->resize(1320, bottom - 1290);
    dw_6->move(0, 0);
    dw_7->move(0, 0);
}

void w_main_splash::openEvent() {
    setTitle(corefun::globals().gs_board_title.empty() ? title() : corefun::globals().gs_board_title);
    if (auto* bar = dynamic_cast<rt::dw::Engine*>(dw_1)) bar->Reset();

    // The result is not needed here: loadRights reports missing rights and calls halt by itself.
    loadRights();

    wf_refresh_tables();
    // The side bar builds its groups and icons again (a bar without that function ignores it).
    dw_1->triggerEvent("of_refresh");
    // The board adds no groups of its own: an empty bar would only be a blank box beside the tables.
    if (auto* bar = dynamic_cast<rt::dw::Engine*>(dw_1)) dw_1->setVisible(bar->RowCount() > 0);
    else dw_1->setVisible(false);
    layoutControls();
    dw_7->SetTransObject(corefun::SQLCA());
    dw_7->Retrieve({rt::Value::null(rt::Kind::DateTime)});
    // The first items become current without a selection event.
    ddlb_3->selectItem(1);
    ddlb_2->selectItem(1);

    rt::Value mode{std::string()}, seconds{0LL};
    sqlca().selectInto(kRefreshSetting, {&mode, &seconds});
    // Any mode other than 自动, including none at all, leaves the board without automatic reloads;
    // the timer still runs for the clock and the two counts.
    is_refresh_mode = mode.isNull() ? std::string() : mode.toString();
    ii_refresh_seconds = seconds.isNull() ? 0 : seconds.toLong();
    ii_refresh_ticks = 0;
    ii_refresh_busy = 0;
    // Started last, so the first tick finds the refresh mode, limit and counters already set.
    timer(1);
}

BoardFigures w_main_splash::wf_read_figures() {
    BoardFigures f;
    for (int i = 0; i < 9; ++i) {
        rt::Value v{0LL};
        sqlca().selectInto(kFigures[i], {&v});
        // The last four are counted as 0 when the database gives no value.
        f.f[i] = v.isNull() ? 0 : v.toLong();
    }
    return f;
}

// Replaces the whole panel row, so a caller that only wants new figures must pass the texts too,
// or blanks. texts must hold exactly six entries, because the figures follow in the same argument
// list and would otherwise slide into wrong places.
void w_main_splash::retrieveInfo(const std::vector<std::string>& texts, const BoardFigures& f) {
    dw_2->SetTransObject(corefun::SQLCA());
    std::vector<rt::Value> args;
    for (const std::string& t : texts) args.emplace_back(t);
    for (long long n : f.f) args.emplace_back(n);
    dw_2->Retrieve(args);
}

// The table number becomes the item's label, and the click handlers read that label back as the
// key for their queries; showing a name there instead would break them. The state costs one query
// per table.
void w_main_splash::addTable(const rt::Value& table) {
    rt::Value state{std::string()};
    sqlca().selectInto(kTableState, {&state}, {table});
    lv_1->addItem(plain(table), statePicture(state));
}

// Both statements take the same params. If the count says 12 and the cursor has 10 rows, the
// eleventh fetch returns non-zero and ends the loop; rows beyond the count are left out. Callers
// empty the list first, since items are only added here.
void w_main_splash::fillList(const char* cursorSql, const char* countSql, const std::vector<rt::Value>& params) {
    rt::sql::Cursor cursor = sqlca().open(cursorSql, params);
    const long long n = readCount(countSql, params);
    // At most n passes, and none past the cursor's last row: a count that disagrees with the cursor never
    // repeats a table.
    for (long long i = 0; i < n && cursor.isOpen(); ++i) {
        rt::Value table{std::string()};
        if (cursor.fetchInto({&table}) != 0) break;
        addTable(table);
    }
    cursor.close();
}

// Timer ticks pass true and wf_refresh_tables passes false, so the strip reads 今日占用7 right after a
// full reload and 今日占用[7] from the next tick on. Only digits and brackets are added to the quoted
// Modify text, so nothing needs escaping.
void w_main_splash::setCounts(bool brackets) {
    const long long c1 = readCount(kOccupiedToday);
    const long long c2 = readCount(kAvailableToday);
    const std::string o = brackets ? "[" : "", c = brackets ? "]" : "";
    dw_4->Modify("st_unitname.text='今日占用" + o + std::to_string(c1) + c + "'");
    dw_4->Modify("st_mess.text='今日可用" + o + std::to_string(c2) + c + "'");
}

// The full reload drops the selection and sets the room type box back to kAll, so a caller that
// still needs the selected table must copy it first.
void w_main_splash::wf_refresh_tables() {
    is_selected_table.clear();
    // Redrawing stays off until fillList has finished, so the user sees no half-filled list. An
    // early return in between would leave the list without redrawing.
    lv_1->setRedraw(false);
    lv_1->deleteItems();
    dw_3->SetTransObject(corefun::SQLCA());
    dw_3->Modify("datawindow.readonly=true");
    dw_3->Reset();  // no table is selected any more: its lines (maybe of a bill just closed) go too
    dw_2->SetTransObject(corefun::SQLCA());
    dw_2->Modify("datawindow.readonly=true");
    retrieveInfo({"", "", "", "", "", ""}, wf_read_figures());

    ddlb_1->reset();
    {
        rt::sql::Cursor cursor = sqlca().open(kRoomTypes);
        const long long n = readCount(kRoomTypeCount);
        for (long long i = 0; i < n && cursor.isOpen(); ++i) {
            rt::Value type{std::string()};
            if (cursor.fetchInto({&type}) != 0) break;
            ddlb_1->addItem(plain(type));
        }
        cursor.close();
    }
    // kAll goes in after the types, so its position is the item total. selectItem raises no
    // selectionchanged; if it did, reloadByRoomType would read kAll and call this function again
    // without end.
    ddlb_1->addItem(kAll);
    ddlb_1->setText(kAll);
    ddlb_1->selectItem(ddlb_1->totalItems());

    fillList(kAllTables, kAllTableCount, {});
    lv_1->setRedraw(true);

    dw_4->SetTransObject(corefun::SQLCA());
    if (dw_4->RowCount() < 1) dw_4->InsertRow(0);
    dw_4->SetItem(1, "sys_date", rt::Value(corefun::f_getdatetime()));
    showOperator();
    setCounts(false);
    dw_6->SetTransObject(corefun::SQLCA());
    dw_6->Retrieve();
}

// Keeps is_selected_table, unlike the full reload, even when the selected table is not of this
// type and so is missing from the list.
void w_main_splash::wf_refresh_tables_by_type(const std::string& roomType) {
    lv_1->setRedraw(false);
    lv_1->deleteItems();
    fillList(kTypeTables, kTypeTableCount, {rt::Value(roomType)});
    lv_1->setRedraw(true);
    // The selected table's lines as they stand now: a bill closed or moved since leaves none.
    dw_3->SetTransObject(corefun::SQLCA());
    dw_3->Retrieve({rt::Value(is_selected_table)});
}

void w_main_splash::reloadByRoomType() {
    const std::string type = ddlb_1->text();
    if (type == kAll) wf_refresh_tables();
    else wf_refresh_tables_by_type(type);
}

// Filtering by a state looks at all tables whatever the room type box says, and touches only the
// list. Choosing kAll goes through the 刷新 button, so it returns to the room type still shown in
// ddlb_1, which need not be the full list.
void w_main_splash::filterByState() {
    const std::string state = ddlb_3->text();
    if (state == kAll) {
        cb_2->setFocus();
        cb_2->triggerEvent("clicked");
        return;
    }
    lv_1->setRedraw(false);
    lv_1->deleteItems();
    fillList(kStateTables, kStateTableCount, {rt::Value(state)});
    lv_1->setRedraw(true);
}

// Searches only the items now in the list, so a table left out by a filter is not found. The box
// is emptied after a hit and after a miss, ready for the next number.
void w_main_splash::search() {
    if (lv_1->totalItems() == 0) return;
    const std::string wanted = sle_1->text();
    // From the second item to the last, then the first.
    int found = lv_1->findItem(1, wanted, true, true);
    // Letter case does not count ("a01" finds "A01").
    if (found < 1) found = lv_1->findItem(1, rt::upper(wanted), true, true);
    if (found < 1) found = lv_1->findItem(1, rt::lower(wanted), true, true);
    if (found < 1) {
        rt::messageBox(kSearchNotFoundTitle, kSearchNotFound, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setText("");
        return;
    }
    lv_1->setFocus();
    lv_1->setItemFocus(found);
    lv_1->selectItem(found);
    sle_1->setText("");
}

// Item numbers start at 1. An index outside the list returns at once and leaves the former
// selection and panels in place.
void w_main_splash::clickTable(int index) {
    if (index < 1 || index > lv_1->totalItems()) return;
    const std::string table = lv_1->item(index)->label;
    is_selected_table = table;
    dw_3->SetTransObject(corefun::SQLCA());
    dw_3->Retrieve({rt::Value(table)});

    rt::Value name{std::string()}, state{std::string()};
    sqlca().selectInto(kTableText, {&name, &state}, {rt::Value(table)});
    rt::Value seats{0LL};
    sqlca().selectInto(kSeats, {&seats}, {rt::Value(table)});
    rt::Value start = rt::Value::null(rt::Kind::DateTime), guests{0LL};
    sqlca().selectInto(kBillStart, {&start, &guests}, {rt::Value(table)});

    // Summed from the rows just retrieved into dw_3, so it must follow that Retrieve. Lines with a
    // null amount are skipped: 38.00, null and 12.50 give 50.50.
    rt::Decimal total(0);
    for (long r = 1; r <= dw_3->RowCount(); ++r) {
        rt::Value v = dw_3->GetItem(r, "总金");
        if (!v.isNull()) total = total + v.toDecimal();
    }
    rt::Value minutes = commonfun::wf_getsaletime(table);
    const BoardFigures f = wf_read_figures();

    std::vector<std::string> t(6);
    t[0] = plain(name) + "  " + table;
    t[1] = plain(seats);
    t[2] = start.isNull() ? std::string() : rt::formatDateTime(start.toDateTime(), "yyyy年mm月dd日 hh:mm:ss");
    t[3] = plain(minutes) + "分钟";
    t[4] = plain(guests);
    t[5] = rt::formatDecimal(total, "#,##0.00");
    // For a table that is not occupied, start, duration, guests and amount are blanked whatever
    // the queries above returned. Name, number and seats stay.
    if (state.isNull() || state.toString() != "占用") t[2] = t[3] = t[4] = t[5] = " ";
    retrieveInfo(t, f);
}

// The state is read from the database again, because the item's picture is as old as the last
// reload. A table in a state other than 可供 or 占用 is selected and nothing more happens.
void w_main_splash::doubleClickTable(int index) {
    if (index < 1 || index > lv_1->totalItems()) return;
    const std::string table = lv_1->item(index)->label;
    is_selected_table = table;
    rt::Value state{std::string()};
    sqlca().selectInto(kTableState, {&state}, {rt::Value(table)});
    if (state.isNull()) return;
    const std::string s = state.toString();
    // Named, so it lives until the function returns and spans the right checks, the decision and
    // its run; an unnamed temporary would be gone by the next line.
    const BoardWay way;
    // A free table is opened as the menu's 顾客开台 opens it, an occupied one takes consumption as its
    // 增加消费 adds it: the same functions, the same rights.
    if (s == "可供" && wf_right_allows(kOpenTableRight))
        runTableDecision(decideTableCommand(TableCommand::Open, table), table);
    else if (s == "占用" && wf_right_allows(kAddConsumptionRight))
        runTableDecision(decideTableCommand(TableCommand::Add, table), table);
}

// With an index outside the list the earlier selection stays, and the menu then works on that
// table.
void w_main_splash::rightClickTable(int index) {
    if (index >= 1 && index <= lv_1->totalItems()) is_selected_table = lv_1->item(index)->label;
    auto menu = rt::createObject<rt::Menu>("m_popupmain");
    rt::Value state{std::string()};
    sqlca().selectInto(kTableState, {&state}, {rt::Value(is_selected_table)});
    const std::string s = state.isNull() ? std::string() : state.toString();
    // Positions are item numbers in m_popupmain, so inserting a menu item there means revising
    // these lists. For a state without a list nothing is changed and the menu keeps the settings
    // it was created with.
    std::vector<int> positions;
    if (s == "可供") positions = {3, 7, 12};
    // A booked table takes further bookings: the booking entry refuses only an occupied or missing table.
    else if (s == "预定") positions = {3, 7, 12, 13};
    else if (s == "占用") positions = {1, 2, 5, 6, 9, 10};
    // A listed item is switched on only if the operator also has its right; otherwise it is
    // switched off explicitly. Positions without an item are passed over.
    for (int p : positions)
        if (rt::Menu* item = menu->item(p)) item->setEnabled(wf_right_allows(m_popupmain::rightOf(*item)));
    menu->setParentWindow(this);
    menu->popMenu(pointerX() + 90, pointerY() + 70);
    dw_3->SetTransObject(corefun::SQLCA());
    dw_3->Retrieve({rt::Value(is_selected_table)});
}

bool w_main_splash::loadRights() {
    // Rights check: only "sys" and an operator whose code equals the installation's exemption code skip it;
    // an operator without a code is checked like any other (no session operator: nobody logged in). The
    // rows read are the ones every way to a function asks.
    const long rows = loadOperatorRights();
    const std::string& user = corefun::globals().g_operator.user_id;
    if (user.empty() || user == "sys" || operatorExemptOnBoard()) return true;
    if (rows < 1) {
        rt::messageBox("警告", "未找到相应的用户权限，请重新设置用户权限！", rt::Icon::StopSign, rt::Buttons::OK, 1);
        rt::halt();
        return false;
    }
    return true;
}

void w_main_splash::showOperator() {
    // The operator's name goes into the expression as a quoted literal, so any name shows as typed.
    dw_4->Modify("st_user.text=" + rt::dw::quoteLiteral(" 当前操作员:" + corefun::globals().g_operator.name));
}

// Reads the rights again before showing the name, so an operator without any is stopped first. The
// table list and the selection are left alone.
void w_main_splash::wf_operator_changed() {
    loadRights();
    showOperator();
}

bool w_main_splash::wf_right_allows(const std::string& function) const {
    return operatorMayUse(function, RightsWay::Board);
}

// A reload is due only when the tick counter has passed the limit. After a reload the counter is
// set to 0 and at once raised to 1, so with a limit of 10 the next one comes 11 ticks later.
void w_main_splash::timerEvent() {
    dw_4->SetTransObject(corefun::SQLCA());
    if (dw_4->RowCount() < 1) dw_4->InsertRow(0);
    dw_4->SetItem(1, "sys_date", rt::Value(corefun::f_getdatetime()));
    dw_4->Modify("sys_date.textcolor=255,255,255");
    setCounts(true);
    if (is_refresh_mode == "自动" && ii_refresh_ticks > ii_refresh_seconds && ii_refresh_busy == 0) {
        // The service check may put up a question box, and ticks can arrive while it waits. They
        // find the flag at 1 and only update the strip, so no second automatic check starts on top
        // of the first.
        ii_refresh_busy = 1;
        try {
            cb_2->triggerEvent("clicked");
            cb_7->triggerEvent("clicked");
        } catch (...) {
            // The flag must be cleared on an exception too, or automatic reloads would stop for
            // good. The counter keeps its value, so the next tick tries again.
            ii_refresh_busy = 0;
            throw;
        }
        ii_refresh_ticks = 0;
        ii_refresh_busy = 0;
    }
    ++ii_refresh_ticks;
}

// ---------------------------------------------------------------- service extension

void w_main_splash::wf_check_services() {
    // Asks, for each timed line that ends soon or is already over, whether to extend or end the
    // service. A false result from either path stops the run and leaves the remaining lines for a
    // later check.
    rt::sql::Transaction& tx = sqlca();
    // A window's unit of work is pending (its message may be up): this check waits for a later tick.
    if (tx.inUnitOfWork()) return;
    // Read once, so all lines are measured against the same moment even if a question stays open
    // for a while; extendLine gets this value too.
    const rt::DateTime now = corefun::f_getdatetime();
    dw_7->SetTransObject(&tx);
    dw_7->Retrieve({rt::Value::null(rt::Kind::DateTime)});
    for (long i = 1; i <= dw_7->RowCount(); ++i) {
        rt::Value overtime = dw_7->GetItem(i, "overtime");
        if (overtime.isNull()) continue;
        const rt::DateTime end = overtime.toDateTime();
        rt::Time from{now.time.hour, now.time.minute, now.time.second, 0};
        rt::Time to{end.time.hour, end.time.minute, end.time.second, 0};
        // Days and time of day are added, so an end after midnight works: at 23:58:00 with an end
        // at 00:02:00 the next day this is 86400 - 86160 = 240 seconds, or 4 minutes.
        const long long seconds = rt::daysAfter(now.date, end.date) * 86400 + rt::secondsAfter(from, to);
        const long long minutes = seconds / 60;  // toward zero
        // The cut is made on whole minutes: 359 seconds give 5 and the question comes, 360 give 6
        // and the line waits. Negative values, for lines already over, are asked about as well.
        if (minutes > 5) continue;
        const std::string question =
            dw_7->GetItemString(i, "sph") + "当前服务" + dw_7->GetItemString(i, "xmbm") + kExtendQuestionTail;
        const int answer = rt::messageBox("提示", question, rt::Icon::Question, rt::Buttons::YesNo, 1);
        const bool go = answer == 1 ? extendLine(i, now) : endService(i);
        if (!go) return;
    }
}

// Only the table number is taken from the row. The loop updates each attendant in dw_6 who is 上钟
// and whose time has come, then one statement ends the table's timed lines. One commit covers
// both, so they take effect together.
bool w_main_splash::endService(long row) {
    rt::sql::Transaction& tx = sqlca();
    // The ending of one line is a unit of its own.
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { return corefun::failUnit(unit, "错误", kExtendFailed); };
    if (!unit.ok()) return fail();
    const std::string table = dw_7->GetItemString(row, "sph");
    for (long j = 1; j <= dw_6->RowCount(); ++j) {
        rt::Value state = dw_6->GetItem(j, "xy_fwszt_fwszd");
        if (state.isNull() || state.toString() != "上钟") continue;
        const rt::DateTime n = corefun::f_getdatetime();
        rt::Value until = dw_6->GetItem(j, "xy_fwszt_dd");
        if (until.isNull() || n < until.toDateTime()) continue;
        if (tx.execute(kAttendantOff, {dw_6->GetItem(j, "ygbh")}) == -1) return fail();
    }
    if (tx.execute(kCloseTableService, {rt::Value(table)}) == -1) return fail();
    if (unit.commit() != 0) return fail();
    // The loop above works from dw_6, so it is reloaded after the commit; otherwise the next
    // ending would still find the same attendants as 上钟.
    dw_6->SetTransObject(&tx);
    dw_6->Retrieve();
    return true;
}

// True lets the run go on with the next line, even when nothing was added; false stops it. The
// line is copied from dw_7 as retrieved and may have changed since, which is why LineGone has its
// own case below.
bool w_main_splash::extendLine(long row, const rt::DateTime& now) {
    rt::sql::Transaction& tx = sqlca();
    commonfun::TimedLine line;
    line.id = dw_7->GetItem(row, "id");
    line.itemCode = dw_7->GetItemString(row, "xmbm");
    line.itemName = dw_7->GetItemString(row, "xfxm");
    const rt::Value price = dw_7->GetItem(row, "dj");
    line.unitPrice = price.isNull() ? rt::Decimal(0) : price.toDecimal();
    line.attendant = plain(dw_7->GetItem(row, "fws"));
    line.end = dw_7->GetItem(row, "overtime");
    const std::string table = dw_7->GetItemString(row, "sph");

    // The units come from the timed services' units prompt (opened by class name with the table); none,
    // or fewer than 1, ends the run and writes nothing for this line.
    rt::message().doubleParm = 0;
    // doubleParm was set to 0 just before, so a prompt that leaves it untouched cannot pass on a
    // number from an earlier window.
    rt::openWithParm("w_sales_call_units", rt::Parm(table));
    // The cast cuts off fractions, so 2.9 becomes 2 and 0.5 becomes 0, which the next test turns
    // away.
    const long long units = static_cast<long long>(rt::message().doubleParm);
    if (units < 1) return false;

    // Opened only after the prompt has returned: this unit is not pending while the user decides,
    // and an answer below 1 needs no rollback.
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { return corefun::failUnit(unit, "错误", kExtendFailed); };
    if (!unit.ok()) return fail();
    switch (commonfun::writeTimedExtension(tx, line, units, now)) {
        case commonfun::ExtensionResult::Failed:
            return fail();
        case commonfun::ExtensionResult::LineGone:
            // The line went away meanwhile (checked out, moved, ended): nothing to extend.
            unit.rollback();
            return true;
        case commonfun::ExtensionResult::Refused:
            // More than the service can take: nothing is added, the line is asked about again later.
            unit.rollback();
            rt::messageBox("提示", commonfun::extensionRefusal(tx, line, units), rt::Icon::Exclamation);
            return true;
        case commonfun::ExtensionResult::Extended:
            break;
    }
    // One extension is one unit of work: committed before the desk is told it succeeded.
    if (unit.commit() != 0) return fail();
    rt::messageBox("提示", kExtendDone, rt::Icon::Information, rt::Buttons::OK, 1);
    return true;
}

// ---------------------------------------------------------------- registration

void registerBoardClasses() {
    rt::registerClass<w_main_splash>("w_main_splash", "window");
    rt::registerClass<m_popupmain>("m_popupmain", "menu");
    commonfun::registerOutlookBar();
    setBoardSelectionReader([](rt::Window& w) {
        // The reader may be handed another kind of window; that gives a null string, distinct from
        // a board with no table selected, where the string is empty.
        auto* board = dynamic_cast<w_main_splash*>(&w);
        return board ? rt::Value(board->is_selected_table) : rt::Value::null(rt::Kind::String);
    });
}

namespace {
// The comma expression turns the call into an initialiser, so registration runs while static
// objects are set up. The language does not fix the order against other source files, so
// registerBoardClasses should not come to rely on their objects.
const bool boardRegistered = (registerBoardClasses(), true);
}

}  // namespace toolbar
