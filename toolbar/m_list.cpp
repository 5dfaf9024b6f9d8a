/*
 * Fills a menu with three top-level entries, without any click handlers.
 */
#include "toolbar/m_list.h"

namespace toolbar {

m_list::m_list() {
    declareClass("m_list");
    addItem("m_大图表", "大图表");
    addItem("m_小图表", "小图表");
    addItem("m_显示列表", "显示列表");
}

}  // namespace toolbar
