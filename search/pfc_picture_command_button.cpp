/*
 * Turns the mouse and key events of the inner command button into movements of the picture and
 * into clicks. Raw events are passed to "ue_" handlers, which keep one flag for a held mouse
 * button and one for a held Space, and let pressed() shift the picture from its stored rest
 * position. The object's "constructor" event first sizes the button and places the picture, then
 * sets caption and picture. It reads the default, cancel and pixel size fields, so these must be
 * set before it runs; a later change of caption or picture needs of_refresh_face().
 */
#include "search/pfc_picture_command_button.h"

#include <cmath>

#include "runtime/core/application.h"
#include "runtime/core/window.h"

namespace search {

pfc_picture_command_button::pfc_picture_command_button() {
    declareClass("pfc_picture_command_button");
    // The holder sits inside the button's rectangle and must be drawn over it: it comes after the button
    // in the control list, which is the drawing order here.
    command_button = add<rt::CommandButton>("command_button");
    uo_bitmap = add<uo_picture_listbox>("uo_bitmap");
    setWidth(375);
    setHeight(140);
    uo_bitmap->resize(rt::pixelsToUnitsX(16), rt::pixelsToUnitsY(16));
    uo_bitmap->setBackColor(67108864);  // the button's face: no visible border or highlight

    on("constructor", [this](rt::EventArgs&) {
        command_button->move(0, 0);
        uo_bitmap->move(0, 0);
        command_button->setDefault(ib_default);
        command_button->setCancel(ib_cancel);
        auto zero = [](const rt::Value& v) { return !v.isNull() && v.toLong() == 0; };
        // One zero is enough to replace both sizes: 80 by 0 pixels takes width and height from the
        // object. Null does not count as zero here.
        if (zero(ii_pixel_width) || zero(ii_pixel_height)) {
            ii_pixel_width = rt::Value(static_cast<long>(rt::unitsToPixelsX(width())));
            ii_pixel_height = rt::Value(static_cast<long>(rt::unitsToPixelsY(height())));
        }
        of_set_size(static_cast<int>(ii_pixel_width.toLong()), static_cast<int>(ii_pixel_height.toLong()));
        of_refresh_face();
        return 0L;
    });

    command_button->on("clicked", [this](rt::EventArgs&) {
        // The object's own event is only queued, while of_clicked() runs at once, so the counter
        // has already gone up when handlers of the posted event run.
        postEvent("clicked");
        of_clicked();
        return 0L;
    });
    command_button->on("ue_place_picture", [this](rt::EventArgs& a) {
        placePicture(static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        return 0L;
    });
    command_button->on("ue_lbuttondown", [this](rt::EventArgs&) {
        ib_mouse_down = true;
        pressed(true);
        return 0L;
    });
    command_button->on("ue_lbuttonup", [this](rt::EventArgs&) {
        ib_mouse_down = false;
        pressed(false);
        return 0L;
    });
    command_button->on("ue_mousemove", [this](rt::EventArgs& a) {
        // While Space holds the picture down, pointer moves must not lift it.
        if (ib_space_down) return 0L;
        const double x = static_cast<double>(a.argLong(1)), y = static_cast<double>(a.argLong(2));
        const rt::CommandButton& b = *command_button;
        // Subtracting 0.1 leaves out the far edge: with a width of 375, x = 374 is inside and 375
        // is not. Comparing with the bare width and height relies on the button standing at 0, 0.
        const bool inside = b.x() <= x && b.y() <= y && x <= b.width() - 0.1 && y <= b.height() - 0.1;
        const bool left = (a.argLong(0) & 1) != 0 || rt::app().keyDown(1);
        // The mouse flag stays set when the pointer leaves, so the picture lifts outside the
        // button and drops again when the pointer comes back with the button still held.
        pressed(inside && left && ib_mouse_down);
        return 0L;
    });
    command_button->on("ue_keydown", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        if (key == rt::KeySpace) {
            if (!ib_mouse_down) {
                ib_space_down = true;
                pressed(true);
            }
        } else if (key == rt::KeyDown || key == rt::KeyRight || key == rt::KeyUp || key == rt::KeyLeft) {
            // The Tab (or Shift+Tab) the key stands for moves the focus along the tab order.
            if (rt::Window* w = command_button->window()) w->focusNext(key == rt::KeyUp || key == rt::KeyLeft);
        } else if (key == rt::KeyEnter) {
            command_button->triggerEvent("clicked");
        }
        return 0L;
    });
    command_button->on("ue_keyup", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeySpace) {
            ib_space_down = false;
            pressed(false);
        }
        return 0L;
    });
    // What the platform reports on the button. The runtime gives a key once: its key-down, then its
    // key-up; Space then clicks through the button's own handling, Enter has clicked already.
    command_button->on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        // A click handler run by the key-down may destroy this object; the reference then tests
        // false and the key-up is not sent.
        rt::Ref<rt::Control> self(this);
        command_button->triggerEvent("ue_keydown", {key, a.argLong(1)});
        if (!self) return 1L;
        command_button->triggerEvent("ue_keyup", {key, a.argLong(1)});
        const bool arrow = key == rt::KeyDown || key == rt::KeyRight || key == rt::KeyUp || key == rt::KeyLeft;
        // Arrows and Enter are reported as handled, as their work is done; Space returns 0 so that
        // the button's own click still follows.
        return arrow || key == rt::KeyEnter ? 1L : 0L;
    });
    // The comma drops the handler's result, so these three always return 0.
    command_button->on("lbuttondown", [this](rt::EventArgs& a) { return command_button->triggerEvent("ue_lbuttondown", a), 0L; });
    command_button->on("lbuttonup", [this](rt::EventArgs& a) { return command_button->triggerEvent("ue_lbuttonup", a), 0L; });
    command_button->on("mousemove", [this](rt::EventArgs& a) { return command_button->triggerEvent("ue_mousemove", a), 0L; });
}

