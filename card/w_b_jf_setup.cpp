/*
 * Edits the points rules on one tab page and the exchange points of goods on the other. The rules
 * page is left to panel, which loads and saves them. The goods page shows goods without points on
 * the left and goods with points on the right, and its arrow buttons write or clear the points of
 * the current row, commit at once and retrieve both lists again. Opening measures the margins that
 * layout needs on every later resize.
 */
#include "card/w_b_jf_setup.h"

#include "card/card_definitions.h"
#include "widgets/tab_painting.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"
#include "widgets/grid_behaviour.h"

namespace card {

w_b_jf_setup::w_b_jf_setup() {
    declareClass("w_b_jf_setup");
    registerCardDefinitions();
    setTitle("积分规则设置");
    setWindowType(rt::WindowType::Popup);
    setWidth(2600);
    setHeight(1600);
    setResizable(true);
    setMaxBox(true);
    cb_export = add<rt::CommandButton>("cb_export");
    cb_export->setVisible(false);
    cb_save = add<rt::CommandButton>("cb_save");
    cb_save->setText("保存");
    cb_save->setTabOrder(90);  // after the settings of the page shown: the keyboard starts in the first one
    cb_save->move(2150, 240);
    cb_save->resize(350, 110);
    tab_1 = add<rt::Tab>("tab_1");
    tab_1->setTabOrder(10);
    tab_1->move(40, 200);
    tab_1->resize(2050, 1300);
    tabpage_1 = tab_1->addPage("tabpage_1", "积分规则");
    tabpage_2 = tab_1->addPage("tabpage_2", "兑换商品积分");
    panel.create(*tabpage_1, 60, 60);
    // The callback is the panel's own save, not the window's save(), so it does not depend on
    // which page is selected.
    entries_ = std::make_unique<corefun::ShownEntries>(*this, *tabpage_1, [this] { return panel.save(); });
    em_4 = tabpage_2->add<rt::EditMask>("em_4");
    em_4->setMask("#####0.00", rt::EditMask::MaskType::Decimal);
    em_4->move(880, 100);
    em_4->resize(300, 90);
    corefun::giveMeaning(*em_4, corefun::Figure::GoodsPoints, "兑换积分");
    auto* st_5 = tabpage_2->add<rt::StaticText>("st_5");
    st_5->setText("积分：");
    st_5->move(880, 30);
    st_5->resize(300, 60);
    cb_2 = tabpage_2->add<rt::CommandButton>("cb_2");
    cb_2->setText("<<");
    cb_2->move(880, 500);
    cb_2->resize(300, 110);
    cb_1 = tabpage_2->add<rt::CommandButton>("cb_1");
    cb_1->setText(">>");
    cb_1->move(880, 300);
    cb_1->resize(300, 110);
    dw_3 = tabpage_2->add<widgets::wfc_u_dw>("dw_3");
    dw_3->SetDataObject(kGoodsWithPointsDataObject);
    dw_3->move(1200, 30);
    dw_3->resize(800, 1070);
    dw_2 = tabpage_2->add<widgets::wfc_u_dw>("dw_2");
    dw_2->SetDataObject(kGoodsWithoutPointsDataObject);
    dw_2->move(30, 30);
    dw_2->resize(830, 1070);
    st_title = add<rt::StaticText>("st_title");
    st_title->setText("积分规则设置");
    st_title->setWeight(700);
    st_title->move(40, 40);
    st_title->resize(1400, 100);
    gb_op = add<rt::GroupBox>("gb_op");
    gb_op->move(20, 170);
    gb_op->resize(2090, 1360);
    gb_op_2 = add<rt::GroupBox>("gb_op_2");
    gb_op_2->move(2120, 170);
    gb_op_2->resize(420, 1360);

    widgets::paintTabWith(*tab_1, inv_tab);
    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        inv_tab.of_init(tab_1);
        // These distances are taken once, from the laid-out places. At the constructor's sizes the
        // right margin is 2600 - 40 - 2050 = 510, the column lies 480 from the right edge, the
        // save button 450, and the bottom margin is 100.
        il_right_margin = width() - tab_1->x() - tab_1->width();
        columnRight_ = width() - gb_op_2->x();
        saveRight_ = width() - cb_save->x();
        il_bottom_margin = height() - tab_1->y() - tab_1->height();
        // Both lists are for picking a row only; points change through the arrow buttons.
        dw_2->Modify("datawindow.readonly=yes");
        dw_3->Modify("datawindow.readonly=yes");
        panel.load();
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    tab_1->on("selectionchanged", [this](rt::EventArgs& a) {
        // A page is loaded again whenever it is selected, so it shows what is stored. The painter
        // is told last, and its result becomes the event's answer.
        if (tab_1->selectedTab() == 1) panel.load();
        else if (tab_1->selectedTab() == 2) {
            retrieveLists();
            em_4->setFocus();
        }
        return inv_tab.of_selection_changed(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)));
    });
    cb_save->on("clicked", [this](rt::EventArgs&) {
        // The entries are marked as saved only after a successful save; a failed or skipped one
        // leaves them as they were.
        if (save()) entries_->saved();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        givePoints();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        takePoints();
        return 0L;
    });
    dw_2->on("ue_enter_pressed", [this](rt::EventArgs&) {
        widgets::gridTab(*dw_2);
        return 1L;
    });
}

