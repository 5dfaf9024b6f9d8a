// The picture command button: which picture names show, where the picture sits at rest and pressed, the
// mouse, Space and arrow keys, Enter, and the object's posted click.
#include "search/controls_registration.h"
#include "runtime/core/user.h"
#include "search/pfc_picture_command_button.h"
#include "tests/common/owner_drawn.h"

namespace {

const bool kPictureButtonClasses = (search::registerControlClasses(), true);

using rt::Value;
using search::pfc_picture_command_button;

class PictureButtonTest : public ownerdrawn::ControlsTest {
protected:
    pfc_picture_command_button& make(const Value& picture, const std::function<void(pfc_picture_command_button&)>& more = {}) {
        auto b = std::make_shared<pfc_picture_command_button>();
        b->is_caption = Value("查询");
        b->is_picture = picture;
        if (more) more(*b);
        auto* placed = static_cast<pfc_picture_command_button*>(host->adopt(b, "pb_" + std::to_string(++n)));
        placed->triggerEvent("constructor");
        return *placed;
    }
    int n = 0;
};

TEST_F(PictureButtonTest, PictureNamesAndPlacement) {
    for (const char* ok : {"open!", "a.bmp", "b.jpg", "c.gif"}) {
        auto& b = make(Value(ok));
        EXPECT_TRUE(b.uo_bitmap->visible()) << ok;
        EXPECT_EQ(b.command_button->text(), "   查询") << ok;
        EXPECT_EQ(b.uo_bitmap->shownPicture(), ok);
    }
    for (Value bad : {Value("c.GIF"), Value("c.gif "), Value("c.png"), Value("   "), Value(""), Value::null(rt::Kind::String)}) {
        auto& b = make(bad);
        EXPECT_FALSE(b.uo_bitmap->visible());
        EXPECT_EQ(b.command_button->text(), "查询");
    }
    // An object 375 x 140 units: the picture at (34, 30), pressed at (37, 33), whatever the button's size.
    auto& b = make(Value("a.bmp"), [](pfc_picture_command_button& x) {
        x.ii_pixel_width = Value(200L);
        x.ii_pixel_height = Value(60L);
    });
    EXPECT_EQ(b.command_button->width(), rt::pixelsToUnitsX(200));
    EXPECT_EQ(b.uo_bitmap->x(), 34);
    EXPECT_EQ(b.uo_bitmap->y(), 30);
    EXPECT_EQ(b.command_button->faceName(), "宋体");
    EXPECT_EQ(b.command_button->textSize(), 12);
    auto& half = make(Value("a.bmp"), [](pfc_picture_command_button& x) { x.ii_pixel_height = Value(30L); });
    EXPECT_EQ(half.ii_pixel_height.toLong(), rt::unitsToPixelsY(140));
    // A disabled object disables its button at refresh; enabling it again does not.
    auto& off = make(Value("a.bmp"), [](pfc_picture_command_button& x) { x.setEnabled(false); });
    EXPECT_FALSE(off.command_button->enabled());
    off.setEnabled(true);
    off.of_refresh_face();
    EXPECT_FALSE(off.command_button->enabled());
    off.of_set_enabled(true);
    EXPECT_TRUE(off.command_button->enabled());
}

TEST_F(PictureButtonTest, PressedPictureMouseAndKeys) {
    auto& b = make(Value("a.bmp"));
    rt::CommandButton& cb = *b.command_button;
    auto at = [&] { return std::make_pair(b.uo_bitmap->x(), b.uo_bitmap->y()); };
    const auto rest = std::make_pair(34, 30), pressed = std::make_pair(37, 33);
    auto send = [&](const char* e, long flags, long x, long y) {
        app->deliver([&] { cb.triggerEvent(e, {flags, x, y}); });
    };
    // Down, out, in, up: pressed, rest, pressed, rest.
    send("lbuttondown", 1, 10, 10);
    EXPECT_EQ(at(), pressed);
    send("mousemove", 1, cb.width() + 5, 10);
    EXPECT_EQ(at(), rest);
    send("mousemove", 1, 10, 10);
    EXPECT_EQ(at(), pressed);
    send("lbuttonup", 0, 10, 10);
    EXPECT_EQ(at(), rest);
    // Space while the mouse holds it changes nothing.
    send("lbuttondown", 1, 10, 10);
    cb.triggerEvent("ue_keydown", {static_cast<long>(rt::KeySpace), 0L});
    EXPECT_FALSE(b.ib_space_down);
    cb.triggerEvent("ue_keyup", {static_cast<long>(rt::KeySpace), 0L});
    EXPECT_EQ(at(), rest);
    send("lbuttonup", 0, 10, 10);

    // Clicks: Space through the button, Enter at once; the object's "clicked" is posted, of_clicked runs.
    int clicks = 0;
    b.on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
    ASSERT_TRUE(rt::user::key(cb, rt::KeySpace));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(at(), rest);
    ASSERT_TRUE(rt::user::key(cb, rt::KeyEnter));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b.clickedCalls(), 2);
    ASSERT_TRUE(rt::user::click(cb));
    EXPECT_EQ(clicks, 3);
    // Space held: the pointer moving over the button without a mouse button leaves it pressed.
    cb.triggerEvent("ue_keydown", {static_cast<long>(rt::KeySpace), 0L});
    EXPECT_EQ(at(), pressed);
    send("mousemove", 0, cb.width() + 5, 10);
    EXPECT_EQ(at(), pressed);
    cb.triggerEvent("ue_keyup", {static_cast<long>(rt::KeySpace), 0L});
    EXPECT_EQ(at(), rest);
    // Arrows move the focus as Tab (down, right) and Shift+Tab (up, left).
    auto* before = host->add<rt::SingleLineEdit>("sle_before");
    auto* after = host->add<rt::SingleLineEdit>("sle_after");
    before->setTabOrder(20);
    after->setTabOrder(100);
    b.setTabOrder(50);
    cb.setTabOrder(10);
    const std::pair<int, rt::Control*> arrows[] = {
        {rt::KeyDown, after}, {rt::KeyRight, after}, {rt::KeyUp, before}, {rt::KeyLeft, before}};
    for (const auto& [key, to] : arrows) {
        ASSERT_TRUE(rt::user::focus(cb));
        rt::user::key(cb, key);
        EXPECT_EQ(host->focusedControl(), to) << key;
    }
    rt::user::key(*after, rt::KeyTab, rt::KeyFlagShift);
    EXPECT_EQ(host->focusedControl(), &cb);
    EXPECT_EQ(clicks, 3);
}

}  // namespace
