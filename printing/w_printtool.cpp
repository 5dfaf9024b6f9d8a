#include "printing/w_printtool.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <cstdio>
#include <cstdlib>

#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/stacking.h"
#include "runtime/core/system.h"
#include "printing/uo_splitbar.h"
#include "runtime/core/least_size.h"
#include "runtime/dw/present_units.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/text.h"
#include "toolbar/pfc_n_cst_resize.h"
#include "widgets/print_services.h"

namespace printing {

namespace {

const char* const kMark = "\xE2\x88\x9A";  // the chooser's mark "√"
const char* const kNoMark = "  ";

long toInt(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The one-level chooser: one mark per column of the report.
const char* const kChooserOne =
    "release 6; datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.documentname=\"\" "
    "print.orientation = 0 print.margin.left = 110 print.margin.right = 110 print.margin.top = 96 "
    "print.margin.bottom = 96 print.paper.source = 0 print.paper.size = 0 print.prompt=no print.buttons=no "
    "print.preview.buttons=no ) "
    "summary(height=0 color=\"536870912\" ) footer(height=0 color=\"536870912\" ) "
    "detail(height=68 color=\"536870912\" ) "
    "table(column=(type=char(10) updatewhereclause=no name=bz dbname=\"bz\" ) "
    "column=(type=number updatewhereclause=no name=x dbname=\"x\" initial=\"0\" ) "
    "column=(type=number updatewhereclause=no name=t_x dbname=\"t_x\" ) "
    "column=(type=number updatewhereclause=no name=t_y dbname=\"t_y\" ) "
    "column=(type=char(10) updatewhereclause=no name=width_x dbname=\"width_x\" ) "
    "column=(type=char(10) updatewhereclause=no name=width_t_x dbname=\"width_t_x\" ) "
    "column=(type=number updatewhereclause=no name=iselected dbname=\"iSelected\" initial=\"0\" ) "
    "column=(type=char(30) updatewhereclause=no name=cdisplayname dbname=\"cDisplayName\" ) "
    "column=(type=char(20) updatewhereclause=no name=cdataname dbname=\"cDataName\" ) ) "
    "column(band=detail id=1 alignment=\"0\" tabsequence=32766 border=\"2\" color=\"255\" x=\"18\" y=\"4\" "
    "height=\"48\" width=\"73\" format=\"[general]\" name=bz edit.limit=0 edit.case=any edit.autoselect=yes "
    "font.face=\"Arial\" font.height=\"-10\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
    "font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\" ) "
    "column(band=detail id=8 alignment=\"0\" tabsequence=10 border=\"0\" color=\"0\" x=\"123\" y=\"4\" "
    "height=\"52\" width=\"823\" format=\"[general]\" name=cdisplayname edit.limit=0 edit.case=any "
    "edit.autoselect=yes edit.autohscroll=yes font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\" "
    "font.family=\"2\" font.pitch=\"2\" font.charset=\"134\" background.mode=\"1\" "
    "background.color=\"536870912\" ) "
    "htmltable(border=\"1\" cellpadding=\"0\" cellspacing=\"0\" generatecss=\"no\" nowrap=\"yes\")";

// The two-level chooser of a free-form report: a mark for the heading ("列 标 题") and one for the field
// ("字 段 值") of every column.
const char* const kChooserTwo =
    "release 6; datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.documentname=\"\" "
    "print.orientation = 0 print.margin.left = 110 print.margin.right = 110 print.margin.top = 96 "
    "print.margin.bottom = 96 print.paper.source = 0 print.paper.size = 0 print.prompt=no print.buttons=no "
    "print.preview.buttons=no ) "
    "header(height=200 color=\"536870912\" ) "
    "summary(height=0 color=\"536870912\" ) footer(height=0 color=\"536870912\" ) "
    "detail(height=68 color=\"536870912\" ) "
    "table(column=(type=char(10) updatewhereclause=no name=bz1 dbname=\"bz1\" ) "
    "column=(type=char(10) updatewhereclause=no name=bz dbname=\"bz\" ) "
    "column=(type=number updatewhereclause=no name=x dbname=\"x\" initial=\"0\" ) "
    "column=(type=number updatewhereclause=no name=t_x dbname=\"t_x\" ) "
    "column=(type=number updatewhereclause=no name=t_y dbname=\"t_y\" ) "
    "column=(type=char(10) updatewhereclause=no name=width_x dbname=\"width_x\" ) "
    "column=(type=char(10) updatewhereclause=no name=width_t_x dbname=\"width_t_x\" ) "
    "column=(type=number updatewhereclause=no name=iselected_t dbname=\"iSelected_t\" ) "
    "column=(type=number updatewhereclause=no name=iselected dbname=\"iSelected\" initial=\"0\" ) "
    "column=(type=char(30) updatewhereclause=no name=cdisplayname dbname=\"cDisplayName\" ) "
    "column=(type=char(20) updatewhereclause=no name=cdataname dbname=\"cDataName\" ) ) "
    "text(band=header alignment=\"2\" text=\"列 标 题\" border=\"0\" color=\"0\" x=\"9\" y=\"12\" height=\"180\" "
    "width=\"73\" font.face=\"Arial\" font.height=\"-9\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
    "font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\" ) "
    "text(band=header alignment=\"2\" text=\"字 段 值\" border=\"0\" color=\"0\" x=\"114\" y=\"12\" height=\"180\" "
    "width=\"73\" font.face=\"Arial\" font.height=\"-9\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
    "font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\" ) "
    "column(band=detail id=1 alignment=\"2\" tabsequence=32766 border=\"2\" color=\"255\" x=\"9\" y=\"4\" "
    "height=\"48\" width=\"73\" format=\"[general]\" name=bz1 edit.limit=0 edit.case=any edit.autoselect=yes "
    "font.face=\"Arial\" font.height=\"-10\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
    "font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\" ) "
    "column(band=detail id=2 alignment=\"2\" tabsequence=32766 border=\"2\" color=\"255\" x=\"114\" y=\"4\" "
    "height=\"48\" width=\"73\" format=\"[general]\" name=bz edit.limit=0 edit.case=any edit.autoselect=yes "
    "font.face=\"Arial\" font.height=\"-10\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
    "font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\" ) "
    "column(band=detail id=10 alignment=\"0\" tabsequence=10 border=\"0\" color=\"0\" x=\"219\" y=\"4\" "
    "height=\"52\" width=\"823\" format=\"[general]\" name=cdisplayname edit.limit=0 edit.case=any "
    "edit.autoselect=yes edit.autohscroll=yes font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\" "
    "font.family=\"2\" font.pitch=\"2\" font.charset=\"134\" background.mode=\"1\" "
    "background.color=\"536870912\" ) "
    "htmltable(border=\"1\" cellpadding=\"0\" cellspacing=\"0\" generatecss=\"no\" nowrap=\"yes\")";

const char* const kPT5 =
    "\" pen.style=\"0\" pen.width=\"5\" pen.color=\"0\"  background.mode=\"2\" background.color=\"16777215\" )";
const char* const kPT9 =
    "\" pen.style=\"0\" pen.width=\"9\" pen.color=\"0\"  background.mode=\"2\" background.color=\"16777215\" )";

// Text placed between the double quotes of a created text: a quote or a tilde would end or escape it.
std::string quotedText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '~') out += '~';
        out += c;
    }
    return out;
}

