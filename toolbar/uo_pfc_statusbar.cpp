/*
 * Builds a status bar out of generated DataWindow syntax. Panel records are kept in a vector and
 * numbered from 1; each build turns them into texts, pictures and border lines in the header band
 * of one DataWindow, destroying the former objects by name first. Adding panels fills in defaults
 * and rebuilds, and a resize docks the bar and rebuilds if needed. The "constructor" event has to
 * run first, as it creates the DataWindow that the later Modify calls change. The functions are
 * also bound to event names, so callers can reach them by triggering events.
 */
#include "toolbar/uo_pfc_statusbar.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/system.h"
#include "runtime/dw/syntax.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace toolbar {

namespace {

// Horizontal and vertical pixels convert to units by different factors, so x values must go
// through h and y values through v.
int h(int px) { return rt::pixelsToUnitsX(px); }
int v(int px) { return rt::pixelsToUnitsY(px); }

// A coordinate that may hold a half unit: whole values plainly, others with their fraction.
std::string coord(double d) {
    // For example 40.0 becomes "40" and 14.5 becomes "14.5".
    if (d == std::trunc(d)) return std::to_string(static_cast<long long>(d));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", d);
    return buf;
}

// The width rule of a panel: the larger of its width and its picture space, then a whole number.
long long widthCombination(const rt::Decimal& a, const rt::Decimal& b) {
    // A panel of width 10 with picture space 19 comes out as 19. The units are the caller's:
    // pixels for fixed panels, window units for proportional ones.
    const rt::Decimal m = a < b ? b : a;
    return m.toLong();
}

// Closes the quote and the parenthesis left open by the prefix, so a prefix must end just inside
// the opening quote of background.color.
std::string pen(const char* prefix, long back) { return std::string(prefix) + std::to_string(back) + "\" ) "; }

constexpr const char* kLightPen =
    "pen.style=\"0\" pen.width=\"5\" pen.color=\"1090519039\"  background.mode=\"2\" background.color=\"";
constexpr const char* kDarkPen =
    "pen.style=\"0\" pen.width=\"5\" pen.color=\"276856960\"   background.mode=\"2\" background.color=\"";
constexpr const char* kLineEnd = "\r\n";

}  // namespace

// Pads to two digits, 3 giving "03" and 12 giving "12", with a minus sign kept in front. Object
// names end in this number, and reportClick reads the panel back from those last two characters.
std::string uo_pfc_statusbar::number00(int n) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() < 2) s = "0" + s;
    return n < 0 ? "-" + s : s;
}

uo_pfc_statusbar::uo_pfc_statusbar() {
    declareClass("uo_pfc_statusbar");
    setWidth(3000);
    setHeight(88);
    dw_panel = add<rt::dw::DataWindow>("dw_panel");
    dw_panel->setHeight(88);
    dw_panel->setWidth(3000);
    dw_panel->setBorder(0);
    // The DataWindow is set up when this event is triggered, not while the C++ object is being
    // constructed.
    on("constructor", [this](rt::EventArgs&) {
        construct();
        return 0L;
    });
    dw_panel->on("clicked", [this](rt::EventArgs& a) {
        reportClick(a, "ue_panel_clicked");
        return 0L;
    });
    dw_panel->on("doubleclicked", [this](rt::EventArgs& a) {
        reportClick(a, "ue_panel_doubleclicked");
        return 0L;
    });
    // Default handlers that answer 0 for the two events reportClick triggers with the panel
    // number.
    on("ue_panel_clicked", [](rt::EventArgs&) { return 0L; });
    on("ue_panel_doubleclicked", [](rt::EventArgs&) { return 0L; });

    on("of_set_text", [this](rt::EventArgs& a) {
        return static_cast<long>(of_set_text(static_cast<int>(a.argLong(0)), a.argString(1)));
    });
    on("of_set_panel_text", [this](rt::EventArgs& a) {  // the frame's name for it
        return static_cast<long>(of_set_text(static_cast<int>(a.argLong(0)), a.argString(1)));
    });
    on("of_dock", [this](rt::EventArgs& a) { return static_cast<long>(of_dock(static_cast<int>(a.argLong(0)))); });
    on("of_add_panels", [this](rt::EventArgs& a) {
        // A payload of another type adds nothing and answers 0 without a message, unlike the
        // single-panel event below, which reports it.
        if (auto* p = std::any_cast<std::vector<us_statusbar_panel>>(&a.extra)) return static_cast<long>(of_add_panels(*p));
        return 0L;
    });
    on("of_add_panel", [this](rt::EventArgs& a) { return static_cast<long>(of_add_panel(a.extra)); });
    on("of_set_defaults", [this](rt::EventArgs& a) {
        of_set_defaults(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)));
        return 0L;
    });
    on("of_build_panels", [this](rt::EventArgs&) { return static_cast<long>(of_build_panels()); });
    on("of_draw_size_grip", [this](rt::EventArgs& a) {
        return static_cast<long>(of_draw_size_grip(static_cast<int>(a.argLong(0))));
    });
    auto resize = [this](rt::EventArgs&) {
        of_resize();
        return 0L;
    };
    on("of_resize", resize);
    on("of_fit_to_parent", resize);  // the frame's name for it
    on("of_find_parent_window", [this](rt::EventArgs&) {
        of_find_parent_window();
        return 0L;
    });
}

