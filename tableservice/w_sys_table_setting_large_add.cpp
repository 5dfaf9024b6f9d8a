/*
 * Builds the window that adds a run of dining tables in one go, and does the adding. The
 * constructor lays out the fields and wires Enter and the two buttons; nothing touches the
 * database until the save button calls save(). There the input is checked field by field, each
 * refusal ending the call with the window still open, then each table number is looked up, and
 * only then are the rows inserted inside one unit of work. Lookup and insert build their numbers
 * through the same lambda, so what was checked is what gets written.
 */
#include "tableservice/w_sys_table_setting_large_add.h"

#include "runtime/core/number_edit.h"

#include <string>
#include <vector>

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/room_type_choices.h"
#include "tableservice/w_sys_table_setting_add.h"

namespace tableservice {

namespace {

// The 10 units added to y centre a 72-high caption against the 88-high field that shares its row,
// so callers pass the same y to both helpers.
rt::StaticText* label(rt::Window& w, const char* name, const char* text, int x, int y) {
    auto* s = w.add<rt::StaticText>(name);
    s->setText(text);
    s->setAlignment(rt::Alignment::Right);
    s->move(x, y + 10);
    s->resize(380, 72);
    return s;
}

// Hands back the concrete control type, so a caller can still reach settings that only that type
// has, as the seats field does with its number mask.
template <class T>
T* field(rt::Window& w, const char* name, int x, int y, int width, int tab) {
    auto* c = w.add<T>(name);
    c->move(x, y);
    c->resize(width, 88);
    c->setTabOrder(tab);
    return c;
}

// The whole number a range field holds, or -1 when it holds none.
long rangeNumber(const std::string& text) {
    if (text.empty()) return -1;
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
        // Stops before a long run of digits can overflow. The value is already far above
        // kLargestTableNumber, so save() refuses it: "99999999" returns 9999999 after seven
        // digits.
        if (n > 1000000) return n;
    }
    return n;
}

}  // namespace

