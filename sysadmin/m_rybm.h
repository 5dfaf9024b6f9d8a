// The operator list's menu: new, modify, delete and exit; the items raise the events of the window that
// shows the menu by name (a window without such an event ignores the item).
#pragma once

#include "runtime/core/menu.h"

namespace sysadmin {

class m_rybm : public rt::Menu {
public:
    m_rybm();
    rt::Menu* m_人员编码0;
    rt::Menu* m_新增;
    rt::Menu* m_修改;
    rt::Menu* m_删除;
    rt::Menu* m_退出;
};

}  // namespace sysadmin