// Creates an empty DataWindow whose header band is as high as the bar, since the panels are drawn
// in that band alone. The header height is fixed here from height(), and later docking changes
// only the position and width. Docking comes last but one because it needs the DataWindow already
// created and sized.
void uo_pfc_statusbar::construct() {
    std::string syntax = "release 6;";
    syntax += "datawindow(units=0 timer_interval=0 color=";
    syntax += std::to_string(il_back_color);
    syntax +=
        " processing=0 print.documentname=\"\" print.orientation = 0 print.margin.left = 110 print.margin.right = "
        "110 print.margin.top = 96 print.margin.bottom = 96 print.paper.source = 0 print.paper.size = 0 "
        "print.prompt=no print.buttons=no print.preview.buttons=no )";
    syntax += "header(height=";
    syntax += std::to_string(height());
    syntax += " color=\"536870912\" )";
    syntax += "summary(height=0 color=\"536870912\" )";
    syntax += "footer(height=0 color=\"536870912\" )";
    syntax += "detail(height=304 color=\"536870912\" )";
    syntax += "table(column=(type=char(10) updatewhereclause=yes name=abc dbname=\"abc\" )";
    syntax += " )";
    dw_panel->Create(syntax);
    setBackColor(il_back_color);
    setX(0);
    dw_panel->move(0, 0);
    dw_panel->resize(width(), height());
    ii_pixel_width = rt::pixelsToUnitsX(1);
    ii_pixel_height = rt::pixelsToUnitsY(1);
    of_dock(ii_dock_mode);
    of_find_parent_window();
}

// Turns a click on a panel's picture or text into an event carrying the panel number:
// "TEXT_Panels_03" gives 3. Clicks on border lines, on the size grip or on empty space are
// dropped.
void uo_pfc_statusbar::reportClick(const rt::EventArgs& a, const char* event) {
    const std::string name = rt::lower(a.argString(3));
    // Also keeps the substr calls below within the name.
    if (name.size() < 5) return;
    const std::string prefix = name.substr(0, 5);
    if (prefix != "pict_" && prefix != "text_") return;
    const std::string last = name.substr(name.size() - 2);
    int panel = 0;
    // A name with a matching prefix but no two-digit ending is still reported, as panel 0.
    if (std::isdigit(static_cast<unsigned char>(last[0])) && std::isdigit(static_cast<unsigned char>(last[1])))
        panel = std::stoi(last);
    triggerEvent(event, {rt::Value(panel)});
}

// Climbs from the direct parent to the nearest enclosing window. If there is none, iw_parent keeps
// its former value.
void uo_pfc_statusbar::of_find_parent_window() {
    for (rt::GraphicObject* p = parentObject(); p; p = p->parentObject())
        if (auto* w = dynamic_cast<rt::Window*>(p)) {
            iw_parent = w;
            return;
        }
}

// Places the bar along the bottom of the window in mode 1. The answer tells of_resize whether to
// rebuild: 1 when the bar was moved or the mode is not 1, 0 when it already fits or its direct
// parent is not a valid window.
int uo_pfc_statusbar::of_dock(int mode) {
    if (mode != 1) return 1;
    auto* w = dynamic_cast<rt::Window*>(parentObject());
    if (!w || !w->isValid()) return 0;
    ib_parent_maximized = w->windowState() == rt::WindowState::Maximized;
    // With a work space 1000 high and a bar of 88, the bar's top goes to 912.
    const int y = w->workSpaceHeight() - height();
    if (this->y() == y && width() == w->workSpaceWidth()) return 0;
    setY(y);
    setWidth(w->workSpaceWidth());
    dw_panel->setWidth(width());
    return 1;
}

