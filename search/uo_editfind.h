// The find box and its result list. The user types the start of a code, name, pinyin initials or custom
// code in the box (uo_editfind) and confirms it; the list beside it (uo_editfind_dw) drops open with the
// rows whose chosen column begins with that text, at most 20, 50, 100 or all rows as the box's right-click
// menu (m_popmenu_find) sets; the row the user moves to or double-clicks is handed back to the box: its key
// into il_key and its display text into the box.
//
// The host places both, points them at each other (box.iuo_list, list.iuo_edit), gives the list its grid
// definition, is_key_column and is_show_column, and calls of_set_columns with "code,name,pinyin,custom,"
// ('' for a field without a column).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/dw/controls.h"
#include "search/m_popmenu_find.h"

namespace search {

class uo_editfind_dw;

class uo_editfind : public rt::SingleLineEdit {
public:
    uo_editfind();

    rt::Ref<uo_editfind_dw> iuo_list;
    std::optional<long> il_key;
    std::shared_ptr<m_popmenu_find> im_menu;
    std::string is_code_column, is_name_column, is_pinyin_column, is_custom_column;

    void of_set_columns(const std::string& columns);
};

}  // namespace search