// The width in layout units that a line of text in a font of `points` needs: a wide (Chinese) character
// takes an em, any other about half of one, with room to spare for the font's own spacing.
long textUnits(const std::string& utf8, int points) {
    double ems = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ems += len >= 3 ? 1.0 : 0.6;
        i += static_cast<std::size_t>(len);
    }
    const double pixels = ems * points * 96.0 / 72.0;
    return static_cast<long>(pixels * 32.0 / 7.0 * 1.1) + 20;
}

// The laid-out report's settings the print settings write (its scale the tool keeps apart).
const char* const kChosenPrintSettings[] = {
    "datawindow.print.paper.size",    "datawindow.print.paper.width",      "datawindow.print.paper.length",
    "datawindow.print.orientation",   "datawindow.print.collate",          "datawindow.print.margin.left",
    "datawindow.print.margin.right",  "datawindow.print.margin.top",       "datawindow.print.margin.bottom",
    "datawindow.zoom",                "datawindow.print.filename",         "datawindow.print.page.rangeinclude",
    "datawindow.print.copies",        "datawindow.print.page.range",
};

// The widest page numbers a report prints, as its footer shows them.
const char* const kWidestPageText = "第 9999 页 共 9999页";

// The width a page of the report prints on, within its margins, in the report's units at full size: on
// the paper as the report lies (`landscape` nullopt) or as asked.
long printableRoom(rt::dw::Engine& report, rt::dw::PageSetup ps, std::optional<bool> landscape = std::nullopt) {
    if (landscape) ps.landscape = *landscape;
    const auto scale = rt::dw::UnitScale::of(static_cast<int>(toInt(report.Describe("datawindow.units"))));
    return static_cast<long>(scale.inchesToUnitsX(ps.widthIn()) - ps.marginLeft - ps.marginRight);
}

long printableRoom(rt::dw::Engine& report, std::optional<bool> landscape = std::nullopt) {
    return printableRoom(report, rt::dw::PageSetup::fromEngine(report), landscape);
}

}  // namespace

w_printtool::w_printtool() {
    declareClass("w_printtool");
    setTitle("打印工具");
    setWidth(3600);
    setHeight(2200);
    // Its controls follow the window's size through the resize service.
    setResizable(true);
    setMaxBox(true);
    layout();
    wireEvents();
}

w_printtool::~w_printtool() = default;

void w_printtool::layout() {
    const int bottom = 1880;
    auto button = [this](const char* name, const char* text, int x, int y) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, y);
        b->resize(300, 96);
        return b;
    };
    auto check = [this](const char* name, const char* text, int x, int y, int w) {
        auto* c = add<rt::CheckBox>(name);
        c->setText(text);
        c->move(x, y);
        c->resize(w, 72);
        return c;
    };
    cb_9 = button("cb_9", "增加序号", 1060, bottom);
    rb_2 = add<rt::RadioButton>("rb_2");
    rb_2->setText("字段值");
    rb_2->move(40, bottom + 100);
    rb_2->resize(260, 72);
    rb_1 = add<rt::RadioButton>("rb_1");
    rb_1->setText("列标题");
    rb_1->move(300, bottom + 100);
    rb_1->resize(260, 72);
    // The mark choice belongs to the two-level chooser only; it starts on the field marks.
    rb_2->setChecked(true);
    rb_1->setVisible(false);
    rb_2->setVisible(false);
    cbx_5 = check("cbx_5", "打印预览", 1390, bottom + 10, 330);  // four characters: wider than the others
    cb_8 = button("cb_8", "每页标题", 700, bottom + 100);
    cbx_4 = check("cbx_4", "无外框", 1730, bottom + 10, 260);
    cbx_3 = check("cbx_3", "无竖线", 1730, bottom + 90, 260);
    cbx_2 = check("cbx_2", "无横线", 1390, bottom + 90, 330);
    vsb_1 = add<rt::VScrollBar>("vsb_1");
    vsb_1->move(2300, bottom + 10);
    vsb_1->resize(60, 90);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setText("100");
    em_1->move(2120, bottom + 10);
    em_1->resize(180, 88);
    cbx_1 = check("cbx_1", "缩放", 2000, bottom + 100, 280);
    cb_7 = button("cb_7", "打印设置", 2420, bottom);
    cb_6 = button("cb_6", "打印", 2740, bottom);
    cb_5 = button("cb_5", "另存为", 3060, bottom);
    cb_4 = button("cb_4", "生成报表", 700, bottom);
    cb_3 = button("cb_3", "反选", 40, bottom);
    cb_2 = button("cb_2", "全不选", 360, bottom - 100);
    cb_1 = button("cb_1", "全选", 40, bottom - 100);
    cb_3->move(360, bottom);
    cb_ok = button("cb_ok", "确定", 0, 0);
    cb_ok->setVisible(false);
    cb_cancel = button("cb_cancel", "关闭", 3060, bottom + 100);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, bottom - 140);
    gb_1->resize(660, 320);
    gb_1->setVisible(false);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(1380, bottom - 30);
    gb_2->resize(1000, 200);
    st_spliter = add<uo_splitbar>("st_spliter");
    st_spliter->move(1000, 20);
    st_spliter->resize(9, 1600);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    // Saved for people to read: the columns are headed as the report heads them.
    dw_2->setHeadingsFromHeaderTexts(true);
    dw_2->move(1020, 20);
    dw_2->resize(2540, 1840);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(20, 20);
    dw_1->resize(980, 1720);
    // Made last so that it lies over the working copy once a rebuild shows it.
    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_3->move(1020, 20);
    dw_3->resize(2540, 1840);
    dw_3->setVisible(false);
    em_1->setEnabled(false);
    vsb_1->setVisible(false);
}