w_sys_table_setting_large_add::w_sys_table_setting_large_add() {
    declareClass("w_sys_table_setting_large_add");
    setTitle("批量增加餐台");
    setWindowType(rt::WindowType::Response);
    resize(2200, 1500);
    ddlb_2 = add<rt::DropDownListBox>("ddlb_2");
    ddlb_2->addItem(kTableNatureAny);
    ddlb_2->setAllowEdit(true);
    st_1 = label(*this, "st_1", "最小数字：", 60, 320);
    em_1 = field<rt::EditMask>(*this, "em_1", 460, 320, 500, 10);
    st_2 = label(*this, "st_2", "最大数字：", 1000, 320);
    em_2 = field<rt::EditMask>(*this, "em_2", 1400, 320, 500, 20);
    st_4 = label(*this, "st_4", "附加文字：", 60, 470);
    sle_1 = field<rt::SingleLineEdit>(*this, "sle_1", 460, 470, 500, 30);
    rb_1 = add<rt::RadioButton>("rb_1");
    rb_1->setText("加在数字前");
    rb_1->move(1060, 480);
    rb_1->resize(400, 72);
    // With this default, a text typed without touching the radio buttons goes before the number.
    rb_1->setChecked(true);
    rb_2 = add<rt::RadioButton>("rb_2");
    rb_2->setText("加在数字后");
    rb_2->move(1480, 480);
    rb_2->resize(400, 72);
    st_5 = label(*this, "st_5", "餐台名称：", 60, 620);
    st_6 = label(*this, "st_6", "包厢类型：", 1000, 620);
    sle_2 = field<rt::SingleLineEdit>(*this, "sle_2", 460, 620, 500, 40);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->move(1400, 620);
    ddlb_1->resize(500, 500);
    ddlb_1->setTabOrder(50);
    st_7 = label(*this, "st_7", "容纳人数：", 60, 770);
    // Held as a NumberEdit until the mask is set, because the sle_3 member is declared as a plain
    // SingleLineEdit.
    auto* seats = field<rt::NumberEdit>(*this, "sle_3", 460, 770, 500, 60);
    seats->setNumberMask("####");  // 容纳人数 is a whole number
    sle_3 = seats;
    corefun::giveMeaning(*sle_3, corefun::Figure::Seats, "容纳人数");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("保存");
    cb_5->move(700, 1150);
    cb_5->resize(320, 100);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("关闭");
    cb_6->move(1100, 1150);
    cb_6->resize(320, 100);
    handleFrameKeys(cb_5);

    on("open", [this](rt::EventArgs&) {
        ddlb_2->setVisible(false);
        appendRoomTypes(*ddlb_1);
        setBannerTitle("批量增加餐台");
        return 0L;
    });
    // Makes a key handler that moves the focus to the given control on Enter and returns 1; any
    // other key returns 0 and leaves the focus alone.
    auto enterTo = [](rt::Control* next) {
        return [next](rt::EventArgs& a) {
            if (a.argLong(0) != rt::KeyEnter) return 0L;
            next->setFocus();
            return 1L;
        };
    };
    em_1->on("key", enterTo(em_2));
    em_2->on("key", enterTo(sle_1));
    sle_1->on("key", enterTo(ddlb_1));
    ddlb_1->on("key", enterTo(sle_1));
    cb_5->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_sys_table_setting_large_add::save() {
    // The list is hidden once the window opens, so its text is set here for the insert to read.
    ddlb_2->setText(kTableNatureAny);
    if (!corefun::fieldsPass({sle_3})) return;
    const long low = rangeNumber(em_1->text());
    const long high = rangeNumber(em_2->text());
    if (em_1->text().empty() || low < 0 || low > kLargestTableNumber) {
        rt::messageBox("提示", "请输入范围最小数字", rt::Icon::Information, rt::Buttons::OK, 1);
        em_1->setFocus();
        return;
    }
    // Zero is refused here although the minimum may be zero: 0 to 5 adds six tables, 0 to 0 none.
    if (high <= 0 || high > kLargestTableNumber) {
        rt::messageBox("提示", "请输入范围最大数字,最大数字不能为0.", rt::Icon::Information, rt::Buttons::OK, 1);
        em_2->setFocus();
        return;
    }
    // A range whose ends are swapped holds no number: refused, not "saved" with nothing added.
    if (low > high) {
        rt::messageBox("提示", kRangeReversed, rt::Icon::Information, rt::Buttons::OK, 1);
        em_1->setFocus();
        return;
    }
    if (ddlb_1->text().empty()) {
        rt::messageBox("提示", "请选择包厢类型.", rt::Icon::Information, rt::Buttons::OK, 1);
        ddlb_1->setFocus();
        return;
    }
    const std::string text = sle_1->text();
    enum class Form { Plain, Before, After } form;
    // The radio buttons count only when there is a text to join.
    if (text.empty()) form = Form::Plain;
    else if (rb_1->checked()) form = Form::Before;
    else if (rb_2->checked()) form = Form::After;
    else return;
    // For n = 5 and the text "A" this gives "A5" or "5A", and "5" without a text. Leading zeros
    // typed in the range are lost, since the numbers are rebuilt from integers.
    auto numberOf = [&](long n) {
        const std::string digits = std::to_string(n);
        return form == Form::Plain ? digits : form == Form::Before ? text + digits : digits + text;
    };

    rt::sql::Transaction& tx = corefun::sqlca();
    // The whole range is looked up before the first insert, so one taken number refuses all of it.
    // An empty or null result counts as free.
    for (long n = low; n <= high; ++n) {
        rt::Value found = rt::Value(std::string());
        tx.selectInto("select \"餐台编号\" from dining_table where \"餐台编号\" = ?", {&found}, {rt::Value(numberOf(n))});
        if (!found.isNull() && !found.toString().empty()) ++ii_exist_count;
    }
    if (ii_exist_count >= 1) {
        rt::messageBox("提示", "此次批量添加不能操作,原因:所要添加的餐台范围内容存在,请重新输入.", rt::Icon::Question,
                       rt::Buttons::OK, 1);
        em_1->setFocus();
        // The text has already passed as digits only, so its byte length is also its character
        // count and the whole entry is selected.
        em_1->selectText(1, static_cast<int>(em_1->text().size()));
        // The count is a member and outlives this call; left standing, it would refuse the next
        // attempt even for a free range.
        ii_exist_count = 0;
        return;
    }
    // The range is added whole or not at all.
    rt::sql::UnitOfWork unit(tx);
    bool written = unit.ok();
    // The first failed insert clears written and ends the loop; a unit that did not start skips it
    // altogether.
    for (long n = low; written && n <= high; ++n)
        written = tx.execute("insert into dining_table (\"餐台编号\", \"包厢类型\", \"餐台名称\", \"餐台性质\", \"容纳人数\", "
                             "\"餐台状态\") values (?, ?, ?, ?, ?, '可供')",
                             {rt::Value(numberOf(n)), rt::Value(ddlb_1->text()), tableNameValue(sle_2->text()),
                              rt::Value(ddlb_2->text()), tableSeatsValue(sle_3->text())}) == 0;
    // Commit is reached only when every insert succeeded.
    if (!written || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "新增餐台保存数据时出现错误,错误原因");
        return;
    }
    rt::messageBox("提示", form == Form::Before ? "新增保存成功." : "新增餐台保存成功.", rt::Icon::Information,
                   rt::Buttons::OK, 1);
    // The set-up window may not be open, in which case there is nothing to reload.
    if (rt::Window* setup = rt::app().findWindow("w_sys_desk_setting")) setup->triggerEvent("ue_retrieve_tables");
    rt::close(*this);
}

}  // namespace tableservice
