// The table set-up: the room types in one list, the dining tables in another (narrowed to one room type
// by the drop-down), with the room-type dialog and the table add, range-add and edit windows. It deletes
// tables (never one in use) and room types (never one with a table in use; its tables go with it, in the
// same unit). Buttons act on the row last clicked, found again by its key. Closing reloads the board.
//
// Events other windows raise: "ue_retrieve_room_types" (the room-type dialog on closing) and
// "ue_retrieve_tables" (the table add windows after a save).
#pragma once

#include <string>

#include "runtime/dw/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace sysmanager {

// The room type last clicked in the table set-up; outlives the window for the whole run.
std::string& gs_room_type();

class w_sys_desk_setting : public sysadmin::w_setup_frame {
public:
    w_sys_desk_setting();

    rt::dw::DataWindow* dw_3;  // room types
    rt::dw::DataWindow* dw_2;  // tables
    rt::DropDownListBox* ddplb_1;
    rt::CommandButton* cb_1;  // add room type
    rt::CommandButton* cb_3;  // change room type
    rt::CommandButton* cb_2;  // delete room type
    rt::CommandButton* cb_4;  // add a table
    rt::CommandButton* cb_5;  // add a numbered range of tables
    rt::CommandButton* cb_6;  // change the table
    rt::CommandButton* cb_7;  // delete the table
    rt::CommandButton* cb_8;  // close
    rt::StaticText* st_1;

    long ii_room_row = 0;
    long ii_table_row = 0;
    std::string is_table_no;
    std::string is_table_state;

    void wf_load_room_type_list();
    void deleteTable();
    void deleteRoomType();

private:
    void pickRoom();
};

inline constexpr const char* kAllRooms = "所有包厢";
inline constexpr const char* kTableInUse = "不能删除此餐台,此餐台已有消费帐单,请结帐后再删除!";
inline constexpr const char* kDeleteQuestion = "您确认操作正确,删除此项数据吗?";
inline constexpr const char* kDeleteFailed = "删除数据保存失败!";
inline constexpr const char* kDeleted = "数据删除保存成功.";
inline constexpr const char* kRoomTypeBusy = "不能删除该包厢类型,该包厢类型内餐台有消费帐单没有结帐,\r\n请结帐后删除.";
inline constexpr const char* kRoomTypeCascade = "所要删除的包厢类别有餐台,执行此次操作相关餐台也将删除.是否要继续?";

}  // namespace sysmanager