void w_printtool::wireEvents() {
    on("open", [this](rt::EventArgs&) {
        of_switch_resize(rt::Value(true));
        struct Rule {
            rt::Control* c;
            int mx, my, sw, sh;
        };
        const Rule rules[] = {{dw_1, 0, 0, 0, 100},  {dw_2, 0, 0, 100, 100}, {dw_3, 0, 0, 100, 100},
                              {st_spliter, 0, 0, 0, 100}, {cb_1, 0, 100, 0, 0}, {cb_2, 0, 100, 0, 0},
                              {cb_3, 0, 100, 0, 0},  {cb_4, 0, 100, 0, 0},   {cb_5, 0, 100, 0, 0},
                              {cb_6, 0, 100, 0, 0},  {cb_7, 0, 100, 0, 0},   {cb_8, 0, 100, 0, 0},
                              {cb_9, 0, 100, 0, 0},
                              {cb_cancel, 0, 100, 0, 0}, {cbx_1, 0, 100, 0, 0}, {cbx_2, 0, 100, 0, 0},
                              {cbx_3, 0, 100, 0, 0}, {cbx_4, 0, 100, 0, 0},  {cbx_5, 0, 100, 0, 0},
                              {rb_1, 0, 100, 0, 0},  {rb_2, 0, 100, 0, 0},   {gb_1, 0, 100, 0, 0},
                              {gb_2, 0, 100, 0, 0},  {em_1, 0, 100, 0, 0},   {vsb_1, 0, 100, 0, 0}};
        for (const Rule& r : rules)
            inv_resize->of_register_percent(r.c, rt::Value(static_cast<long long>(r.mx)),
                                            rt::Value(static_cast<long long>(r.my)),
                                            rt::Value(static_cast<long long>(r.sw)),
                                            rt::Value(static_cast<long long>(r.sh)));
        // The split bar starts at the chooser's right edge, as tall as the chooser, between it and the copy.
        st_spliter->move(dw_1->x() + dw_1->width(), dw_1->y());
        st_spliter->resize(9, dw_1->height());
        st_spliter->of_register_control(dw_1, rt::Value(1LL));
        st_spliter->of_register_control(dw_2, rt::Value(2LL));
        // Dragged left, the report stops short of the mark buttons under the chooser.
        const int room = cb_2->x() + cb_2->width() + 20 - dw_1->x();
        if (st_spliter->of_get_min_size() < room) st_spliter->of_set_min_size(rt::Value(static_cast<long long>(room)));
        // The buttons along the bottom keep their place across: the window is never narrower than the last of
        // them needs, nor so short that the chooser and the report close up under the buttons.
        rt::setLeastSize(*this, cb_cancel->x() + cb_cancel->width() + 40, 1200);
        ue_init_tool();
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        of_switch_resize(rt::Value(false));
        return 0L;
    });
    on("resize", [this](rt::EventArgs& a) {
        if (inv_resize)
            inv_resize->ue_resize(a.arg(0), rt::Value(static_cast<long long>(width())),
                                  rt::Value(static_cast<long long>(height())));
        return 0L;
    });
    cb_9->on("clicked", [this](rt::EventArgs&) {
        if (cb_9->text() == "增加序号") {
            of_add_row_number(343);
            cb_9->setText("撤消序号");
        } else {
            // The columns stay where the add moved them: a later add shifts them once more.
            dw_2->Modify("destroy mako_getrow");
            dw_2->Modify("destroy mako_getrow_t");
            cb_9->setText("增加序号");
        }
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        setAllMarks(1);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        setAllMarks(0);
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        setAllMarks(-1);
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        applyChooser();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        // The clicked cell decides which mark flips: the column's own or (two-level chooser) its heading's.
        const std::string object = a.arg(3).toString();
        auto flip = [&](const char* mark, const char* shown) {
            const rt::Value v = dw_1->GetItem(row, mark);
            const bool on = !v.isNull() && v.toLong() == 0;
            dw_1->SetItem(row, mark, rt::Value(static_cast<long long>(on ? 1 : 0)));
            dw_1->SetItem(row, shown, rt::Value(std::string(on ? kMark : kNoMark)));
        };
        if (object == "bz") flip("iselected", "bz");
        if (object == "bz1") flip("iselected_t", "bz1");
        cb_ok->triggerEvent("clicked");
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        rebuildRuled();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        rebuildHeaderVariant();
        return 0L;
    });
    for (rt::CheckBox* c : {cbx_2, cbx_3, cbx_4})
        c->on("clicked", [this](rt::EventArgs&) {
            cb_4->triggerEvent("clicked");
            return 0L;
        });
    cbx_5->on("clicked", [this](rt::EventArgs&) {
        const bool on = cbx_5->checked();
        dw_2->ObjectProperty("datawindow.print.preview") = rt::Value(on);
        dw_2->ObjectProperty("datawindow.print.preview.rulers") = rt::Value(std::string(on ? "yes" : "no"));
        if (ii_summary_built == 1) {
            dw_3->ObjectProperty("datawindow.print.preview") = rt::Value(on);
            dw_3->ObjectProperty("datawindow.print.preview.rulers") = rt::Value(std::string(on ? "yes" : "no"));
        }
        return 0L;
    });
    vsb_1->on("linedown", [this](rt::EventArgs&) {
        const int v = zoomValue();
        if (v > 10) em_1->setText(std::to_string(v - 1) + "%");
        applyZoom();
        return 0L;
    });
    vsb_1->on("lineup", [this](rt::EventArgs&) {
        em_1->setText(std::to_string(zoomValue() + 1) + "%");
        applyZoom();
        return 0L;
    });
    em_1->on("modified", [this](rt::EventArgs&) {
        if (zoomValue() < 10) em_1->setText("10");
        applyZoom();
        return 0L;
    });
    cbx_1->on("clicked", [this](rt::EventArgs&) {
        if (cbx_1->checked()) {
            applyZoom();
            em_1->setEnabled(true);
            vsb_1->setVisible(true);
        } else {
            (dw_3->visible() ? dw_3 : dw_2)->Modify("datawindow.zoom=100%");
            em_1->setEnabled(false);
            vsb_1->setVisible(false);
        }
        return 0L;
    });
    // Whatever paper the print settings choose, the report prints whole on it.
    dw_3->events.layOutForPaper = [this] { fitToPaper(); };
    // The print settings show and set the user's scale, never the one a sheet too narrow made.
    dw_3->events.chosenPrintScale = [this] { return chosenScale_ > 0 ? chosenScale_ : 100L; };
    dw_3->events.printScaleOn = [this](const rt::dw::PageSetup& sheet) { return scaleOn(sheet); };
    dw_3->events.choosePrintScale = [this](long scale) {
        settingsChosen_ = true;
        chosenScale_ = scale > 0 ? scale : 100;
        fitToPaper();
    };
    cb_7->on("clicked", [this](rt::EventArgs&) {
        if (!dw_3->visible()) {
            rt::messageBox("提示", "请先打印预览");
            return 0L;
        }
        rt::openWithParm("w_printer", rt::Parm(static_cast<rt::Object*>(dw_3)));
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        if (!dw_3->visible()) {
            rt::messageBox("提示", "请先打印预览");
            return 0L;
        }
        widgets::printGridTelling(*dw_3);
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        dw_2->SaveAs();
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

int w_printtool::zoomValue() const { return static_cast<int>(toInt(em_1->text())); }

void w_printtool::applyZoom() {
    // The edit may show its own "%" after a spin step; the zoom takes the number it holds.
    (dw_3->visible() ? dw_3 : dw_2)->Modify("datawindow.zoom=" + std::to_string(zoomValue()) + "%");
}

int w_printtool::of_switch_resize(const rt::Value& on) {
    if (on.isNull()) return -1;
    if (on.toBool()) {
        if (inv_resize) return 0;
        inv_resize = std::make_shared<toolbar::pfc_n_cst_resize>();
        inv_resize->of_set_orig_size(rt::Value(static_cast<long long>(width())),
                                     rt::Value(static_cast<long long>(height())));
        return 1;
    }
    if (!inv_resize) return 0;
    inv_resize.reset();
    return 1;
}

void w_printtool::of_center_window() {
    rt::Application& a = rt::app();
    const int sw = rt::pixelsToUnitsX(a.screenWidth);
    const int sh = rt::pixelsToUnitsY(a.screenHeight);
    move(static_cast<int>((sw - width()) * 0.5), static_cast<int>((sh - height()) * 0.5));
}

std::string w_printtool::of_get_style_name(rt::dw::Engine& dw) {
    std::string p = dw.Describe("datawindow.processing");
    p.erase(0, p.find_first_not_of(' '));
    p.erase(p.find_last_not_of(' ') + 1);
    static const char* const names[] = {"Freeform", "Grid", "Label", "Graph", "CrossTab", "Composite", "???",
                                        "RichText"};
    if (p.size() == 1 && p[0] >= '0' && p[0] <= '7') return names[p[0] - '0'];
    return "???";
}

namespace {

// Walks a tab-separated object list; `more` tells whether another name follows the one handed over.
template <class F>
void eachObject(std::string list, F f) {
    list += '\t';
    size_t tab = list.find('\t');
    while (tab != std::string::npos) {
        const std::string name = list.substr(0, tab);
        list.erase(0, tab + 1);
        tab = list.find('\t');
        f(name, tab != std::string::npos);
    }
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string lowerText(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Whether an expression names one of `names` (lower case) as a word of its own, outside quoted texts.
bool namesAny(const std::string& expression, const std::set<std::string>& names) {
    auto wordChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
    for (std::size_t i = 0; i < expression.size();) {
        const char c = expression[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = expression.find(c, i + 1);
            i = end == std::string::npos ? expression.size() : end + 1;
        } else if (wordChar(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < expression.size() && wordChar(static_cast<unsigned char>(expression[j]))) ++j;
            if (names.count(lowerText(expression.substr(i, j - i)))) return true;
            i = j;
        } else {
            ++i;
        }
    }
    return false;
}

bool isDetailField(rt::dw::Engine& dw, const std::string& name) {
    if (name.empty() || name == "asd" || dw.Describe(name + ".band") != "detail") return false;
    const std::string type = dw.Describe(name + ".type");
    return type == "column" || type == "compute";
}

// A null underline flag or alignment would make the whole create text void: write the plain defaults.
std::string flagText(const rt::Value& v, long long ifNull) {
    return std::to_string(v.isNull() ? ifNull : v.toLong());
}

// Lets the drop-down lists of `to` show the rows of those of `from` (same object names).
void shareChildren(rt::dw::Engine& from, rt::dw::Engine& to) {
    eachObject(trimmed(to.Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        rt::dw::DataWindowChild* mine = nullptr;
        rt::dw::DataWindowChild* theirs = nullptr;
        if (name.empty() || to.GetChild(name, mine) != 1 || !mine) return;
        if (from.GetChild(name, theirs) == 1 && theirs) theirs->ShareData(*mine);
    });
}

}  // namespace

void w_printtool::of_add_row_number(int width) {
    struct Entry {
        std::string name;
        long x, tx;
    };
    std::vector<Entry> cols;
    eachObject(trimmed(dw_2->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        if (isDetailField(*dw_2, name))
            cols.push_back({name, toInt(dw_2->Describe(name + ".x")), toInt(dw_2->Describe(name + "_t.x"))});
    });
    if (cols.empty()) return;
    // Leftmost first; among equal x the one listed first stays first.
    std::stable_sort(cols.begin(), cols.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
    const std::string w = std::to_string(width);
    // The new pair takes the look of the leftmost column and its heading.
    auto create = [&](const std::string& model, const std::string& head) {
        auto d = [&](const char* prop) { return dw_2->Describe(model + prop); };
        const std::string border = d(".border"), y = d(".y"), h = d(".height"), fh = d(".font.height"),
                          fw = d(".font.weight"), ff = d(".font.family"), fp = d(".font.pitch"),
                          bm = d(".background.mode"), bc = d(".background.color"), color = d(".color");
        dw_2->Modify(head + "border=\"" + border + "\" color=\"" + color + "\" x=\"9\" y=\"" + y + "\" height=\"" +
                     h + "\" width=\"" + w + "\"  name=" +
                     (head.rfind("create compute", 0) == 0 ? "mako_getrow  " : "mako_getrow_t  ") +
                     "font.face=\"Arial\" font.height=\"" + fh + "\" font.weight=\"" + fw + "\"  font.family=\"" +
                     ff + "\" font.pitch=\"" + fp + "\" font.charset=\"0\" background.mode=\"" + bm +
                     "\" background.color=\"" + bc + "\" )");
    };
    create(cols.front().name, "create compute(band=detail alignment=\"2\" expression=\"getrow()\"");
    create(cols.front().name + "_t", "create text(band=header  alignment=\"2\" text=\"序号\"");
    for (const Entry& e : cols) {
        dw_2->Modify(e.name + "_t.x='" + std::to_string(e.tx + width + 9) + "'");
        dw_2->Modify(e.name + ".x='" + std::to_string(e.x + width + 9) + "'");
    }
    // A total below the rows stays under the column it totals.
    std::set<std::string> moved;
    for (const Entry& e : cols) moved.insert(lowerText(e.name));
    eachObject(trimmed(dw_2->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        if (name.empty() || dw_2->Describe(name + ".type") != "compute") return;
        const std::string band = dw_2->Describe(name + ".band");
        if (band != "summary" && band != "footer" && band.rfind("trailer", 0) != 0) return;
        if (!namesAny(dw_2->Describe(name + ".expression"), moved)) return;
        dw_2->Modify(name + ".x='" + std::to_string(toInt(dw_2->Describe(name + ".x")) + width + 9) + "'");
    });
    cb_9->setText("撤消序号");
}

void w_printtool::of_create_chooser() {
    const bool twoLevel = of_get_style_name(*dw_2) == "Freeform" && is_chooser_mode == "subentry";
    dw_1->Create(twoLevel ? kChooserTwo : kChooserOne);
    for (long i = 1; i <= toInt(dw_1->Describe("datawindow.column.count")); ++i)
        dw_1->Modify("#" + std::to_string(i) + ".protect=1");
}

bool w_printtool::separateMarks() { return of_get_style_name(*dw_2) == "Freeform" && is_chooser_mode == "subentry"; }

void w_printtool::ue_init_tool() {
    const auto* p = rt::message().valueAs<corefun::str_printtool>();
    if (!p || !p->report) {
        rt::messageBox("提示", "没有可打印的数据");
        rt::close(*this);
        return;
    }
    idw_report = p->report;
    is_title = p->title;
    is_subtitle = p->subtitle;
    is_footer = p->footer;
    is_chooser_mode = p->chooser_mode;
    auto flag = [](long long v) { return rt::Value(static_cast<long long>(v == 1 ? 1 : 0)); };
    ii_title_underline = flag(p->title_underline);
    ii_subtitle_underline = flag(p->subtitle_underline);
    ii_footer_underline = flag(p->footer_underline);
    ii_footer_align = rt::Value(static_cast<long long>(p->footer_align >= 1 && p->footer_align <= 3 ? p->footer_align : 1));

    rt::dw::Engine* source = idw_report;
    dw_2->Create(source->Describe("datawindow.syntax"));
    source->ShareData(*dw_2);
    idw_report = dw_2;
    // The header sort arrow of the find-and-sort list has no place on paper.
    dw_2->Modify("destroy mako_pointer_1");
    dw_2->Modify("destroy mako_pointer_2");
    const bool freeform = of_get_style_name(*dw_2) == "Freeform";
    const bool twoLevel = freeform && p->chooser_mode == "subentry";
    if (p->row_numbers && !freeform) of_add_row_number(p->row_number_width > 0 ? static_cast<int>(p->row_number_width) : 300);

    of_create_chooser();
    eachObject(trimmed(dw_2->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        rt::dw::DataWindowChild* mine = nullptr;
        rt::dw::DataWindowChild* theirs = nullptr;
        if (!name.empty() && dw_2->GetChild(name, mine) == 1 && mine && source->GetChild(name, theirs) == 1 && theirs)
            theirs->ShareData(*mine);
        if (!isDetailField(*dw_2, name)) return;
        const long row = dw_1->InsertRow(0);
        dw_1->SetItem(row, "width_x", rt::Value(dw_2->Describe(name + ".width")));
        dw_1->SetItem(row, "width_t_x", rt::Value(dw_2->Describe(name + "_t.width")));
        dw_2->Modify("destroy " + name + "_t_makosort");
        dw_1->SetItem(row, "cdataname", rt::Value(name));
        std::string shown = dw_2->Describe(name + "_t.text");
        if (shown == "!" || shown == "?") shown = name;  // no heading: the operator still sees which column
        dw_1->SetItem(row, "cdisplayname", rt::Value(shown));
        dw_1->SetItem(row, "x", rt::Value(static_cast<long long>(toInt(dw_2->Describe(name + ".x")))));
        dw_1->SetItem(row, "t_x", rt::Value(static_cast<long long>(toInt(dw_2->Describe(name + "_t.x")))));
        dw_1->SetItem(row, "t_y", rt::Value(static_cast<long long>(toInt(dw_2->Describe(name + "_t.y")))));
        const bool visible = dw_2->Describe(name + ".visible") == "1";
        dw_1->SetItem(row, "iselected", rt::Value(static_cast<long long>(visible ? 1 : 0)));
        dw_1->SetItem(row, "bz", rt::Value(std::string(visible ? kMark : kNoMark)));
        if (twoLevel) {
            dw_1->SetItem(row, "iselected_t", rt::Value(static_cast<long long>(visible ? 1 : 0)));
            dw_1->SetItem(row, "bz1", rt::Value(std::string(visible ? kMark : kNoMark)));
        }
    });
    // The right-most column first; a free-form report's fields in reading order of their labels.
    dw_1->SetSort("x desc");
    if (freeform) {
        dw_1->SetSort("t_y ,t_x ");
        // A free-form report has no columns to separate or frame, and no row numbers.
        for (rt::CheckBox* c : {cbx_2, cbx_3, cbx_4}) {
            c->setChecked(true);
            c->setEnabled(false);
        }
        cb_9->setVisible(false);
        if (p->chooser_mode == "subentry")
            for (rt::Control* c : std::initializer_list<rt::Control*>{gb_1, rb_1, rb_2, cb_1, cb_2, cb_3})
                c->setVisible(true);
    }
    dw_1->Sort();
    if (p->ruled_at_open == 1) {
        cb_1->setEnabled(false);
        cb_2->setEnabled(false);
        cb_3->setEnabled(false);
        cb_4->setEnabled(false);
        dw_3->setEnabled(false);
        cb_4->triggerEvent("clicked");
        showReport();
        dw_1->setVisible(false);
        dw_2->setVisible(false);
        rb_1->setEnabled(false);
        rb_2->setEnabled(false);
    }
    of_center_window();
    dw_2->Modify("destroy l_arrowLine_1");
    dw_2->Modify("destroy l_arrowLine_2");
    dw_2->Modify("destroy l_arrowLine_3");
}

void w_printtool::setAllMarks(int how) {
    // In the two-level chooser of a free-form report, "列标题" makes the buttons act on the heading marks.
    const bool headings = of_get_style_name(*dw_2) == "Freeform" && rb_1->checked();
    const char* mark = headings ? "iselected_t" : "iselected";
    const char* shown = headings ? "bz1" : "bz";
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        long long v = how;
        if (how < 0) v = 1 - dw_1->GetItem(r, mark).toLong();
        dw_1->SetItem(r, mark, rt::Value(v));
        dw_1->SetItem(r, shown, rt::Value(std::string(v == 1 ? kMark : kNoMark)));
    }
    cb_ok->triggerEvent("clicked");
}

void w_printtool::applyChooser() {
    const bool freeform = of_get_style_name(*dw_2) == "Freeform";
    const bool separate = separateMarks();
    auto width = [this](const std::string& path) { return toInt(idw_report->Describe(path)); };
    std::set<std::string> collapsed;
    // A column's width moves what lies right of it: the list holds the columns right-most first, so that
    // each change leaves the places of those still to come as they were.
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        const std::string name = dw_1->GetItemString(r, "cdataname");
        const rt::Value col = dw_1->GetItem(r, "iselected");
        const bool shown = !col.isNull() && col.toLong() == 1;
        if (separate) {
            if (shown) {
                idw_report->Modify(name + ".visible=true");
                if (width(name + ".width") < 1) idw_report->Modify(name + ".width=" + dw_1->GetItemString(r, "width_x"));
            } else {
                idw_report->Modify(name + ".visible=false");
                idw_report->Modify(name + ".width=0");
            }
            const rt::Value head = dw_1->GetItem(r, "iselected_t");
            if (!head.isNull() && head.toLong() == 1) {
                idw_report->Modify(name + "_t.visible=true");
                if (width(name + "_t.width") < 1)
                    idw_report->Modify(name + "_t.width=" + dw_1->GetItemString(r, "width_t_x"));
            } else {
                idw_report->Modify(name + "_t.visible=false");
                idw_report->Modify(name + "_t.width=0");
            }
        } else if (shown) {
            // The column itself keeps its visibility: hidden means collapsed to width 0.
            idw_report->Modify(name + "_t.visible=true");
            if (width(name + ".width") < 1) {
                idw_report->Modify(name + ".width=" + dw_1->GetItemString(r, "width_x"));
                idw_report->Modify(name + "_t.width=" + dw_1->GetItemString(r, freeform ? "width_t_x" : "width_x"));
            }
        } else {
            idw_report->Modify(name + "_t.visible=false");
            idw_report->Modify(name + ".width=0");
            idw_report->Modify(name + "_t.width=0");
        }
        if (width(name + ".width") < 1) collapsed.insert(lowerText(name));
    }
    // A total of a column that is gone would stand alone under whatever column takes its place.
    eachObject(trimmed(idw_report->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        if (name.empty() || idw_report->Describe(name + ".type") != "compute") return;
        const std::string band = idw_report->Describe(name + ".band");
        if (band != "summary" && band != "footer" && band.rfind("trailer", 0) != 0) return;
        const bool orphaned = namesAny(idw_report->Describe(name + ".expression"), collapsed);
        if (orphaned && !totalsHidden_.count(name) && idw_report->Describe(name + ".visible") != "0") {
            idw_report->Modify(name + ".visible=false");
            totalsHidden_.insert(name);
        } else if (!orphaned && totalsHidden_.erase(name)) {
            idw_report->Modify(name + ".visible=true");
        }
    });
}

long w_printtool::startTable(int H, long& S, bool summaryRoom) {
    dw_3->resize(dw_3->width(), height() - 432);
    std::string syntax = dw_2->Describe("datawindow.syntax");
    const size_t at = syntax.find("processing=");
    if (at != std::string::npos) syntax.replace(at, 12, "processing=0");
    // What the print settings chose (paper, orientation, margins, the file to print into, pages and copies)
    // stays with the report through every new layout, until the user changes it there.
    std::vector<std::pair<const char*, std::string>> chosen;
    if (settingsChosen_)
        for (const char* path : kChosenPrintSettings) chosen.emplace_back(path, dw_3->Describe(path));
    dw_3->Create(syntax);
    for (const auto& [path, value] : chosen) dw_3->ObjectProperty(path) = rt::Value(value);
    dw_2->ShareData(*dw_3);
    shareChildren(*dw_2, *dw_3);
    widenForLongestTexts();
    dw_3->Modify("DataWindow.Header.Height='" + std::to_string(toInt(dw_3->Describe("datawindow.header.height")) + H) + "'");
    S = toInt(dw_3->Describe("DataWindow.summary.Height"));
    // The ruled table closes under its last row (or its totals) with a rule the summary band makes room
    // for; the footer band, on every page, holds the header variant's rule or the foot line.
    if (summaryRoom) dw_3->Modify("datawindow.summary.height='" + std::to_string(S + 28) + "'");
    if (!summaryRoom || !is_footer.empty()) dw_3->Modify("datawindow.footer.height='200'");

    // Headings move down under the title lines; every shown column gets its rules.
    const std::string Hs = std::to_string(H);
    long R = 0;
    eachObject(dw_3->Describe("DataWindow.Objects"), [&](const std::string& name, bool more) {
        if (name.empty()) return;
        if (dw_3->Describe(name + ".Band") == "header")
            dw_3->Modify(name + ".border='0' " + name + ".background.color='" + dw_3->Describe("DataWindow.Detail.Color") +
                         "' " + name + ".y='" + std::to_string(toInt(dw_3->Describe(name + ".y")) + H) + "'");
        if (dw_3->Describe(name + ".band") != "detail") return;
        const std::string type = dw_3->Describe(name + ".type");
        if ((type != "column" && type != "compute") || !(dw_3->Describe(name + ".width") > "0")) return;
        const long E = toInt(dw_3->Describe(name + ".x")) + toInt(dw_3->Describe(name + ".width"));
        const std::string Es = std::to_string(E);
        const bool V = !cbx_3->checked() && (!cbx_4->checked() || more);
        if (V)
            dw_3->Modify("create line(band=detail x1=\"" + Es + "\" y1=\"-2\" x2=\"" + Es + "\" y2=\"" +
                         dw_3->Describe("DataWindow.Detail.Height") + kPT5);
        if (S > 0 && V)
            dw_3->Modify("create line(band=summary x1=\"" + Es + "\" y1=\"-2\" x2=\"" + Es + "\" y2=\"" +
                         std::to_string(S) + kPT5);
        if (V)
            dw_3->Modify("create line(band=header x1=\"" + Es + "\" y1=\"" + Hs + "\" x2=\"" + Es + "\" y2=\"" +
                         dw_3->Describe("datawindow.header.height") + kPT5);
        R = std::max(R, E);
    });
    // A title wider than the table stands whole over it, from the table's left edge.
    const std::string Rs = std::to_string(R);
    const std::string titleWidth = std::to_string(std::max(R, textUnits(is_title, 12)));
    const std::string subtitleWidth = std::to_string(
        std::max(R, textUnits(upper(is_subtitle) == "TODAY" ? "0000年00月00日" : is_subtitle, 9)));
    if (!is_title.empty())
        dw_3->Modify("create text(band=header alignment=\"2\" text=\"" + quotedText(is_title) +
                     "\"border=\"0\" color=\"0\" x=\"0\" y=\"32\" height=\"80\" width=\"" + titleWidth +
                     "\"  font.face=\"Arial\" font.height=\"-12\" font.weight=\"700\"  font.family=\"2\" "
                     "font.pitch=\"2\" font.charset=\"0\" font.underline=\"" + flagText(ii_title_underline, 0) +
                     "\"  background.mode=\"2\" background.color=\"16777215\" )");
    if (!is_subtitle.empty()) {
        if (upper(is_subtitle) == "TODAY")
            dw_3->Modify("create compute(band=header alignment=\"2\" expression=\"today()\"border=\"0\" color=\"0\" "
                         "x=\"0\" y=\"150\" height=\"76\" width=\"" + subtitleWidth +
                         "\" format=\"yyyy年mm月dd日\"  name=gs_date  font.face=\"宋体\" font.height=\"-9\" "
                         "font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" font.charset=\"134\" "
                         "font.underline=\"" + flagText(ii_subtitle_underline, 0) +
                         "\"  background.mode=\"2\" background.color=\"16777215\" )");
        else
            dw_3->Modify("create text(band=header alignment=\"2\" text=\"" + quotedText(is_subtitle) +
                         "\"border=\"0\" color=\"0\" x=\"0\" y=\"150\" height=\"76\" width=\"" + subtitleWidth +
                         "\"  font.face=\"Arial\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" "
                         "font.pitch=\"2\" font.charset=\"134\" font.underline=\"" +
                         flagText(ii_subtitle_underline, 0) + "\"  background.mode=\"2\" background.color=\"16777215\" )");
    }
    return R;
}

// On paper words too long for their column are set narrower, but no narrower than still reads (three
// fifths of their face's width; the rows are one line high, so they cannot wrap): a column whose longest
// text would need less is made wider, to hold it at three quarters of its width, and what stands right of
// it moves along. The sheet then takes the wider table at the scale that fits it.
void w_printtool::widenForLongestTexts() {
    struct Column {
        std::string name;
        long x, width;
    };
    std::vector<Column> columns;
    eachObject(trimmed(dw_3->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        if (dw_3->Describe(name + ".type") != "column" || dw_3->Describe(name + ".band") != "detail") return;
        const long width = toInt(dw_3->Describe(name + ".width"));
        if (width <= 0 || dw_3->Describe(name + ".visible") == "0") return;
        // Texts only: a code's display text, a figure or a date has the room its definition gave it.
        if (dw_3->Describe(name + ".coltype").rfind("char", 0) != 0) return;
        const std::string style = lowerText(dw_3->Describe(name + ".edit.style"));
        if (style == "dddw" || style == "ddlb" || style == "checkbox" || style == "radiobuttons") return;
        const std::string values = dw_3->Describe(name + ".values");
        if (!values.empty() && values != "?" && values != "!") return;
        columns.push_back({name, toInt(dw_3->Describe(name + ".x")), width});
    });
    // Right-most first: a wider column moves only what lies right of it.
    std::sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) { return a.x > b.x; });
    const long rows = dw_3->RowCount();
    for (const Column& col : columns) {
        const long height = toInt(dw_3->Describe(col.name + ".font.height"));
        if (height >= 0) continue;  // a height in units, not points: left as it is
        long longest = 0;
        for (long r = 1; r <= rows; ++r) {
            const std::string text = rt::printableText(dw_3->GetItemString(r, col.name));
            if (rt::dw::isWords(text)) longest = std::max(longest, textUnits(text, static_cast<int>(-height)));
        }
        // Three quarters of the face's width, and the millimetre a printed text keeps from each line.
        const long needed = longest * 3 / 4 + 2 * rt::pixelsToUnitsX(4);
        const long more = needed - col.width;
        if (more <= 0) continue;
        const long right = col.x + col.width;
        eachObject(trimmed(dw_3->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
            if (name.empty()) return;
            const bool line = dw_3->Describe(name + ".type") == "line";
            if (line) {
                for (const char* end : {".x1", ".x2"}) {
                    const long x = toInt(dw_3->Describe(name + end));
                    if (x >= right - 2) dw_3->Modify(name + end + "='" + std::to_string(x + more) + "'");
                }
                return;
            }
            const long x = toInt(dw_3->Describe(name + ".x")), w = toInt(dw_3->Describe(name + ".width"));
            if (x >= right - 2)
                dw_3->Modify(name + ".x='" + std::to_string(x + more) + "'");
            else if (x >= col.x - 2 && x + w >= right - 2)  // the column, its heading, its total
                dw_3->Modify(name + ".width='" + std::to_string(w + more) + "'");
        });
    }
}

void w_printtool::frameSides(const std::string& Rs, const std::string& Hs) {
    if (cbx_4->checked()) return;
    auto DH = [this] { return dw_3->Describe("DataWindow.Detail.Height"); };
    auto HH = [this] { return dw_3->Describe("DataWindow.Header.Height"); };
    dw_3->Modify("create line(band=detail x1=\"" + Rs + "\" y1=\"-2\" x2=\"" + Rs + "\" y2=\"" + DH() + kPT9);
    dw_3->Modify("create line(band=detail x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + DH() + kPT9);
    dw_3->Modify("create line(band=header x1=\"" + Rs + "\" y1=\"" + Hs + "\" x2=\"" + Rs + "\" y2=\"" + HH() + kPT9);
    dw_3->Modify("create line(band=header x1=\"0\" y1=\"" + Hs + "\" x2=\"0\" y2=\"" + HH() + kPT9);
    dw_3->Modify("create line(band=header x1=\"-4\" y1=\"" + Hs + "\" x2=\"" + Rs + "\" y2=\"" + Hs + kPT9);
}

int w_printtool::headerOffset() const {
    int H = 240;
    if (is_title.empty()) H -= 112;
    if (is_subtitle.empty()) H -= 112;
    return H;
}

// The right edge of what the laid-out report prints: its table, and its title lines and foot line where
// they reach past the table.
long w_printtool::printedRight() {
    long right = 0;
    eachObject(trimmed(dw_3->Describe("datawindow.Objects")), [&](const std::string& name, bool) {
        if (name.empty() || dw_3->Describe(name + ".visible") == "0") return;
        if (dw_3->Describe(name + ".type") == "line") {
            right = std::max({right, toInt(dw_3->Describe(name + ".x1")), toInt(dw_3->Describe(name + ".x2"))});
            return;
        }
        const long width = toInt(dw_3->Describe(name + ".width"));
        if (width > 0) right = std::max(right, toInt(dw_3->Describe(name + ".x")) + width);
    });
    return right;
}

// A fresh layout starts at the scale the user chose, before any choice at the one its copy prints at, and
// is then fitted to the paper.
void w_printtool::layDownOnPaper() {
    reportRight_ = printedRight();
    if (chosenScale_ <= 0) chosenScale_ = toInt(dw_3->Describe("datawindow.print.scale"));
    fitToPaper();
    showReport();
}

void w_printtool::fitToPaper() {
    if (reportRight_ <= 0) return;  // nothing laid out yet
    const long current = toInt(dw_3->Describe("datawindow.print.scale"));
    const long base = chosenScale_ > 0 ? chosenScale_ : 100;
    // On the printer's own orientation, a report too wide for an upright sheet prints lying, where that
    // gives it more room.
    if (toInt(dw_3->Describe("datawindow.print.orientation")) == 0 &&
        reportRight_ * base > printableRoom(*dw_3, false) * 100 && printableRoom(*dw_3, true) > printableRoom(*dw_3, false))
        dw_3->Modify("datawindow.print.orientation=1");
    rt::dw::PageSetup sheet = rt::dw::PageSetup::fromEngine(*dw_3);
    sheet.scale = static_cast<int>(base);
    const long scale = scaleOn(sheet);
    if (scale != current) dw_3->Modify("datawindow.print.scale=" + std::to_string(scale));
}

long w_printtool::scaleOn(const rt::dw::PageSetup& sheet) {
    const long base = sheet.scale > 0 ? sheet.scale : 100;
    if (reportRight_ <= 0) return base;
    if (const long room = printableRoom(*dw_3, sheet); room > 0 && reportRight_ * base > room * 100)
        return std::max(1L, room * 100 / reportRight_);
    return base;
}

// The laid-out report is shown over the working copy: the split bar divides it from the chooser as it does the
// copy, and stays over it, within the user's reach.
void w_printtool::showReport() {
    dw_3->setVisible(true);
    // The copy's own grid would show through and beside the laid-out report (whose ground is the copy's,
    // see-through, and which is shorter): the report takes its place.
    dw_2->setVisible(false);
    st_spliter->of_register_control(dw_3, rt::Value(2LL));  // once; a control registered already is refused
    st_spliter->of_sync_saved_geometry();
    rt::bringToTop(*st_spliter);
}

void w_printtool::rebuildHeaderVariant() {
    const int H = headerOffset();
    long S = 0;
    const long R = startTable(H, S, false);
    const std::string Rs = std::to_string(R), Hs = std::to_string(H), S2 = std::to_string(S);
    auto less5 = [this](const char* band) {
        return std::to_string(toInt(dw_3->Describe(std::string("DataWindow.") + band + ".Height")) - 5);
    };
    if (!cbx_2->checked())
        dw_3->Modify("create line(band=header x1=\"0\" y1=\"" + less5("Header") + "\" x2=\"" + Rs + "\" y2=\"" +
                     less5("Header") + kPT5);
    dw_3->Modify("create line(band=detail x1=\"0\" y1=\"" + less5("Detail") + "\"  x2=\"" + Rs + "\" y2=\"" +
                 less5("Detail") + kPT5);
    frameSides(Rs, Hs);
    if (!cbx_4->checked()) {
        if (S > 0) {
            dw_3->Modify("create line(band=summary x1=\"-2\" y1=\"" + less5("Summary") + "\"  x2=\"" + Rs + "\" y2=\"" +
                         less5("Summary") + "\"  pen.style=\"0\" pen.width=\"9\" pen.color=\"0\"  background.mode=\"2\" "
                         "background.color=\"16777215\" )");
            dw_3->Modify("create line(band=summary x1=\"" + Rs + "\" y1=\"-2\" x2=\"" + Rs + "\" y2=\"" + S2 + kPT9);
            dw_3->Modify("create line(band=summary x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + S2 + kPT9);
        } else {
            dw_3->Modify("create line(band=footer x1=\"-2\" y1=\"0\" x2=\"" + Rs + "\" y2=\"0\" pen.style=\"0\" "
                         "pen.width=\"9\" pen.color=\"0\"  background.mode=\"2\" background.color=\"16777215\" )");
        }
    }
    layDownOnPaper();
}

void w_printtool::rebuildRuled() {
    ii_summary_built = 1;
    const int H = headerOffset();
    long S = 0;
    const long R = startTable(H, S, true);
    const std::string Rs = std::to_string(R), Hs = std::to_string(H), S2 = std::to_string(S);
    auto DH = [this] { return dw_3->Describe("DataWindow.Detail.Height"); };
    if (!cbx_2->checked()) {
        dw_3->Modify("create line(band=detail x1=\"0\" y1=\"0\" x2=\"" + Rs + "\" y2=\"0\" pen.style=\"0\" "
                     "pen.width=\"5\" pen.color=\"0\"  background.mode=\"2\" background.color=\"16777215\" )");
        dw_3->Modify("create line(band=detail x1=\"0\" y1=\"" + DH() + "\" x2=\"" + Rs + "\" y2=\"" + DH() + kPT5);
    }
    frameSides(Rs, Hs);
    if (S < 1) {
        if (!cbx_4->checked())
            dw_3->Modify("create line(band=summary x1=\"-2\" y1=\"0\" x2=\"" + Rs + "\" y2=\"0\" pen.style=\"0\" "
                         "pen.width=\"9\" pen.color=\"0\"  background.mode=\"2\" background.color=\"16777215\" )");
    } else {
        if (!cbx_2->checked())
            dw_3->Modify("create line(band=summary x1=\"-2\" y1=\"0\" x2=\"" + Rs + "\" y2=\"0\" pen.style=\"0\" "
                         "pen.width=\"0\" pen.color=\"0\"  background.mode=\"2\" background.color=\"16777215\" )");
        if (!cbx_4->checked()) {
            dw_3->Modify("create line(band=summary x1=\"" + Rs + "\" y1=\"-2\" x2=\"" + Rs + "\" y2=\"" + S2 + kPT9);
            dw_3->Modify("create line(band=summary x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + S2 + kPT9);
            dw_3->Modify("create line(band=summary x1=\"-2\" y1=\"" + S2 + "\" x2=\"" + Rs + "\" y2=\"" + S2 + kPT9);
        }
    }
    // The foot line stands in the footer band: every page carries its date and its own page number.
    if (!is_footer.empty()) {
        const std::string Y = "28";
        auto U = [this] { return flagText(ii_footer_underline, 0); };
        auto A = [this] { return flagText(ii_footer_align, 1); };
        const char* const pageExpr = "'第 ' + page() + ' 页 共 ' + pageCount()+'页'";
        // Each text as wide as it needs, the line no narrower than the table: a narrow table's footer
        // reaches past its right edge rather than cut its texts or print one over another.
        char today[64];
        {
            const rt::Date d = rt::Date::today();
            std::snprintf(today, sizeof today, "制表日期：%04d年%02d月%02d日", d.year, d.month, d.day);
        }
        const long dateWidth = textUnits(today, 9), pageWidth = textUnits(kWidestPageText, 9);
        // The line ends where the table ends; the paper takes the whole report (fitToPaper).
        const long E = R;
        auto dateText = [&](long width) {
            return "create text(band=footer alignment=\"" + A() + "\" text=\"" + std::string(today) +
                   "\"border=\"0\" color=\"0\" x=\"0\" y=\"" + Y + "\" height=\"56\" width=\"" + std::to_string(width) +
                   "\"  font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" "
                   "font.charset=\"134\" font.underline=\"" + U() + "\" background.mode=\"2\" background.color=\"16777215\" )";
        };
        auto pageText = [&](long x, long width) {
            return "create compute(band=footer alignment=\"" + A() + "\" expression=\"" + pageExpr +
                   "\"border=\"0\" color=\"0\" x=\"" + std::to_string(x) + "\" y=\"" + Y + "\" height=\"56\" width=\"" +
                   std::to_string(width) +
                   "\" format=\"[general]\"  font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" "
                   "font.pitch=\"2\" font.charset=\"134\" font.underline=\"" + U() +
                   "\" background.mode=\"2\" background.color=\"16777215\" )";
        };
        const std::string f = upper(is_footer);
        std::string last;
        if (f == "TODAY") {
            last = dateText(std::max(E, dateWidth));
        } else if (f == "PAGE") {
            last = pageText(0, std::max(E, pageWidth));
        } else if (f == "TODAYPAGE") {
            // The date at the left end of the line, the page numbers at its right end.
            ii_footer_align = rt::Value(3LL);
            dw_3->Modify(dateText(dateWidth));
            ii_footer_align = rt::Value(1LL);
            const long x = std::max(670L, dateWidth + 40);
            last = pageText(x, std::max(E - x, pageWidth));
        } else {
            last = "create text(band=footer alignment=\"" + A() + "\" text=\"" + quotedText(is_footer) +
                   "\"border=\"0\" color=\"0\" x=\"0\" y=\"" + Y + "\" height=\"56\" width=\"" +
                   std::to_string(std::max(E, textUnits(is_footer, 9))) +
                   "\"  font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" "
                   "font.charset=\"134\"  font.underline=\"" + U() + "\"  background.mode=\"2\" background.color=\"16777215\" )";
        }
        dw_3->Modify(last);
    }
    layDownOnPaper();
}

}  // namespace printing
