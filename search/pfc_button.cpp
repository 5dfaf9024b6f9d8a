/*
 * A push button assembled from a picture box, a small datawindow for the caption and four edge
 * lines. Platform messages are turned into ue_ events; the mouse methods decide which look applies
 * and trigger a ue_show_ event, which sets ii_state and the colours and calls of_draw_border and
 * of_show_picture. The "constructor" event must run before the button is used, as it creates the
 * caption, loads the pictures and computes the rest positions that the border drawing relies on.
 * Clicks are posted rather than triggered, so they run after the current message.
 */
#include "search/pfc_button.h"

#include <algorithm>
#include <any>
#include <memory>
#include <cmath>

#include "runtime/core/application.h"
#include "runtime/draw/image.h"
#include "runtime/sys/text.h"

namespace search {

namespace {

constexpr long kDisabledCaption = 276856960;  // grey, in the grid's colour code
// The low byte is red and the third byte blue: 255 * 65536 = 16711680.
constexpr long kFocusCaption = 16711680;      // blue

int ux(int px) { return rt::pixelsToUnitsX(px); }
int uy(int px) { return rt::pixelsToUnitsY(px); }
int px(int u) { return rt::unitsToPixelsX(u); }
int py(int u) { return rt::unitsToPixelsY(u); }
// Cuts toward zero, so 168.5 gives 168 and -2.5 gives -2.
long trunc(double v) { return static_cast<long>(std::trunc(v)); }

// Builds one of the two copies of the caption. The shadow copy lies 4 units to the right and down,
// and its visible expression shows it only while button_disabled is 'Y', which gives a disabled
// caption its engraved look.
std::string columnPiece(const char* name, bool shadow, long color) {
    std::string s = "column(name=";
    s += name;
    s += " ";
    if (shadow) s += "visible=\"0\tif( button_disabled ='Y',1,0)\" ";
    s += "band=header id=1 ";
    s += shadow ? "x=\"4\" y=\"4\" " : "x=\"0\" y=\"0\" ";
    s += "height=\"56\" width=\"5723\" ";
    s += "color=\"" + std::to_string(color) + "\" ";
    for (const char* a :
         {"border=\"0\"", "alignment=\"0\"", "format=\"[general]\"", "edit.focusrectangle=no", "edit.autohscroll=yes",
          "edit.autoselect=yes", "edit.autovscroll=no", "edit.case=any", "edit.codetable=no", "edit.displayonly=no",
          "edit.hscrollbar=no", "edit.imemode=0", "edit.limit=0", "edit.password=no", "edit.vscrollbar=no",
          "edit.validatecode=no", "edit.nilisnull=no", "edit.required=no", "criteria.required=no",
          "criteria.override_edit=no", "crosstab.repeat=no", "background.mode=\"1\"", "background.color=\"536870912\"",
          "font.charset=\"134\"", "font.face=\"宋体\"", "font.family=\"2\"", "font.height=\"-9\"", "font.pitch=\"2\"",
          "font.weight=\"400\"", "tabsequence=0"}) {
        s += a;
        s += " ";
    }
    return s + ")";
}

}  // namespace

// Makes the source of a one-row datawindow whose only band with a height is the header, where both
// caption copies sit. The shadow is written before the front copy and keeps a fixed colour;
// textColor reaches the front copy alone. The second data column starts as "N", so the shadow
// starts hidden.
std::string pfc_button::captionSource(long textColor) {
    std::string s;
    s += "release 7;";
    s += "datawindow(units=0 timer_interval=0 color=80269524 processing=0 print.documentname=\"\"  "
         "print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 "
         "print.margin.bottom=96 print.paper.size=0 print.paper.source=0 selected.mouse=no)";
    s += "header(height=72 color=\"536870912\" )";
    s += "summary(height=0 color=\"536870912\" )";
    s += "footer(height=0 color=\"536870912\" )";
    s += "detail(height=0 color=\"536870912\" )";
    s += "table(column=(type=char(255) updatewhereclause=no initial=\"文本\" name=button_text dbname=\"button_text\"  )";
    s += "column=(type=char(1) updatewhereclause=no initial=\"N\" name=button_disabled dbname=\"button_enabled\"  ))";
    s += "data(\"文本\", \"N\") ";
    s += columnPiece("button_text_1", true, 1090519039);
    s += columnPiece("button_text", false, textColor);
    s += "htmltable(border=\"1\" )";
    s += "htmlgen(clientComputedFields=\"1\" clientEvents=\"1\" clientFormatting=\"0\" clientScriptable=\"0\" "
         "clientValidation=\"1\" generateJavaScript=\"1\" )";
    return s;
}

pfc_button::pfc_button() {
    declareClass("pfc_button");
    p_temporary_bit_map = add<rt::Picture>("p_temporary_bit_map");
    ln_right = add<rt::Line>("ln_right");
    ln_bottom = add<rt::Line>("ln_bottom");
    dw_command_button_text = add<rt::dw::DataWindow>("dw_command_button_text");
    uo_bitmap = add<search::uo_picture_listbox>("uo_bitmap");
    ln_left = add<rt::Line>("ln_left");
    ln_top = add<rt::Line>("ln_top");

    // The design: 80 x 24 pixels, the picture 4 pixels in, the caption one line high, the edge lines
    // white (light) and grey (dark).
    resize(ux(80), uy(24));
    setBackColor(il_back_color);
    p_temporary_bit_map->setVisible(false);
    uo_bitmap->move(ux(4), uy(4));
    dw_command_button_text->resize(0, 64);
    dw_command_button_text->setBorder(0);
    dw_command_button_text->setHScrollBar(false);
    dw_command_button_text->setVScrollBar(false);
    dw_command_button_text->setVisible(false);
    for (rt::Line* l : {ln_right, ln_bottom, ln_left, ln_top}) l->setLineThickness(ux(1));
    ln_top->setLineColor(16777215);
    ln_left->setLineColor(16777215);
    ln_bottom->setLineColor(8421504);
    ln_right->setLineColor(8421504);
    // Only the coordinates that are 0 at every size are set here; of_resize fills in the others.
    ln_top->setBeginX(0), ln_top->setBeginY(0), ln_top->setEndY(0);
    ln_left->setBeginX(0), ln_left->setBeginY(0), ln_left->setEndX(0);
    ln_right->setBeginY(0);
    ln_bottom->setBeginX(0);

    on("constructor", [this](rt::EventArgs&) {
        const std::string tip = is_tip_text.isNull() ? std::string() : is_tip_text.toString();
        if (!tip.empty()) ii_tool_id = inv_tooltip.of_add_tool(this, tip, 0);
        // The colours are read from the lines when this event runs, so a line recoloured before
        // then passes its colour on to later border drawing.
        il_light_line_color = ln_top->lineColor();
        il_dark_line_color = ln_bottom->lineColor();
        dw_command_button_text->setRedraw(false);
        dw_command_button_text->Create(captionSource(il_text_color));
        const std::string text = is_text.isNull() ? std::string() : is_text.toString();
        dw_command_button_text->SetItem(1, "button_text", rt::Value(text));
        // Allows 28 units for each position rt::len counts: a length of 4 gives 112. of_resize
        // reads this width to centre the caption, so it must be set first.
        dw_command_button_text->setWidth(static_cast<int>(28 * rt::len(text)));
        // The caption is drawn once shown, though its drawing was off while it was made.
        dw_command_button_text->setRedraw(true);
        // The pictures come before of_resize, which needs their size to place both the picture and
        // the caption.
        of_set_pictures(il_mask_color);
        // If either pixel size is 0, both are taken from the control's present size.
        if (ii_pixel_width == 0 || ii_pixel_height == 0) {
            ii_pixel_width = px(width());
            ii_pixel_height = py(height());
        }
        ib_enabled = enabled();
        of_resize(ii_pixel_width, ii_pixel_height);
        dw_command_button_text->show();
        of_enable(rt::Value(ib_enabled));
        triggerEvent("ue_show_normal");
        return 0L;
    });
    // Returns to the resting look. A button with the focus rests in il_focus_back_color, and the
    // same colour goes to the caption and the picture box so that neither stands out as a patch.
    on("ue_show_normal", [this](rt::EventArgs&) {
        ii_state = 0;
        ib_highlighted = false;
        const long c = ib_has_focus ? il_focus_back_color : il_back_color;
        setBackColor(c);
        dw_command_button_text->Modify("datawindow.color=" + std::to_string(c));
        uo_bitmap->setBackColor(c);
        of_draw_border(0);
        if (ib_enabled) of_show_picture();
        return 0L;
    });
    on("ue_show_hot", [this](rt::EventArgs&) {
        ii_state = 1;
        setBackColor(il_hot_back_color);
        dw_command_button_text->Modify("datawindow.color=" + std::to_string(il_hot_back_color));
        uo_bitmap->setBackColor(il_hot_back_color);
        ib_highlighted = true;
        if (ib_enabled) of_draw_border(0);
        if (ib_enabled) of_show_picture();
        return 0L;
    });
    // The state is set before the picture is chosen, because of_show_picture reads it; 1 and 2
    // both select the hot picture.
    on("ue_show_pressed", [this](rt::EventArgs&) {
        ii_state = 2;
        of_show_picture();
        if (ib_enabled) of_draw_border(2);
        return 0L;
    });
    // Used when the pointer leaves with the button held down. The state goes back to 1, so the hot
    // picture stays while the edges rise. ib_keep_border is tested here because of_draw_border
    // itself refuses only style 0.
    on("ue_show_raised", [this](rt::EventArgs&) {
        ii_state = 1;
        if (ib_enabled && !ib_keep_border) of_draw_border(1);
        ib_highlighted = false;
        if (ib_enabled) of_show_picture();
        return 0L;
    });
    on("ue_tooltip", [this](rt::EventArgs& a) {
        // The pointer form of any_cast gives nullptr when the event carries something else, so a
        // wrong payload ends in answer 0. The answer is 1 only when the text has been filled in.
        auto* tip = std::any_cast<std::shared_ptr<rt::TipText>>(&a.extra);
        const auto t = inv_tooltip.tool(this, ii_tool_id);
        if (!tip || !*tip || !t) return 0L;
        (*tip)->text = t->text;
        return 1L;
    });
    on("ue_click", [this](rt::EventArgs&) {
        if (ib_enabled) postEvent("clicked");
        return 0L;
    });
    on("ue_mousemove", [this](rt::EventArgs& a) {
        mouseMove(static_cast<long>(a.argLong(0)), static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 0L;
    });
    on("ue_lbuttondown", [this](rt::EventArgs&) {
        lbuttonDown();
        return 0L;
    });
    on("ue_lbuttonup", [this](rt::EventArgs& a) {
        lbuttonUp(static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 0L;
    });
    on("ue_getfocus", [this](rt::EventArgs&) {
        ib_has_focus = true;
        setCaptionColor(kFocusCaption);
        return 0L;
    });
    on("ue_losefocus", [this](rt::EventArgs&) {
        // The focus flag is already cleared here, so the normal look picks il_back_color again.
        ib_has_focus = false;
        setCaptionColor(il_text_color);
        triggerEvent("ue_show_normal");
        return 0L;
    });
    // The platform's messages, bound to the button's events. The release answers 1: the button posts its
    // own "clicked".
    on("lbuttondown", [this](rt::EventArgs& a) { return triggerEvent("ue_lbuttondown", a), 1L; });
    on("lbuttonup", [this](rt::EventArgs& a) { return triggerEvent("ue_lbuttonup", a), 1L; });
    on("mousemove", [this](rt::EventArgs& a) { return triggerEvent("ue_mousemove", a), 0L; });

    // The contained controls hand their pointer moves on; the caption control reports focus and keys.
    for (rt::Control* part : std::initializer_list<rt::Control*>{dw_command_button_text, uo_bitmap}) {
        // Over its parts a disabled button drops the move here, before mouseMove can relay it to
        // the tooltip.
        part->on("mousemove", [this](rt::EventArgs& a) {
            if (ib_enabled) triggerEvent("ue_mousemove", a);
            return 0L;
        });
    }
    dw_command_button_text->on("getfocus", [this](rt::EventArgs&) { return triggerEvent("ue_getfocus"), 0L; });
    dw_command_button_text->on("losefocus", [this](rt::EventArgs&) { return triggerEvent("ue_losefocus"), 0L; });
    // The runtime reports a key once: the pressed look of Space, then its action.
    dw_command_button_text->on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        if (key == rt::KeySpace) {
            triggerEvent("ue_show_pressed");
            triggerEvent("ue_show_hot");
            postEvent("clicked");
            return 1L;
        }
        // Enter acts only on a default button and Escape only on a cancel one. The comma returns 1
        // after posting; keys not acted on fall through to 0.
        if (key == rt::KeyEnter && ib_default) return postEvent("clicked"), 1L;
        if (key == rt::KeyEscape && ib_cancel) return postEvent("ue_cancel"), 1L;
        return 0L;
    });
}

pfc_button::~pfc_button() = default;

// Capture is a flag of this object, and no system call is made here. Answers 1 when it was newly
// taken and -1 when it was already held; of_release_capture mirrors this.
int pfc_button::of_capture() {
    if (of_is_captured()) return -1;
    ib_captured = true;
    return 1;
}

int pfc_button::of_release_capture() {
    if (!of_is_captured()) return -1;
    ib_captured = false;
    return 1;
}

// Finds the first match without regard to ASCII case and counts the place of its last character
// from the end, 1 being the last. For "File.BMP" and ".bmp" the lengths are 8 and 4 and the match
// starts at 5: 8 - 5 - 4 + 2 = 1. Answers 0 when there is no match.
long pfc_button::of_pos_from_end(const std::string& text, const std::string& sought) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const long long p = rt::pos(lower(text), lower(sought));
    if (p == 0) return 0;
    return static_cast<long>(rt::len(text) - p - rt::len(sought) + 2);
}

