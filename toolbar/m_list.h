// The board's view-mode menu: three entries without actions; nothing creates it.
#pragma once

#include "runtime/core/menu.h"

namespace toolbar {

class m_list : public rt::Menu {
public:
    m_list();
};

}  // namespace toolbar
