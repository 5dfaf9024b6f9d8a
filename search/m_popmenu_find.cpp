/*
 * Builds the find menu as two groups of ticked choices whose click handlers write straight into
 * the box held in iuo_list. Each handler moves its group's tick to the clicked item, so one item
 * per group stays ticked. The constructor ticks a first choice in both groups without writing to
 * the box.
 */
#include "search/m_popmenu_find.h"

#include "search/uo_editfind_dw.h"

namespace search {

m_popmenu_find::m_popmenu_find() {
    declareClass("m_popmenu_find");
    setText("m_popmenu_find");
    m_编码 = addItem("m_编码", "编码");
    m_名称 = addItem("m_名称", "名称");
    m_拼音码 = addItem("m_拼音码", "拼音码");
    m_自定义码 = addItem("m_自定义码", "自定义码");
    m_分隔 = addItem("m_-", "-");
    m_前二十条纪录 = addItem("m_前二十条纪录", "前二十条纪录");
    m_前五十条纪录 = addItem("m_前五十条纪录", "前五十条纪录");
    m_前一百条纪录 = addItem("m_前一百条纪录", "前一百条纪录");
    m_所有纪录 = addItem("m_所有纪录", "所有纪录");
    m_编码->setChecked(true);
    m_前二十条纪录->setChecked(true);

    rt::Menu* fields[] = {m_编码, m_名称, m_拼音码, m_自定义码};
    for (rt::Menu* item : fields)
        item->on("clicked", [this, item, fields](rt::EventArgs&) {
            // A field item works only once its tag is filled, since the tag is what the box
            // receives as its search column.
            if (item->tag().empty() || item->checked()) return 0L;
            if (uo_editfind_dw* list = iuo_list.get()) list->is_find_column = item->tag();
            for (rt::Menu* other : fields) other->setChecked(other == item);
            return 0L;
        });
    const std::pair<rt::Menu*, long> limits[] = {
        {m_前二十条纪录, 20}, {m_前五十条纪录, 50}, {m_前一百条纪录, 100}, {m_所有纪录, 0}};
    // The handlers keep copies of the item, its row count and the table, because these locals end
    // with the constructor. The count 0 belongs to the item for all rows.
    for (auto [item, rows] : limits)
        item->on("clicked", [this, item = item, rows = rows, limits](rt::EventArgs&) {
            if (item->checked()) return 0L;
            if (uo_editfind_dw* list = iuo_list.get()) list->il_max_rows = rows;
            for (auto [other, n] : limits) other->setChecked(other == item);
            return 0L;
        });
}

rt::Menu* m_popmenu_find::field(int n) const {
    switch (n) {
        case 1: return m_编码;
        case 2: return m_名称;
        case 3: return m_拼音码;
        case 4: return m_自定义码;
        default: return nullptr;
    }
}

}  // namespace search