// Counts from the stored rest position, not the current one, so repeated calls do not add up: a
// rest x of 34 gives 37 while down, then 34 again.
void pfc_picture_command_button::pressed(bool down) {
    uo_bitmap->move(ii_picture_x + (down ? 3 : 0), ii_picture_y + (down ? 3 : 0));
}

// Only the button takes the pixel size. The picture is placed by the object's own width and height
// in layout units.
void pfc_picture_command_button::of_set_size(int widthPx, int heightPx) {
    command_button->resize(rt::pixelsToUnitsX(widthPx), rt::pixelsToUnitsY(heightPx));
    command_button->triggerEvent("ue_place_picture", {0L, static_cast<long>(width()), static_cast<long>(height())});
}

// For 375 by 140 the picture goes to x = (375 - 100) / 8 = 34.375, rounded to 34, and y = (140 -
// 80) / 2 = 30. Both are kept as the rest position for pressed().
void pfc_picture_command_button::placePicture(int W, int H) {
    uo_bitmap->setX(static_cast<int>(std::lround((W - W / 3.75) / 8)));
    uo_bitmap->setY(static_cast<int>(std::lround((H - H / 1.75) / 2)));
    ii_picture_x = uo_bitmap->x();
    ii_picture_y = uo_bitmap->y();
}

bool pfc_picture_command_button::validPicture(const rt::Value& name) {
    if (name.isNull()) return false;
    const std::string s = name.toString();
    // Also catches an empty name, so back() below has a character to read.
    if (s.find_first_not_of(' ') == std::string::npos) return false;
    if (s.back() == '!') return true;
    if (s.size() < 3) return false;
    const std::string last = s.substr(s.size() - 3);
    return last == "gif" || last == "bmp" || last == "jpg";
}

void pfc_picture_command_button::of_refresh_face() {
    const std::string caption = is_caption.isNull() ? std::string() : is_caption.toString();
    if (!validPicture(is_picture)) {
        uo_bitmap->hide();
        command_button->setText(caption);
    } else {
        command_button->setText("   " + caption);
        // Old rows go first, so a repeated refresh does not pile up items.
        uo_bitmap->resetItems();
        uo_bitmap->setRedrawSuspended(true);
        const int picture = uo_bitmap->addPicture(is_picture.toString());
        const int item = uo_bitmap->addItem("", picture);
        uo_bitmap->selectItem(item);
        uo_bitmap->selectItem(0);
        uo_bitmap->setRedrawSuspended(false);
        // A valid picture given after one that was not shows the holder again.
        uo_bitmap->show();
    }
    command_button->setFaceName("宋体");
    command_button->setTextSize(12);
    // Only passes a disabled state on; a button switched off through of_set_enabled() stays off
    // after a refresh.
    if (!enabled()) command_button->setEnabled(false);
}

}  // namespace search
