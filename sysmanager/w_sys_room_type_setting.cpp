/*
 * Configures the code table window for `room_type` and extends its write: changed names are
 * gathered, the list is written, then each rename is carried to the tables.
 */
#include "sysmanager/w_sys_room_type_setting.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"
#include "sysmanager/room_type_rename.h"

namespace sysmanager {

w_sys_room_type_setting::w_sys_room_type_setting()
    : w_code_table({"d_sys_room_type", "room_type", "餐厅类型编号", "餐厅类型",
                    "餐厅类型编号不能为空，请填写<餐厅类型编号>再保存!.....",
                    "餐厅类型不能为空，请填写<Is_餐厅类型>再保存!.....", "<餐厅类型编号 >数据重复，请重新输入!.....",
                    "请不要输入相同的餐厅类型!.....", "餐厅类型设置"},
                   2400, 1900) {
    declareClass("w_sys_room_type_setting");
}

int w_sys_room_type_setting::writeList() {
    // The tables hold the type's name: collect the renames before the list forgets the old names.
    std::vector<std::pair<std::string, std::string>> renames;
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        // Only stored rows that were edited can have an old name in use; newly added rows are
        // passed over.
        if (dw_1->GetItemStatus(r, 0) != rt::dw::RowStatus::DataModified) continue;
        // The last argument asks for the value as retrieved. A row where only the code was edited
        // gives equal names and so no rename.
        const std::string was = dw_1->GetItemString(r, "餐厅类型", rt::dw::Buffer::Primary, true);
        const std::string now = dw_1->GetItemString(r, "餐厅类型");
        if (was != now) renames.emplace_back(was, now);
    }
    if (w_code_table::writeList() != 1) return -1;
    for (const auto& [was, now] : renames)
        if (renameRoomTypeOfTables(corefun::sqlca(), was, now) != 0) {
            dbError_ = corefun::sqlca().SQLErrText;
            return -1;
        }
    return 1;
}

}  // namespace sysmanager
