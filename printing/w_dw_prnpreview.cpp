/*
 * Shows a copy of a report and drives its zoom, page position and rulers through the report's own
 * properties. The constructor builds the tool row and wires the handlers; opening fills the copy,
 * switches it to preview mode, disables the tools and shows a waiting message, then posts ue_scale
 * to undo that and ue_setpage to work out the page label. Paging and scrolling post ue_setpage
 * again. The scale box's text is the zoom value that the arrows step, and is_scale holds the text
 * to fall back on.
 */
#include "printing/w_dw_prnpreview.h"

#include <cstdio>
#include <cstdlib>

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "widgets/print_services.h"

namespace printing {

namespace {

// Strips blanks only, so tabs stay. Text of nothing but blanks returns early, as there is no first
// character to cut from; in "  90 " the cut runs from index 2 to 3 and gives "90".
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The %g form drops trailing zeros, so one step down from 100 reads 99 and not 99.000000.
std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

w_dw_prnpreview::w_dw_prnpreview() {
    declareClass("w_dw_prnpreview");
    setTitle("打印预览");
    setWidth(3200);
    setHeight(2200);
    // The report area follows the window's size.
    setResizable(true);
    setMaxBox(true);
    auto text = [this](const char* name, const char* t, int x, int w) {
        auto* s = add<rt::StaticText>(name);
        s->setText(t);
        s->move(x, 36);
        s->resize(w, 72);
        return s;
    };
    auto button = [this](const char* name, const char* t, int x) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(t);
        b->move(x, 20);
        b->resize(280, 100);
        return b;
    };
    st_page = text("st_page", "", 2500, 600);
    st_msg = text("st_msg", "", 0, 0);
    st_msg->setVisible(false);
    st_3 = text("st_3", "%", 2420, 60);
    vsb_scale = add<rt::VScrollBar>("vsb_scale");
    vsb_scale->move(2360, 20);
    vsb_scale->resize(60, 100);
    cb_print = button("cb_print", "打印", 920);
    cb_option = button("cb_option", "打印设置", 1210);
    st_2 = text("st_2", "比例:", 2000, 160);
    cb_rule = button("cb_rule", "标尺", 630);
    cb_close = button("cb_close", "关闭", 1500);
    cb_next = button("cb_next", "下一页", 310);
    cb_prior = button("cb_prior", "上一页", 20);
    sle_scale = add<rt::SingleLineEdit>("sle_scale");
    sle_scale->move(2160, 24);
    sle_scale->resize(200, 88);
    st_edge = add<rt::StaticText>("st_edge");
    dw_print = add<rt::dw::DataWindow>("dw_print");
    // Must come after cb_next, dw_print and st_edge are made, because it reads the first and moves
    // the other two.
    layoutReport();

