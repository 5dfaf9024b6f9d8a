/*
 * Builds a small response dialog in two steps: the constructor sets caption and size, then the
 * descendant adds its field and calls addButtons, which creates both buttons and wires the events.
 * Until that call cb_2 and cb_3 are null.
 */
#include "tableservice/w_prompt_dialog.h"

#include "runtime/core/system.h"

namespace tableservice {

w_prompt_dialog::w_prompt_dialog(const char* title) {
    setTitle(title);
    setWindowType(rt::WindowType::Response);
    setWidth(1300);
    setHeight(520);
}

void w_prompt_dialog::addButtons(rt::Control& field, std::function<void()> ok, bool enterPressesOk) {
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("确定");
    cb_2->setTabOrder(20);
    cb_2->move(400, 300);
    cb_2->resize(350, 100);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("取消");
    cb_3->setCancel(true);
    cb_3->setTabOrder(30);
    cb_3->move(820, 300);
    cb_3->resize(350, 100);

    field.on("key", [this, enterPressesOk](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        if (enterPressesOk) {
            cb_2->setFocus();
            cb_2->triggerEvent("clicked");
        }
        return 1L;
    });
    // The callback is moved into the handler, so it outlives this call. Whatever it captures must
    // live as long as the button.
    cb_2->on("clicked", [ok = std::move(ok)](rt::EventArgs&) {
        ok();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace tableservice
