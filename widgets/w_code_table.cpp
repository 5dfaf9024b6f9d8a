#include "widgets/w_code_table.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace widgets {

w_code_table::w_code_table(const char* caption, const char* dataObject, const Columns& columns) : columns_(columns) {
    setTitle(caption);
    setWindowType(rt::WindowType::Popup);
    setWidth(1900);
    setHeight(1600);
    p_1 = add<rt::Picture>("p_1");
    p_1->move(1400, 0);
    p_1->resize(500, 200);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->resize(1500, 200);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(caption);
    st_3->setWeight(700);
    st_3->move(60, 60);
    st_3->resize(1200, 90);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 190);
    gb_2->resize(1900, 20);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(dataObject);
    dw_1->move(60, 260);
    dw_1->resize(1300, 1200);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(30, 220);
    gb_1->resize(1360, 1270);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->move(1420, 220);
    gb_4->resize(440, 1270);
    auto button = [this](const char* name, const char* text, int y) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(1480, y);
        b->resize(330, 110);
        return b;
    };
    cb_1 = button("cb_1", "增加", 300);
    cb_4 = button("cb_4", "保存", 460);
    cb_5 = button("cb_5", "删除", 620);
    cb_6 = button("cb_6", "关闭", 780);

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(&corefun::sqlca());
        if (dw_1->Retrieve() > 0) dw_1->SetRow(dw_1->RowCount());
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        addRow();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        confirmedDelete();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_code_table::layout() {
    const int w = width();
    p_1->setX(w - p_1->width());
    r_1->setWidth(w - p_1->width() + 100);
    gb_2->setWidth(w);
}

void w_code_table::addRow() {
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn(1);
    dw_1->setFocus();
}

int w_code_table::save() {
    dw_1->AcceptText();
    const long row = dw_1->GetRow();
    if (dw_1->ModifiedCount() + dw_1->DeletedCount() == 0) return 0;
    // The current row is examined when it is new or changed; a stored row left as it was is not.
    const auto status = row > 0 ? dw_1->GetItemStatus(row, 0) : rt::dw::RowStatus::NotModified;
    if (row > 0 && status != rt::dw::RowStatus::NotModified) {
        const rt::Value code = dw_1->GetItem(row, columns_.code), name = dw_1->GetItem(row, columns_.name);
        if (code.isNull() || code.toString().empty()) {
            rt::messageBox("提示", columns_.emptyCode);
            return 0;
        }
        if (name.isNull() || name.toString().empty()) {
            rt::messageBox("提示", columns_.emptyName);
            return 0;
        }
        // Stored rows other than this one (its own key, as retrieved, does not count).
        const rt::Value own = status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified
                                  ? rt::Value::null(rt::Kind::String)
                                  : dw_1->GetItem(row, columns_.code, rt::dw::Buffer::Primary, true);
        auto stored = [&](const char* column, const rt::Value& v) {
            rt::Value n = rt::Value(0LL);
            corefun::sqlca().selectInto(std::string("select count(*) from ") + columns_.table + " where \"" + column +
                                            "\" = ? and (? is null or \"" + columns_.code + "\" <> ?)",
                                        {&n}, {v, own, own});
            return n.toLong();
        };
        if (stored(columns_.code, code) > 0) {
            rt::messageBox("提示", columns_.repeatedCode);
            dw_1->setFocus();
            return 0;
        }
        if (stored(columns_.name, name) > 0) {
            rt::messageBox("提示", columns_.repeatedName);
            dw_1->setFocus();
            return 0;
        }
    }
    return writeList();
}

int w_code_table::writeList() {
    rt::sql::UnitOfWork unit(corefun::sqlca());
    if (unit.ok() && dw_1->Update(true, false) == 1 && unit.commit() == 0) {
        dw_1->ResetUpdate();
        rt::messageBox("数据", kCodeTableSaved);
        return 1;
    }
    unit.rollback();
    return -1;
}

void w_code_table::confirmedDelete() {
    const long row = dw_1->GetRow();
    if (rt::messageBox("注意", "是否真的删除当前行数据？", rt::Icon::Question, rt::Buttons::YesNo, 1) == 1 && row > 0) {
        dw_1->DeleteRow(row);
        rt::sql::UnitOfWork unit(corefun::sqlca());
        if (unit.ok() && dw_1->Update(true, false) == 1 && unit.commit() == 0) dw_1->ResetUpdate();
        else unit.rollback();
    }
    dw_1->Retrieve();
}

}  // namespace widgets
