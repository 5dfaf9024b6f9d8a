#include "printing/w_printer.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/decimal.h"
#include "widgets/print_services.h"

namespace printing {

namespace {

PrinterListProvider& printers() {
    static PrinterListProvider p;
    return p;
}

// Paper list entries and the paper codes they stand for (0: the printer's own paper).
const std::vector<std::pair<std::string, int>>& papers() {
    static const std::vector<std::pair<std::string, int>> list = {
        {"打印机默认纸张", 0}, {"Letter 8.5 x 11 英寸", 1}, {"A3 297 x 420 毫米", 8}, {"A4 210 x 297 毫米", 9},
        {"A5 148 x 210 毫米", 11}, {"B5 182 x 257 毫米", 13}};
    return list;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::string plain(double v, bool tenths) {
    char buf[32];
    if (tenths) {
        // Rounded on the decimal form, so 0.7 + 0.1 shows 0.8.
        std::snprintf(buf, sizeof buf, "%.1f", std::round(v * 10.0) / 10.0);
        std::string t = buf;
        if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
        return t;
    }
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

}  // namespace

void setPrinterListProvider(PrinterListProvider provider) { printers() = std::move(provider); }

w_printer::w_printer() {
    declareClass("w_printer");
    setTitle("打印设置");
    setWidth(2000);
    setHeight(1400);
    auto button = [this](const char* name, const char* text, int x) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, 1200);
        b->resize(320, 100);
        return b;
    };
    cb_3 = button("cb_3", "打印", 20);
    cb_advance = button("cb_advance", "高级...", 360);
    tab_print = add<rt::Tab>("tab_print");
    tab_print->move(20, 20);
    tab_print->resize(1940, 1160);
    cb_2 = button("cb_2", "取消", 1640);
    cb_1 = button("cb_1", "确定", 1300);

    auto text = [](rt::TabPage* p, const char* name, const char* t, int x, int y, int w) {
        auto* s = p->add<rt::StaticText>(name);
        s->setText(t);
        s->move(x, y);
        s->resize(w, 72);
    };
    auto edit = [](rt::TabPage* p, const char* name, int x, int y, int w) {
        auto* e = p->add<rt::SingleLineEdit>(name);
        e->move(x, y);
        e->resize(w, 84);
        return e;
    };
    auto bar = [](rt::TabPage* p, const char* name, int x, int y) {
        auto* b = p->add<rt::VScrollBar>(name);
        b->move(x, y);
        b->resize(60, 84);
        return b;
    };
    auto radio = [](rt::TabPage* p, const char* name, const char* t, int x, int y) {
        auto* r = p->add<rt::RadioButton>(name);
        r->setText(t);
        r->move(x, y);
        r->resize(400, 72);
        return r;
    };
    auto check = [](rt::TabPage* p, const char* name, const char* t, int x, int y) {
        auto* c = p->add<rt::CheckBox>(name);
        c->setText(t);
        c->move(x, y);
        c->resize(500, 72);
        return c;
    };

    tabpage_printer = tab_print->addPage<rt::TabPage>("tabpage_printer", "打印机");
    text(tabpage_printer, "st_1", "打印机:", 40, 60, 240);
    ddlb_printer = tabpage_printer->add<rt::DropDownListBox>("ddlb_printer");
    ddlb_printer->move(300, 50);
    ddlb_printer->resize(1200, 500);
    // Each set of options in its own frame: a frame makes the radio buttons inside it one group.
    auto frame = [](rt::TabPage* p, const char* name, const char* t, int y, int h) {
        auto* g = p->add<rt::GroupBox>(name);
        g->setText(t);
        g->move(20, y);
        g->resize(1800, h);
    };
    frame(tabpage_printer, "gb_1", "方向", 150, 140);
    frame(tabpage_printer, "gb_2", "页码范围", 450, 260);
    rb_portrait = radio(tabpage_printer, "rb_portrait", "纵向", 40, 200);
    rb_landscape = radio(tabpage_printer, "rb_landscape", "横向", 460, 200);
    cbx_collate = check(tabpage_printer, "cbx_collate", "逐份打印", 40, 300);
    cbx_normal = check(tabpage_printer, "cbx_normal", "页码与份数", 40, 400);
    rb_all = radio(tabpage_printer, "rb_all", "全部", 40, 500);
    rb_current = radio(tabpage_printer, "rb_current", "当前页", 460, 500);
    rb_range = radio(tabpage_printer, "rb_range", "页码范围:", 40, 600);
    sle_range = edit(tabpage_printer, "sle_range", 460, 590, 600);