// Paints the colour without storing it, so the next normal or hot look puts its own back. The item
// text takes the same colour to blend into the background.
void pfc_button::of_set_back_color(long color) {
    setBackColor(color);
    uo_bitmap->setBackColor(color);
    uo_bitmap->itemTextColor = color;
}

// Being disabled outranks the state. The item is selected and then item 0, both with redraw
// suspended, so the step between them is not painted.
void pfc_button::of_show_picture() {
    int item = 0;
    if (!ib_enabled) item = ii_disabled_item;
    else if (ii_state == 1 || ii_state == 2) item = ii_hot_item;
    else if (ii_state == 0) item = ii_normal_item;
    uo_bitmap->setRedrawSuspended(true);
    uo_bitmap->selectItem(item);
    uo_bitmap->selectItem(0);
    uo_bitmap->setRedrawSuspended(false);
}

// Reloads the three pictures and records the item numbers of_show_picture selects from. An empty
// hot or disabled name falls back to the normal picture, while a null one stays null and is added
// as an empty name. Positions are not recomputed here; of_resize does that from the new sizes.
void pfc_button::of_set_pictures(long maskColor) {
    const rt::Value normal = is_picture;
    auto orNormal = [&](const rt::Value& v) {
        if (v.isNull()) return v;
        return v.toString().empty() ? normal : v;
    };
    const rt::Value hot = orNormal(is_hot_picture), disabled = orNormal(is_disabled_picture);
    if (!normal.isNull() && !normal.toString().empty()) {
        const std::string file = normal.toString();
        // The name is known not to be empty here, so back() is valid. A name ending in '!' is not
        // loaded as a file for its size but gets a fixed 16 x 16 pixels.
        if (file.back() != '!') {
            p_temporary_bit_map->setPictureName(file);
            p_temporary_bit_map->setOriginalSize(true);
            // The natural size of the picture (nothing when it cannot be read).
            if (auto img = rt::draw::Image::load(file)) p_temporary_bit_map->resize(ux(img->width()), uy(img->height()));
            else p_temporary_bit_map->resize(0, 0);
        } else {
            p_temporary_bit_map->resize(ux(16), uy(16));
        }
        uo_bitmap->pictureWidth = px(p_temporary_bit_map->width());
        uo_bitmap->pictureHeight = py(p_temporary_bit_map->height());
        uo_bitmap->resize(p_temporary_bit_map->width(), p_temporary_bit_map->height());
        // The old items go first, so that the numbers stored below refer to the new list.
        uo_bitmap->resetItems();
        uo_bitmap->maskColor = maskColor;
        const int n = uo_bitmap->addPicture(file);
        const int h = uo_bitmap->addPicture(hot.isNull() ? std::string() : hot.toString());
        const int d = uo_bitmap->addPicture(disabled.isNull() ? std::string() : disabled.toString());
        ii_normal_item = uo_bitmap->addItem("", n);
        ii_hot_item = uo_bitmap->addItem("", h);
        ii_disabled_item = uo_bitmap->addItem("", d);
        // A picture given again after a call without one shows the box again.
        uo_bitmap->show();
    } else {
        uo_bitmap->hide();
        // Zero sizes make of_resize count no picture width when it centres the caption.
        uo_bitmap->resize(0, 0);
        p_temporary_bit_map->resize(0, 0);
    }
    of_show_picture();
    show();
}

