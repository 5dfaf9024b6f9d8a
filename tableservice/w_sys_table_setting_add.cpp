/*
 * Collects the details of a new dining table and inserts them as one row with the state 可供. The
 * constructor lays out the fields and the open handler loads the room types. save() checks the
 * entries and that the number is unused, inserts the row, asks an open set-up window to reload and
 * closes. It is virtual, so the same save button runs a descendant's version. The two value
 * helpers turn entry text into what the columns store.
 */
#include "tableservice/w_sys_table_setting_add.h"

#include "runtime/core/number_edit.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/room_type_choices.h"

namespace tableservice {

namespace {

// `y` is the top of the field beside the label. The extra 10 lines up the two centres: for y 800
// the label spans 810 to 882 (centre 846) and an 88 high field spans 800 to 888 (centre 844).
rt::StaticText* label(rt::Window& w, const char* name, const char* text, int y) {
    auto* s = w.add<rt::StaticText>(name);
    s->setText(text);
    s->setAlignment(rt::Alignment::Right);
    s->move(60, y + 10);
    s->resize(420, 72);
    return s;
}

}  // namespace

// An empty name is stored as null, not as an empty string.
rt::Value tableNameValue(const std::string& text) {
    return text.empty() ? rt::Value::null(rt::Kind::String) : rt::Value(text);
}

// stol accepts digits followed by other text, so `used` must equal the whole length: "12" gives
// the number 12, while "12a" uses 2 of 3 characters and is passed on as text. Text that is no
// number or is out of range makes stol throw and is also passed on unchanged. Empty text gives
// null.
rt::Value tableSeatsValue(const std::string& text) {
    if (text.empty()) return rt::Value::null(rt::Kind::Long);
    try {
        std::size_t used = 0;
        const long n = std::stol(text, &used);
        if (used == text.size()) return rt::Value(n);
    } catch (...) {
    }
    return rt::Value(text);
}

w_sys_table_setting_add::w_sys_table_setting_add() {
    declareClass("w_sys_table_setting_add");
    setTitle("餐台信息");
    setWindowType(rt::WindowType::Response);
    resize(1900, 1400);
    st_5 = label(*this, "st_5", "容纳人数：", 800);
    sle_3 = add<rt::NumberEdit>("sle_3", "####");  // 容纳人数 is a whole number
    sle_3->move(500, 800);
    sle_3->resize(900, 88);
    sle_3->setTabOrder(40);
    corefun::giveMeaning(*sle_3, corefun::Figure::Seats, "容纳人数");
    ddlb_2 = add<rt::DropDownListBox>("ddlb_2");
    ddlb_2->addItem(kTableNatureAny);
    ddlb_2->setAllowEdit(true);
    st_4 = label(*this, "st_4", "包厢类型：", 500);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->move(500, 500);
    ddlb_1->resize(900, 500);
    ddlb_1->setTabOrder(20);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->move(500, 650);
    sle_2->resize(900, 88);
    sle_2->setTabOrder(30);
    st_2 = label(*this, "st_2", "餐台名称：", 650);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(500, 350);
    sle_1->resize(900, 88);
    sle_1->setTabOrder(10);
    st_1 = label(*this, "st_1", "餐台编号：", 350);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("保存");
    cb_5->move(560, 1080);
    cb_5->resize(320, 100);
    cb_5->setTabOrder(50);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("关闭");
    cb_6->move(960, 1080);
    cb_6->resize(320, 100);
    cb_6->setTabOrder(60);
    // The frame is given the button that its save key acts on, so cb_5 must have been created by
    // now.
    handleFrameKeys(cb_5);

    on("open", [this](rt::EventArgs&) {
        // Hidden but still needed: save() writes this list's text to 餐台性质.
        ddlb_2->setVisible(false);
        appendRoomTypes(*ddlb_1);
        setBannerTitle("餐台信息添加");
        return 0L;
    });
    for (rt::DropDownListBox* d : {ddlb_1, ddlb_2})
        d->on("key", [this](rt::EventArgs& a) {
            if (a.argLong(0) != rt::KeyEnter) return 0L;
            sle_1->setFocus();
            return 1L;
        });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_sys_table_setting_add::save() {
    // Set at the start of each save, so the stored nature is the same whatever the hidden list
    // held before.
    ddlb_2->setText(kTableNatureAny);
    if (!corefun::fieldsPass({sle_3})) return;
    const std::string number = sle_1->text();
    if (number.empty()) {
        rt::messageBox("提示", kEnterTableNo, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setFocus();
        return;
    }
    if (ddlb_1->text().empty()) {
        rt::messageBox("提示", kChooseRoomType, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    // Starts as an empty string, and null and empty both count as "not found". Only a non-empty
    // number read from the table blocks the save.
    rt::Value found = rt::Value(std::string());
    tx.selectInto("select \"餐台编号\" from dining_table where \"餐台编号\" = ?", {&found}, {rt::Value(number)});
    if (!found.isNull() && !found.toString().empty()) {
        rt::messageBox("提示", "所要新增的餐台编号已经存在,请重新输入.", rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setFocus();
        sle_1->selectText(1, static_cast<int>(number.size()));
        return;
    }
    rt::sql::UnitOfWork unit(tx);
    // The conditions run in order and stop at the first failure: no insert without an opened unit,
    // and no commit unless the insert returned 0. Every failure ends in the one failUnit call,
    // with the window still open and the entries kept.
    if (!unit.ok() ||
        tx.execute("insert into dining_table (\"餐台编号\", \"包厢类型\", \"餐台名称\", \"餐台性质\", \"容纳人数\", "
                   "\"餐台状态\") values (?, ?, ?, ?, ?, '可供')",
                   {rt::Value(number), rt::Value(ddlb_1->text()), tableNameValue(sle_2->text()),
                    rt::Value(ddlb_2->text()), tableSeatsValue(sle_3->text())}) != 0 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "增加餐桌信息发生错误,错误原因:");
        return;
    }
    // The set-up window may not be open, so it is looked up by name. The reload comes after the
    // commit so that the new row is there to be read.
    if (rt::Window* setup = rt::app().findWindow("w_sys_desk_setting")) setup->triggerEvent("ue_retrieve_tables");
    rt::close(*this);
    // Comes after the close, so it must not use members of this window.
    rt::messageBox("提示", "新增保存成功.", rt::Icon::Information, rt::Buttons::OK, 1);
}

}  // namespace tableservice
