#include "staffkit/uo_xp_button.h"

#include "runtime/core/application.h"
#include "runtime/core/object.h"

namespace staffkit {

bool uo_xp_button::sb_mouse_over = false;

// The application's capture: the front end gives the piece the moves outside it only while it holds it.
rt::Control* uo_xp_button::capture() { return rt::app().mouseCapture(); }

uo_xp_button::uo_xp_button() {
    declareClass("uo_xp_button");
    setBackColor(0x20000000L);  // transparent: the pictures make the face
    resize(290, 92);
    p_bkd = add<rt::Picture>("p_bkd");
    p_right = add<rt::Picture>("p_right");
    p_left = add<rt::Picture>("p_left");
    st_1 = add<rt::StaticText>("st_1");
    p_left->resize(28, 92);
    p_right->resize(28, 92);
    p_bkd->resize(100, 92);
    st_1->resize(100, 60);
    st_1->setY(16);
    st_1->setAlignment(rt::Alignment::Center);
    st_1->setBackColor(0x20000000L);
    st_1->setFaceName("宋体");
    st_1->setTextSize(-9);
    for (rt::Picture* p : {p_bkd, p_right, p_left}) p->setOriginalSize(false);
    of_set_pictures("1");
    on("constructor", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    // The pointer as the front end reports it over the button: the middle piece's share of it.
    on("ue_mousemove", [this](rt::EventArgs& a) {
        return pieceMouseMove(static_cast<int>(a.argLong(1)) - p_bkd->x(), static_cast<int>(a.argLong(2)) - p_bkd->y());
    });
    on("ue_lbuttondown", [this](rt::EventArgs& a) {
        const int x = static_cast<int>(a.argLong(1)), y = static_cast<int>(a.argLong(2));
        if (x >= p_bkd->x() && x < p_bkd->x() + p_bkd->width() && y >= 0 && y <= height()) pieceButtonDown();
        return 0L;
    });
    on("ue_lbuttonup", [this](rt::EventArgs& a) {
        const int x = static_cast<int>(a.argLong(1)), y = static_cast<int>(a.argLong(2));
        const bool onPiece = x >= p_bkd->x() && x < p_bkd->x() + p_bkd->width() && y >= 0 && y <= height();
        // Only a release on the piece clicks: a press dragged off and released elsewhere is the user
        // changing their mind, even while the piece still holds the capture. It ends the looks and the capture.
        if (onPiece) {
            pieceButtonUp();
        } else {
            if (capture() == p_bkd) rt::app().setMouseCapture(nullptr);
            sb_mouse_over = false;
            of_show_normal();
        }
        return 0L;
    });
}

void uo_xp_button::layout() {
    p_left->move(0, 0);
    p_bkd->move(p_left->x() + p_left->width(), 0);
    p_right->setX(width() - p_right->width());
    p_right->setY(0);
    p_bkd->setWidth(p_right->x() - p_bkd->x());
    st_1->setX(p_bkd->x());
    st_1->setWidth(p_bkd->width());
    st_1->setVisible(true);
}

void uo_xp_button::of_set_pictures(const std::string& n) {
    const std::string base = "pics\\xp\\xp_button_" + n;
    p_left->setPictureName(base + "_1.bmp");
    p_right->setPictureName(base + "_3.bmp");
    p_bkd->setPictureName(base + "_2.bmp");
}

void uo_xp_button::of_set_enabled(bool enabled) {
    setEnabled(enabled);
    if (enabled) {
        st_1->setTextColor(rt::rgb(0, 0, 0));
        of_show_normal();
    } else {
        st_1->setTextColor(rt::rgb(161, 161, 146));
        of_set_pictures("4");
    }
}

void uo_xp_button::of_set_default(bool isDefault) {
    ib_default = isDefault;
    of_show_normal();
}

long uo_xp_button::pieceMouseMove(int x, int y) {
    if (!sb_mouse_over) {
        rt::app().setMouseCapture(p_bkd);
        sb_mouse_over = true;
        of_show_hover();
        return 1;
    }
    // y equal to the height still counts as inside, x equal to the width as outside.
    if (x < 0 || y < 0 || x >= p_bkd->width() || y > p_bkd->height()) {
        sb_mouse_over = false;
        if (capture() == p_bkd) rt::app().setMouseCapture(nullptr);
        of_show_normal();
    }
    return 1;
}

void uo_xp_button::pieceButtonDown() {
    of_show_pressed();
    sb_mouse_over = false;
}

void uo_xp_button::pieceButtonUp() {
    of_show_hover();
    triggerEvent("ue_clicked");
}

void registerXpButton() { rt::registerClass<uo_xp_button>("uo_xp_button", "userobject"); }

namespace {
const bool registered = (registerXpButton(), true);
}

}  // namespace staffkit
