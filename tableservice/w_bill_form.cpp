/*
 * Lays out a two-column form and turns three events into actions: open runs openDialog(), the OK
 * button runs ok(), and Cancel closes the window without calling either. Both hooks are pure
 * virtual, so the constructor only registers handlers for them and leaves the calls to events,
 * when the derived dialog is complete. fillWaiters is left for derived dialogs to call, with a
 * transaction they supply.
 */
#include "tableservice/w_bill_form.h"

#include "corefun/figure_meanings.h"
#include "runtime/core/system.h"

namespace tableservice {

w_bill_form::w_bill_form(const char* firstCaption, const char* secondCaption) {
    cb_cancel->setCancel(true);
    // The text starts 10 units below the y given for its field, so st_1 sits at 160 beside sle_1
    // at 150. Pass the same y to label and place to keep a row aligned.
    auto label = [this](const char* name, const char* text, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->setAlignment(rt::Alignment::Right);
        s->move(40, y + 10);
        s->resize(360, 72);
        return s;
    };
    auto place = [](rt::Control* c, int y, int width = 600, int height = 88) {
        c->move(420, y);
        c->resize(width, height);
    };
    st_1 = label("st_1", firstCaption, 150);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setDisplayOnly(true);
    place(sle_1, 150);
    st_2 = label("st_2", secondCaption, 260);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    place(sle_2, 260);
    st_4 = label("st_4", "包厢费：", 370);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask("####0.00", rt::EditMask::MaskType::Decimal);
    place(em_1, 370);
    st_5 = label("st_5", "宾客人数：", 480);
    em_2 = add<rt::EditMask>("em_2");
    em_2->setMask("#####", rt::EditMask::MaskType::Numeric);
    em_2->setTabOrder(20);
    place(em_2, 480);
    corefun::giveMeaning(*em_1, corefun::Figure::Money, "包厢费");
    corefun::giveMeaning(*em_2, corefun::Figure::Count, "宾客人数");
    st_6 = label("st_6", "服务员：", 590);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    place(ddlb_1, 590, 600, 500);
    st_7 = label("st_7", "备注：", 700);
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->setTabOrder(40);
    place(mle_1, 700, 1500, 300);

    on("open", [this](rt::EventArgs&) {
        openDialog();
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        ok();
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_bill_form::fillWaiters(rt::sql::Transaction& tx) {
    ddlb_1->reset();
    rt::sql::Cursor waiters = tx.open("select 姓名 from waiter order by 员工编号");
    // One value is reused for each fetch. A null 姓名 is added as an empty entry, so the list keeps
    // one entry per fetched row; the first nonzero fetch result ends the loop.
    rt::Value name = rt::Value::null(rt::Kind::String);
    while (waiters.fetchInto({&name}) == 0) ddlb_1->addItem(name.isNull() ? std::string() : name.toString());
    waiters.close();
}

}  // namespace tableservice
