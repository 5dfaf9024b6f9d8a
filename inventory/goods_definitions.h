// The grid definitions of the goods windows, registered once.
#pragma once

namespace inventory {

void registerGoodsDefinitions();

}  // namespace inventory