void uo_pfc_statusbar::of_resize() {
    // Panel positions are computed from the bar's width, so a changed width needs a full rebuild;
    // an unchanged bar is left alone.
    if (of_dock(ii_dock_mode) == 1) of_build_panels();
}

// Appends the records and rebuilds once for the whole batch. It answers the number added, while
// of_add_panel answers the total; an empty list changes nothing.
int uo_pfc_statusbar::of_add_panels(const std::vector<us_statusbar_panel>& panels) {
    const int n = static_cast<int>(panels.size());
    if (n < 1) return 0;
    const int start = static_cast<int>(istr_panels.size());
    istr_panels.insert(istr_panels.end(), panels.begin(), panels.end());
    // Slots count from 1: with 2 panels present and 3 added, defaults are filled for slots 3 to 5.
    of_set_defaults(start + 1, start + n);
    ii_panel_count = static_cast<int>(istr_panels.size());
    of_build_panels();
    return n;
}

int uo_pfc_statusbar::of_add_panel(const std::any& record) {
    const auto* p = std::any_cast<us_statusbar_panel>(&record);
    if (!p) {
        rt::messageBox(kPanelParmTitle, kPanelParmText, rt::Icon::Information, rt::Buttons::OK, 1);
        return 0;
    }
    istr_panels.push_back(*p);
    // The count must be raised before the build, which loops up to ii_panel_count and does nothing
    // while it is 0.
    ii_panel_count = static_cast<int>(istr_panels.size());
    of_set_defaults(ii_panel_count, ii_panel_count);
    return of_build_panels();
}

// Fills unset fields for slots first to last, skipping numbers outside the list. Zero and the
// empty text mean unset, so a caller cannot ask for picture space 0 or a text colour of 0; they
// are replaced by the defaults.
void uo_pfc_statusbar::of_set_defaults(int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (i < 1 || i > static_cast<int>(istr_panels.size())) continue;
        us_statusbar_panel& p = istr_panels[static_cast<size_t>(i - 1)];
        // The flag is taken before the placeholder name goes in; the other way round, each panel
        // filled in here would count as having a picture.
        p.has_picture = !rt::trim(p.picture_name).empty();
        if (!p.has_picture) p.picture_name = "None.bmp";
        if (p.picture_space == 0) p.picture_space = 19;
        if (p.font.face_name.empty()) p.font.face_name = "宋体";
        if (p.font.size == 0) p.font.size = 9;
        if (p.font.text_color == 0) p.font.text_color = 33554432;
        if (p.font.back_color == 0) p.font.back_color = 80269524;
    }
}

int uo_pfc_statusbar::of_set_text(int panel, const std::string& text) {
    // The record is updated along with the live object, because the next build recreates the text
    // from the record. A number outside the list changes no record, but the Modify call is still
    // made and its reply decides the result.
    if (panel >= 1 && panel <= static_cast<int>(istr_panels.size())) istr_panels[static_cast<size_t>(panel - 1)].text = text;
    // The text goes in quoted and escaped, so any typed text stays one value of one statement.
    const std::string reply = dw_panel->Modify("TEXT_Panels_" + number00(panel) + ".text=" + rt::dw::quoteSyntax(text));
    return reply.empty() ? 1 : -1;
}

