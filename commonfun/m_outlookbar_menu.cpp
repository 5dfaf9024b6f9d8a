#include "commonfun/m_outlookbar_menu.h"

namespace commonfun {

namespace {
// The clicked item's menu object is two parents up (item -> m_outlook -> the menu).
void callOwner(rt::Menu& item, const char* function) {
    rt::Menu* root = item.rootMenu();
    auto* menu = dynamic_cast<m_outlookbar_menu*>(root);
    if (!menu) return;
    if (rt::Object* bar = menu->iuo_owner.get()) bar->triggerEvent(function);
}
}  // namespace

m_outlookbar_menu::m_outlookbar_menu() {
    declareClass("m_outlookbar_menu");
    m_outlook = addItem("m_outlook", "outlook");
    m_largeicons = m_outlook->addItem("m_largeicons", "大图标");
    m_separator = m_outlook->addItem("m_-", "-");
    m_smallicons = m_outlook->addItem("m_smallicons", "小图标");
    m_1 = m_outlook->addItem("m_1", "-");
    // The bar hands itself over by name (its library cannot name this class): extra holds a Ref<Object>.
    on("of_set_owner", [this](rt::EventArgs& a) {
        if (const auto* owner = std::any_cast<rt::Ref<rt::Object>>(&a.extra)) iuo_owner = *owner;
        return 0L;
    });
    rt::Menu* large = m_largeicons;
    rt::Menu* small = m_smallicons;
    m_largeicons->on("clicked", [large](rt::EventArgs&) {
        callOwner(*large, "of_show_large_icons");
        return 0L;
    });
    m_smallicons->on("clicked", [small](rt::EventArgs&) {
        callOwner(*small, "of_show_small_icons");
        return 0L;
    });
}

}  // namespace commonfun
