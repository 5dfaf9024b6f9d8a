/*
 * Keeps a window's controls in proportion to its client area. Opening sets the least size, centres
 * the window and triggers ue_position, which writes each handled control's place into its tag as
 * four fractions; a later resize reads the tags back and multiplies them by the new width and
 * height. The tag is the link between the two steps, so code that overwrites it after the capture
 * takes the control out of the resizing or misplaces it. kindOf decides for both steps which
 * controls take part.
 */
#include "card/w_autosize_other.h"

#include <cmath>
#include <cstdlib>

#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/sys/decimal.h"

namespace card {

namespace {

// A field of the layout text: the quotient to three decimals.
std::string field(int value, int size) {
    // Three decimals cost some precision: x 40 in a client area 2600 wide is stored as 0.015 and
    // comes back as 39. The caller must rule out a size of zero.
    return rt::Decimal::fromDouble(static_cast<double>(value) / size).rescaled(3).toString();
}

// part × size in single precision, truncated, kept inside the 16-bit measures.
int scaled(float part, int size) {
    const float product = part * static_cast<float>(size);
    // The clamp comes before the cast because converting a float outside the range of int is
    // undefined.
    const float clamped = std::fmax(-32768.0f, std::fmin(32767.0f, product));
    return static_cast<int>(std::trunc(clamped));
}

}  // namespace

w_autosize_other::w_autosize_other() {
    declareClass("w_autosize_other");
    // The user may size and maximise every such window: the resize below keeps its layout in proportion.
    setResizable(true);
    setMaxBox(true);
    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        of_center_on_screen();
        triggerEvent("ue_position");
        return 0L;
    });
    on("ue_position", [this](rt::EventArgs&) {
        ue_position();
        return 0L;
    });
    on("resize", [this](rt::EventArgs& a) {
        // Arguments 1 and 2 serve as the new client width and height. A resize that comes before
        // the capture finds no layout texts and moves nothing.
        const int w = static_cast<int>(a.argLong(1)), h = static_cast<int>(a.argLong(2));
        for (const auto& c : controls()) {
            const int kind = kindOf(*c);
            if (!kind) continue;
            float p[4];
            // A control without a well-formed layout text stays as it is.
            if (!of_split_layout_text(c->tag(), p)) continue;
            // A line's four parts are two points, so the last two scale as positions and not as a
            // size.
            if (kind == 46) {
                auto& line = static_cast<rt::Line&>(*c);
                line.setBeginX(scaled(p[0], w));
                line.setBeginY(scaled(p[1], h));
                line.setEndX(scaled(p[2], w));
                line.setEndY(scaled(p[3], h));
            } else {
                c->setX(scaled(p[0], w));
                c->setY(scaled(p[1], h));
                // Codes are those of kindOf: 4 check box, 86 radio button, 22 and 23 drop-down
                // lists, 100 static text. Their sizes are in the tag too but are not applied.
                if (kind != 4 && kind != 86) c->setWidth(scaled(p[2], w));
                if (kind != 4 && kind != 86 && kind != 22 && kind != 23 && kind != 100) c->setHeight(scaled(p[3], h));
            }
        }
        return 0L;
    });
}

int w_autosize_other::kindOf(const rt::Control& c) {
    // The first name the control answers to wins, so order matters where isA accepts several. A
    // class that matches none gets 0 and is skipped by both capture and resize.
    static const std::pair<const char*, int> kinds[] = {
        {"checkbox", 4},     {"radiobutton", 86},  {"picturebutton", 76}, {"commandbutton", 7},
        {"datawindow", 18},  {"dropdownpicturelistbox", 23},              {"dropdownlistbox", 22},
        {"editmask", 27},    {"groupbox", 39},     {"hscrollbar", 41},    {"line", 46},
        {"listbox", 47},     {"listview", 48},     {"multilineedit", 58}, {"picture", 75},
        {"picturelistbox", 78}, {"singlelineedit", 96}, {"tab", 103},     {"treeview", 126},
        {"userobject", 129}, {"vscrollbar", 133},  {"graph", 35},         {"olecontrol", 60},
        {"richtextedit", 91}, {"statictext", 100},
    };
    for (auto [cls, code] : kinds)
        if (c.isA(cls)) return code;
    return 0;
}

int w_autosize_other::of_center_on_screen() {
    const rt::Application& a = rt::app();
    if (a.screenWidth < 1 || a.screenHeight < 1) return -1;
    const int sh = rt::pixelsToUnitsY(a.screenHeight);
    const int sw = rt::pixelsToUnitsX(a.screenWidth);
    if (sh < 1 || sw < 1) return -1;
    // Each axis is centred separately: a window 2600 wide on a screen of 4000 units goes to x 700,
    // while one that does not fit stays at 1.
    int x = 1, y = 1;
    if (sw > width()) x = static_cast<int>(sw * 0.5 - width() * 0.5);
    if (sh > height()) y = static_cast<int>(sh * 0.5 - height() * 0.5);
    move(x, y);
    return 1;
}

void w_autosize_other::ue_position() {
    const int w = workSpaceWidth(), h = workSpaceHeight();
    // A client area without width or height gives no fractions: the layout texts stay as they were.
    if (w < 1 || h < 1) return;
    for (const auto& c : controls()) {
        const int kind = kindOf(*c);
        if (!kind) continue;
        if (kind == 46) {
            const auto& line = static_cast<const rt::Line&>(*c);
            c->setTag(field(line.beginX(), w) + "/" + field(line.beginY(), h) + "/" + field(line.endX(), w) + "/" +
                      field(line.endY(), h));
        } else {
            c->setTag(field(c->x(), w) + "/" + field(c->y(), h) + "/" + field(c->width(), w) + "/" +
                      field(c->height(), h));
        }
    }
}

bool w_autosize_other::of_split_layout_text(const std::string& text, float parts[4]) {
    float read[4];
    std::size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t slash = text.find('/', start);
        // The first three parts must end in a slash and the fourth must not, so "0.1/0.2/0.3"
        // fails at the third part and a text of five parts at the fourth.
        if ((k < 3) != (slash != std::string::npos)) return false;
        const std::string piece = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        char* end = nullptr;
        read[k] = std::strtof(piece.c_str(), &end);
        // strtof stops quietly at the first character it cannot read, so the end check refuses
        // "0.5x". An empty part would pass that check and is tested separately.
        if (piece.empty() || end != piece.c_str() + piece.size()) return false;
        start = slash + 1;
    }
    for (int k = 0; k < 4; ++k) parts[k] = read[k];
    return true;
}

RT_REGISTER_CLASS(w_autosize_other, "w_autosize_other", "window");

}  // namespace card
