// The find box's right-click menu: the column the box searches (code, name, pinyin initials, custom
// code) and how many rows its list shows (20, 50, 100 or all).
#pragma once

#include "runtime/core/menu.h"

namespace search {

class uo_editfind_dw;

class m_popmenu_find : public rt::Menu {
public:
    m_popmenu_find();
    rt::Menu* m_编码;
    rt::Menu* m_名称;
    rt::Menu* m_拼音码;
    rt::Menu* m_自定义码;
    rt::Menu* m_分隔;
    rt::Menu* m_前二十条纪录;
    rt::Menu* m_前五十条纪录;
    rt::Menu* m_前一百条纪录;
    rt::Menu* m_所有纪录;
    rt::Ref<uo_editfind_dw> iuo_list;

    rt::Menu* field(int n) const;  // 1 编码 .. 4 自定义码
};

}  // namespace search
