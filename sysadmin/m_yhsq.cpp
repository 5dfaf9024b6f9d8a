/*
 * Builds the save and exit items and ties their clicks to the window that holds the menu: save
 * triggers ue_save on it, exit closes it. Both handlers look the window up at the click, not while
 * the menu is being built, and do nothing when there is none.
 */
#include "sysadmin/m_yhsq.h"

#include "runtime/core/system.h"
#include "runtime/core/window.h"

namespace sysadmin {

m_yhsq::m_yhsq() {
    declareClass("m_yhsq");
    m_用户授权 = addItem("m_用户授权", "用户授权");
    m_保存 = m_用户授权->addItem("m_保存", "保存");
    m_退出 = m_用户授权->addItem("m_退出", "退出");
    m_保存->setMicroHelp("保存");
    m_保存->setToolbarItemName("Save!");
    m_保存->setToolbarItemText("保存");
    m_退出->setMicroHelp("退出");
    m_退出->setToolbarItemName("Exit!");
    m_退出->setToolbarItemText("退出");
    m_退出->setToolbarItemSpace(1);
    // The toolbar takes a sub-item's picture from its tag, as the frame's menu gives it.
    m_保存->setTag("Save!");
    m_退出->setTag("Exit!");
    m_保存->on("clicked", [this](rt::EventArgs&) {
        if (rt::Window* w = m_保存->parentWindow()) rt::triggerEvent(*w, "ue_save");
        return 0L;
    });
    m_退出->on("clicked", [this](rt::EventArgs&) {
        if (rt::Window* w = m_退出->parentWindow()) rt::close(*w);
        return 0L;
    });
}

}  // namespace sysadmin
