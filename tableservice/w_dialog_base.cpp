/*
 * Builds the shared shell of a response dialog: a bold heading and two buttons near the bottom,
 * centred when the dialog opens. The click handlers here only return 0, so a button gains an
 * effect only through handlers that a descendant adds. Tab orders 900 and 910 place both buttons
 * after a descendant's lower-numbered controls.
 */
#include "tableservice/w_dialog_base.h"

#include "corefun/window_utils.h"

namespace tableservice {

w_dialog_base::w_dialog_base() {
    declareClass("w_dialog_base");
    setWindowType(rt::WindowType::Response);
    setTitle("");
    resize(2100, 1500);

    cb_ok = add<rt::CommandButton>("cb_ok");
    cb_ok->setText("确定");
    cb_ok->setDefault(true);
    cb_ok->setTabOrder(900);
    cb_ok->move(1000, 1300);
    cb_ok->resize(300, 100);
    cb_cancel = add<rt::CommandButton>("cb_cancel");
    cb_cancel->setText("取消");
    cb_cancel->setTabOrder(910);
    cb_cancel->move(1350, 1300);
    cb_cancel->resize(300, 100);
    st_title = add<rt::StaticText>("st_title");
    st_title->setWeight(700);
    st_title->move(40, 20);
    st_title->resize(2000, 90);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        return 0L;
    });
    cb_ok->on("clicked", [](rt::EventArgs&) { return 0L; });
    cb_cancel->on("clicked", [](rt::EventArgs&) { return 0L; });
}

}  // namespace tableservice
