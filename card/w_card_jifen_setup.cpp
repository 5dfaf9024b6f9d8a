/*
 * Hosts the shared points settings panel in a window of its own. The panel loads on opening and
 * does the storing; this window adds the buttons, the success message and the tracking of unsaved
 * entries.
 */
#include "card/w_card_jifen_setup.h"

#include "runtime/core/system.h"

namespace card {

w_card_jifen_setup::w_card_jifen_setup() {
    declareClass("w_card_jifen_setup");
    setTitle("积分设置");
    setWindowType(rt::WindowType::Popup);
    setWidth(1700);
    setHeight(1000);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(1200, 740);
    cb_2->resize(350, 110);
    cb_save = add<rt::CommandButton>("cb_save");
    cb_save->setText("保存");
    cb_save->move(800, 740);
    cb_save->resize(350, 110);
    // The buttons come after the settings in the tab order: the keyboard starts in the first setting.
    cb_save->setTabOrder(90);
    cb_2->setTabOrder(100);
    panel.create(*this, 60, 60);
    on("open", [this](rt::EventArgs&) {
        panel.load();
        return 0L;
    });
    cb_save->on("clicked", [this](rt::EventArgs&) {
        // A false result ends here without the success message, and the entries stay marked as
        // unsaved.
        if (!panel.save()) return 0L;
        entries_.saved();
        rt::messageBox("提示", kSettingsSaved);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace card
