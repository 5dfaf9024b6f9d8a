/*
 * Lays out one list between a banner and a row of buttons, and offers the query, delete and export
 * that a member can attach to them. Only the exit button is wired here. The open handler measures
 * the margins, and layout() places everything from those figures on each resize. Query, delete and
 * export are free functions on a list, which the methods call with dw_1.
 */
#include "widgets/w_grid_list.h"

#include <algorithm>
#include <filesystem>

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/grid_behaviour.h"
#include "widgets/w_banner_window.h"

namespace widgets {

w_grid_list::w_grid_list(const char* caption, const char* dataObject) {
    setTitle(caption);
    setWidth(3200);
    setHeight(1800);
    auto button = [this](const char* name, const char* text, int x, int order) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->setTabOrder(order);
        b->move(x, 1600);
        b->resize(330, 110);
        return b;
    };
    cb_查询 = button("cb_查询", "查询", 250, 10);
    cb_1 = button("cb_1", "新增", 620, 20);
    cb_修改 = button("cb_修改", "修改", 990, 30);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setVisible(false);
    cb_保存 = button("cb_保存", "保存", 1360, 40);
    cb_删除 = button("cb_删除", "删除", 1730, 50);
    cb_退出 = button("cb_退出", "退出", 2840, 80);
    cb_导入excel = button("cb_导入excel", "导出Excel", 2100, 60);
    cb_取销 = button("cb_取销", "取消", 2470, 70);
    cb_取销->setVisible(false);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(caption);
    st_3->setWeight(700);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band
    st_3->move(60, 40);
    st_3->resize(1500, 100);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(kBannerPicture);
    p_1->move(2900, 0);
    p_1->resize(300, 180);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 0);
    gb_2->resize(3200, 190);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->resize(3000, 180);
    cb_查找 = button("cb_查找", "查找", 2470, 90);
    cb_查找->setVisible(false);
    dw_上级部门 = add<rt::dw::DataWindow>("dw_上级部门");
    dw_上级部门->setVisible(false);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(dataObject);
    dw_1->move(40, 220);
    dw_1->resize(3100, 1340);

    // The list grows with the window, the button row keeps to the bottom (退出 to the right) and the banner
    // spans the width, maximised too.
    setResizable(true);
    setMaxBox(true);
    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        // Measured at open rather than in the constructor, so what a member's constructor moved or
        // resized counts. With the sizes set above: 3200 - (40 + 3100) = 60 right of the list,
        // 1800 - 1600 = 200 below the row's top, 3200 - 2840 = 360 for 退出, 1600 - (220 + 1340) =
        // 40 between list and row.
        listRight_ = width() - (dw_1->x() + dw_1->width());
        buttonsBottom_ = height() - cb_退出->y();
        exitRight_ = width() - cb_退出->x();
        listGap_ = cb_退出->y() - (dw_1->y() + dw_1->height());
        // The row: every button on the line of 退出, a member's own ones too.
        buttonRow_.clear();
        for (const auto& c : controls())
            if (auto* b = dynamic_cast<rt::CommandButton*>(c.get()); b && b->y() == cb_退出->y()) buttonRow_.push_back(b);
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    cb_退出->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        // A click outside the rows passes 0 and leaves the current row, the one modifyByKey and
        // confirmedDelete act on.
        if (a.argLong(2) > 0) dw_1->SetRow(a.argLong(2));
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
}

void w_grid_list::layout() {
    if (buttonsBottom_ <= 0) return;  // not measured yet: the window is still opening
    // At height 2000, with margins 200 and 40, the row goes to y 1800 and the list gets 1800 - 40
    // - 220 = 1540. The lower bound stops the row listGap_ below the list's top, where the list's
    // height is 0.
    const int y = std::max(dw_1->y() + listGap_, height() - buttonsBottom_);
    for (rt::CommandButton* b : buttonRow_) b->setY(y);
    // Stops 40 right of cb_取销, whose place counts even while it is hidden.
    cb_退出->setX(std::max(cb_取销->x() + cb_取销->width() + 40, width() - exitRight_));
    dw_1->setWidth(std::max(0, width() - dw_1->x() - listRight_));
    dw_1->setHeight(std::max(0, y - listGap_ - dw_1->y()));
    p_1->setX(std::max(0, width() - p_1->width()));
    r_1->setWidth(std::max(0, width() - p_1->width() + 100));
    gb_2->setWidth(width());
}