    tabpage_page = tab_print->addPage<rt::TabPage>("tabpage_page", "页边距");
    text(tabpage_page, "st_9", "上(厘米):", 40, 60, 300);
    sle_top = edit(tabpage_page, "sle_top", 360, 50, 300);
    vsb_top = bar(tabpage_page, "vsb_top", 660, 50);
    text(tabpage_page, "st_10", "下(厘米):", 40, 180, 300);
    sle_bottom = edit(tabpage_page, "sle_bottom", 360, 170, 300);
    vsb_bottom = bar(tabpage_page, "vsb_bottom", 660, 170);
    text(tabpage_page, "st_11", "左(厘米):", 40, 300, 300);
    sle_left = edit(tabpage_page, "sle_left", 360, 290, 300);
    vsb_left = bar(tabpage_page, "vsb_left", 660, 290);
    text(tabpage_page, "st_12", "右(厘米):", 40, 420, 300);
    sle_right = edit(tabpage_page, "sle_right", 360, 410, 300);
    vsb_right = bar(tabpage_page, "vsb_right", 660, 410);

    tabpage_paper = tab_print->addPage<rt::TabPage>("tabpage_paper", "纸张");
    text(tabpage_paper, "st_13", "纸张大小:", 40, 60, 300);
    ddlb_paper = tabpage_paper->add<rt::DropDownListBox>("ddlb_paper");
    ddlb_paper->move(360, 50);
    ddlb_paper->resize(1000, 500);
    for (const auto& p : papers()) ddlb_paper->addItem(p.first);

    tabpage_other = tab_print->addPage<rt::TabPage>("tabpage_other", "其他");
    text(tabpage_other, "st_20", "打印比例(%):", 40, 60, 340);
    sle_bili = edit(tabpage_other, "sle_bili", 400, 50, 240);
    vsb_bile = bar(tabpage_other, "vsb_bile", 640, 50);
    text(tabpage_other, "st_21", "份数:", 40, 180, 340);
    sle_copies = edit(tabpage_other, "sle_copies", 400, 170, 240);
    vsb_copies = bar(tabpage_other, "vsb_copies", 640, 170);
    rb_allpages = radio(tabpage_other, "rb_allpages", "所有页", 40, 300);
    rb_even = radio(tabpage_other, "rb_even", "偶数页", 460, 300);
    rb_odd = radio(tabpage_other, "rb_odd", "奇数页", 880, 300);
    cbx_file = check(tabpage_other, "cbx_file", "打印到文件:", 40, 420);
    sle_file = edit(tabpage_other, "sle_file", 560, 410, 1200);

    spin(vsb_top, sle_top, 0.1, 100, 0, true);
    spin(vsb_bottom, sle_bottom, 0.1, 100, 0, true);
    spin(vsb_left, sle_left, 0.1, 100, 0, true);
    spin(vsb_right, sle_right, 0.1, 100, 0, true);
    spin(vsb_bile, sle_bili, 1, 400, 10, false);
    spin(vsb_copies, sle_copies, 1, 1e18, 1, false);

