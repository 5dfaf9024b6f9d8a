#include "printing/preview_window.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "printing/gf_dw_printpreview_popup.h"
#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/dw/present_paging.h"

namespace printing {

namespace {

// A whole number at the start of a text ("120%" is 120), 0 when there is none.
long leadingNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    long n = 0;
    std::from_chars(s.data() + i, s.data() + s.size(), n);
    return n;
}

}  // namespace

preview_window::preview_window(bool receipt) : receipt_(receipt) {
    setWidth(3600);
    setHeight(2400);
    // The sheet takes the room the window is given: resized and maximised, the buttons keep to the right.
    setResizable(true);
    setMaxBox(true);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->move(9, 9);
    dw_print->resize(3200, 2280);
    auto text = [this](const char* name, const char* caption, int y) {
        auto* t = add<rt::StaticText>(name);
        t->setText(caption);
        t->move(3250, y);
        t->resize(320, 64);
        return t;
    };
    auto button = [this](const char* name, const char* caption, int y) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(caption);
        b->move(3250, y);
        b->resize(320, 96);
        return b;
    };
    st_scale = text("st_scale", "预览比例", 20);
    cbx_rule = add<rt::CheckBox>("cbx_rule");
    cbx_rule->setText("标尺");
    cbx_rule->setChecked(true);
    cbx_rule->move(3250, 190);
    cbx_rule->resize(320, 64);
    st_1 = text("st_1", "页", 280);
    st_1->resize(60, 64);
    em_page = add<rt::EditMask>("em_page");
    em_page->setDisplayOnly(true);
    em_page->move(3314, 280);
    em_page->resize(256, 72);
    st_font = text("st_font", "显示比例", 380);
    ddlb_pre = add<rt::DropDownListBox>("ddlb_pre");
    for (const char* z : {"200%", "150%", "100%", "75%", "50%", "30%"}) ddlb_pre->addItem(z);
    ddlb_pre->move(3250, 100);
    ddlb_pre->resize(320, 400);
    em_font = add<rt::EditMask>("em_font");
    em_font->move(3250, 460);
    em_font->resize(320, 80);
    cb_font_1 = add<rt::CommandButton>("cb_font_1");
    cb_font_1->setText("-");
    cb_font_1->move(3259, 550);
    cb_font_1->resize(80, 72);
    cb_font_2 = add<rt::CommandButton>("cb_font_2");
    cb_font_2->setText("+");
    cb_font_2->move(3481, 550);
    cb_font_2->resize(80, 72);
    cb_first = button("cb_first", "首页", 700);
    cb_prior = button("cb_prior", "上一页", 810);
    cb_next = button("cb_next", "下一页", 920);
    cb_last = button("cb_last", "末页", 1030);
    cb_option = button("cb_option", "打印选项", 1200);
    cb_printer = button("cb_printer", "打印设置", 1310);
    cb_print = button("cb_print", "打印", 1420);
    cb_exit = button("cb_exit", "关闭", 1590);

    on("open", [this](rt::EventArgs&) {
        idw_source = rt::message().objectAs<rt::dw::DataWindow>();
        rt::dw::DataWindow& src = *idw_source;
        dw_print->Create(src.Describe("datawindow.syntax"));
        dw_print->SetFullState(src.GetFullState());
        dw_print->Modify("datawindow.print.preview=yes datawindow.print.preview.rulers=yes");
        if (!rt::dw::pagingOf(dw_print)) own_paging_ = std::make_unique<rt::dw::Presenter>(*dw_print);
        ue_set_page();
        std::string name = dw_print->Describe("datawindow.print.documentname");
        if (name == "?" || name == "!") name.clear();
        // A report without a document name is headed by the word alone, not after two blanks.
        const std::string what = receipt_ ? "单据预览" : "预览";
        setTitle(name.empty() ? what : name + "  " + what);
        // The buttons keep their heights in the right-hand column: the window is never shorter than the last of
        // them needs, nor narrower than the column and some of the sheet.
        rt::setLeastSize(*this, 1600, cb_exit->y() + cb_exit->height() + 40);
        ddlb_pre->selectItem("100%");
        ddlb_pre->setText("100%");
        em_font->setText("100");
        cb_exit->setFocus();
        if (dw_print->RowCount() == 0) {
            rt::messageBox("警告", kNothingToPrint);
            postEvent("ue_close");
        }
        return 0L;
    });
    on("ue_close", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // Back from the print settings (which do not wait for the operator): the paper, margins or scale
    // chosen there may have paged the report again.
    on("activate", [this](rt::EventArgs&) {
        postEvent("ue_set_page");
        return 0L;
    });
    on("ue_set_page", [this](rt::EventArgs&) {
        ue_set_page();
        return 0L;
    });
    on("resize", [this](rt::EventArgs& a) {
        layout(a.argLong(1), a.argLong(2));
        return 0L;
    });
    if (!receipt_) {
        on("key", [this](rt::EventArgs& a) {
            if (a.argLong(0) == rt::KeyEscape) rt::close(*this);
            return 0L;
        });
        on("ue_zoom", [this](rt::EventArgs& a) {
            ue_zoom(a.argString(0));
            return 0L;
        });
        dw_print->on("clicked", [this](rt::EventArgs&) {
            wf_click_zoom();
            return 0L;
        });
        dw_print->on("rbuttondown", [this](rt::EventArgs&) {
            ib_zoom_out_mode = ib_zoom_in_mode = ib_pan_mode = ib_dragging = false;
            return 0L;
        });
        dw_print->on("ue_lbuttondown", [this](rt::EventArgs& a) {
            wf_drag_start(a.argLong(1), a.argLong(2));  // [flags, x, y]
            return 0L;
        });
        // The first move with the left button held starts a drag; a move without it ends the drag, so the
        // preview does not go on panning after the button is let go.
        dw_print->on("ue_mousemove", [this](rt::EventArgs& a) {
            const bool left = (a.argLong(0) & 1) != 0;
            if (!left) {
                ib_dragging = false;
                return 0L;
            }
            if (!ib_dragging) {
                wf_drag_start(a.argLong(1), a.argLong(2));
                return 0L;
            }
            wf_drag_move(a.argLong(1), a.argLong(2));
            return 0L;
        });
    }
    cbx_rule->on("clicked", [this](rt::EventArgs&) {
        dw_print->Modify(std::string("DataWindow.Print.Preview.Rulers=") + (cbx_rule->checked() ? "Yes" : "No"));
        return 0L;
    });
    ddlb_pre->on("selectionchanged", [this](rt::EventArgs&) {
        wf_list_zoom();
        return 0L;
    });
    em_font->on("modified", [this](rt::EventArgs&) {
        wf_typed_zoom();
        return 0L;
    });
    const std::pair<rt::CommandButton*, int> steps[] = {{cb_font_1, -5}, {cb_font_2, 5}};
    for (auto [b, step] : steps)
        b->on("clicked", [this, step](rt::EventArgs&) {
            if (em_font->text().empty()) em_font->setText("100");
            em_font->setText(std::to_string(leadingNumber(em_font->text()) + step));
            wf_typed_zoom();
            return 0L;
        });
    // The paging buttons leave the limits to the grid: a row before the first is the first, one past the
    // last is the last.
    cb_first->on("clicked", [this](rt::EventArgs&) {
        wf_scroll_to_row(0);
        postEvent("ue_set_page");
        return 0L;
    });
    cb_prior->on("clicked", [this](rt::EventArgs&) {
        dw_print->ScrollPriorPage();
        postEvent("ue_set_page");
        return 0L;
    });
    cb_next->on("clicked", [this](rt::EventArgs&) {
        dw_print->ScrollNextPage();
        postEvent("ue_set_page");
        return 0L;
    });
    cb_last->on("clicked", [this](rt::EventArgs&) {
        wf_scroll_to_row(9999999);
        postEvent("ue_set_page");
        return 0L;
    });
    cb_option->on("clicked", [this](rt::EventArgs&) {
        wf_print_options();
        return 0L;
    });
    // The print settings of the report: the printer, the paper and margins, or a file to print into where
    // no printer is installed.
    cb_printer->on("clicked", [this](rt::EventArgs&) {
        rt::openWithParm("w_printer", rt::Parm(static_cast<rt::Object*>(dw_print)), this);
        rt::setRedraw(*dw_print, true);
        wf_list_zoom();
        postEvent("ue_set_page");
        return 0L;
    });
    // Sheets turned by the wheel, the keys or the scroll bar: the page field follows.
    dw_print->on("scrollvertical", [this](rt::EventArgs&) {
        postEvent("ue_set_page");
        return 0L;
    });
    cb_print->on("clicked", [this](rt::EventArgs&) {
        wf_print();
        return 0L;
    });
    cb_exit->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

preview_window::~preview_window() = default;

long preview_window::current_page() {
    if (auto* p = dynamic_cast<rt::dw::Presenter*>(rt::dw::pagingOf(dw_print))) return p->previewPage();
    return leadingNumber(dw_print->Describe("evaluate('page()',1)"));
}

void preview_window::wf_scroll_to_row(long row) {
    dw_print->ScrollToRow(row);
    // In preview the page of the row comes into view.
    if (auto* p = dynamic_cast<rt::dw::Presenter*>(rt::dw::pagingOf(dw_print)))
        p->setPreviewPage(p->pageOfRow(dw_print->GetRow(), true));
}

void preview_window::ue_set_page() {
    ii_page_count = static_cast<int>(leadingNumber(dw_print->Describe("evaluate('pagecount()',1)")));
    // Paged again into fewer sheets (a smaller scale), the sheet shown is the last there is.
    if (auto* p = dynamic_cast<rt::dw::Presenter*>(rt::dw::pagingOf(dw_print)))
        if (ii_page_count > 0 && p->previewPage() > ii_page_count) p->setPreviewPage(ii_page_count);
    const std::string sep = receipt_ ? " / " : "/";
    em_page->setText(std::to_string(current_page()) + sep + std::to_string(ii_page_count));
}

void preview_window::ue_zoom(const std::string& request) {
    std::string percent = "100";
    if (request == "smooth" || request == "user") {
    } else if (!request.empty() && request[0] == '\n') {
        percent = request.substr(1, 20);
    } else {
        // A ratio "n:dd": the first character over the third and fourth.
        const long num = leadingNumber(request.substr(0, 1));
        const long den = request.size() > 2 ? leadingNumber(request.substr(2, 2)) : 0;
        percent = den != 0 ? std::to_string(std::lround(static_cast<double>(num) / den * 100)) : "100";
    }
    rt::setRedraw(*dw_print, false);
    dw_print->Modify("DataWindow.Print.Preview.Zoom=\"" + percent + "\"");
    rt::setRedraw(*dw_print, true);
    idb_zoom = std::strtod(percent.c_str(), nullptr) / 100.0;
    ddlb_pre->setText(std::to_string(std::lround(idb_zoom * 100)) + "%");
    postEvent("ue_set_page");
}

void preview_window::wf_click_zoom() {
    if (ib_zoom_in_mode) {
        idb_zoom += 0.25;
        ue_zoom("\n" + std::to_string(std::lround(idb_zoom * 100)));
    }
    if (ib_zoom_out_mode) {
        if (idb_zoom - 0.1 <= 0) return;
        idb_zoom -= 0.1;
        ue_zoom("\n" + std::to_string(std::lround(idb_zoom * 100)));
    }
}

void preview_window::wf_drag_start(long x, long y) {
    ib_dragging = true;
    il_drag_x = x;
    il_drag_y = y;
    if (dw_print->RowCount() == 0) return;
    il_hscroll_base = leadingNumber(dw_print->Describe("DataWindow.HorizontalScrollPosition"));
    il_vscroll_base = leadingNumber(dw_print->Describe("DataWindow.VerticalScrollPosition"));
    if (ib_pan_mode) dw_print->Modify("datawindow.pointer=\"" + is_pan_pointer + "\"");
}

void preview_window::wf_drag_move(long x, long y) {
    if (!ib_pan_mode || !ib_dragging || idb_zoom <= 0) return;
    const long dx = static_cast<long>((x - il_drag_x) / idb_zoom);
    const long dy = static_cast<long>((y - il_drag_y) / idb_zoom);
    dw_print->Modify("datawindow.HorizontalScrollPosition =\"" + std::to_string(il_hscroll_base - dx) + "\"");
    dw_print->Modify("datawindow.VerticalScrollPosition = \"" + std::to_string(il_vscroll_base - dy) + "\"");
}

void preview_window::wf_list_zoom() {
    const std::string t = ddlb_pre->text();
    const auto p = t.find('%');
    dw_print->Modify("DataWindow.Print.Preview.Zoom=" + std::to_string(leadingNumber(t.substr(0, p))));
}

void preview_window::wf_typed_zoom() {
    long z = em_font->text().empty() ? 100 : leadingNumber(em_font->text());
    if (z < 50) {
        em_font->setText("50");
        z = 50;
    }
    // The report's own scale: the sheet shows the rows at that size and pages them again, as it prints.
    dw_print->Modify("DataWindow.Zoom=" + std::to_string(z) + " DataWindow.Print.Scale=" + std::to_string(z));
    postEvent("ue_set_page");
}

void preview_window::wf_print_options() {
    rt::open("w_print_setup", this);
    const rt::Message& m = rt::message();
    if (m.stringParm.empty() && m.doubleParm == -1) return;
    const std::string a = m.stringParm;
    const auto p1 = a.find('&');
    const auto p2 = p1 == std::string::npos ? std::string::npos : a.find('&', p1 + 1);
    if (p2 == std::string::npos) return;
    ii_print_range = static_cast<int>(leadingNumber(a.substr(0, p1)));
    is_page_range = a.substr(p1 + 1, p2 - p1 - 1);
    ii_copies = static_cast<int>(leadingNumber(a.substr(p2 + 1)));
    dw_print->Modify("DataWindow.Print.Copies=" + std::to_string(ii_copies));
    if (ii_print_range == 3) {
        const long page = current_page();
        if (page > 0) dw_print->Modify(" datawindow.print.page.range = '" + std::to_string(page) + "'");
    }
    // The typed range goes in as a quoted literal: a quote in it cannot end the statement early.
    if (ii_print_range == 2) {
        std::string quoted;
        for (char c : is_page_range)
            if (c != '\'' && c != '~' && c != '"') quoted += c;
        dw_print->Modify(" datawindow.print.page.range = '" + quoted + "'");
    }
    // All pages: the empty range. A range "0" names page 0, which no report has: typed, it prints nothing
    // and says so.
    if (ii_print_range == 1) dw_print->Modify(" datawindow.print.page.range = ''");
}

void preview_window::layout(long w, long h) {
    const long column = cb_first->width() + 6 * 9;
    dw_print->setWidth(static_cast<int>(w - column - 9));
    dw_print->setHeight(static_cast<int>(h - dw_print->y() - 12));
    const int x = static_cast<int>(w - column + 3 * 9);
    for (rt::Control* c : std::initializer_list<rt::Control*>{cb_first, cb_prior, cb_last, cb_next, cb_printer, cb_print,
                                                               cb_exit, cb_option, cbx_rule, ddlb_pre, st_1, st_scale,
                                                               st_font, em_font})
        c->setX(x);
    em_page->setX(st_1->x() + st_1->width() + 4);
    cb_font_1->setX(em_font->x() + 9);
    cb_font_2->setX(em_font->x() + em_font->width() - cb_font_2->width() - 9);
}

}  // namespace printing
