// The sample frame: toolbar from the main menu, the three status panels, the painted menu, and the split
// bar between the two grids, dragged and then kept through a resize.
#include "search/controls_registration.h"
#include "runtime/core/user.h"
#include "search/w_toolbar.h"
#include "tests/common/owner_drawn.h"
#include "tests/common/program_dir.h"
#include "toolbar/registration.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "toolbar/uo_pfc_statusbar.h"
#include "toolbar/uo_toolbar.h"

namespace {

const bool kToolbarFrameClasses = (search::registerControlClasses(), true);

using search::w_toolbar;

class ToolbarFrameTest : public ownerdrawn::ControlsTest {
protected:
    void SetUp() override {
        dir = programdir::enter("md_toolbarframe_", &previous);
        std::filesystem::create_directories("pics");
        toolbar::registerClasses();
        toolbar::registerToolbarDrawingClasses();
        ControlsTest::SetUp();
    }
    void TearDown() override {
        ControlsTest::TearDown();
        programdir::leave(dir, previous);
    }
    std::filesystem::path dir, previous;
};

TEST_F(ToolbarFrameTest, OpensWithItsBarsAndSplitsTheGrids) {
    rt::Ref<rt::Window> ref = app->open("w_toolbar");
    auto* w = dynamic_cast<w_toolbar*>(ref.get());
    ASSERT_NE(w, nullptr);
    // Controls in declaration order (the toolbar places its buttons after them).
    const char* names[] = {"st_spliter_m", "dw_2", "dw_1", "uo_statusbar_driver", "uo_toolbar_driver"};
    ASSERT_GE(w->controls().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(w->controls()[i]->name(), names[i]);
    auto* bar = dynamic_cast<toolbar::uo_toolbar*>(w->uo_toolbar_driver);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->is_caption_position, "Bottom");  // "bottom" is taken as "Bottom"
    EXPECT_FALSE(bar->buttons().empty());
    auto* status = dynamic_cast<toolbar::uo_pfc_statusbar*>(w->uo_statusbar_driver);
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->istr_panels.size(), 3u);
    EXPECT_EQ(status->istr_panels[0].text, "Ready..");
    EXPECT_EQ(status->istr_panels[1].text, "登录时间：ghghgh");
    EXPECT_EQ(status->istr_panels[2].text, "登录用户：dfgfg");
    EXPECT_TRUE(status->istr_panels[2].font.bold);
    EXPECT_FALSE(status->istr_panels[1].font.bold);
    EXPECT_EQ(w->st_spliter_m->ii_before_count, 1);
    EXPECT_EQ(w->st_spliter_m->ii_after_count, 1);
    ASSERT_NE(w->inv_menu_painter, nullptr);

    // A window 1200 units wide: toolbar 1180, dw_2 1150 less its X.
    ASSERT_TRUE(rt::user::resizeWindow(*w, 1200, 1500));
    EXPECT_EQ(w->dw_2->width(), 1150 - w->dw_2->x());
    EXPECT_EQ(w->st_spliter_m->y(), w->dw_1->y());
    EXPECT_EQ(w->st_spliter_m->height(), w->dw_1->height());
    // Drag the bar 100 units left; a later resize keeps the division.
    ASSERT_TRUE(rt::user::resizeWindow(*w, 3000, 2000));
    search::uo_pfc_splitbar& s = *w->st_spliter_m;
    const int x0 = s.x(), left0 = w->dw_1->width(), rightX0 = w->dw_2->x();
    // The pointer as the front end reports it: relative to the bar where it is now.
    auto at = [&](const char* e, long flags, int parentX) {
        app->deliver([&] { s.triggerEvent(e, {flags, static_cast<long>(parentX - s.x()), 10L}); });
    };
    at("mousemove", 1, x0 - 90);
    at("mousemove", 1, x0 - 100);
    at("lbuttonup", 0, x0 - 100);
    EXPECT_EQ(s.x(), x0 - 100);
    EXPECT_EQ(w->dw_1->width(), left0 - 100);
    EXPECT_EQ(w->dw_2->x(), rightX0 - 100);
    ASSERT_TRUE(rt::user::resizeWindow(*w, 2800, 1900));
    EXPECT_EQ(w->dw_1->width(), left0 - 100);
    EXPECT_EQ(w->dw_2->x(), rightX0 - 100);
    EXPECT_EQ(w->dw_2->width(), 2800 - w->dw_2->x() - 50);
    // Its message.
    driver->answer("ok");
    w->wf_test_message();
    EXPECT_EQ(driver->lastMessage()->text, "呵呵");
    EXPECT_EQ(driver->lastMessage()->title, "");
}

}  // namespace
