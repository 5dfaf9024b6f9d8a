// The system services object: windows by title and handle, the sound device, the print dialog of a window.
#include "widgets/print_services.h"
#include "widgets/u_n_system.h"
#include "widgets_fixture.h"

namespace {

using widgets::u_n_system;

class SystemServicesTest : public wtest::WidgetsTest {
protected:
    void TearDown() override { widgets::setSoundOutput({}); }
    u_n_system sys;
};

TEST_F(SystemServicesTest, WindowsByTitleAndHandle) {
    auto& w = wtest::openGrid<widgets::u_dw>();
    const unsigned long h = sys.of_find_window("房间类型");
    EXPECT_NE(h, 0u);
    EXPECT_EQ(sys.of_get_window_text(h), "房间类型");
    EXPECT_EQ(sys.of_find_window("没有这个窗口"), 0u);
    EXPECT_EQ(sys.of_get_window_text(0), "");
    EXPECT_EQ(sys.of_get_window_text(0xFFFFFFFFul), "");
    w.setTitle("");
    EXPECT_EQ(sys.of_get_window_text(h), "");
}

TEST_F(SystemServicesTest, SoundNeedsADevice) {
    EXPECT_EQ(sys.of_play_sound("ding.wav"), -1);
    std::vector<std::string> played;
    widgets::setSoundOutput({[] { return 1; }, [&played](const std::string& f) { played.push_back(f); }});
    EXPECT_EQ(sys.of_play_sound("no_such_file.wav"), 1);
    EXPECT_EQ(played, std::vector<std::string>{"no_such_file.wav"});
    widgets::setSoundOutput({[] { return 0; }, [&played](const std::string& f) { played.push_back(f); }});
    EXPECT_EQ(sys.of_play_sound("ding.wav"), -1);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(SystemServicesTest, PrintDialogOnlyForAnOpenWindow) {
    widgets::s_printdlgattrib a;
    a.copy_count = 2;
    rt::Window closed;
    EXPECT_EQ(sys.of_print_dialog(a, &closed), -1);
    EXPECT_EQ(sys.of_print_dialog(a, nullptr), -1);
    EXPECT_EQ(a.copy_count, 2);
    EXPECT_TRUE(driver.dialogs().empty());

    auto& w = wtest::openGrid<widgets::u_dw>();
    driver.answerPrint(0);
    EXPECT_EQ(sys.of_print_dialog(a, &w), 0);  // the dialog's answer, unchanged
    EXPECT_EQ(driver.dialogs().size(), 1u);
}

}  // namespace
