/*
 * Builds the journal window and feeds its two grids through corefun::sqlca(). A query retrieves
 * the first grid by the dates of the two pickers; a click or a row change there leaves the row's
 * id in gs_selected_consumption_id(), and turning to the second page retrieves the lines by that
 * id. presetMonth() fills the first grid by itself, keeps its card filter in is_filter and locks
 * the pickers, so that filterAgain() can apply the same filter later. The open event measures the
 * margins on which layout() depends.
 */
#include "card/w_out_ls.h"

#include "card/card_definitions.h"
#include "card/f_getdata.h"
#include "widgets/tab_painting.h"
#include "corefun/globals.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "widgets/grid_behaviour.h"

namespace card {

// One static string serves all journal windows, and callers write to it through the reference: the
// id chosen in one window is also the one another window's second page would retrieve.
std::string& gs_selected_consumption_id() {
    static std::string id;
    return id;
}

namespace {

// A picker's text as a date; "[NONE]" and anything else that is no date give null (no rows).
rt::Value dateOf(const std::string& text) {
    const std::optional<rt::Date> d = rt::Date::parse(text);
    return d ? rt::Value(*d) : rt::Value::null(rt::Kind::Date);
}

}  // namespace

w_out_ls::w_out_ls() {
    declareClass("w_out_ls");
    registerCardDefinitions();
    setTitle("会员消费记录");
    setWindowType(rt::WindowType::Popup);
    setWidth(3000);
    setHeight(1900);
    setResizable(true);
    setMaxBox(true);
    auto button = [this](const char* name, const char* text, int x) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, 210);
        b->resize(300, 100);
        return b;
    };
    cb_1 = button("cb_1", "过滤", 2000);
    cb_2 = button("cb_2", "打印", 2320);
    cb_2->setVisible(false);
    cb_export = button("cb_export", "导出", 2640);
    cb_export->setVisible(false);
    cb_save = button("cb_save", "查询", 1680);
    gb_op = add<rt::GroupBox>("gb_op");
    gb_op->move(20, 170);
    gb_op->resize(2960, 160);
    gb_op_2 = add<rt::GroupBox>("gb_op_2");
    gb_op_2->move(20, 340);
    gb_op_2->resize(2960, 1505);
    ln_1 = add<rt::Line>("ln_1");
    p_logo = add<rt::Picture>("p_logo");
    p_logo->move(2700, 20);
    p_logo->resize(250, 140);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("开始日期：");
    st_1->move(60, 225);
    st_1->resize(300, 70);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("结束日期：");
    st_2->move(850, 225);
    st_2->resize(300, 70);
    st_title = add<rt::StaticText>("st_title");
    st_title->setText("会员消费记录");
    st_title->setWeight(700);
    st_title->move(60, 50);
    st_title->resize(2000, 100);
    tab_1 = add<rt::Tab>("tab_1");
    tab_1->move(40, 360);
    tab_1->resize(2920, 1480);
    auto* tabpage_1 = tab_1->addPage("tabpage_1", "消费记录");
    auto* tabpage_2 = tab_1->addPage("tabpage_2", "消费明细");
    uo_1 = add<search::uo_comctl_datetime>("uo_1");
    uo_1->move(360, 215);
    uo_1->resize(450, 90);
    uo_2 = add<search::uo_comctl_datetime>("uo_2");
    uo_2->move(1150, 215);
    uo_2->resize(450, 90);
    dw_1 = tabpage_1->add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kPeriodConsumptionsDataObject);
    dw_1->move(20, 20);
    dw_1->resize(2820, 1310);
    dw_2 = tabpage_2->add<widgets::wfc_u_dw>("dw_2");
    dw_2->SetDataObject(kConsumptionLinesDataObject);
    dw_2->move(20, 20);
    dw_2->resize(2820, 1310);
    widgets::paintTabWith(*tab_1, inv_tab);

    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        // The gaps to the right of and below the tab, which layout() preserves. With the sizes set
        // above they are 3000 - (40 + 2920) = 40 and 1900 - (360 + 1480) = 60.
        il_right_margin = width() - (tab_1->x() + tab_1->width());
        il_bottom_margin = height() - (tab_1->y() + tab_1->height());
        dw_1->Modify("datawindow.readonly=yes");
        dw_2->Modify("datawindow.readonly=yes");
        inv_tab.of_init(tab_1);
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    cb_save->on("clicked", [this](rt::EventArgs&) {
        query();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        filterAgain();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs&) {
        if (dw_1->RowCount() > 0 && dw_1->GetRow() > 0) gs_selected_consumption_id() = dw_1->GetItemString(dw_1->GetRow(), "id");
        return 0L;
    });
    dw_1->on("rowfocuschanging", [this](rt::EventArgs& a) {
        // The event comes before the focus moves, when GetRow() still gives the row being left, so
        // the new row is taken from the argument. This lets the arrow keys choose a purchase as a
        // click does.
        if (dw_1->RowCount() > 0 && a.argLong(1) > 0) gs_selected_consumption_id() = dw_1->GetItemString(a.argLong(1), "id");
        return 0L;
    });
    // Each handler captures its grid pointer by value, because the loop variable no longer exists
    // when Enter is pressed.
    for (widgets::wfc_u_dw* d : {dw_1, dw_2})
        d->on("ue_enter_pressed", [d](rt::EventArgs&) {
            widgets::gridTab(*d);
            return 1L;
        });
    tab_1->on("selectionchanged", [this](rt::EventArgs& a) {
        return pageChanged(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)));
    });
}

