// The rights window's own menu: save and exit, shown as the window's menu bar (and offered to its toolbar).
#pragma once

#include "runtime/core/menu.h"

namespace sysadmin {

class m_yhsq : public rt::Menu {
public:
    m_yhsq();
    rt::Menu* m_用户授权;
    rt::Menu* m_保存;
    rt::Menu* m_退出;
};

}  // namespace sysadmin