// Draws or removes the corner grip, nine slanted lines numbered 1 to 11 without 4 and 8. With show
// 0 the lines are only destroyed. The answer is 1 when the last Modify reports no error, otherwise
// 0.
int uo_pfc_statusbar::of_draw_size_grip(int show) {
    std::string destroy;
    for (int k = 1; k <= 12; ++k) {
        if (k % 4 == 0) continue;
        destroy += "destroy line_RB_" + number00(k) + " ";
    }
    if (show == 0) {
        lastDestroy_ = destroy;
        return dw_panel->Modify(destroy).empty() ? 1 : 0;
    }
    const int W = width(), H = height();
    // The lines start 13 to 3 pixels from the right edge along the bottom, and end one pixel from
    // that edge, 4 to 14 pixels below the top. Each is thus shorter than the one before, nested
    // towards the corner.
    const int startX = W - h(13), rightX = W - h(1);
    const int lowY = H - v(4), startY = v(4);
    const std::string light = pen(kLightPen, il_back_color), dark = pen(kDarkPen, il_back_color);
    std::string create;
    for (int k = 1; k <= 12; ++k) {
        if (k % 4 == 0) continue;
        create += " Create Line(band=Header ";
        create += " x1=\"" + std::to_string(startX + h(k - 1)) + "\" ";
        create += " y1=\"" + std::to_string(lowY) + "\" ";
        create += " x2=\"" + std::to_string(rightX) + "\" ";
        create += " y2=\"" + std::to_string(startY + v(k - 1)) + "\" ";
        create += " Name=line_RB_" + number00(k) + " ";
        // In each group of four, the first line is light, the next two are dark and the fourth is
        // left out as a gap: 1, 5 and 9 are light.
        create += (k % 4 == 1) ? light : dark;
        create += kLineEnd;
    }
    // This reply is not checked, since on a first draw there are no lines of these names to
    // destroy.
    dw_panel->Modify(destroy);
    return dw_panel->Modify(create).empty() ? 1 : 0;
}

