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

class uo_editfind : public rt::SingleLineEdit {
public:
    uo_editfind();

    rt::Ref<uo_editfind_dw> iuo_list;
    std::optional<long> il_key;
    std::shared_ptr<m_popmenu_find> im_menu;
    std::string is_code_column, is_name_column, is_pinyin_column, is_custom_column;

    void of_set_columns(const std::string& columns);
};

class uo_editfind_dw : public rt::dw::DataWindow {
public:
    uo_editfind_dw();

    bool ib_select_on_release = false;
    long il_anchor_row = 0;
    std::string is_find_text;
    std::string is_key_column;
    std::string is_show_column;
    std::string is_find_column;
    rt::Ref<uo_editfind> iuo_edit;
    long il_max_rows = 20;
    std::string is_sort_column;
    std::string is_sort_order;
    bool ib_enter_pressed = false;

    void of_choose_row(long row);
    int of_select_range(long row);
    void of_draw_arrow_asc(int x);
    void of_draw_arrow_desc(int x);
    // One search for is_find_text in is_find_column; the number of rows, -1 when the column is not one of
    // the list's.
    long search();
    bool handleKey(int key, int flags) override;

private:
    void clicked(long row, const std::string& object);
};

}  // namespace search
