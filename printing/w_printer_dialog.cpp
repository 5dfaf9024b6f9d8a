/*
 * Builds the parts of a print set-up dialog that a derived dialog extends: tabs, fields and
 * buttons, and the handlers that keep them in step. The constructor wires everything; afterwards a
 * derived dialog such as w_printer adds its own controls, fills the fields from a report through
 * the show and conversion helpers, and reads them back on OK. Before writing anything it calls
 * sheetAccepted, which tests the typed margins against the sheet and sends the user to the field
 * at fault. Fields hold plain text, so arrows and checks parse it afresh at each use.
 */
#include "printing/w_printer_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/core/application.h"
#include "printing/printer_system.h"
#include "runtime/core/system.h"
#include "widgets/print_services.h"

namespace printing {

namespace {

// The order is the paper code: entry 0 is code 1, so A4, the ninth row, is code 9. w_printer lists
// the names in this order and takes the list position as the code, with its two extra entries 42
// and 43 following these 41. Moving or inserting a row changes the meaning of the codes after it.
// The sizes go into the size fields as they stand, unit included.
const PaperForm kForms[kPaperForms] = {
    {"Letter 8.5 x 11 英寸", "21.59cm", "27.94cm"},
    {"Letter Small 8.5 x 11 英寸", "21.59cm", "27.94cm"},
    {"Tabloid 11 x 17 英寸", "27.94cm", "43.18cm"},
    {"Ledger 17 x 11 英寸", "43.18cm", "27.94cm"},
    {"Legal 8.5 x 14 英寸", "21.59cm", "35.56cm"},
    {"Statement 5.5 x 8.5 英寸", "13.97cm", "21.59cm"},
    {"Executive 7.25 x 10.5 英寸", "18.42cm", "26.67cm"},
    {"A3 297 x 420 毫米", "29.69cm", "42.01cm"},
    {"A4 210 x 297 毫米", "21.00cm", "29.70cm"},
    {"A4 Small 210 x 297 毫米", "21.00cm", "29.70cm"},
    {"A5 148 x 210 毫米", "14.80cm", "21.00cm"},
    {"B4 (JIS) 257 x 364 毫米", "25.70cm", "36.40cm"},
    {"B5 (JIS) 182 x 257 毫米", "18.20cm", "25.70cm"},
    {"Folio 8.5 x 13 英寸", "21.59cm", "33.02cm"},
    {"Quarto 215 x 275 毫米", "21.50cm", "27.50cm"},
    {"10 x 14 英寸", "25.40cm", "35.56cm"},
    {"11 x 17 英寸", "27.94cm", "43.18cm"},
    {"Note 8.5 x 11 英寸", "21.59cm", "27.94cm"},
    {"信封 #9", "9.83cm", "22.53cm"},
    {"信封 #10", "10.48cm", "24.13cm"},
    {"信封 #11", "11.43cm", "26.35cm"},
    {"信封 #12", "12.07cm", "27.94cm"},
    {"信封 #14", "12.70cm", "29.21cm"},
    {"C 尺寸工作单", "43.18cm", "55.88cm"},
    {"D 尺寸工作单", "55.88cm", "86.36cm"},
    {"E 尺寸工作单", "86.36cm", "111.76cm"},
    {"信封 DL 110 x 220 毫米", "11.00cm", "22.00cm"},
    {"信封 C5 162 x 229 毫米", "16.20cm", "22.90cm"},
    {"信封 C3 324 x 458 毫米", "32.40cm", "45.80cm"},
    {"信封 C4 229 x 324 毫米", "22.90cm", "32.40cm"},
    {"信封 C6 114 x 162 毫米", "11.40cm", "16.20cm"},
    {"信封 C65 114 x 229 毫米", "11.40cm", "22.90cm"},
    {"信封 B4 250 x 353 毫米", "25.00cm", "35.30cm"},
    {"信封 B5 176 x 250 毫米", "17.60cm", "25.00cm"},
    {"信封 B6 176 x 125 毫米", "17.60cm", "12.50cm"},
    {"信封 110 x 230 毫米", "11.00cm", "23.00cm"},
    {"信封 Monarch 3.875 x 7.5 英寸", "9.84cm", "19.05cm"},
    {"6 3/4 信封 3.625 x 6.5 英寸", "9.22cm", "16.51cm"},
    {"US 标准复写纸 14.875 x 11 英寸", "37.78cm", "27.94cm"},
    {"德国标准复写纸 8.5 x 12 英寸", "21.59cm", "30.48cm"},
    {"德国法律复写纸 8.5 x 13 英寸", "21.59cm", "33.02cm"},
};

// Number to text without trailing zeros, as the scale and copies fields are written back.
std::string plainNumber(double v) {
    char buf[32];
    // Fifteen significant digits keep binary noise out of the text and %g drops trailing zeros:
    // 100 gives "100", 1.5 gives "1.5".
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

// The code must lie within 1 to kPaperForms, as there is no test here; callers check first, since
// the list entries for the default and the user's paper have no row.
const PaperForm& paperForm(int code) { return kForms[code - 1]; }

std::string w_printer_dialog::marginText(const rt::Decimal& cm) { return cm.rescaled(1).toString(); }

std::string w_printer_dialog::marginFromLayoutUnits(const std::string& units, bool horizontal) {
    // Text that does not start with a number counts as 0. The value is cut to 16 bits, so only
    // -32768 to 32767 pass unchanged.
    const auto whole = static_cast<short>(std::strtol(units.c_str(), nullptr, 10));
    const int pixels = horizontal ? rt::unitsToPixelsX(whole) : rt::unitsToPixelsY(whole);
    // 26 thousandths of a centimetre a pixel: 100 pixels show as 2.6. The way back in w_printer's
    // marginUnits takes 38 pixels a centimetre and cuts, so 2.6 becomes 98 pixels; the two are not
    // exact inverses.
    return marginText(rt::Decimal(pixels) * rt::Decimal::fromScaled(26, 3));
}

// The whole text has to be one number, with blanks allowed on either side: " 12 " gives 12, while
// "", "abc" and "12x" give nothing.
std::optional<double> w_printer_dialog::numberOf(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ') ++end;
    // strtod also accepts "inf" and "nan", and returns infinity on overflow; none of these may
    // reach the arrows' arithmetic.
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// With the flag set, a blank margin field steps up from 0 to 0.1; without it the arrows leave such
// a field alone. The flag is read at each click, so a derived constructor can still set it after
// this class has wired the handlers.
std::optional<double> w_printer_dialog::spinValue(const std::string& text) const {
    const std::optional<double> v = numberOf(text);
    if (!v && notNumberIsZero_) return 0.0;
    return v;
}

void w_printer_dialog::place(rt::Control* c, int x, int y, int w, int h) {
    c->move(x, y);
    c->resize(w, h);
}

rt::StaticText* w_printer_dialog::label(rt::TabPage* page, const char* name, const char* text, int x, int y, int w) {
    auto* s = page->add<rt::StaticText>(name);
    s->setText(text);
    place(s, x, y, w, 72);
    return s;
}

w_printer_dialog::w_printer_dialog(bool withPaperPage) {
    declareClass("w_printer_dialog");
    setTitle("打印设置");
    setWidth(2300);
    setHeight(1560);
    tab_print = add<rt::Tab>("tab_print");
    place(tab_print, 20, 20, 2240, 1260);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("取消");
    cb_2->setCancel(true);
    place(cb_2, 1920, 1320, 320, 100);
    // No click handler is attached to this button here: what OK does is left to the derived
    // dialog.
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->setDefault(true);
    place(cb_1, 1580, 1320, 320, 100);

    auto radio = [](rt::TabPage* p, const char* name, const char* text, int x, int y) {
        auto* r = p->add<rt::RadioButton>(name);
        r->setText(text);
        place(r, x, y, 420, 72);
        return r;
    };
    auto edit = [](rt::TabPage* p, const char* name, int x, int y, int w) {
        auto* e = p->add<rt::SingleLineEdit>(name);
        place(e, x, y, w, 84);
        return e;
    };
    auto spin = [](rt::TabPage* p, const char* name, int x, int y) {
        auto* b = p->add<rt::VScrollBar>(name);
        place(b, x, y, 60, 84);
        return b;
    };
    auto frame = [](rt::TabPage* p, const char* name, const char* text, int x, int y, int w, int h) {
        auto* g = p->add<rt::GroupBox>(name);
        g->setText(text);
        place(g, x, y, w, h);
        return g;
    };

    // Printer page: the printer list, its driver and location lines sit in the top frame (made by each
    // dialog); range and orientation in frames of their own, so each frame's buttons are one choice.
    tabpage_printer = tab_print->addPage<rt::TabPage>("tabpage_printer", "打印机");
    gb_5 = frame(tabpage_printer, "gb_5", "打印机", 20, 10, 2160, 400);
    label(tabpage_printer, "st_13", "名称:", 60, 90, 340);
    st_port = label(tabpage_printer, "st_port", "", 420, 290, 1700);
    gb_1 = frame(tabpage_printer, "gb_1", "页码范围", 20, 430, 1060, 420);
    rb_all = radio(tabpage_printer, "rb_all", "全部", 60, 500);
    rb_current = radio(tabpage_printer, "rb_current", "当前页", 60, 600);
    rb_range = radio(tabpage_printer, "rb_range", "页码范围:", 60, 700);
    sle_range = edit(tabpage_printer, "sle_range", 480, 690, 560);
    st_5 = label(tabpage_printer, "st_5", "例如: 1,3,5-12", 480, 780, 560);
    gb_2 = frame(tabpage_printer, "gb_2", "方向", 1120, 430, 1060, 420);
    // Both pictures share one spot, so just one may be visible at a time; showOrientation and the
    // two radio handlers keep it so.
    p_t = tabpage_printer->add<rt::Picture>("p_t");
    p_t->setPictureName("pics\\page_t.bmp");
    place(p_t, 1180, 520, 200, 200);
    p_l = tabpage_printer->add<rt::Picture>("p_l");
    p_l->setPictureName("pics\\page_l.bmp");
    place(p_l, 1180, 520, 200, 200);
    rb_t = radio(tabpage_printer, "rb_t", "纵向", 1480, 540);
    rb_l = radio(tabpage_printer, "rb_l", "横向", 1480, 660);

    // Margins page.
    tabpage_page = tab_print->addPage<rt::TabPage>("tabpage_page", "页边距");
    p_page = tabpage_page->add<rt::Picture>("p_page");
    p_page->setPictureName("pics\\page_t.bmp");
    place(p_page, 1300, 200, 400, 400);
    gb_4 = frame(tabpage_page, "gb_4", "页边距(厘米)", 20, 10, 1100, 700);
    label(tabpage_page, "st_9", "上:", 80, 110, 240);
    sle_top = edit(tabpage_page, "sle_top", 340, 100, 360);
    vsb_top = spin(tabpage_page, "vsb_top", 700, 100);
    label(tabpage_page, "st_10", "下:", 80, 250, 240);
    sle_bottom = edit(tabpage_page, "sle_bottom", 340, 240, 360);
    vsb_bottom = spin(tabpage_page, "vsb_bottom", 700, 240);
    label(tabpage_page, "st_11", "左:", 80, 390, 240);
    sle_left = edit(tabpage_page, "sle_left", 340, 380, 360);
    vsb_left = spin(tabpage_page, "vsb_left", 700, 380);
    label(tabpage_page, "st_12", "右:", 80, 530, 240);
    sle_right = edit(tabpage_page, "sle_right", 340, 520, 360);
    vsb_right = spin(tabpage_page, "vsb_right", 700, 520);
    label(tabpage_page, "st_3", "单位: 厘米", 80, 780, 600);

    // Placed third because w_printer::showPaperChoice selects the tab by number; without this
    // page, the "other" page becomes the third.
    if (withPaperPage) tabpage_paper = tab_print->addPage<rt::TabPage>("tabpage_paper", "纸张");

    // Other page.
    tabpage_other = tab_print->addPage<rt::TabPage>("tabpage_other", "其他");
    gb_3 = frame(tabpage_other, "gb_3", "打印页", 20, 10, 2160, 200);
    rb_printall = radio(tabpage_other, "rb_printall", "所有页", 60, 90);
    rb_printsingle = radio(tabpage_other, "rb_printsingle", "奇数页", 760, 90);
    rb_printdouble = radio(tabpage_other, "rb_printdouble", "偶数页", 1460, 90);
    label(tabpage_other, "st_7", "份数:", 60, 280, 300);
    sle_copies = edit(tabpage_other, "sle_copies", 380, 270, 240);
    vsb_copies = spin(tabpage_other, "vsb_copies", 620, 270);
    label(tabpage_other, "st_8", "打印比例:", 60, 410, 300);
    sle_bili = edit(tabpage_other, "sle_bili", 380, 400, 240);
    vsb_bile = spin(tabpage_other, "vsb_bile", 620, 400);
    label(tabpage_other, "st_14", "%", 700, 410, 100);
    cbx_printtofile = tabpage_other->add<rt::CheckBox>("cbx_printtofile");
    cbx_printtofile->setText("打印到文件");
    place(cbx_printtofile, 60, 540, 500, 72);
    label(tabpage_other, "st_15", "文件名:", 60, 660, 300);
    sle_printtofile = edit(tabpage_other, "sle_printtofile", 380, 650, 1400);
    cb_selectfile = tabpage_other->add<rt::CommandButton>("cb_selectfile");
    cb_selectfile->setText("浏览...");
    place(cb_selectfile, 1800, 644, 300, 96);

    // Print range: a typed range is edited only while it is chosen; the others empty it.
    rb_range->on("clicked", [this](rt::EventArgs&) {
        // Enabled before it takes the focus, since the other two choices leave it disabled.
        sle_range->setEnabled(true);
        sle_range->setFocus();
        return 0L;
    });
    for (rt::RadioButton* b : {rb_current, rb_all})
        b->on("clicked", [this](rt::EventArgs&) {
            sle_range->setText("");
            sle_range->setEnabled(false);
            return 0L;
        });
    rb_l->on("clicked", [this](rt::EventArgs&) {
        if (!p_l->visible()) {
            p_l->setVisible(true);
            p_t->setVisible(false);
        }
        return 0L;
    });
    rb_t->on("clicked", [this](rt::EventArgs&) {
        if (!p_t->visible()) {
            p_t->setVisible(true);
            p_l->setVisible(false);
        }
        return 0L;
    });

    // Margins step by a tenth within 0 to 100; the bound is tested on the value before the step and the
    // sum is rounded to tenths, so 0.2 steps to 0.3.
    for (auto [bar, field] : {std::pair{vsb_left, sle_left}, std::pair{vsb_top, sle_top},
                              std::pair{vsb_right, sle_right}, std::pair{vsb_bottom, sle_bottom}}) {
        // Each pass needs a plain pointer for the lambda to copy: a structured binding is not an
        // ordinary variable, and capturing one was not allowed before C++20.
        rt::SingleLineEdit* edit = field;
        auto step = [this, edit](double by, bool up) {
            const std::optional<double> v = spinValue(edit->text());
            // Only the bound in the direction of travel is tested, so a typed value outside the
            // range can be stepped back: 120 goes down to 119.9, and -1 up to -0.9.
            if (!v || (up ? !(*v < 100) : !(*v > 0))) return;
            edit->setText(marginText(rt::Decimal::fromDouble(*v + by).round(1)));
        };
        bar->on("lineup", [step](rt::EventArgs&) {
            step(0.1, true);
            return 0L;
        });
        bar->on("linedown", [step](rt::EventArgs&) {
            step(-0.1, false);
            return 0L;
        });
    }
    // Scale and copies step by one, unrounded; copies have no upper bound.
    auto wholeSpin = [this](rt::VScrollBar* bar, rt::SingleLineEdit* edit, double upBelow, double downAbove,
                        double upAbove) {
        // The limits and pointers are captured by value because they are locals of the
        // constructor, which has returned by the time an arrow is clicked. All three limits are
        // strict.
        bar->on("lineup", [=, this](rt::EventArgs&) {
            const std::optional<double> v = spinValue(edit->text());
            if (v && *v < upBelow && *v > upAbove) edit->setText(plainNumber(*v + 1));
            return 0L;
        });
        bar->on("linedown", [=, this](rt::EventArgs&) {
            const std::optional<double> v = spinValue(edit->text());
            if (v && *v > downAbove) edit->setText(plainNumber(*v - 1));
            return 0L;
        });
    };
    // Up works below 400 and down above 10. The last limit, minus infinity, lies below any finite
    // value, so going up has no lower condition.
    wholeSpin(vsb_bile, sle_bili, 400, 10, -HUGE_VAL);
    // Copies go down only from above 1, so 2 gives 1 and 1 stays. They go up only from above 0, so
    // a 0, or a blank counted as 0, stays put.
    wholeSpin(vsb_copies, sle_copies, HUGE_VAL, 1, 0);

    cbx_printtofile->on("clicked", [this](rt::EventArgs&) {
        const bool on = cbx_printtofile->checked();
        sle_printtofile->setEnabled(on);
        cb_selectfile->setEnabled(on);
        if (on) sle_printtofile->setFocus();
        return 0L;
    });
    cb_selectfile->on("clicked", [this](rt::EventArgs&) {
        std::string path, name;
        // Any result but 1 leaves the file name already in the field untouched.
        if (rt::getFileSaveName(kPrintFileTitle, path, name, "prn", kPrintFileFilter) == 1) sle_printtofile->setText(path);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

namespace {

// Inches as centimetres with one decimal, "29.7cm": a limit down to the tenth below, a need up to the
// tenth above.
std::string centimetres(double inches, bool up = false) {
    const double tenths = inches * 25.4;
    char buf[32];
    // The small tolerance keeps a length meant as a whole tenth from slipping to the next one
    // through floating-point error: 21cm held as inches may come back as 209.9999999 and still
    // reads 21.0cm. One inch, 25.4 tenths, reads 2.5cm as a limit and 2.6cm as a need.
    std::snprintf(buf, sizeof buf, "%.1fcm", (up ? std::ceil(tenths - 1e-6) : std::floor(tenths + 1e-6)) / 10);
    return buf;
}

}  // namespace

// The caller sets paper size, orientation and scale in the sheet; the margins are filled in here
// from the fields. On refusal the user gets one message, for the first rule broken, and the caller
// must stop without applying its settings.
bool w_printer_dialog::sheetAccepted(rt::dw::Engine& dw, rt::dw::PageSetup sheet, const MarginUnits& units) {
    auto refuse = [this](const std::string& why, rt::Control* field) {
        rt::messageBox("提示", why, rt::Icon::Information, rt::Buttons::OK);
        // A null field means the paper is to blame, not a margin; the derived dialog then decides
        // where to lead the user.
        if (field) {
            tab_print->selectTab(2);
            field->setFocus();
        } else {
            showPaperChoice();
        }
        return false;
    };
    const std::pair<rt::SingleLineEdit*, const char*> fields[] = {
        {sle_top, "上"}, {sle_bottom, "下"}, {sle_left, "左"}, {sle_right, "右"}};
    // strtod takes a blank or unreadable field as 0, so it passes here, and w_printer's
    // marginUnits reads it the same way when writing.
    for (auto [field, name] : fields)
        if (std::strtod(field->text().c_str(), nullptr) < 0)
            return refuse(std::string("页边距不能小于0：") + name + "边距是" + trimBlanks(field->text()) + "厘米。", field);
    // The caller's own conversion is used, so the margins tested are the ones it will write, cut
    // to pixels included; the flag tells horizontal from vertical.
    sheet.marginTop = units(sle_top->text(), false);
    sheet.marginBottom = units(sle_bottom->text(), false);
    sheet.marginLeft = units(sle_left->text(), true);
    sheet.marginRight = units(sle_right->text(), true);
    sheet = widgets::printedSheet(dw, sheet);
    const rt::dw::SheetRoom room = rt::dw::sheetRoom(dw, sheet);
    if (room.holds()) return true;
    // Equality is refused too, which is why the message asks for a sum below the limit, where the
    // vertical one allows the limit itself.
    if (room.acrossIn >= room.acrossLimitIn)
        return refuse("页边距太大，纸上没有可打印的地方：左右边距之和须小于" + centimetres(room.acrossLimitIn) + "。",
                      sle_left);
    // A negative limit means that even zero margins would not fit. The need is rounded up and the
    // paper height down, so the two figures cannot look equal: 29.72cm against 29.68cm reads
    // 29.8cm and 29.6cm.
    if (room.downLimitIn < 0)
        return refuse("纸张太小，放不下表头、一行和页脚：它们要" + centimetres(room.bandsIn, true) + "高，纸高只有" +
                          centimetres(sheet.heightIn()) + "。",
                      nullptr);
    // The most the two fields may hold together, in the centimetres they are typed in.
    rt::dw::PageSetup probe = sheet;
    // Measures what a typed centimetre comes to on this sheet by trying 10 at the top and 0 at the
    // bottom, then dividing by 10.
    probe.marginTop = units("10", false);
    probe.marginBottom = 0;
    const double perCm = rt::dw::sheetRoom(dw, probe).downIn / 10;
    // The quotient is in typed centimetres; dividing by 2.54 undoes the factor centimetres()
    // applies. With a limit of 2 and 0.4 a centimetre, the message says 5.0cm. If the probe gives
    // nothing, the limit is used directly, avoiding a division by zero.
    const double most = perCm > 0 ? room.downLimitIn / perCm / 2.54 : room.downLimitIn;
    return refuse("页边距太大，纸上放不下表头、一行和页脚：上下边距之和须不大于" + centimetres(most) + "。", sle_top);
}

// Sets both buttons and both pictures, so the outcome does not depend on the state before.
// w_printer passes true only for orientation 1, so a report with any other value shows as
// portrait.
void w_printer_dialog::showOrientation(bool landscape) {
    rb_l->setChecked(landscape);
    p_l->setVisible(landscape);
    rb_t->setChecked(!landscape);
    p_t->setVisible(!landscape);
}

// A scale of "0" is shown as 100, and w_printer then reads the field back as the scale to apply.
void w_printer_dialog::showScale(const std::string& scale) { sle_bili->setText(scale == "0" ? "100" : scale); }

// The file name's text stays as it is; w_printer uses it only while the box is checked.
void w_printer_dialog::printToFileOff() {
    cbx_printtofile->setChecked(false);
    sle_printtofile->setEnabled(false);
    cb_selectfile->setEnabled(false);
}

}  // namespace printing
