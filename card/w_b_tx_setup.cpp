/*
 * Edits the reminder switches, thresholds and text, which live in reminder_setting and are partly
 * mirrored in the program's remind globals. Opening reads the text straight from the table and the
 * rest from the globals after running f_b_tx. Saving checks the fields, parses the thresholds,
 * writes everything in one unit of work and then copies the switches to the globals. An empty
 * threshold box stands for a null threshold in both directions.
 */
#include "card/w_b_tx_setup.h"

#include "card/f_b_tx.h"
#include "card/points_settings_panel.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace card {

namespace {

// The reverse of thresholdOf: a null threshold is shown as an empty box, not as 0.
std::string thresholdText(const rt::Value& v) { return v.isNull() ? std::string() : rt::decimalText(v.toDecimal()); }

// Three outcomes have to stay apart. Blank text gives a null Decimal, which is a valid value and
// clears the stored threshold; "12.50" gives that number; text that does not parse gives nullopt,
// which makes save() fail before it writes.
std::optional<rt::Value> thresholdOf(const std::string& text) {
    const std::string t = rt::trim(text);
    if (t.empty()) return rt::Value::null(rt::Kind::Decimal);
    const std::optional<rt::Decimal> d = rt::Decimal::parse(t);
    if (!d) return std::nullopt;
    return rt::Value(*d);
}

}  // namespace

