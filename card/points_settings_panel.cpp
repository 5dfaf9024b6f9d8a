/*
 * Builds the controls for the points settings, fills them from the shared points globals and
 * writes them back to points_setting. create() has to run first, because load() and save() use the
 * control pointers it sets. load() calls f_b_jf_setup and then copies the globals into the
 * controls. save() goes the other way: it checks the fields, turns their text into values, runs
 * the updates in one unit of work and, after the commit, puts the switches and the basis into the
 * globals.
 */
#include "card/points_settings_panel.h"

#include "card/f_b_jf_setup.h"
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

// Null becomes an empty field, and amountOf turns an empty field back into null, so an unset
// amount survives a load followed by a save.
std::string amountText(const rt::Value& v) { return v.isNull() ? std::string() : rt::decimalText(v.toDecimal()); }

// An amount field as stored: empty is null; anything but a plain number is refused.
std::optional<rt::Value> amountOf(const std::string& text) {
    const std::string t = rt::trim(text);
    // An empty optional means "not a number", while an optional holding a null value means "left
    // empty"; save() refuses the first and stores the second.
    if (t.empty()) return rt::Value::null(rt::Kind::Decimal);
    const std::optional<rt::Decimal> d = rt::Decimal::parse(t);
    if (!d) return std::nullopt;
    return rt::Value(*d);
}

}  // namespace

void PointsSettingsPanel::create(rt::GraphicObject& p, int x, int y) {
    rb_2 = p.add<rt::RadioButton>("rb_2");
    rb_2->setText("按消费积分");
    rb_2->move(x + 100, y + 80);
    rb_2->resize(500, 80);
    rb_1 = p.add<rt::RadioButton>("rb_1");
    rb_1->setText("按储值积分");
    rb_1->move(x + 700, y + 80);
    rb_1->resize(500, 80);
    // Rows are 120 units apart and shared with amount() below: row 2 puts its text at y + 440 and
    // its field at y + 430, so the two stay side by side.
    auto label = [&](const char* name, const char* text, int row) {
        auto* s = p.add<rt::StaticText>(name);
        s->setText(text);
        // A few pixels clear of the check boxes on their left and of the amounts on their right (they ran into
        // the check boxes' captions).
        s->move(x + 440, y + 200 + row * 120);
        s->resize(560, 70);
        return s;
    };
    auto amount = [&](const char* name, int row) {
        auto* e = p.add<rt::EditMask>(name);
        e->setMask("#########0.00", rt::EditMask::MaskType::Decimal);
        e->move(x + 1020, y + 190 + row * 120);
        e->resize(400, 90);
        return e;
    };
    st_4 = label("st_4", "每积一分所需金额：", 2);
    st_3 = label("st_3", "推荐一人所得积分：", 1);
    st_2 = label("st_2", "", 3);
    st_2->setVisible(false);
    st_1 = label("st_1", "消费满此金额才积分：", 0);
    em_3 = amount("em_3", 2);
    em_2 = amount("em_2", 1);
    cbx_2 = p.add<rt::CheckBox>("cbx_2");
    cbx_2->setText("推荐积分");
    cbx_2->move(x + 100, y + 310);
    cbx_2->resize(312, 80);  // its caption whole, clear of the text at its right
    em_1 = amount("em_1", 0);
    corefun::giveMeaning(*em_1, corefun::Figure::Money, "消费满此金额才积分");
    corefun::giveMeaning(*em_2, corefun::Figure::Points, "推荐一人所得积分");
    corefun::giveMeaning(*em_3, corefun::Figure::Money, "每积一分所需金额");
    cbx_1 = p.add<rt::CheckBox>("cbx_1");
    cbx_1->setText("消费积分");
    cbx_1->move(x + 100, y + 190);
    cbx_1->resize(312, 80);
    gb_1 = p.add<rt::GroupBox>("gb_1");
    gb_1->setText("积分规则");
    gb_1->move(x, y);
    gb_1->resize(1500, 600);
}

void PointsSettingsPanel::load() {
    // This has to come before the globals are read, since the controls show whatever the globals
    // hold afterwards.
    f_b_jf_setup(rt::Value(std::string("select")));
    const PointsGlobals& g = pointsGlobals();
    if (g.gs_points_switch_1 == "t") cbx_1->setChecked(true);
    if (g.gs_points_switch_2 == "t") cbx_2->setChecked(true);
    // Both buttons are set from the same comparison, so exactly one ends up checked even when the
    // stored basis is empty or an unknown word.
    rb_1->setChecked(g.gs_points_basis == "储值");
    rb_2->setChecked(g.gs_points_basis != "储值");
    em_1->setText(amountText(g.gdc_points_amount_1));
    em_2->setText(amountText(g.gdc_points_amount_2));
    em_3->setText(amountText(g.gdc_points_amount_3));
}

bool PointsSettingsPanel::save() {
    // A field that does not pass ends the save before a unit of work is opened.
    if (!corefun::fieldsPass({em_1, em_2, em_3})) return false;
    PointsGlobals& g = pointsGlobals();
    const std::string sw1 = cbx_1->checked() ? "t" : "f";
    const std::string sw2 = cbx_2->checked() ? "t" : "f";
    const std::string basis = rb_1->checked() ? "储值" : "消费";
    const std::optional<rt::Value> a1 = amountOf(em_1->text()), a2 = amountOf(em_2->text()), a3 = amountOf(em_3->text());
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    // The chain stops at the first failure. The three amounts are tested first because the
    // statements dereference them, and the commit comes last, so it is reached after all four
    // updates have succeeded. The updates have no where clause and apply to every row of the
    // table.
    const bool ok = a1 && a2 && a3 && unit.ok() &&
                    tx.execute("update points_setting set \"switch_1\" = ?, \"amount_1\" = ?", {rt::Value(sw1), *a1}) != -1 &&
                    tx.execute("update points_setting set \"switch_2\" = ?, \"amount_2\" = ?", {rt::Value(sw2), *a2}) != -1 &&
                    tx.execute("update points_setting set \"amount_3\" = ?", {*a3}) != -1 &&
                    tx.execute("update points_setting set \"basis\" = ?", {rt::Value(basis)}) != -1 && unit.commit() == 0;
    // A bad amount, a failed statement and a failed commit share this exit, which leaves the
    // globals as they were.
    if (!ok) {
        corefun::failUnitSaying(unit, "警告", kSettingsFailed, rt::Icon::StopSign);
        return false;
    }
    // The running program follows the switches and the basis only once they are stored.
    g.gs_points_switch_1 = sw1;
    g.gs_points_switch_2 = sw2;
    g.gs_points_basis = basis;
    return true;
}

}  // namespace card