    on("open", [this](rt::EventArgs&) {
        rt::Message& m = rt::message();
        const std::string name = m.stringParm;
        // The object in the message is looked at only when the name is blank; a name takes
        // precedence.
        if (trimmed(name).empty()) {
            rt::Object* o = m.object();
            // A control is copied without a new query. Create comes first so that the state is set
            // on the same layout, and Sort precedes GroupCalc because group breaks are found
            // between neighbouring rows.
            if (auto* control = dynamic_cast<rt::dw::DataWindow*>(o)) {
                dw_print->Create(control->Describe("datawindow.syntax"));
                dw_print->SetFullState(control->GetFullState());
                dw_print->Sort();
                dw_print->GroupCalc();
            } else if (auto* store = dynamic_cast<rt::dw::Engine*>(o)) {
                // An engine gives only the name of its report; the rows are fetched again through
                // sqlca, so changes not yet saved in it do not appear here. The report and its
                // connection must be set before Retrieve.
                dw_print->SetDataObject(store->DataObject());
                dw_print->SetTransObject(&corefun::sqlca());
                dw_print->Retrieve();
            }
        } else {
            dw_print->SetDataObject(name);
            dw_print->SetTransObject(&corefun::sqlca());
            dw_print->Retrieve();
        }
        dw_print->ObjectProperty("DataWindow.Print.Preview") = rt::Value(std::string("yes"));
        // The tools stay off until the posted ue_scale runs, which is after this handler has
        // returned.
        setButtons(false);
        sle_scale->setEnabled(false);
        st_page->setVisible(false);
        rt::openWithParm("w_message", rt::Parm("正在接收数据.."));
        // Only the printer's default, 0, is replaced by upright, 2; a report that asks for
        // landscape, 1, keeps it.
        if (dw_print->Describe("DataWindow.Print.Orientation") == "0")
            dw_print->ObjectProperty("DataWindow.Print.Orientation") = rt::Value(std::string("2"));
        postEvent("ue_scale");
        postEvent("ue_setpage");
        dw_print->ObjectProperty("DataWindow.Print.Preview.Rulers") = rt::Value(std::string("yes"));
        // The tool row keeps its place: never narrower than its page text needs.
        rt::setLeastSize(*this, st_page->x() + st_page->width() + 20, 1000);
        return 0L;
    });
    on("ue_scale", [this](rt::EventArgs&) {
        sle_scale->setText("100");
        // Looked up by name because no pointer to it is kept; if it is no longer open, nothing is
        // closed.
        if (rt::Window* msg = rt::app().findWindow("w_message")) rt::close(*msg);
        dw_print->setVisible(true);
        setButtons(true);
        sle_scale->setEnabled(true);
        st_page->setVisible(true);
        return 0L;
    });
    on("ue_setpage", [this](rt::EventArgs&) {
        // A reply that is not a number counts as 0. With row 41 first in view on page 3 of 5,
        // page() is evaluated for row 41 and the label reads 第3页（共5页）.
        const int count = static_cast<int>(std::strtol(dw_print->Describe("evaluate('pagecount()',1)").c_str(), nullptr, 10));
        // The page shown is the page of its first row; a sheet without rows of its own is the one the
        // summary runs onto after the last row's sheet: the last one.
        const long first = std::strtol(dw_print->Describe("datawindow.firstrowonpage").c_str(), nullptr, 10);
        if (first > 0)
            ii_page = static_cast<int>(std::strtol(
                dw_print->Describe("evaluate('page()'," + std::to_string(first) + ")").c_str(), nullptr, 10));
        else
            ii_page = dw_print->RowCount() > 0 ? count : 1;
        st_page->setText("第" + std::to_string(ii_page) + "页（共" + std::to_string(count) + "页）");
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layoutReport();
        return 0L;
    });
    vsb_scale->on("linedown", [this](rt::EventArgs&) {
        const double v = std::strtod(sle_scale->text().c_str(), nullptr);
        // At 10 the text stays as it is, and the same zoom is simply written again below.
        if (v > 10) sle_scale->setText(numberText(v - 1));
        dw_print->ObjectProperty("DataWindow.Print.Preview.Zoom") = rt::Value(sle_scale->text());
        return 0L;
    });
    vsb_scale->on("lineup", [this](rt::EventArgs&) {
        const double v = std::strtod(sle_scale->text().c_str(), nullptr);
        // The upper end works alike: 399 steps to 400, and 400 stays.
        if (v < 400) sle_scale->setText(numberText(v + 1));
        dw_print->ObjectProperty("DataWindow.Print.Preview.Zoom") = rt::Value(sle_scale->text());
        return 0L;
    });
    sle_scale->on("getfocus", [this](rt::EventArgs&) {
        // Saved for the modified handler, which puts this text back when the new entry is refused.
        is_scale = trimmed(sle_scale->text());
        sle_scale->selectText(1, static_cast<int>(sle_scale->text().size()));
        return 0L;
    });
    sle_scale->on("modified", [this](rt::EventArgs&) {
        // Text such as "abc" parses as 0 and is refused like 9 or 450: the saved text returns and
        // the report's zoom is not touched.
        const long v = std::strtol(sle_scale->text().c_str(), nullptr, 10);
        if (v < 10 || v > 400) sle_scale->setText(is_scale);
        else dw_print->ObjectProperty("DataWindow.Print.Preview.Zoom") = rt::Value(sle_scale->text());
        // With the focus moved away, the next visit to the box fires getfocus again and saves the
        // accepted text as the new fallback.
        cb_rule->setFocus();
        return 0L;
    });
    cb_rule->on("clicked", [this](rt::EventArgs&) {
        const bool on = dw_print->Describe("DataWindow.Print.Preview.Rulers") == "yes";
        dw_print->ObjectProperty("DataWindow.Print.Preview.Rulers") = rt::Value(std::string(on ? "no" : "yes"));
        return 0L;
    });
    cb_next->on("clicked", [this](rt::EventArgs&) {
        dw_print->ScrollNextPage();
        // Posted rather than triggered, so the page is worked out after this click has been
        // handled.
        postEvent("ue_setpage");
        return 0L;
    });
    cb_prior->on("clicked", [this](rt::EventArgs&) {
        dw_print->ScrollPriorPage();
        postEvent("ue_setpage");
        return 0L;
    });
    // Paging by the scroll bar, the wheel or the buttons: the label follows.
    dw_print->on("scrollvertical", [this](rt::EventArgs&) {
        postEvent("ue_setpage");
        return 0L;
    });
    cb_print->on("clicked", [this](rt::EventArgs&) {
        widgets::printGridTelling(*dw_print);
        return 0L;
    });
    cb_option->on("clicked", [this](rt::EventArgs&) {
        // The dialog writes into the preview's own copy; its OK has the page label follow.
        rt::openWithParm("w_dw_prnpreview_printer", rt::Parm(static_cast<rt::Object*>(dw_print)));
        return 0L;
    });
    cb_close->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_dw_prnpreview::setButtons(bool on) {
    // Paging and printing need rows, so on an empty report they stay off even when on is true,
    // while closing, set-up and rulers remain available.
    const bool rows = dw_print->RowCount() > 0;
    cb_close->setEnabled(on);
    cb_option->setEnabled(on);
    cb_rule->setEnabled(on);
    cb_next->setEnabled(on && rows);
    cb_print->setEnabled(on && rows);
    cb_prior->setEnabled(on && rows);
}

void w_dw_prnpreview::layoutReport() {
    // The space below the buttons equals the space above them: 2 * 20 + 100 = 140, so a window
    // 2200 high leaves 2060 for the report. st_edge gets the same rectangle.
    const int top = 2 * cb_next->y() + cb_next->height();
    for (rt::Control* c : {static_cast<rt::Control*>(dw_print), static_cast<rt::Control*>(st_edge)}) {
        c->move(0, top);
        c->resize(width(), height() - top);
    }
}

}  // namespace printing