void pfc_button::of_set_tip_text(const std::string& text) {
    // Changes the text of a tool already registered; with tool number 0 nothing happens and no
    // tool is added.
    if (ii_tool_id != 0) inv_tooltip.of_update_tip_text(this, ii_tool_id, text);
}

// Recolours the front copy of the caption only, so the shadow keeps its own colour.
void pfc_button::setCaptionColor(long c) { dw_command_button_text->Modify("button_text.color=" + std::to_string(c)); }

long pfc_button::captionColor() const {
    // The const_cast lets this const reader call Describe. An answer that is not a number gives 0.
    return std::atol(const_cast<rt::dw::DataWindow*>(dw_command_button_text)->Describe("button_text.color").c_str());
}

// A null counts as disabled. The method changes the flag, the caption and the picture; 'Y' in
// button_disabled is what brings up the shadow copy.
void pfc_button::of_enable(const rt::Value& enable) {
    ib_enabled = !enable.isNull() && enable.toBool();
    if (ib_enabled) {
        dw_command_button_text->SetItem(1, "button_disabled", rt::Value("N"));
        setCaptionColor(il_text_color);
    } else {
        dw_command_button_text->SetItem(1, "button_disabled", rt::Value("Y"));
        setCaptionColor(kDisabledCaption);
    }
    of_show_picture();
}

