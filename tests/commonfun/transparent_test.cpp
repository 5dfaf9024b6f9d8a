// Transparent drawing: the composite of a control over its window with the key colour left out, the
// control hidden, repeated registrations and controls without a window refused, composites freed once.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "commonfun/nvo_tm.h"
#include "commonfun/nvo_transparent.h"
#include "runtime/core/core.h"

namespace {

namespace draw = rt::draw;
using commonfun::nvo_tm;

class TransparentTest : public ::testing::Test {
protected:
    TransparentTest() {
        win = std::make_shared<rt::Window>();
        win->resize(rt::pixelsToUnitsX(40), rt::pixelsToUnitsY(20));
        pic = win->add<rt::Picture>("p_1");
        pic->move(rt::pixelsToUnitsX(4), rt::pixelsToUnitsY(2));
        pic->resize(rt::pixelsToUnitsX(2), rt::pixelsToUnitsY(1));
        application.openObject(win);
        application.setRenderer(&screen);
    }
    ~TransparentTest() override { application.setRenderer(nullptr); }

    struct Paint {
        int x, y;
        draw::Image img;
    };
    // The window's own pixel at (x, y): a different green for every place.
    static draw::Color field(int x, int y) { return draw::rgb(5 * x, 200, 10 * y); }
    // The front end as the object meets it: the window shows its field with the picture over it while the
    // picture is visible, the picture a magenta (key) and a blue pixel; what is painted over the window is
    // recorded.
    struct Screen : rt::Renderer {
        TransparentTest* t;
        explicit Screen(TransparentTest* t) : t(t) {}
        bool grabPixels(rt::GraphicObject& g, draw::Image& out) override {
            if (&g == t->win.get()) {
                out = draw::Image(40, 20);
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 40; ++x) out.at(x, y) = draw::Image::pixel(field(x, y));
                if (t->pic->visible())
                    for (int x = 0; x < t->picture.width(); ++x) out.at(4 + x, 2) = t->picture.at(x, 0);
                return true;
            }
            if (&g == t->pic) {
                out = t->picture;
                return true;
            }
            return false;
        }
        void paintOver(rt::Window&, const draw::Image& img, int x, int y) override { t->painted.push_back({x, y, img}); }
    };
    rt::Application application;
    rt::HeadlessDriver driver{application};
    std::shared_ptr<rt::Window> win;
    rt::Picture* pic;
    std::vector<Paint> painted;
    draw::Image picture = [] {
        draw::Image img(2, 1);
        img.at(0, 0) = draw::Image::pixel(draw::rgb(255, 0, 255));
        img.at(1, 0) = draw::Image::pixel(draw::rgb(0, 0, 255));
        return img;
    }();
    Screen screen{this};
};

TEST_F(TransparentTest, TheKeyColourShowsTheWindowAndTheRestTheControl) {
    nvo_tm tm;
    EXPECT_EQ(tm.of_set_transparent(pic, draw::rgb(255, 0, 255)), 1);
    EXPECT_FALSE(pic->visible());
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].x, 4);
    EXPECT_EQ(painted[0].y, 2);
    const draw::Image& c = painted[0].img;
    ASSERT_EQ(c.width(), 2);
    // The key pixel shows the window under the hidden picture, at the picture's own place.
    EXPECT_EQ(draw::Image::colorOf(c.at(0, 0)), field(4, 2));
    EXPECT_EQ(draw::Image::colorOf(c.at(1, 0)), draw::rgb(0, 0, 255));
    EXPECT_EQ(tm.of_set_transparent(pic, draw::rgb(255, 0, 255)), 0);
    EXPECT_EQ(tm.istr_items.size(), 1u);
    tm.of_redraw_all();
    EXPECT_EQ(painted.size(), 2u);

    // A key no pixel has: the control's own picture.
    nvo_tm other;
    pic->show();
    EXPECT_EQ(other.of_set_transparent(pic, draw::rgb(1, 2, 3)), 1);
    EXPECT_EQ(draw::Image::colorOf(painted.back().img.at(0, 0)), draw::rgb(255, 0, 255));
    EXPECT_EQ(other.of_release(1), 1);
    EXPECT_EQ(other.istr_items.size(), 1u);
    EXPECT_FALSE(other.istr_items[0].composite);

    // Every pixel of the key colour: the window's background at the control's place.
    nvo_tm third;
    pic->show();
    picture = draw::Image(2, 1, draw::Image::pixel(draw::rgb(255, 0, 255)));
    EXPECT_EQ(third.of_set_transparent(pic, draw::rgb(255, 0, 255)), 1);
    EXPECT_EQ(draw::Image::colorOf(painted.back().img.at(0, 0)), field(4, 2));
    EXPECT_EQ(draw::Image::colorOf(painted.back().img.at(1, 0)), field(5, 2));
}

TEST_F(TransparentTest, AControlWithoutAWindowIsRefused) {
    nvo_tm tm;
    rt::Picture loose;
    EXPECT_EQ(tm.of_set_transparent(&loose, 0), -1);
    EXPECT_TRUE(tm.istr_items.empty());
    tm.of_redraw_all();
    EXPECT_TRUE(painted.empty());
    auto t = rt::createObject("nvo_transparent");
    EXPECT_TRUE(dynamic_cast<nvo_tm*>(t.get()));
}

}  // namespace
