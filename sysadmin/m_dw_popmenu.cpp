/*
 * Builds the menu from one table whose rows pair a member with the entry's name, caption and
 * event. The click handlers read io_target at the moment of the click, so it may be set or changed
 * after the menu is built; while it is empty a click does nothing.
 */
#include "sysadmin/m_dw_popmenu.h"

#include "corefun/window_utils.h"

namespace sysadmin {

m_dw_popmenu::m_dw_popmenu() {
    declareClass("m_dw_popmenu");
    m_item = addItem("m_item", "m_item");
    struct Entry {
        rt::Menu** slot;
        const char* name;
        const char* text;
        const char* event;
    } entries[] = {
        {&m_addrow, "m_addrow", "增加行", "ue_addrow"},   {&m_delrow, "m_delrow", "删除行", "ue_delrow"},
        {&m_1, "m_1", "-", nullptr},                      {&m_sort, "m_sort", "综合排序", "ue_sort"},
        {&m_filter, "m_filter", "条件过滤", "ue_filter"}, {&m_find, "m_find", "字符查找", "ue_find"},
        {&m_replace, "m_replace", "字符替换", "ue_replace"}, {&m_count, "m_count", "统计指标", "ue_statistic"},
        {&m_visible, "m_visible", "字段显示", "ue_visible"}, {&m_2, "m_2", "-", nullptr},
        {&m_preview, "m_preview", "打印预览", "ue_print_preview"}, {&m_print, "m_print", "打印设置", "ue_print_setup"},
    };
    for (const Entry& e : entries) {
        rt::Menu* m = m_item->addItem(e.name, e.text);
        *e.slot = m;
        // The two "-" rows have no event: their member is set above, but they get no handler.
        if (!e.event) continue;
        // Copied for the handler, which runs after the table is gone.
        const std::string event = e.event;
        m->on("clicked", [this, event](rt::EventArgs&) {
            if (io_target) io_target->triggerEvent(event);
            return 0L;
        });
    }
}

int f_window_center(rt::Window* w) { return corefun::f_setwincenter(w); }

}  // namespace sysadmin