// Lays out the parts for a size in pixels. The edge lines sit on the last pixel inside: 80 x 24
// puts the right one at 79 and the bottom one at 23.
void pfc_button::of_resize(int widthPx, int heightPx) {
    const int w = ux(widthPx), h = uy(heightPx);
    resize(w, h);
    p_temporary_bit_map->setOriginalSize(true);
    uo_bitmap->setY(static_cast<int>(trunc((h - p_temporary_bit_map->height()) / 2.0)));
    // The picture is centred across the button only when the text is empty; with a caption, or a
    // null text, it keeps its x.
    if (!is_text.isNull() && is_text.toString().empty())
        uo_bitmap->setX(static_cast<int>(trunc((w - p_temporary_bit_map->width()) / 2.0)));
    ln_bottom->setBeginY(uy(heightPx - 1));
    ln_bottom->setEndY(ln_bottom->beginY());
    ln_right->setBeginX(ux(widthPx - 1));
    ln_right->setEndX(ln_right->beginX());
    ln_right->setEndY(ln_bottom->beginY());
    ln_left->setEndY(ln_bottom->beginY());
    // Runs one pixel past the right line, so the corner where they meet is covered.
    ln_bottom->setEndX(ln_right->endX() + ux(1));
    ln_top->setEndX(ln_right->endX());
    // The rest positions are stored because of_draw_border places the parts from them.
    il_picture_x = uo_bitmap->x();
    il_picture_y = uo_bitmap->y();
    const double x = uo_bitmap->x(), pw = uo_bitmap->width(), cw = dw_command_button_text->width();
    // Centres the caption in the space right of the picture, less 4 units. With w 366, x 18, pw 73
    // and cw 112, 163 units are free: 18 + 73 + 81.5 - 4 = 168.5, cut to 168.
    il_text_x = trunc(x + pw + (w - x - pw - cw) / 2.0 - 4);
    il_text_y = trunc((height() - dw_command_button_text->height()) / 2.0);
    dw_command_button_text->setY(static_cast<int>(trunc((h - dw_command_button_text->height()) / 2.0 + 10)));
    dw_command_button_text->setX(static_cast<int>(il_text_x));
}