// Lays the panels out from left to right and replaces their objects in the DataWindow. The answer
// is the panel count, or 0 when there are none. Redraw is off from here until the new objects are
// in place, so the emptied bar is not shown in between.
int uo_pfc_statusbar::of_build_panels() {
    if (ii_panel_count <= 0) return 0;
    dw_panel->setRedraw(false);
    const std::string light = pen(kLightPen, il_back_color), dark = pen(kDarkPen, il_back_color);
    const int top = 0;
    const int bottom = height() - v(3);
    // The right end of the last panel, whatever width that panel asks for.
    const int rightLimit = width() + h(3) - 20;
    const bool grip = !ib_parent_maximized;
    const int n = ii_panel_count;
    int nextX = 0;
    long long othersSum = 0;
    std::string destroy, create;
    auto pixelWidth = [](const us_statusbar_panel& p) {
        return widthCombination(p.width, rt::Decimal(static_cast<long long>(p.picture_space)));
    };
    for (int i = 1; i <= n && i <= static_cast<int>(istr_panels.size()); ++i) {
        const us_statusbar_panel& p = istr_panels[static_cast<size_t>(i - 1)];
        const std::string nn = number00(i);
        const int left = nextX;
        long long width = 0;
        // A first panel of type 0 is elastic: it takes what remains after the pixel widths of the
        // other panels. With rightLimit 2900 and others adding up to 900 it gets 2000, and never
        // less than 0.
        if (p.width_type == 0 && i == 1) {
            for (int j = 2; j <= n && j <= static_cast<int>(istr_panels.size()); ++j)
                othersSum += h(static_cast<int>(pixelWidth(istr_panels[static_cast<size_t>(j - 1)])));
            width = rightLimit - othersSum;
            if (width < 0) width = 0;
        } else if (p.width_type == 0) {
            // Other panels of type 0 have a fixed width in pixels, converted to units here.
            width = h(static_cast<int>(pixelWidth(p)));
        } else {
            // For other width types the stored width is a share of the bar: 0.25 with rightLimit
            // 2000 gives 500 units. The picture space, converted to units, is the lower limit.
            width = widthCombination(rt::Decimal(static_cast<long long>(rightLimit)) * p.width,
                                     rt::Decimal(static_cast<long long>(h(p.picture_space))));
        }
        const bool last = i == n;
        const int right = last ? rightLimit : static_cast<int>(left + width);
        // Leaves three pixels between one panel's right line and the next one's left line.
        nextX = right + h(3);
        const bool lastWithGrip = last && grip;

        destroy += " destroy Text_Panels_" + nn + " ";
        // These names must match those given in the create statements below, or old objects would
        // stay under the new ones. The picture is listed only for a panel that has one.
        for (const char* side : {"_B ", "_L ", "_R ", "_T "}) destroy += " destroy Line_Panels_" + nn + side;
        if (p.has_picture && !p.picture_name.empty()) destroy += " destroy PICT_Panels_" + nn;

        int textOffset = 0;
        if (p.has_picture) {
            textOffset = h(16);
            create += " Create bitmap(band=header filename=" + rt::dw::quoteSyntax(rt::resolvePath(p.picture_name));
            create += " x=\"" + std::to_string(left + h(1)) + "\"";
            // Centres the 16-pixel picture between top and bottom. Halving can leave half a unit,
            // which coord keeps as one decimal.
            create += " y=\"" + coord((bottom - top) * 0.5 - v(16) * 0.5) + "\"";
            create += " width=\"" + std::to_string(h(16)) + "\" height=\"" + std::to_string(v(16)) + "\"";
            create += " border=\"0\"  name=PICT_Panels_" + nn;
            if (!p.pointer.empty())
                create += " Pointer=" + rt::dw::quoteSyntax(p.pointer) + ") ";
            else
                create += ") ";
            create += kLineEnd;
            textOffset += h(2);
        }
        // The text starts 3 pixels into a plain panel, or 16 + 2 + 3 = 21 pixels in when there is
        // a picture.
        textOffset += h(3);

        // A panel 100 pixels wide with a picture leaves 100 - 21 - 3 = 76 pixels of text. If it is
        // last and shows the grip, 12 are held back instead of 3, leaving 67.
        const int textWidth = right - left - textOffset - (lastWithGrip ? h(12) : h(3));
        create += " Create Text(band=Header ";
        create += " alignment=\"" + std::to_string(p.font.alignment) + "\"";
        create += " text=" + rt::dw::quoteSyntax(p.text);
        create += " Border=\"0\"";
        create += " Color=\"" + std::to_string(p.font.text_color) + "\"";
        create += " x=\"" + std::to_string(left + textOffset) + "\"";
        // Places the text's top 24 units above the middle: bottom at 76 gives 38 - 24 = 14.
        create += " y=\"" + coord((bottom - top) * 0.5 - 24) + "\"";
        create += " width=\"" + std::to_string(textWidth) + "\"";
        create += " height=\"56\"";
        create += " Name=TEXT_Panels_" + nn;
        if (!p.pointer.empty()) create += " pointer=" + rt::dw::quoteSyntax(p.pointer);
        create += " font.face=" + rt::dw::quoteSyntax(p.font.face_name);
        // The minus sign makes the DataWindow read the size as points, so size 9 is written as
        // "-9".
        create += " font.height=\"-" + std::to_string(p.font.size) + "\"";
        create += p.font.bold ? " font.weight=\"700\"" : " font.weight=\"400\"";
        create += p.font.italic ? " font.Italic=\"1\"" : " font.Italic=\"0\"";
        create += p.font.strikeout ? " font.Strikethrough=\"1\"" : " font.Strikethrough=\"0\"";
        create += p.font.underline ? " font.UnderLine=\"1\"" : " font.UnderLine=\"0\"";
        create += " font.family=\"2\" font.pitch=\"2\" font.charset=\"0\" background.mode=\"1\" ";
        create += " background.color=\"536870912\" )";
        create += kLineEnd;

        struct L {
            const char* side;
            int x1, y1, x2, y2;
            bool lightPen;
        };
        // The left and top lines use the dark pen, the bottom and right ones the light pen. On the
        // last panel with a grip, the bottom line stops 12 pixels short and the right line ends 12
        // pixels higher, which keeps the corner free for the grip.
        const L lines[] = {
            {"_B ", left, bottom, lastWithGrip ? right - h(12) : right + h(1), bottom, true},
            {"_L ", left, top, left, bottom, false},
            {"_R ", right, top, right, lastWithGrip ? bottom - v(12) : bottom, true},
            {"_T ", left, top, right, top, false},
        };
        for (const L& l : lines) {
            create += " Create Line(band=Header ";
            create += " x1=\"" + std::to_string(l.x1) + "\" ";
            create += " y1=\"" + std::to_string(l.y1) + "\" ";
            create += " x2=\"" + std::to_string(l.x2) + "\" ";
            create += " y2=\"" + std::to_string(l.y2) + "\" ";
            create += " Name=Line_Panels_" + nn + l.side;
            create += l.lightPen ? light : dark;
            create += kLineEnd;
        }
    }
    // A maximized parent gets no grip. With show 0 this call writes lastDestroy_ itself, so it has
    // to stay ahead of the assignment below, which leaves the panel statements there.
    of_draw_size_grip(ib_parent_maximized ? 0 : 1);
    lastDestroy_ = destroy;
    lastCreate_ = create;
    // Destroying comes first because the new objects reuse the same names. It is a call of its own
    // with its reply unused, as a newly added panel has nothing to destroy yet.
    dw_panel->Modify(destroy);
    dw_panel->Modify(create);
    dw_panel->setRedraw(true);
    return ii_panel_count;
}

}  // namespace toolbar