void w_grid_list::openListMode() {
    dw_1->SetTransObject(&corefun::sqlca());
    dw_1->Retrieve();
}

void conditionQuery(rt::dw::DataWindow& list) {
    list.SetSort("");
    rt::openWithParm("w_dw_filter", rt::Parm(&list));
    list.Retrieve();
    list.Filter();
    if (list.RowCount() > 0) {
        list.SetRow(1);
        list.ScrollToRow(1);
        return;
    }
    rt::messageBox("提示", kGridListNothingFound, rt::Icon::Exclamation, rt::Buttons::OK, 1);
    // Filtering only moves rows already read in or out of view, so clearing the filter shows them
    // all without another Retrieve.
    list.SetFilter("");
    list.Filter();
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument.
void w_grid_list::conditionQuery() { widgets::conditionQuery(*dw_1); }

void w_grid_list::plainOpen(const std::string& window) { rt::open(window); }

// AcceptText comes first so that a key still being typed is the one read. Without a current row
// the window opens all the same, with an empty key.
void w_grid_list::modifyByKey(const std::string& keyColumn, const std::string& window) {
    dw_1->AcceptText();
    const long row = dw_1->GetRow();
    const std::string key = row > 0 ? dw_1->GetItemString(row, keyColumn) : std::string();
    rt::message().stringParm = key;
    rt::openWithParm(window, rt::Parm(key));
}

void w_grid_list::confirmedDelete() { widgets::confirmedDelete(*dw_1); }

void confirmedDelete(rt::dw::DataWindow& list, const std::function<std::string(long row)>& keptBy) {
    const long row = list.GetRow();
    if (rt::messageBox("注意", kGridListDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) == 1 && row > 0) {
        // Begun only after the yes, so no lock is held while the question waits. If it cannot
        // begin, keptBy is not asked and the else branch reports the failure.
        rt::sql::UnitOfWork unit(corefun::sqlca());
        // Asked inside the unit, which holds the write lock: nothing can come to hold the row meanwhile.
        const std::string kept = unit.ok() && keptBy ? keptBy(row) : std::string();
        if (!kept.empty()) {
            // Rolled back before the message, so the write lock is not held until the user
            // answers.
            unit.rollback();
            rt::messageBox("注意", kept, rt::Icon::Exclamation);
        } else {
            list.DeleteRow(row);
            // Update leaves the change flags alone (second argument false); they are reset only
            // once endListSave reports success. After a failure the Retrieve below brings the
            // deleted row back into the list.
            if (corefun::endListSave(unit, unit.ok() && list.Update(true, false) == 1, "注意", "数据保存失败!"))
                list.ResetUpdate();
        }
    }
    list.SetTransObject(corefun::SQLCA());
    list.Retrieve();
}

void w_grid_list::exportExcel() { widgets::exportExcel(*dw_1); }

void exportExcel(rt::dw::DataWindow& list) {
    std::string path, name;
    const int chosen =
        rt::getFileSaveNameCallerAsks("请输入保存的文件名", path, name, "xls", "excel files(*.xls),*.xls");
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as not existing,
    // and no question is asked.
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        if (rt::messageBox("保存", "文件" + path + "已经存在，是否要覆盖?", rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
            return;
    }
    if (chosen != 1) return;
    if (list.saveShownAsExcel(path) == 1)
        rt::messageBox("成功", kGridListExported, rt::Icon::Information, rt::Buttons::OK);
    else
        rt::messageBox("提示", std::string(rt::dw::kSaveFailed) + "\r\n" + list.saveError(), rt::Icon::Exclamation,
                       rt::Buttons::OK);
}

}  // namespace widgets