void pfc_button::of_draw_border(int style) {
    const int dx = ux(1), dy = uy(1);
    // With ib_keep_border the edges stay as last drawn: style 0 stops here and ue_show_raised does
    // not ask for style 1.
    if (style == 0 && ib_keep_border) return;
    if (style == 0 || style == 1) {
        uo_bitmap->move(static_cast<int>(il_picture_x), static_cast<int>(il_picture_y));
        dw_command_button_text->move(static_cast<int>(il_text_x), static_cast<int>(il_text_y));
        ln_top->setLineColor(il_light_line_color);
        ln_left->setLineColor(il_light_line_color);
        ln_bottom->setLineColor(il_dark_line_color);
        ln_right->setLineColor(il_dark_line_color);
    } else if (style == 2) {
        // Swapping light and dark makes the button look sunken. The parts move one pixel from
        // their stored rest positions, not from where they are, so repeated presses do not add up.
        ln_top->setLineColor(il_dark_line_color);
        ln_left->setLineColor(il_dark_line_color);
        ln_bottom->setLineColor(il_light_line_color);
        ln_right->setLineColor(il_light_line_color);
        uo_bitmap->move(static_cast<int>(il_picture_x + dx), static_cast<int>(il_picture_y + dy));
        dw_command_button_text->move(static_cast<int>(il_text_x + dx), static_cast<int>(il_text_y + dy));
    }
}

