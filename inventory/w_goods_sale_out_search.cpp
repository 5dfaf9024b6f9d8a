#include "inventory/w_goods_sale_out_search.h"

#include <cstdio>

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "inventory/goods_definitions.h"
#include "inventory/w_pick_report.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "toolbar/pfc_n_cst_resize.h"
#include "toolbar/w_diglog.h"

namespace inventory {

namespace {

// "全部" admits every value; any other text is matched as it stands (LIKE with its wildcards escaped).
rt::Value likeArgument(const std::string& text) {
    if (text == "全部") return rt::Value("%%");
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return rt::Value(out);
}

}  // namespace

namespace {

MovementReportSettings movementSettings() {
    registerGoodsDefinitions();
    return {kMovementTitle, "d_goods_sale_out_search", "d_out_kinds", "出库类型", "出库类型", "全部",
            "d_out_items", "项目名称", "商品名称", "全部"};
}

}  // namespace

w_goods_sale_out_search::w_goods_sale_out_search() : w_goods_sale_out_search(movementSettings()) {
    declareClass("w_goods_sale_out_search");
}

w_goods_sale_out_search::w_goods_sale_out_search(const MovementReportSettings& settings) {
    setTitle(settings.title);
    setWindowType(rt::WindowType::Main);
    resize(3660, 2100);
    // The result list and its buttons follow the window's size through the resize service.
    setResizable(true);
    setMaxBox(true);
    idt_start = rt::Value::null(rt::Kind::DateTime);
    idt_end = rt::Value::null(rt::Kind::DateTime);

    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    sle_收银员 = add<rt::SingleLineEdit>("sle_收银员");
    sle_商品类别 = add<rt::SingleLineEdit>("sle_商品类别");
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_1 = add<rt::CommandButton>("cb_1");
    p_1 = add<rt::Picture>("p_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_3 = add<rt::GroupBox>("gb_3");
    r_1 = add<rt::Rectangle>("r_1");
    pb_1 = add<rt::PictureButton>("pb_1");
    pb_2 = add<rt::PictureButton>("pb_2");
    uo_1 = add<search::uo_date_sec>("uo_1");
    st_3 = add<rt::StaticText>("st_3");
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    // Left to right as the window reads: the period, the two pick boxes, the result, the buttons. The pick
    // lists show when the user comes to their boxes, not over the result grid as the window opens.
    // (every control starts at 10, so these come before the rest)
    int order = 1;
    for (rt::Control* c : std::initializer_list<rt::Control*>{uo_1, sle_收银员, sle_商品类别, dw_1, cb_1, cb_3, cb_2})
        c->setTabOrder(order++);

    r_1->resize(3660, 140);
    st_3->setText(settings.title);
    st_3->move(60, 30);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(2000, 100);
    uo_1->move(40, 180);  // the period selector is 2160 wide: the pick boxes start after it
    gb_3->setText(settings.firstCaption);
    // Each pick box shows a code and a name whole ("admin|系统管理员").
    gb_3->move(2220, 160);
    gb_3->resize(700, 200);
    sle_收银员->move(2250, 230);
    sle_收银员->resize(570, 90);
    sle_收银员->setText(settings.firstText);
    pb_2->move(2820, 230);
    pb_2->resize(90, 90);
    pb_2->setText("▼");
    gb_1->setText(settings.secondCaption);
    gb_1->move(2930, 160);
    gb_1->resize(700, 200);
    sle_商品类别->move(2960, 230);
    sle_商品类别->resize(570, 90);
    sle_商品类别->setText(settings.secondText);
    pb_1->move(3530, 230);
    pb_1->resize(90, 90);
    pb_1->setText("▼");
    dw_3->move(2250, 320);
    dw_3->resize(660, 700);
    dw_3->setVisible(false);
    dw_3->SetDataObject(settings.firstObject);
    dw_2->move(2960, 320);
    dw_2->resize(660, 700);
    dw_2->setVisible(false);
    dw_2->SetDataObject(settings.secondObject);
    dw_1->move(40, 400);
    dw_1->resize(3580, 1460);
    dw_1->SetDataObject(settings.reportObject);
    gb_2->move(20, 150);
    gb_2->resize(3660, 240);
    int x = 2360;
    for (auto [b, t] : {std::pair{cb_1, "查询(F4)"}, {cb_3, "打印(F5)"}, {cb_2, "关闭"}}) {
        b->setText(t);
        b->move(x, 1900);
        b->resize(380, 100);
        x += 420;
    }
    kinds_ = std::make_unique<TypeAheadPick>(*sle_收银员, *dw_3, *pb_2, TypeAheadSettings{settings.firstColumn, settings.firstColumn, false});
    items_ = std::make_unique<TypeAheadPick>(*sle_商品类别, *dw_2, *pb_1, TypeAheadSettings{settings.secondColumn, settings.secondColumn, false});

    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        for (rt::dw::DataWindow* d : {dw_2, dw_3}) {
            d->SetTransObject(corefun::SQLCA());
            d->Retrieve();
        }
        items_->loaded();
        kinds_->loaded();
        of_switch_resize(true);
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        of_switch_resize(false);
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        switch (a.argLong(0)) {
            case rt::KeyEscape: rt::close(*this); return 1L;
            case rt::KeyF4: query(); return 1L;
            case rt::KeyF5: print(); return 1L;
            case rt::KeyPageDown: dw_1->ScrollNextPage(); return 1L;
            case rt::KeyPageUp: dw_1->ScrollPriorPage(); return 1L;
            case rt::KeyDown:
            case rt::KeyUp: {
                // The period's fields step their date or their list with the arrows; the result list stays.
                for (rt::GraphicObject* o = focusedControl(); o; o = o->parentObject())
                    if (o == uo_1) return 0L;
                const long row = dw_1->GetRow() + (a.argLong(0) == rt::KeyDown ? 1 : -1);
                if (row >= 1 && row <= dw_1->RowCount()) dw_1->SetRow(row);
                dw_1->SelectRow(0, false);
                if (dw_1->GetRow() > 0) dw_1->SelectRow(dw_1->GetRow(), true);
                return 1L;
            }
            // Enter presses a focused command button, then moves the focus on as Tab would (confirming a
            // pick box's text on the way).
            case rt::KeyEnter:
                if (auto* b = dynamic_cast<rt::CommandButton*>(focusedControl())) b->triggerEvent("clicked");
                if (isValid()) focusNext();
                return 1L;
            default: return 0L;
        }
    });
    on("resize", [this](rt::EventArgs& a) {
        p_1->move(width() - p_1->width(), p_1->y());
        r_1->resize(width() - p_1->width() + 100, r_1->height());
        gb_2->resize(width(), gb_2->height());
        if (resize_) resize_->ue_resize(a.arg(0), rt::Value(workSpaceWidth()), rt::Value(workSpaceHeight()));
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        query();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        print();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1) return 0L;
        dw_1->SelectRow(0, false);
        dw_1->SelectRow(row, true);
        dw_1->SetRow(row);
        return 0L;
    });
}

