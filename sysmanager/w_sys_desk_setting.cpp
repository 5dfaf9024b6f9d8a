/*
 * Maintains room types and dining tables side by side. A click on either list remembers the row
 * and its key, and the change and delete buttons work from what was remembered, not from the
 * grid's current row. Adding and changing are left to separate dialogs, while two named events
 * reread one list each. Deletions run here: each is confirmed, checked against the tables in use
 * and carried out with its dependent rows in one unit.
 */
#include "sysmanager/w_sys_desk_setting.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/board_link.h"
#include "widgets/grid_definition.h"
#include "tableservice/room_type_choices.h"

namespace sysmanager {

namespace {

using corefun::sqlca;
using widgets::GridColumn;

// Tables sort by the length of their number and then by the number itself, so A2 (length 2) comes
// before A10 (length 3), which plain text order would reverse.
void registerLists() {
    widgets::ensureDefinition(
        "d_sys_desk_room_types",
        widgets::gridDefinition({GridColumn("餐厅类型编号", "char(20)", "room_type.餐厅类型编号", "编号", 300, false, true),
                                      GridColumn("餐厅类型", "char(40)", "room_type.餐厅类型", "餐厅类型", 600)},
                                     "select \"餐厅类型编号\", \"餐厅类型\" from room_type order by \"餐厅类型编号\""));
    widgets::ensureDefinition(
        "d_sys_desk_tables",
        widgets::gridDefinition(
            {GridColumn("餐台编号", "char(20)", "dining_table.餐台编号", "餐台编号", 400, false, true),
             GridColumn("餐台状态", "char(10)", "dining_table.餐台状态", "餐台状态", 300),
             GridColumn("包厢类型", "char(40)", "dining_table.包厢类型", "包厢类型", 500),
             GridColumn("餐台名称", "char(40)", "dining_table.餐台名称", "餐台名称", 500).fittingTexts(),
             GridColumn("容纳人数", "long", "dining_table.容纳人数", "容纳人数", 300)},
            "select \"餐台编号\", \"餐台状态\", \"包厢类型\", \"餐台名称\", \"容纳人数\" from dining_table "
            "order by length(\"餐台编号\"), \"餐台编号\""));
}

rt::dw::DataWindow* list(rt::Window& w, const char* name, int x, int y, int width, int height) {
    auto* dw = w.add<rt::dw::DataWindow>(name);
    dw->move(x, y);
    dw->resize(width, height);
    return dw;
}

// The fixed width of 330 leaves a gap of 10 between buttons placed 340 apart, such as those at 60,
// 400 and 740.
rt::CommandButton* button(rt::Window& w, const char* name, const char* text, int x, int y) {
    auto* b = w.add<rt::CommandButton>(name);
    b->setText(text);
    b->move(x, y);
    b->resize(330, 100);
    return b;
}

}  // namespace

// Holds the name of the room type last clicked, empty when there is none. The function-local
// static is one value for the whole program, so it outlives the window, and other callers can read
// or change it through the reference.
std::string& gs_room_type() {
    static std::string value;
    return value;
}

w_sys_desk_setting::w_sys_desk_setting() {
    declareClass("w_sys_desk_setting");
    registerLists();
    setTitle("餐台项目设置");
    resize(3200, 2200);
    dw_3 = list(*this, "dw_3", 60, 340, 1000, 1500);
    dw_3->SetDataObject("d_sys_desk_room_types");
    dw_2 = list(*this, "dw_2", 1120, 440, 2000, 1400);
    dw_2->SetDataObject("d_sys_desk_tables");
    ddplb_1 = add<rt::DropDownListBox>("ddplb_1");
    ddplb_1->move(1500, 320);
    ddplb_1->resize(800, 500);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("包厢类型：");
    st_1->setAlignment(rt::Alignment::Right);
    st_1->move(1120, 330);
    st_1->resize(360, 72);
    cb_1 = button(*this, "cb_1", "增加类型", 60, 1900);
    cb_3 = button(*this, "cb_3", "修改类型", 400, 1900);
    cb_2 = button(*this, "cb_2", "删除类型", 740, 1900);
    cb_4 = button(*this, "cb_4", "增加餐台", 1120, 1900);
    cb_5 = button(*this, "cb_5", "批量增加", 1460, 1900);
    cb_6 = button(*this, "cb_6", "修改餐台", 1800, 1900);
    cb_7 = button(*this, "cb_7", "删除餐台", 2140, 1900);
    cb_8 = button(*this, "cb_8", "关闭", 2600, 1900);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        dw_3->SetTransObject(corefun::SQLCA());
        dw_3->Retrieve();
        dw_2->SetTransObject(corefun::SQLCA());
        dw_2->Retrieve();
        // Both grids are for picking only: changes go through the dialogs or the delete methods,
        // so typing into a cell is shut off.
        dw_3->Modify("datawindow.readonly=true");
        dw_2->Modify("datawindow.readonly=true");
        wf_load_room_type_list();
        setBannerTitle("餐台项目设置");
        return 0L;
    });
    on("ue_retrieve_room_types", [this](rt::EventArgs&) {
        dw_3->Retrieve();
        return 0L;
    });
    on("ue_retrieve_tables", [this](rt::EventArgs&) {
        dw_2->Retrieve();
        return 0L;
    });
    dw_3->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        // A click on a heading or empty space gives a row below 1 and leaves the earlier choice in
        // force.
        if (row < 1 || row > dw_3->RowCount()) return 0L;
        gs_room_type() = dw_3->GetItemString(row, "餐厅类型");
        ii_room_row = row;
        return 0L;
    });
    dw_2->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1 || row > dw_2->RowCount()) return 0L;
        ii_table_row = row;
        is_table_no = dw_2->GetItemString(row, "餐台编号");
        is_table_state = dw_2->GetItemString(row, "餐台状态");
        return 0L;
    });
    // Shared by the button and the double click. The type's name goes along as the parameter; the
    // add button opens the same dialog without one.
    auto changeRoomType = [this](rt::EventArgs&) {
        if (!gs_room_type().empty()) rt::openWithParm("w_sys_room_setting_add", rt::Parm(gs_room_type()));
        return 0L;
    };
    auto changeTable = [this](rt::EventArgs&) {
        if (!is_table_no.empty()) rt::openWithParm("w_sys_table_setting_edit", rt::Parm(is_table_no));
        return 0L;
    };
    cb_3->on("clicked", changeRoomType);
    dw_3->on("doubleclicked", changeRoomType);
    cb_6->on("clicked", changeTable);
    dw_2->on("doubleclicked", changeTable);
    cb_1->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_room_setting_add");
        return 0L;
    });
    cb_4->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_table_setting_add");
        return 0L;
    });
    cb_5->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_table_setting_large_add");
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        deleteTable();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        deleteRoomType();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        // Deleting a single table does not refresh the board at once, so closing with this button
        // does it.
        tableservice::refreshBoardAll();
        rt::close(*this);
        return 0L;
    });
    ddplb_1->on("selectionchanged", [this](rt::EventArgs& a) {
        if (a.argLong(0) < 1) return 0L;
        pickRoom();
        return 0L;
    });
}

