/*
 * Builds the menu from one table and gives its four items a click handler that works on whichever
 * window holds the menu at that moment: three trigger a named event there, and the one without an
 * event closes the window.
 */
#include "sysadmin/m_rybm.h"

#include "runtime/core/system.h"
#include "runtime/core/window.h"

namespace sysadmin {

m_rybm::m_rybm() {
    declareClass("m_rybm");
    setText("w_rybm");
    m_人员编码0 = addItem("m_人员编码0", "人员编码");
    struct Item {
        rt::Menu** slot;
        const char* name;
        const char* text;
        const char* picture;
        const char* event;
    } items[] = {
        {&m_新增, "m_新增", "新增", "New!", "ue_insert"},
        {&m_修改, "m_修改", "修改", "Custom094!", "ue_modify"},
        {&m_删除, "m_删除", "删除", "DeleteRow!", "ue_delete"},
        {&m_退出, "m_退出", "退出", "Exit!", nullptr},
    };
    for (const Item& i : items) {
        rt::Menu* m = m_人员编码0->addItem(i.name, i.text);
        *i.slot = m;
        m->setMicroHelp(i.text);
        m->setToolbarItemName(i.picture);
        m->setToolbarItemText(i.text);
        // A null event becomes an empty string, since a std::string cannot be built from a null
        // pointer; the handler takes empty as the order to close.
        const std::string event = i.event ? i.event : "";
        m->on("clicked", [m, event](rt::EventArgs&) {
            rt::Window* w = m->parentWindow();
            if (!w) return 0L;
            if (event.empty()) rt::close(*w);
            else w->triggerEvent(event);
            return 0L;
        });
    }
    m_退出->setToolbarItemSpace(1);
}

}  // namespace sysadmin
