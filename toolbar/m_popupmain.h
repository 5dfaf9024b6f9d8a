// The table board's right-click menu: the table operations on the table it was opened over. A fresh menu
// is created for each right-click with every entry disabled; the board enables the entries that fit the
// table's state and the operator's rights, and names the table (`table`): a refresh of the board while the
// menu stands open empties the board's selection, never the menu's table.
#pragma once

#include <string>

#include "runtime/core/menu.h"

namespace toolbar {

class m_popupmain : public rt::Menu {
public:
    m_popupmain();

    // The text of the main-menu item whose right `entry` needs ("" for a separator): the entries do what
    // those items do, so they ask the same right whatever window they open.
    static const char* rightOf(const rt::Menu& entry);

    std::string table;  // the table the entries act on

    rt::Menu* m_宾客结帐;
    rt::Menu* m_增加消费;
    rt::Menu* m_顾客开单;
    rt::Menu* m_sep1;  // object name "m_-"
    rt::Menu* m_修改登记;
    rt::Menu* m_更换手牌;
    rt::Menu* m_手牌状态;
    rt::Menu* m_sep2;  // "m_-1"
    rt::Menu* m_合并帐单;
    rt::Menu* m_分拆帐单;
    rt::Menu* m_sep3;  // "m_-2"
    rt::Menu* m_宾客预定;
    rt::Menu* m_取消预定;
};

// Texts of the menu's refusals and questions.
inline constexpr const char* kMergedInto = "该餐台已经合并给";
inline constexpr const char* kNoBillCheckout = "该餐台没有开单不能结帐.";
inline constexpr const char* kNoBillAdd = "该餐台没有开单不能增加消费.";
inline constexpr const char* kNoBillAmend = "该餐台没有开单登记不能修改 登记.";
inline constexpr const char* kNoBillMerge = "该餐桌没有开单不能合并帐单.";
inline constexpr const char* kCancelOne = "确认要该桌的预定吗？";
inline constexpr const char* kCancelMany =
    "该桌已经被多次预定，如果要取消其中一部分预定信息请从预定管理里取消，这里将取消该台所有的预定信息，你确认取消全部吗？";
inline constexpr const char* kCancelFailed = "取消预定发生错误,错误原因:";

}  // namespace toolbar