void w_sys_desk_setting::wf_load_room_type_list() {
    // Entries are appended, so a caller that fills the list a second time has to empty it first,
    // as deleteRoomType does.
    tableservice::appendRoomTypes(*ddplb_1);
    ddplb_1->addItem(kAllRooms);
    ddplb_1->setText(kAllRooms);
    dw_2->SetTransObject(corefun::SQLCA());
    dw_2->Retrieve();
}

void w_sys_desk_setting::pickRoom() {
    const std::string text = ddplb_1->text();
    if (text == kAllRooms) {
        // A new filter takes effect only when Filter is called. The all-rooms entry also rereads
        // the tables, while a single type just narrows the rows already loaded.
        dw_2->SetFilter("");
        dw_2->Filter();
        dw_2->Retrieve();
        return;
    }
    // The name goes into the filter as a literal: no room-type name can change the expression.
    dw_2->SetFilter("包厢类型 = " + rt::dw::quoteLiteral(text));
    dw_2->Filter();
}

void w_sys_desk_setting::deleteTable() {
    if (ii_table_row < 1) return;
    rt::sql::Transaction& tx = sqlca();
    // The state as stored now, not as it was when the row was clicked.
    rt::Value state = rt::Value(is_table_state);
    // The variable starts with the state seen at the click. A null result is not treated as
    // occupied and lets the deletion go on to the question.
    tx.selectInto("select \"餐台状态\" from dining_table where \"餐台编号\" = ?", {&state}, {rt::Value(is_table_no)});
    if (!state.isNull() && state.toString() == "占用") {
        rt::messageBox("提示", kTableInUse, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    if (rt::messageBox("删除提示", kDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    // The table's bookings and its finished waiter services go with it: none is left for a table that is not
    // there.
    rt::sql::UnitOfWork unit(tx);
    // The chain stops at the first failure, so neither a later delete nor the commit is tried
    // after it. Only -1 counts as a failed delete: a table without bookings passes.
    if (!unit.ok() || tx.execute("delete from reservation where spbh = ?", {rt::Value(is_table_no)}) == -1 ||
        tx.execute("delete from table_service where \"餐台编号\" = ?", {rt::Value(is_table_no)}) == -1 ||
        tx.execute("delete from dining_table where \"餐台编号\" = ?", {rt::Value(is_table_no)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kDeleteFailed);
        return;
    }
    dw_2->Retrieve();  // the table leaves the list before the success is told
    // Zero makes another press of the delete button do nothing until a table is clicked again.
    ii_table_row = 0;
    rt::messageBox("操作成功", kDeleted, rt::Icon::Information, rt::Buttons::OK, 1);
}

void w_sys_desk_setting::deleteRoomType() {
    // A copy, not the reference: every statement below uses the same name even if the shared value
    // changes while a question is on the screen.
    const std::string type = gs_room_type();
    if (ii_room_row < 1 || type.empty()) return;
    if (rt::messageBox("删除提示", kDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    rt::sql::Transaction& tx = sqlca();
    // A table of the type is in use while it is occupied or still has an open bill.
    rt::Value busy = rt::Value(0L);
    // Counts tables, not reasons: of three tables, one occupied with a bill and one merely billed
    // give 2, and anything above 0 refuses the deletion.
    tx.selectInto("select count(*) from dining_table t where t.\"包厢类型\" = ? and (t.\"餐台状态\" = '占用' or "
                  "exists (select 1 from bill b where b.\"主单餐台\" = t.\"餐台编号\"))",
                  {&busy}, {rt::Value(type)});
    if (!busy.isNull() && busy.toLong() > 0) {
        rt::messageBox("操作提示", kRoomTypeBusy, rt::Icon::Question, rt::Buttons::OK, 1);
        return;
    }
    if (rt::messageBox("操作提示", kRoomTypeCascade, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    // The tables, their bookings and the type go together or not at all.
    rt::sql::UnitOfWork unit(tx);
    // Bookings and waiter services are found by looking up the type's tables in `dining_table`, so
    // those tables must still be there when the first two deletes run and go only afterwards; the
    // type's own row goes last.
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误提示", "删除失败!");
        return;
    }
    // The bookings of those tables, or of the type itself, go with them.
    if (tx.execute("delete from reservation where \"预定规格\" = ? or spbh in (select \"餐台编号\" from dining_table "
                   "where \"包厢类型\" = ?)",
                   {rt::Value(type), rt::Value(type)}) == -1 ||
        tx.execute("delete from table_service where \"餐台编号\" in (select \"餐台编号\" from dining_table "
                   "where \"包厢类型\" = ?)",
                   {rt::Value(type)}) == -1 ||
        tx.execute("delete from dining_table where \"包厢类型\" = ?", {rt::Value(type)}) == -1) {
        corefun::failUnit(unit, "错误提示", "删除失败!");
        return;
    }
    if (tx.execute("delete from room_type where \"餐厅类型\" = ?", {rt::Value(type)}) == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kDeleteFailed);
        return;
    }
    dw_3->Retrieve();  // the type and its tables leave the lists before the success is told
    dw_2->Retrieve();
    rt::messageBox("操作成功", kDeleted, rt::Icon::Information, rt::Buttons::OK, 1);
    // Without the reset the refill would add every remaining type a second time and keep the
    // deleted one.
    ddplb_1->reset();
    wf_load_room_type_list();
    // Clearing both the row and the name makes the delete button do nothing until a type is
    // clicked again.
    ii_room_row = 0;
    gs_room_type().clear();
    tableservice::refreshBoardAll();
}

}  // namespace sysmanager