void w_b_jf_setup::layout() {
    // The save column keeps to the right edge; the tab fills the room left of it.
    if (columnRight_ > 0) {
        gb_op_2->setX(width() - columnRight_);
        cb_save->setX(width() - saveRight_);
    }
    tab_1->setWidth(width() - tab_1->x() - il_right_margin);
    tab_1->setHeight(height() - tab_1->y() - il_bottom_margin);
    // The painter is told once the tab has both its new width and height.
    inv_tab.of_resized();
    gb_op_2->setHeight(height() - gb_op_2->y() - il_bottom_margin);
    // The lists take their height from the tab, so they must follow its resizing: 1300 - 230 gives
    // the 1070 they were laid out with.
    dw_2->setHeight(tab_1->height() - 230);
    dw_3->setHeight(tab_1->height() - 230);
    // dw_2 keeps its width, so dw_3 takes up the whole change.
    dw_3->setWidth(tab_1->width() - dw_2->width() - 670);
}

void w_b_jf_setup::retrieveLists() {
    for (widgets::wfc_u_dw* d : {dw_2, dw_3}) {
        d->SetTransObject(&corefun::sqlca());
        d->Retrieve();
    }
}

bool w_b_jf_setup::save() {
    // The goods page has nothing pending, as its buttons commit themselves. False here also keeps
    // the caller from marking the entries as saved.
    if (tab_1->selectedTab() != 1) return false;
    return panel.save();  // silent on success; a failure is told after the rollback
}

void w_b_jf_setup::givePoints() {
    if (!corefun::fieldsPass({em_4})) return;
    const std::optional<rt::Decimal> points = rt::Decimal::parse(em_4->text());
    // An empty or unreadable field gives no value and is refused like an amount below 1, so 0.5
    // does not pass either.
    if (!points || *points < rt::Decimal(1)) {
        rt::messageBox("提示：", kPointsMissing);
        em_4->setFocus();
        return;
    }
    // Rows count from 1, so a current row of 0 means that none is chosen.
    const std::string key = dw_2->RowCount() > 0 && dw_2->GetRow() > 0 ? dw_2->GetItemString(dw_2->GetRow(), "id") : "";
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    // The chain stops at the first failure: no update without an open unit, no commit after a
    // failed update. Only -1 counts as a failed update, so one that matches no row is still
    // committed.
    if (!unit.ok() || tx.execute("update goods_points set \"兑换积分\" = ? where \"id\" = ?", {rt::Value(*points), rt::Value(key)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnitSaying(unit, "警告", kSettingsFailed, rt::Icon::StopSign);
    }
    // Runs after a failure as well, so the lists show what the database holds.
    retrieveLists();
}

void w_b_jf_setup::takePoints() {
    const std::string key = dw_3->RowCount() > 0 && dw_3->GetRow() > 0 ? dw_3->GetItemString(dw_3->GetRow(), "id") : "";
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    // Writes null, not zero, so the goods item has no points value at all. The amount in em_4
    // plays no part here and is not checked.
    if (!unit.ok() || tx.execute("update goods_points set \"兑换积分\" = null where \"id\" = ?", {rt::Value(key)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnitSaying(unit, "警告", kSettingsFailed, rt::Icon::StopSign);
    }
    retrieveLists();
}

}  // namespace card
