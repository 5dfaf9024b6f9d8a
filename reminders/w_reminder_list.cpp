/*
 * Builds the window that the reminders share and reads their settings. The constructor lays out
 * the controls, ties export, print, close and row selection to them, and registers the open and
 * resize handling. A derived window passes its data object in, then calls readSetting from its own
 * open handler and, on true, connects dw_1 to the transaction and retrieves. On false it leaves
 * the list unfilled, and the heading keeps the window title set here.
 */
#include "reminders/w_reminder_list.h"

#include <algorithm>

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "widgets/grid_behaviour.h"
#include "widgets/w_grid_list.h"

namespace reminders {

// The threshold as a whole number: the largest not above it.
long wholeNumber(const rt::Value& v) {
    if (v.isNull()) return 0;
    return static_cast<long>(v.toDecimal().floor().toLong());
}

w_reminder_list::w_reminder_list(const char* cls, const char* title, std::string printTitle, const char* dataObject)
    : printTitle_(std::move(printTitle)) {
    declareClass(cls);
    setTitle(title);
    setWidth(3200);
    setHeight(2000);
    setResizable(true);
    setMaxBox(true);
    auto button = [this](const char* name, const char* text, int x) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, 1800);
        b->resize(320, 100);
        return b;
    };
    // The caption and the clicked handler tell what a button does, not its name: this one exports
    // the list, and cb_保存 prints it.
    cb_导入excel = button("cb_导入excel", "导出Excel", 1800);
    cb_退出 = button("cb_退出", "退出", 2800);
    cb_保存 = button("cb_保存", "打印", 2150);
    st_1 = add<rt::StaticText>("st_1");
    st_1->move(40, 1820);
    st_1->resize(600, 64);
    cb_取销 = button("cb_取销", "取消", 2480);
    cb_取销->setVisible(false);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(title);
    st_3->move(200, 40);
    st_3->resize(2400, 80);
    p_1 = add<rt::Picture>("p_1");
    p_1->move(40, 30);
    p_1->resize(120, 100);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(20, 1760);
    gb_2->resize(3140, 10);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(20, 140);  // a rule under the heading
    r_1->resize(3140, 8);
    cb_查找 = button("cb_查找", "查找", 1450);
    cb_查找->setVisible(false);
    dw_上级部门 = add<rt::dw::DataWindow>("dw_上级部门");
    dw_上级部门->setVisible(false);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(20, 170);
    dw_1->resize(3140, 1570);
    dw_1->SetDataObject(dataObject);

    // Made smaller than it was laid out for, its controls would be cut or covered.
    on("open", [this](rt::EventArgs&) {
        rt::setLeastSize(*this, width(), height());
        return 0L;
    });
    // The list grows with the window; the buttons keep to the bottom right.
    on("resize", [this](rt::EventArgs& a) {
        const int w = static_cast<int>(a.argLong(1)), h = static_cast<int>(a.argLong(2));
        // A height of 2000 with the list at y 170 gives 2000 - 170 - 230 = 1600, which leaves room
        // below for the line and the buttons. The minimums keep the size positive in a tiny
        // window.
        dw_1->resize(std::max(400, w - 40), std::max(300, h - dw_1->y() - 230));
        gb_2->setY(dw_1->y() + dw_1->height() + 20);
        gb_2->setWidth(dw_1->width());
        r_1->setWidth(dw_1->width());
        // 3200 is the width set in the constructor, and the x values below belong to it: at 3500
        // the shift is 300 and the export button moves from 1800 to 2100.
        const int shift = w - 3200;
        const std::pair<rt::CommandButton*, int> buttons[] = {{cb_导入excel, 1800}, {cb_保存, 2150}, {cb_退出, 2800}};
        for (auto [b, x] : buttons) {
            b->setX(std::max(0, x + shift));
            b->setY(gb_2->y() + 40);
        }
        st_1->setY(gb_2->y() + 60);  // the hint stays beside the buttons, under the list
        return 0L;
    });
    cb_导入excel->on("clicked", [this](rt::EventArgs&) {
        widgets::exportExcel(*dw_1);
        return 0L;
    });
    cb_保存->on("clicked", [this](rt::EventArgs&) {
        corefun::printReport(dw_1, printTitle_);
        return 0L;
    });
    cb_退出->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        // A row number of 0 or less leaves the current row as it was.
        if (a.argLong(2) > 0) dw_1->SetRow(a.argLong(2));
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
}

bool w_reminder_list::readSetting(const char* switchColumn, const char* numberColumn, rt::Value& number) {
    rt::Value flag{std::string()};
    // Read as the decimal it is stored as: a balance threshold keeps its cents.
    number = rt::Value(rt::Decimal(0));
    rt::sql::Transaction& tx = corefun::sqlca();
    // Column names cannot be bound as parameters, so they go into the text itself; pass only fixed
    // names from the code.
    const std::string sql = std::string("select \"") + switchColumn + "\", \"" + numberColumn + "\" from reminder_setting";
    if (tx.selectInto(sql, {&flag, &number}) != 0) {
        // Whatever the failed read left in number is replaced, so the caller finds 0 there.
        number = rt::Value(rt::Decimal(0));
        return false;
    }
    return flag.isNull() || flag.toString() == "t";
}

}  // namespace reminders
