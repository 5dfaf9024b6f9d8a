/*
 * Builds the accident entry form and stores its row in accident_registration. Opening the window
 * leaves one blank row in dw_1, and the save button runs the checks of save() before a unit of
 * work writes the row. Both saving paths number new rows, update, commit and only then clear the
 * grid's change flags. The hook set up in the constructor watches those pending changes and calls
 * saveOnClosing() when the user chooses to save on the way out.
 */
#include "card/w_shigu_dengji.h"

#include "card/card_definitions.h"
#include "card/entry_form.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace card {

void giveAccidentMeanings(rt::dw::DataWindow& dw) {
    corefun::giveMeaning(dw, "损失金额", corefun::Figure::MoneyTotal, "损失金额");
    corefun::giveMeaning(dw, "赔付金额", corefun::Figure::MoneyTotal, "赔付金额");
}

w_shigu_dengji::w_shigu_dengji() : w_card_window(2800, 1500) {
    declareClass("w_shigu_dengji");
    registerCardDefinitions();
    setTitle("事故登记");
    setWindowType(rt::WindowType::Popup);
    st_3->setBackColor(0xC0C0C0L);  // RGB(192, 192, 192)
    r_1->setFillColor(0xC0C0C0L);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(kAccidentDataObject);
    giveAccidentMeanings(*dw_1);
    dw_1->move(40, 240);
    dw_1->resize(2700, 980);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存(F5)");
    cb_3->move(1950, 1260);
    cb_3->resize(380, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(2370, 1260);
    cb_2->resize(380, 110);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 220);
    gb_1->resize(2740, 1020);
    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(&corefun::sqlca());
        // The form edits a row that must already exist, so the grid is emptied and given one blank
        // row.
        dw_1->Reset();
        dw_1->InsertRow(0);
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        closeAsking();
        return 0L;
    });
    entryFormKeys(*this, *dw_1, *cb_3, 20);
    corefun::saveBeforeClosing(*this, {[this] { return corefun::listPending(*dw_1); }, [this] { saveOnClosing(); },
                                       "保存数据", "你是否要保存你所填写的数据？", rt::Icon::Question});
}

void w_shigu_dengji::save() {
    if (!corefun::gridPasses(*dw_1)) return;
    // With no current row the first one is taken; the row count check after it covers a grid
    // without rows.
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    if (dw_1->RowCount() < 1) return;
    const rt::Value plate = dw_1->GetItem(row, "车辆牌号");
    if (plate.isNull() || plate.toString().empty()) {
        rt::messageBox("提示", "车牌号码不能为空，请填写<车辆牌号>再登记!.....");
        return;
    }
    // The accident number is optional: null or blank text skips the duplicate check.
    const rt::Value number = dw_1->GetItem(row, "事故编号");
    const std::string trimmed = number.isNull() ? std::string() : rt::trim(number.toString());
    if (!trimmed.empty()) {
        // Other rows only: a saved row is not its own duplicate.
        rt::Value count = rt::Value(0LL);
        // The row's own key is bound twice, once for each placeholder. A new row has a null key,
        // so every stored row with the number counts; a saved row with key 7 leaves out row 7 and
        // counts the others.
        const rt::Value own = dw_1->GetItem(row, "登记编号");
        corefun::sqlca().selectInto("select count(*) from accident_registration where trim(\"事故编号\") = ? and "
                                    "(? is null or \"登记编号\" <> ?)",
                                    {&count}, {rt::Value(trimmed), own, own});
        if (count.toLong() > 0) {
            rt::messageBox("提示", "<登记编号>数据重复，请重新输入!.....");
            dw_1->setFocus();
            return;
        }
    }
    rt::sql::UnitOfWork unit(corefun::sqlca());
    // The order matters: new rows need their key before Update() writes them. Update(true, false)
    // keeps the change flags, so after a failed update or commit the row still counts as unsaved
    // and can be saved again; ResetUpdate() clears the flags only once the commit has succeeded.
    if (unit.ok() && numberNewRows(*dw_1, "accident_registration", "登记编号") && dw_1->Update(true, false) == 1 &&
        unit.commit() == 0) {
        dw_1->ResetUpdate();
        rt::messageBox("数据", "数据保存成功！");
        return;
    }
    corefun::failUnitSaying(unit, "数据", "数据保存失败！", rt::Icon::Information);
}

// Nothing is asked here: the question comes from the closing hook set up in the constructor, which
// the close request runs into.
void w_shigu_dengji::closeAsking() { rt::close(*this); }

void w_shigu_dengji::saveOnClosing() {
    if (!corefun::gridPasses(*dw_1)) return;
    rt::sql::UnitOfWork unit(corefun::sqlca());
    if (unit.ok() && numberNewRows(*dw_1, "accident_registration", "登记编号") && dw_1->Update(true, false) == 1 &&
        unit.commit() == 0) {
        dw_1->ResetUpdate();
        return;
    }
    // The entry stays for a correction instead of being lost with the window.
    corefun::failUnitSaying(unit, "错误！！！", "保存失败", rt::Icon::Information);
}

}  // namespace card