// Tracks the pointer through capture. The first move takes it and shows the hot look; after that,
// leaving with the button held raises the border, coming back presses it again, and leaving with
// nothing held releases capture and returns to normal. The tooltip gets the move before the
// enabled test, so a disabled button can still show its tip.
void pfc_button::mouseMove(long flags, int x, int y) {
    inv_tooltip.of_relay_msg(this, x, y);
    if (!ib_enabled) return;
    if (!of_is_captured()) {
        of_capture();
        triggerEvent("ue_show_hot");
        return;
    }
    // The left button's state, asked afresh: the move's own report or the runtime's key state.
    auto held = [&] { return (flags & 1) != 0 || rt::app().keyDown(1); };
    const bool in = inside(x, y);
    // Once held outside, further moves outside change nothing; only coming back in or a button
    // release ends that state.
    if (!in && of_is_held_outside()) return;
    if (!in && held()) {
        of_set_held_outside(true);
        triggerEvent("ue_show_raised");
    } else if (in && of_is_held_outside()) {
        of_set_held_outside(false);
        triggerEvent("ue_show_pressed");
    } else if (!in && !held()) {
        of_release_capture();
        triggerEvent("ue_show_normal");
    }
}

void pfc_button::lbuttonDown() {
    if (!ib_enabled) return;
    ib_mouse_down = true;
    // The focus goes to the caption control because the key and focus handlers are attached there.
    dw_command_button_text->setFocus();
    triggerEvent("ue_show_pressed");
}

void pfc_button::lbuttonUp(int x, int y) {
    if (!ib_enabled) return;
    const bool in = inside(x, y);
    if (!in) ib_mouse_down = false;
    // Capture ends with every release on an enabled button, so the next move takes it anew and
    // shows the hot look again.
    of_release_capture();
    // Letting go outside cancels the press: no click follows, and the held-outside mark is cleared
    // so that the next pass starts fresh.
    if (!in) {
        of_set_held_outside(false);
        triggerEvent("ue_show_normal");
        return;
    }
    triggerEvent("ue_show_hot");
    if (ib_mouse_down) triggerEvent("ue_click");
}

}  // namespace search
