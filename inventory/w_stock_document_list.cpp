/*
 * Builds on the shared goods list window: it adds an entry button, lines the buttons up and sets
 * the kind's grid. A double-click on a row raises that button's clicked event, so both ways in run
 * one handler.
 */
#include "inventory/w_stock_document_list.h"

#include "inventory/goods_definitions.h"
#include "runtime/core/system.h"

namespace inventory {

w_stock_document_list::w_stock_document_list(const char* title, const char* dataObject, const char* entryWindow) {
    registerGoodsDefinitions();
    setTitle(title);
    st_3->setText(title);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("录入");
    int x = 1800;
    for (rt::CommandButton* b : {cb_查询, cb_1, cb_导入excel, cb_退出}) {
        b->move(x, 2040);
        b->resize(380, 100);
        x += 420;
    }
    dw_1->SetDataObject(dataObject);
    dw_1->lastEnterColumn = 15;
    // The handler captures its own copy of the name, so it does not depend on the caller's pointer
    // later.
    const std::string entry = entryWindow;
    cb_1->on("clicked", [entry](rt::EventArgs&) {
        rt::open(entry);
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.argLong(2) >= 1) cb_1->triggerEvent("clicked");
        return 0L;
    });
}

}  // namespace inventory