    on("open", [this](rt::EventArgs&) {
        idw_print = dynamic_cast<rt::dw::Engine*>(rt::message().object());
        const rt::Application& a = rt::app();
        move((rt::pixelsToUnitsX(a.screenWidth) - width()) / 2, (rt::pixelsToUnitsY(a.screenHeight) - height()) / 2);
        postEvent("ue_postopen");
        return 0L;
    });
    on("ue_postopen", [this](rt::EventArgs&) {
        ue_postopen();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        if (of_apply_print_settings()) rt::close(*this);
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        if (!of_apply_print_settings()) return 0L;
        widgets::printGrid(*idw_print);
        rt::close(*this);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    cb_advance->on("clicked", [](rt::EventArgs&) {
        rt::PrintDialogRequest r;
        rt::printDialog(r);
        return 0L;
    });
}

void w_printer::spin(rt::VScrollBar* bar, rt::SingleLineEdit* edit, double step, double below, double above,
                     bool tenths) {
    bar->on("lineup", [=](rt::EventArgs&) {
        const double v = number(edit->text());
        if (v < below) edit->setText(plain(v + step, tenths));
        return 0L;
    });
    bar->on("linedown", [=](rt::EventArgs&) {
        const double v = number(edit->text());
        if (v > above) edit->setText(plain(v - step, tenths));
        return 0L;
    });
}

void w_printer::ue_postopen() {
    if (!idw_print) return;
    ddlb_printer->reset();
    const std::vector<std::string> list = printers() ? printers()() : std::vector<std::string>{};
    for (const std::string& p : list) ddlb_printer->addItem(p);
    if (!list.empty()) ddlb_printer->selectItem(1);
    const long size = std::strtol(idw_print->Describe("datawindow.print.paper.size").c_str(), nullptr, 10);
    for (size_t i = 0; i < papers().size(); ++i)
        if (papers()[i].second == size) ddlb_paper->selectItem(static_cast<int>(i + 1));
    const std::string orientation = idw_print->Describe("datawindow.print.orientation");
    (orientation == "1" ? rb_landscape : rb_portrait)->setChecked(true);
    cbx_collate->setChecked(idw_print->Describe("datawindow.print.collate") == "yes");
    // Margins in centimetres, 0.026 cm a pixel, one decimal place.
    auto cm = [](int pixels) {
        const rt::Decimal d = rt::Decimal::fromScaled(pixels * 26LL, 3);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", rt::Decimal::parse(d.toString())->toScaled(1) / 10.0);
        return std::string(buf);
    };
    auto margin = [this](const char* side) {
        return static_cast<int>(std::strtol(idw_print->Describe(std::string("datawindow.print.margin.") + side).c_str(),
                                            nullptr, 10));
    };
    sle_left->setText(cm(rt::unitsToPixelsX(margin("left"))));
    sle_right->setText(cm(rt::unitsToPixelsX(margin("right"))));
    sle_top->setText(cm(rt::unitsToPixelsY(margin("top"))));
    sle_bottom->setText(cm(rt::unitsToPixelsY(margin("bottom"))));
    std::string scale = idw_print->Describe("datawindow.print.scale");
    if (scale.empty() || scale == "!" || scale == "?" || scale == "0") scale = "100";
    sle_bili->setText(scale);
    std::string copies = idw_print->Describe("datawindow.print.copies");
    if (std::strtol(copies.c_str(), nullptr, 10) < 1) copies = "1";
    sle_copies->setText(copies);
    rb_all->setChecked(true);
    rb_allpages->setChecked(true);
    cbx_normal->setChecked(true);
    // Print to a file always starts switched off.
    cbx_file->setChecked(false);
    sle_file->setText("");
}

bool w_printer::of_apply_print_settings() {
    if (rb_range->checked() && trimmed(sle_range->text()).empty()) {
        rt::messageBox("提示", "页码范围选择出错！ ");
        tab_print->selectTab(1);
        sle_range->setFocus();
        return false;
    }
    rt::dw::Engine& dw = *idw_print;
    const int paper = ddlb_paper->selectedIndex();
    const int code = paper >= 1 && paper <= static_cast<int>(papers().size()) ? papers()[paper - 1].second : 0;
    dw.Modify("datawindow.print.paper.size=" + std::to_string(code));
    dw.Modify(std::string("datawindow.print.orientation=") + (rb_landscape->checked() ? "1" : "2"));
    dw.Modify(std::string("datawindow.print.collate=") + (cbx_collate->checked() ? "yes" : "no"));
    // Centimetres back to layout units: 38 pixels a centimetre, truncated to whole pixels.
    auto units = [](const std::string& text, bool horizontal) {
        const int pixels = static_cast<int>(number(text) * 38);
        return std::to_string(horizontal ? rt::pixelsToUnitsX(pixels) : rt::pixelsToUnitsY(pixels));
    };
    dw.Modify("datawindow.print.margin.left=" + units(sle_left->text(), true));
    dw.Modify("datawindow.print.margin.right=" + units(sle_right->text(), true));
    dw.Modify("datawindow.print.margin.top=" + units(sle_top->text(), false));
    dw.Modify("datawindow.print.margin.bottom=" + units(sle_bottom->text(), false));
    const long scale = std::strtol(sle_bili->text().c_str(), nullptr, 10);
    dw.Modify("datawindow.zoom=" + std::to_string(scale));
    dw.Modify("datawindow.print.scale=" + std::to_string(scale));
    if (cbx_file->checked() && !trimmed(sle_file->text()).empty()) {
        std::string quoted;
        for (char c : sle_file->text()) {
            if (c == '~' || c == '\'' || c == '"') quoted += '~';
            quoted += c;
        }
        dw.Modify("datawindow.print.filename='" + quoted + "'");
    }
    if (cbx_normal->checked()) {
        if (rb_allpages->checked()) dw.Modify("datawindow.print.page.rangeinclude=0");
        else if (rb_even->checked()) dw.Modify("datawindow.print.page.rangeinclude=1");
        else if (rb_odd->checked()) dw.Modify("datawindow.print.page.rangeinclude=2");
        dw.Modify("datawindow.print.copies=" + std::to_string(std::strtol(sle_copies->text().c_str(), nullptr, 10)));
        std::string range;
        if (rb_current->checked())
            range = trimmed(dw.Describe("evaluate('page()', " + std::to_string(std::max(1L, dw.GetRow())) + ")"));
        else if (rb_range->checked())
            range = trimmed(sle_range->text());
        std::string quoted;
        for (char c : range) {
            if (c == '~' || c == '\'' || c == '"') quoted += '~';
            quoted += c;
        }
        if (rb_all->checked() || rb_current->checked() || rb_range->checked())
            dw.Modify("datawindow.print.page.range='" + quoted + "'");
    }
    return true;
}

}  // namespace printing