w_b_tx_setup::w_b_tx_setup() {
    declareClass("w_b_tx_setup");
    setTitle("提醒设置");
    setWindowType(rt::WindowType::Popup);
    setWidth(1900);
    setHeight(1200);
    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->move(x, y);
        s->resize(w, 70);
        return s;
    };
    // A number of days is whole; a balance and a stock have two places.
    auto threshold = [this](const char* name, int y, bool days = false) {
        auto* e = add<rt::EditMask>(name);
        if (days) e->setMask("#####0", rt::EditMask::MaskType::Numeric);
        else e->setMask("#####0.00", rt::EditMask::MaskType::Decimal);
        e->move(1000, y);
        e->resize(300, 90);
        return e;
    };
    auto box = [this](const char* name, const char* text, int y) {
        auto* c = add<rt::CheckBox>(name);
        c->setText(text);
        c->move(100, y);
        c->resize(600, 80);
        return c;
    };
    st_6 = label("st_6", "提醒内容：", 100, 800, 300);
    st_5 = label("st_5", "件", 1320, 660, 200);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(420, 790);
    sle_1->resize(1300, 90);
    em_5 = threshold("em_5", 650);
    st_4 = label("st_4", "库存少于：", 720, 660, 280);
    cbx_5 = box("cbx_5", "库存不足提醒", 650);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(1400, 960);
    cb_2->resize(350, 110);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存");
    cb_3->move(1000, 960);
    cb_3->resize(350, 110);
    cbx_4 = box("cbx_4", "开机显示提醒", 530);
    em_3 = threshold("em_3", 410);
    st_3 = label("st_3", "余额少于：", 720, 420, 280);
    cbx_3 = box("cbx_3", "卡余额不足提醒", 410);
    em_2 = threshold("em_2", 290, true);
    st_2 = label("st_2", "提前天数：", 720, 300, 280);
    cbx_2 = box("cbx_2", "会员卡到期提醒", 290);
    em_1 = threshold("em_1", 170, true);
    corefun::giveMeaning(*em_1, corefun::Figure::Days, "生日提醒提前天数");
    corefun::giveMeaning(*em_2, corefun::Figure::Days, "到期提醒提前天数");
    corefun::giveMeaning(*em_3, corefun::Figure::Money, "余额少于");
    corefun::giveMeaning(*em_5, corefun::Figure::Stock, "库存少于");
    st_1 = label("st_1", "提前天数：", 720, 180, 280);
    cbx_1 = box("cbx_1", "会员生日提醒", 170);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("提醒设置");
    gb_1->move(40, 60);
    gb_1->resize(1800, 880);

    on("open", [this](rt::EventArgs&) {
        // Starts as null, and null is shown as an empty box, so a table without a row needs no
        // separate case.
        rt::Value text = rt::Value::null(rt::Kind::String);
        corefun::sqlca().selectInto("select \"remind_text\" from reminder_setting limit 1", {&text});
        sle_1->setText(text.isNull() ? std::string() : text.toString());
        // Runs before the globals are read below, since the boxes and thresholds are filled from
        // them.
        f_b_tx(rt::Value(std::string("select")));
        const RemindGlobals& g = remindGlobals();
        rt::CheckBox* boxes[] = {cbx_1, cbx_2, cbx_3, cbx_4, cbx_5};
        // Runs parallel to boxes: entry i of one belongs to entry i of the other, so a new switch
        // must be added to both at the same place and to the loop bound.
        const std::string* switches[] = {&g.gs_remind_switch_1, &g.gs_remind_switch_2, &g.gs_remind_switch_3,
                                         &g.gs_remind_switch_4, &g.gs_remind_switch_5};
        // Only the exact text "t" ticks a box; other text leaves it as it was created. save()
        // writes "t" and "f" to match.
        for (int i = 0; i < 5; ++i)
            if (*switches[i] == "t") boxes[i]->setChecked(true);
        em_1->setText(thresholdText(g.gdc_remind_threshold_1));
        em_2->setText(thresholdText(g.gdc_remind_threshold_2));
        em_3->setText(thresholdText(g.gdc_remind_threshold_3));
        // The fourth reminder is a plain switch without a threshold, which is why the fields go
        // from em_3 to em_5.
        em_5->setText(thresholdText(g.gdc_remind_threshold_5));
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        // The entries count as saved only when save() returns true, so a refused or failed save
        // leaves them marked as not yet stored.
        if (save()) entries_.saved();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

// Also called by entries_ as its save step, so the result must be true only after the commit
// succeeded.
bool w_b_tx_setup::save() {
    if (!corefun::fieldsPass({em_1, em_2, em_3, em_5})) return false;
    auto on = [](rt::CheckBox* c) { return std::string(c->checked() ? "t" : "f"); };
    const std::string sw1 = on(cbx_1), sw2 = on(cbx_2), sw3 = on(cbx_3), sw4 = on(cbx_4), sw5 = on(cbx_5);
    // Parsed before the unit of work is opened, so the text is read once and the same values are
    // used for all the statements.
    const auto t1 = thresholdOf(em_1->text()), t2 = thresholdOf(em_2->text()), t3 = thresholdOf(em_3->text()),
               t5 = thresholdOf(em_5->text());
    rt::sql::Transaction& tx = corefun::sqlca();
    // All ten values in one unit: a failure keeps every stored setting as it was.
    rt::sql::UnitOfWork unit(tx);
    // The chain stops at its first failure, so order matters: the optionals are tested before they
    // are dereferenced, and the commit comes last, after each update has returned something other
    // than -1. The updates have no where clause because the table is treated as a single row, as
    // the "limit 1" on opening does.
    const bool ok =
        t1 && t2 && t3 && t5 && unit.ok() &&
        tx.execute("update reminder_setting set switch_1 = ?, threshold_1 = ?", {rt::Value(sw1), *t1}) != -1 &&
        tx.execute("update reminder_setting set switch_2 = ?, threshold_2 = ?", {rt::Value(sw2), *t2}) != -1 &&
        tx.execute("update reminder_setting set switch_3 = ?, threshold_3 = ?", {rt::Value(sw3), *t3}) != -1 &&
        tx.execute("update reminder_setting set switch_4 = ?", {rt::Value(sw4)}) != -1 &&
        tx.execute("update reminder_setting set switch_5 = ?, threshold_5 = ?", {rt::Value(sw5), *t5}) != -1 &&
        tx.execute("update reminder_setting set remind_text = ?", {rt::Value(sle_1->text())}) != -1 && unit.commit() == 0;
    // Reached for an unparsed threshold as well as for a database error; the globals are still
    // untouched at this point.
    if (!ok) {
        corefun::failUnitSaying(unit, "警告", kSettingsFailed, rt::Icon::StopSign);
        return false;
    }
    // The running program follows the switches only once they are stored.
    RemindGlobals& g = remindGlobals();
    g.gs_remind_switch_1 = sw1;
    g.gs_remind_switch_2 = sw2;
    g.gs_remind_switch_3 = sw3;
    g.gs_remind_switch_4 = sw4;
    g.gs_remind_switch_5 = sw5;
    rt::messageBox("提示", kSettingsSaved);
    return true;
}

}  // namespace card
