#include "tableservice/room_type_choices.h"

#include "corefun/globals.h"
#include "runtime/core/controls.h"
#include "runtime/sql/transaction.h"

namespace tableservice {

void appendRoomTypes(rt::ListControl& list) {
    rt::sql::Cursor cursor = corefun::sqlca().open("select \"餐厅类型\" from room_type order by \"餐厅类型编号\"");
    // Stops at the last row: a fetch past the end never repeats the previous name.
    while (cursor.isOpen() && cursor.next()) {
        const rt::Value name = cursor.get(0, rt::Kind::String);
        list.addItem(name.isNull() ? std::string() : name.toString());
    }
    cursor.close();
}

}  // namespace tableservice
