// The auto-size window: centred at open, every handled control's place captured as fractions of the client
// area, and put back in proportion across sizes, a zero-size client area included.
#include "card/w_autosize_other.h"
#include "card/w_member_list.h"
#include "runtime/core/user.h"
#include "tests/card/member_card_fixture.h"
#include "tests/corefun/cf_fixture.h"

namespace {

class w_sized : public card::w_autosize_other {
public:
    w_sized() {
        declareClass("w_sized_test");
        setResizable(true);
        resize(2400, 1600);
        cb_1 = add<rt::CommandButton>("cb_1");
        cb_1->move(100, 1400);
        cb_1->resize(300, 100);
        cbx_1 = add<rt::CheckBox>("cbx_1");
        cbx_1->move(1200, 200);
        cbx_1->resize(400, 80);
        st_1 = add<rt::StaticText>("st_1");
        st_1->move(600, 100);
        st_1->resize(600, 90);
        ln_1 = add<rt::Line>("ln_1");
        ln_1->setBeginX(0);
        ln_1->setBeginY(300);
        ln_1->setEndX(2400);
        ln_1->setEndY(800);
        r_1 = add<rt::Rectangle>("r_1");
        r_1->setTag("kept");
        r_1->move(10, 10);
        r_1->resize(50, 50);
        uo_1 = add<rt::UserObject>("uo_1");
        uo_1->move(480, 480);
        uo_1->resize(960, 640);
        inner = uo_1->add<rt::SingleLineEdit>("sle_inner");
        inner->setTag("inner");
        sle_hidden = add<rt::SingleLineEdit>("sle_hidden");
        sle_hidden->setVisible(false);
        sle_hidden->setTag("was here");
        sle_hidden->move(-100, 0);
        sle_hidden->resize(2400, 16);
    }
    rt::CommandButton* cb_1;
    rt::CheckBox* cbx_1;
    rt::StaticText* st_1;
    rt::Line* ln_1;
    rt::Rectangle* r_1;
    rt::UserObject* uo_1;
    rt::SingleLineEdit* inner;
    rt::SingleLineEdit* sle_hidden;
};

class AutosizeTest : public cftest::ProgramTest {};

TEST_F(AutosizeTest, ProportionsAcrossSizes) {
    auto w = std::make_shared<w_sized>();
    rt::app().openObject(w);
    const int sw = rt::pixelsToUnitsX(rt::app().screenWidth), sh = rt::pixelsToUnitsY(rt::app().screenHeight);
    EXPECT_EQ(w->x(), sw > w->width() ? static_cast<int>(sw * 0.5 - w->width() * 0.5) : 1);
    EXPECT_EQ(w->y(), sh > w->height() ? static_cast<int>(sh * 0.5 - w->height() * 0.5) : 1);

    ASSERT_EQ(w->workSpaceWidth(), 2400);
    EXPECT_EQ(w->cb_1->tag(), "0.042/0.875/0.125/0.063");
    EXPECT_EQ(w->ln_1->tag(), "0.000/0.188/1.000/0.500");
    EXPECT_EQ(w->sle_hidden->tag(), "-0.042/0.000/1.000/0.010");  // hidden controls too
    EXPECT_EQ(w->r_1->tag(), "kept");                             // drawing objects are left alone
    EXPECT_EQ(w->inner->tag(), "inner");                          // so is what a container holds

    struct Size {
        int w, h;
    };
    for (Size s : {Size{1200, 800}, Size{0, 0}, Size{3600, 2000}, Size{2400, 1600}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        rt::user::resizeWindow(*w, s.w, s.h);
        const int nw = w->workSpaceWidth(), nh = w->workSpaceHeight();
        EXPECT_EQ(w->cb_1->x(), static_cast<int>(0.042f * nw));
        EXPECT_EQ(w->cb_1->y(), static_cast<int>(0.875f * nh));
        EXPECT_EQ(w->cb_1->width(), static_cast<int>(0.125f * nw));
        EXPECT_EQ(w->cb_1->height(), static_cast<int>(0.063f * nh));
        EXPECT_EQ(w->cbx_1->width(), 400);  // check boxes keep their size
        EXPECT_EQ(w->st_1->height(), 90);   // static texts their height
        EXPECT_EQ(w->st_1->width(), static_cast<int>(0.25f * nw));
        EXPECT_EQ(w->ln_1->endX(), nw);
        EXPECT_EQ(w->ln_1->endY(), static_cast<int>(0.5f * nh));
        EXPECT_EQ(w->r_1->width(), 50);
        EXPECT_EQ(w->uo_1->width(), static_cast<int>(0.4f * nw));
    }
    // Back at the captured size the layout is the captured one, to the three decimals.
    EXPECT_EQ(w->cb_1->x(), 100);
    EXPECT_EQ(w->uo_1->x(), 480);
}

TEST_F(AutosizeTest, ZeroClientAreaCapturesNothingAndBadTextsAreLeftAlone) {
    auto w = std::make_shared<w_sized>();
    w->resize(0, 0);
    w->cb_1->setTag("designed");
    rt::app().openObject(w);
    EXPECT_EQ(w->cb_1->tag(), "designed");  // no division by a zero size

    // A control after another with a layout text does not borrow it; texts that are not four numbers stay.
    w->cb_1->setTag("");
    w->st_1->setTag("0.1/0.2/0.3");
    w->cbx_1->setTag("   ");
    rt::user::resizeWindow(*w, 1000, 1000);
    EXPECT_EQ(w->cb_1->x(), 100);
    EXPECT_EQ(w->st_1->x(), 600);
    EXPECT_EQ(w->cbx_1->x(), 1200);

    float p[4];
    ASSERT_TRUE(card::w_autosize_other::of_split_layout_text("0.29/0.57/-0.057/1", p));
    EXPECT_EQ(static_cast<int>(p[0] * 100.0f), 29);
    EXPECT_EQ(static_cast<int>(p[1] * 100.0f), 57);
    EXPECT_EQ(static_cast<int>(p[2] * 100.0f), -5);
    EXPECT_FALSE(card::w_autosize_other::of_split_layout_text("1/2/3/4/5", p));
    EXPECT_FALSE(card::w_autosize_other::of_split_layout_text("1//3/4", p));
}

}  // namespace

namespace {

class AutosizedCardWindowsTest : public cardtest::MemberCardTest {};

// The card library's windows that keep their layout in proportion descend from the auto-size window, which
// lets the user size them; the member list, opened and sized, keeps its grid and buttons in proportion.
TEST_F(AutosizedCardWindowsTest, TheWindowsFollowTheirSize) {
    for (const char* cls : {"w_out_sk", "w_print_brow", "w_find_cp", "w_member_list", "w_b_print_setup", "w_b_tx_setup",
                            "w_card_jifen_setup"}) {
        auto o = rt::createObject(cls);
        auto* w = dynamic_cast<card::w_autosize_other*>(o.get());
        ASSERT_NE(w, nullptr) << cls;
        EXPECT_TRUE(w->resizable()) << cls;
    }
    auto w = rt::open<card::w_member_list>("w_member_list");
    ASSERT_TRUE(w);
    const int cw = w->workSpaceWidth(), ch = w->workSpaceHeight();
    const int gridWidth = w->dw_1->width(), buttonX = w->cb_1->x(), buttonY = w->cb_1->y();
    rt::user::resizeWindow(*w, cw * 2, ch * 2);
    EXPECT_NEAR(w->dw_1->width(), gridWidth * 2, 8);
    EXPECT_NEAR(w->cb_1->x(), buttonX * 2, 8);
    EXPECT_NEAR(w->cb_1->y(), buttonY * 2, 8);
    rt::user::resizeWindow(*w, cw, ch);
    EXPECT_NEAR(w->dw_1->width(), gridWidth, 4);
}

}  // namespace