// The tab is sized first because both grids take their size from it: 2920 by 1480 gives grids of
// 2820 by 1310, as built. The group box follows the window instead: 1900 - 340 - 60 + 5 = 1505.
void w_out_ls::layout() {
    tab_1->setWidth(width() - tab_1->x() - il_right_margin);
    tab_1->setHeight(height() - tab_1->y() - il_bottom_margin);
    inv_tab.of_resized();
    gb_op_2->setHeight(height() - gb_op_2->y() - il_bottom_margin + 5);
    for (widgets::wfc_u_dw* d : {dw_1, dw_2}) {
        d->setWidth(tab_1->width() - 100);
        d->setHeight(tab_1->height() - 170);
    }
}

void w_out_ls::query() {
    if (tab_1->selectedTab() != 1) return;
    dw_1->SetTransObject(&corefun::sqlca());
    dw_1->Retrieve({dateOf(f_getdata(uo_1)), dateOf(f_getdata(uo_2))});
}

// Works on the rows already retrieved and does not read the database again.
void w_out_ls::filterAgain() {
    if (tab_1->selectedTab() != 1) return;
    dw_1->SetFilter(is_filter);
    dw_1->Filter();
    if (dw_1->RowCount() < 1) rt::messageBox("提示：", "没有符合条件的记录存在！");
}

long w_out_ls::pageChanged(int oldPage, int newPage) {
    const bool first = newPage == 1;
    for (rt::CommandButton* b : {cb_save, cb_1}) b->setVisible(first);
    if (!first) {
        if (dw_1->RowCount() < 1) {
            rt::messageBox("提示：", "请先选择对应的消费记录...");
            return 0;
        }
        dw_2->SetTransObject(&corefun::sqlca());
        // Retrieved at each turn to this page, since another purchase may have been chosen on the
        // first one meanwhile.
        dw_2->Retrieve({rt::Value(gs_selected_consumption_id())});
    }
    return inv_tab.of_selection_changed(oldPage, newPage);
}

// Retrieves by dates alone, from the first of the month to today, and leaves it to the filter to
// narrow the rows to the card. On the 17th the period is the 1st to the 17th.
void w_out_ls::presetMonth(const std::string& card, const std::string& logo) {
    p_logo->setPictureName(logo);
    const rt::Date today = rt::Date::today();
    const rt::Date first{today.year, today.month, 1};
    // The locked pickers show the period the list holds, not the day the journal opened on.
    uo_1->of_set_date(rt::Value(first));
    uo_2->of_set_date(rt::Value(today));
    dw_1->SetTransObject(&corefun::sqlca());
    dw_1->Retrieve({rt::Value(first), rt::Value(today)});
    // Quoted as a literal, so the card number is compared as text and not read as part of the
    // expression.
    is_filter = "bianhao = " + rt::dw::quoteLiteral(card);
    dw_1->SetFilter(is_filter);
    dw_1->Filter();
    uo_1->setEnabled(false);
    uo_2->setEnabled(false);
    st_title->setText(card + "当月的消费记录");
}

}  // namespace card
