#include "search/uo_editfind.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "search/uo_editfind_dw.h"

namespace search {

uo_editfind::uo_editfind() {
    declareClass("uo_editfind");
    on("modified", [this](rt::EventArgs&) {
        il_key.reset();
        const std::string t = rt::trim(text());
        if (t.empty()) return 0L;
        uo_editfind_dw& list = *iuo_list;
        list.is_find_text = t;
        list.postEvent("showend");
        list.setVisible(true);
        list.setFocus();
        return 0L;
    });
    on("rbuttondown", [this](rt::EventArgs&) {
        if (!im_menu) {
            im_menu = std::make_shared<m_popmenu_find>();
            im_menu->iuo_list = iuo_list;
            im_menu->m_编码->setTag(is_code_column);
            im_menu->m_名称->setTag(is_name_column);
            im_menu->m_拼音码->setTag(is_pinyin_column);
            im_menu->m_自定义码->setTag(is_custom_column);
            // The list starts on the field the menu shows checked.
            if (uo_editfind_dw* list = iuo_list.get(); list && list->is_find_column.empty())
                list->is_find_column = is_code_column;
        }
        // The menu opens at the pointer.
        if (rt::Window* w = window()) {
            im_menu->setParentWindow(w);
            im_menu->popMenu(w->pointerX(), w->pointerY());
        }
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        if (im_menu) im_menu->destroy();
        return 0L;
    });
}

void uo_editfind::of_set_columns(const std::string& columns) {
    im_menu = std::make_shared<m_popmenu_find>();
    im_menu->iuo_list = iuo_list;
    std::string rest = columns;
    int j = 0;
    bool first = true;
    for (std::size_t comma; j < 4 && (comma = rest.find(',')) != std::string::npos;) {
        const std::string entry = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
        rt::Menu* item = im_menu->field(++j);
        if (rt::trim(entry) != "''") {
            item->setTag(entry);
            if (first) {
                // The list starts on the first field that has a column; the click that makes that field
                // the checked one runs after this call returns, as the user's click would.
                if (uo_editfind_dw* list = iuo_list.get(); list && list->is_find_column.empty())
                    list->is_find_column = entry;
                rt::app().post(*item, "clicked", {});
                first = false;
            }
        } else {
            item->setEnabled(false);
        }
    }
}

}  // namespace search
