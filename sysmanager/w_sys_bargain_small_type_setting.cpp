/*
 * Edits the whole `consumption_item` list in one grid and writes it back on request. Opening the
 * window retrieves the rows; typing, adding and deleting then change only the grid's buffers, and
 * a finished edit or a deletion switches on the save and give-up buttons. Saving runs a chain of
 * checks before the update is written. Callers of showItem need the rows to be loaded already.
 */
#include "sysmanager/w_sys_bargain_small_type_setting.h"

#include "corefun/dbcs_text.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "tableservice/grid_definition.h"
#include "widgets/w_code_table.h"
#include "widgets/grid_behaviour.h"

namespace sysmanager {

namespace {

using tableservice::GridColumn;

const widgets::CodeTableMember& itemMember() {
    static const widgets::CodeTableMember member{"d_sys_items", "consumption_item", "xmbm", "xmmc",
                                    "项目编号不能为空，请填写<项目编号>再保存!.....",
                                    "项目名称不能为空，请填写<项目名称>再保存!.....",
                                    "<项目编号 >数据重复，请重新输入!.....", "请不要输入相同的项目名称!.....",
                                    "消费项目设置", "项目编号", "项目名称"};
    return member;
}

void registerList() {
    // The name is the third column: typing in it fills the pinyin initials.
    tableservice::ensureDefinition(
        "d_sys_items",
        tableservice::gridDefinition(
            {GridColumn("项目编号", "char(20)", "consumption_item.xmbm", "项目编号", 360, true, true),
             GridColumn("项目类别", "char(20)", "consumption_item.xmlb", "类别编号", 300, true),
             GridColumn("项目名称", "char(60)", "consumption_item.xmmc", "项目名称", 700, true),
             GridColumn("拼音码", "char(30)", "consumption_item.xmjp", "拼音码", 360, true),
             GridColumn("单价", "decimal(2)", "consumption_item.单价", "单价", 360, true, false, "0.00")},
            "select xmbm, xmlb, xmmc, xmjp, \"单价\" from consumption_item order by xmbm", {}, "consumption_item"));
}

}  // namespace

w_sys_bargain_small_type_setting::w_sys_bargain_small_type_setting() {
    declareClass("w_sys_bargain_small_type_setting");
    registerList();
    setTitle("消费项目设置");
    resize(2600, 2000);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("放弃");
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("保存");
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("关闭");
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("增加");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("删除");
    // The buttons leave the hint on their left its whole width.
    int x = 860;
    for (rt::CommandButton* b : {cb_4, cb_5, cb_1, cb_2, cb_3}) {
        b->move(x, 1760);
        b->resize(300, 100);
        x += 340;
    }
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("输入项目名称时自动生成拼音码");
    st_1->move(60, 1780);
    st_1->resize(780, 72);
    setBannerTitle("消费项目设置");
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 260);
    dw_1->resize(2460, 1440);
    dw_1->SetDataObject("d_sys_items");
    corefun::giveMeaning(*dw_1, "单价", corefun::Figure::Money, "单价");
    enableSave(false);

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->SetRowFocusIndicator(rt::dw::FocusIndicator::Hand);
        dw_1->Retrieve();
        dw_1->setFocus();
        return 0L;
    });
    dw_1->on("editchanged", [this](rt::EventArgs& a) {
        // Argument 1 is the column number: 3 is the name, so typing in the price, column 5, leaves
        // the initials alone.
        if (a.argLong(1) != 3) return 0L;
        const long row = dw_1->GetRow();
        // The text comes from the event, because the row does not hold the new value until the
        // edit is accepted. The initials are worked out from the whole name at each change, so
        // initials typed by hand last until the name is next edited.
        if (row >= 1) dw_1->SetItem(row, "拼音码", rt::Value(corefun::get_py(a.argString(2))));
        return 0L;
    });
    dw_1->on("itemchanged", [this](rt::EventArgs&) {
        enableSave(true);
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
    widgets::keepDbError(*dw_1, dbError_);
    cb_4->on("clicked", [this](rt::EventArgs&) {
        const long row = dw_1->InsertRow(0);
        dw_1->ScrollToRow(row);
        dw_1->SetRow(row);
        dw_1->SetColumn(1);
        // The new row takes what is typed next, as in the other set-up lists.
        dw_1->setFocus();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        if (dw_1->RowCount() < 1) return 0L;
        dw_1->DeleteRow(dw_1->GetRow());
        // A deletion is not an edit of a cell and raises no itemchanged, so the buttons are
        // switched on here.
        enableSave(true);
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        // Button 2, No, is the default, so a stray Enter does not drop the edits. Retrieve fills
        // the list again from the database, which discards pending changes, additions and
        // deletions.
        if (rt::messageBox("提问?", "是否放弃修改?", rt::Icon::Question, rt::Buttons::YesNo, 2) == 1) dw_1->Retrieve();
        enableSave(false);
        return 0L;
    });
    // 退出 asks for modified or new rows (rows only deleted are not; the close box asks nothing): Yes drops
    // them, No keeps the window.
    cb_3->on("clicked", [this](rt::EventArgs&) {
        corefun::closeAsking(*this);
        return 0L;
    });
    corefun::saveBeforeClosing(*this, {[this] {
                                           // AcceptText first moves a value still being typed into
                                           // the row; otherwise ModifiedCount would miss it.
                                           dw_1->AcceptText();
                                           return dw_1->ModifiedCount() > 0;
                                       },
                                       nullptr, "提问?", "修改后没有存盘,是否退出?", rt::Icon::Question, 2, false});
}

void w_sys_bargain_small_type_setting::enableSave(bool on) {
    cb_1->setEnabled(on);
    cb_2->setEnabled(on);
}

void w_sys_bargain_small_type_setting::save() {
    if (!corefun::gridPasses(*dw_1)) return;
    // Both counts matter: a list with two deleted rows and no edits has a modified count of 0 and
    // a deleted count of 2, and still has to be written.
    if (dw_1->ModifiedCount() == 0 && dw_1->DeletedCount() == 0) return;
    if (!widgets::codeTableRowPasses(*dw_1, itemMember())) return;
    // An item's category is one of the categories.
    if (!widgets::listedNamesPass(*dw_1, {{"项目类别", "item_category", "消费项目类别编号", "类别编号"}})) return;
    // The false argument leaves the rows' change flags set during the update, so a unit that fails
    // can be saved again with the same changes.
    widgets::writeListInUnit(*dw_1, [this] { return dw_1->Update(true, false); }, dbError_);
}

// Walks the rows from the top and stops at the first match. A code that is not in the list leaves
// the current row and the highlight as they were.
void w_sys_bargain_small_type_setting::showItem(const std::string& code) {
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        if (dw_1->GetItemString(r, "项目编号") != code) continue;
        dw_1->ScrollToRow(r);
        dw_1->SetRow(r);
        // Row 0 stands for the whole list: the old highlight goes before the new row gets it.
        dw_1->SelectRow(0, false);
        dw_1->SelectRow(r, true);
        dw_1->SetColumn("项目名称");
        dw_1->setFocus();
        return;
    }
}

}  // namespace sysmanager
