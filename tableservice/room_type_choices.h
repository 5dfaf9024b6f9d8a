// The room types as the set-up windows offer them: every stored 餐厅类型, in code order, appended to a list.
#pragma once

namespace rt {
class ListControl;
}

namespace tableservice {

void appendRoomTypes(rt::ListControl& list);

}  // namespace tableservice
