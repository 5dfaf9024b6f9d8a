// The frame-toolbar utility on a frame holding the tool bar component: the square picture made only above
// 16 pixels, a frame without the tool bar leaving an earlier attachment in place, the texts shown with both
// settings written and hidden without, and a component function missing at the call raising.
#include <gtest/gtest.h>

#include <memory>

#include "commonfun/fixed_toolbar.h"
#include "commonfun/uo_toolbarutil.h"
#include "runtime/core/core.h"

namespace {

using commonfun::FixedToolbar;
using commonfun::uo_toolbarutil;

class ToolbarUtilOnFrame : public ::testing::Test {
protected:
    ToolbarUtilOnFrame() {
        frame = std::make_shared<rt::Window>();
        frame->add<rt::StaticText>("st_title");  // the tool bar need not be the first child
        bar = frame->add<FixedToolbar>("bar_1");
        second = frame->add<FixedToolbar>("bar_2");
    }
    rt::Application application;
    rt::HeadlessDriver driver{application};
    std::shared_ptr<rt::Window> frame;
    FixedToolbar* bar;
    FixedToolbar* second;
    uo_toolbarutil util;
};

TEST_F(ToolbarUtilOnFrame, ThePictureIsMadeOnlyAboveSixteenPixels) {
    struct Case {
        int size;
        bool made;
    } cases[] = {{0, false}, {16, false}, {17, true}, {32, true}};
    for (const Case& c : cases) {
        uo_toolbarutil u;
        ASSERT_TRUE(u.of_attach_toolbar(frame.get(), c.size)) << c.size;
        EXPECT_EQ(u.il_toolbar_object, bar->windowLong(0)) << "the first tool bar child, by its state";
        EXPECT_EQ(u.il_toolbar_handle, bar->handle());
        EXPECT_EQ(u.il_frame_handle, frame->handle());
        u.of_set_toolbar_font(rt::Value("宋体"), rt::Value(9L), rt::Value(400L));
        EXPECT_EQ(bar->bitmap, u.il_bitmap) << c.size;
        ASSERT_EQ(bar->fontValues.size(), 3u);
        EXPECT_EQ(bar->fontValues[0].toString(), "宋体");
        EXPECT_EQ(bar->fontValues[2].toLong(), 400);
        if (!c.made) {
            EXPECT_EQ(u.il_bitmap, 0) << c.size;
            EXPECT_EQ(u.ii_bitmap_size, 0) << c.size;
            continue;
        }
        const rt::draw::Image* img = FixedToolbar::bitmapOf(u.il_bitmap);
        ASSERT_NE(img, nullptr) << c.size;
        EXPECT_EQ(img->width(), c.size);
        EXPECT_EQ(img->height(), c.size);
        EXPECT_EQ(u.ii_bitmap_size, c.size);
        // Attaching again makes a new picture in place of the earlier one.
        const long earlier = u.il_bitmap;
        ASSERT_TRUE(u.of_attach_toolbar(frame.get(), c.size));
        EXPECT_NE(u.il_bitmap, earlier);
        EXPECT_EQ(FixedToolbar::bitmapOf(earlier), nullptr);
        ASSERT_NE(FixedToolbar::bitmapOf(u.il_bitmap), nullptr);
    }
    EXPECT_EQ(second->fontCalls, 0);
}

TEST_F(ToolbarUtilOnFrame, AFrameWithoutTheToolbarKeepsWhatWasAttached) {
    auto bare = std::make_shared<rt::Window>();
    auto* nested = bare->add<rt::UserObject>("uo_holder");
    nested->add<FixedToolbar>("bar_deep");  // not a child of the frame itself

    // A new utility: false, the frame's handle kept, font calls reach no tool bar (nor look one up).
    uo_toolbarutil fresh;
    EXPECT_FALSE(fresh.of_attach_toolbar(bare.get(), 24));
    EXPECT_EQ(fresh.il_frame_handle, bare->handle());
    EXPECT_EQ(fresh.il_toolbar_object, 0);
    EXPECT_EQ(fresh.il_bitmap, 0);
    const auto setFont = FixedToolbar::exportFunction("fn_toolbarsetfont", nullptr);
    EXPECT_NO_THROW(fresh.of_set_toolbar_font(rt::Value(1L), rt::Value(2L), rt::Value(3L)));
    FixedToolbar::exportFunction("fn_toolbarsetfont", setFont);
    EXPECT_FALSE(fresh.of_attach_toolbar(nullptr, 24));

    // An attached utility keeps its tool bar and picture; its font calls still go there.
    ASSERT_TRUE(util.of_attach_toolbar(frame.get(), 20));
    const long state = util.il_toolbar_object, picture = util.il_bitmap;
    EXPECT_FALSE(util.of_attach_toolbar(bare.get(), 24));
    EXPECT_EQ(util.il_frame_handle, bare->handle());
    EXPECT_EQ(util.il_toolbar_object, state);
    EXPECT_EQ(util.il_toolbar_handle, bar->handle());
    EXPECT_EQ(util.il_bitmap, picture);
    util.of_set_toolbar_font(rt::Value("黑体"), rt::Value(10L), rt::Value(700L));
    EXPECT_EQ(bar->fontCalls, 1);
    EXPECT_EQ(bar->bitmap, picture);
}

TEST_F(ToolbarUtilOnFrame, ShowingTheTextsWritesBothSettingsHidingDoesNot) {
    ASSERT_TRUE(util.of_attach_toolbar(frame.get(), 16));
    util.of_show_toolbar_text(false);
    EXPECT_EQ(bar->showTextCalls, 1);
    EXPECT_FALSE(bar->showText);
    EXPECT_EQ(bar->setting(FixedToolbar::kButtonTextStyle), 0);
    EXPECT_EQ(bar->setting(FixedToolbar::kDropDownTextStyle), 0);
    util.of_show_toolbar_text(true);
    EXPECT_EQ(bar->showTextCalls, 2);
    EXPECT_TRUE(bar->showText);
    EXPECT_EQ(bar->setting(FixedToolbar::kButtonTextStyle), 4);
    EXPECT_EQ(bar->setting(FixedToolbar::kDropDownTextStyle), 4);
    EXPECT_EQ(bar->setting(FixedToolbar::kButtonTextStyle + 1), 0) << "one byte each, nothing around them";
    EXPECT_EQ(bar->setting(FixedToolbar::kDropDownTextStyle - 1), 0);
    EXPECT_EQ(second->setting(FixedToolbar::kButtonTextStyle), 0);

    // Before attachment the component is called with state 0 and nothing is written anywhere.
    uo_toolbarutil fresh;
    EXPECT_NO_THROW(fresh.of_show_toolbar_text(true));
    EXPECT_EQ(second->showTextCalls, 0);
    // A write outside a live tool bar's state is refused.
    const std::uint8_t four = 4;
    EXPECT_FALSE(FixedToolbar::moveMemory(bar->windowLong(0) + 2500, &four, 1));
    EXPECT_FALSE(FixedToolbar::moveMemory(bar->windowLong(0) + 2499, &four, 2));
}

TEST_F(ToolbarUtilOnFrame, AComponentFunctionMissingAtTheCallIsARunTimeError) {
    ASSERT_TRUE(util.of_attach_toolbar(frame.get(), 16));
    for (const char* name : {"fn_toolbarsetfont", "fn_toolbarshowtext"}) {
        const auto kept = FixedToolbar::exportFunction(name, nullptr);
        rt::errorObject().clear();
        if (std::string(name) == "fn_toolbarsetfont")
            EXPECT_THROW(util.of_set_toolbar_font(rt::Value(1L), rt::Value(2L), rt::Value(3L)), rt::ScriptStop);
        else
            EXPECT_THROW(util.of_show_toolbar_text(true), rt::ScriptStop);
        EXPECT_EQ(rt::errorObject().number, rt::kErrBadCall) << name;
        EXPECT_NE(rt::errorObject().text.find(name), std::string::npos);
        FixedToolbar::exportFunction(name, kept);
    }
    // The show call stopped before the settings were written; with the function back it goes through.
    EXPECT_EQ(bar->setting(FixedToolbar::kButtonTextStyle), 0);
    EXPECT_EQ(bar->fontCalls, 0);
    util.of_show_toolbar_text(true);
    EXPECT_EQ(bar->setting(FixedToolbar::kButtonTextStyle), 4);
}

}  // namespace