bool w_goods_sale_out_search::readPeriod() {
    uo_1->of_get_range(idt_start, idt_end);
    if (!idt_start.isNull() && !idt_end.isNull() && idt_start.toDateTime() > idt_end.toDateTime()) {
        rt::messageBox("提示", toolbar::kStartAfterEnd, rt::Icon::Information, rt::Buttons::OK);
        return false;
    }
    return true;
}

void w_goods_sale_out_search::query() {
    if (!readPeriod()) return;
    const rt::Value kind = likeArgument(sle_收银员->text());
    const rt::Value item = likeArgument(sle_商品类别->text());
    auto notice = rt::openWithParm("w_message", rt::Parm(kCounting));
    dw_1->SetTransObject(corefun::SQLCA());
    const long rows = dw_1->Retrieve({idt_start, idt_end, item, kind});
    if (notice.isValid()) rt::close(notice);
    if (rows < 1) rt::messageBox(kNoDataTitle, kNoData, rt::Icon::Information, rt::Buttons::OK);
}

void w_goods_sale_out_search::print() {
    if (dw_1->RowCount() < 1) {
        rt::messageBox("提示", kNothingToPrint, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    corefun::printReport(dw_1, kMovementTitle);
}

w_goods_sale_out_search::~w_goods_sale_out_search() = default;

int w_goods_sale_out_search::of_switch_resize(bool on) {
    if (!on) {
        if (resize_) resize_->destroy();
        resize_.reset();
        return 1;
    }
    if (resize_) return 1;
    resize_ = std::make_shared<toolbar::pfc_n_cst_resize>();
    // The list grows with the window; the query, print and close buttons keep to its lower right corner.
    resize_->of_set_orig_size(rt::Value(dw_1->x() + dw_1->width()), rt::Value(cb_1->y() + cb_1->height() + 50));
    resize_->of_register_percent(dw_1, rt::Value(0), rt::Value(0), rt::Value(100), rt::Value(100));
    for (rt::Control* b : {static_cast<rt::Control*>(cb_1), static_cast<rt::Control*>(cb_2), static_cast<rt::Control*>(cb_3)})
        resize_->of_register_percent(b, rt::Value(100), rt::Value(100), rt::Value(0), rt::Value(0));
    return 1;
}

}  // namespace inventory
