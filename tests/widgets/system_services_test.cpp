// The system services object: windows by title and handle, the sound device, the print dialog of a window.
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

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
    // Each handle gives its own window's title; a handle of no window gives none.
    auto other = rt::app().openObject(std::make_shared<rt::Window>());
    other->setTitle("第二个窗口");
    const unsigned long h2 = sys.of_find_window("第二个窗口");
    ASSERT_NE(h2, 0u);
    EXPECT_NE(h2, h);
    EXPECT_EQ(sys.of_get_window_text(h), "房间类型");
    EXPECT_EQ(sys.of_get_window_text(h2), "第二个窗口");
    EXPECT_EQ(sys.of_get_window_text(std::min(h, h2) - 1), "");
    EXPECT_EQ(sys.of_get_window_text(std::max(h, h2) + 1), "");
    rt::close(*other);
    w.setTitle("");
    EXPECT_EQ(sys.of_get_window_text(h), "");
    // a window no longer open is no window of that title
    w.setTitle("房间类型");
    rt::close(w);
    EXPECT_EQ(sys.of_find_window("房间类型"), 0u);
}

// The names and memory figures against the kernel's own answers (uname, the password file, sysinfo); no
// Windows or system directory exists here, so both answer as a failed call: an empty text.
TEST_F(SystemServicesTest, NamesMemoryAndDirectoriesOfThisMachine) {
    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_EQ(sys.of_get_computername(), u.nodename);
    const struct passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(sys.of_get_username(), pw->pw_name);

    struct sysinfo si {};
    ASSERT_EQ(::sysinfo(&si), 0);
    const auto capped = [](unsigned long long n) { return static_cast<long long>(std::min(n, 4294967295ULL)); };
    const long long total = capped(static_cast<unsigned long long>(si.totalram) * si.mem_unit);
    const long long swapFree = capped(static_cast<unsigned long long>(si.freeswap) * si.mem_unit);
    ASSERT_GT(total, 0);
    // the kernel reports whole kilobytes in /proc/meminfo
    EXPECT_NEAR(static_cast<double>(sys.of_get_total_memory()), static_cast<double>(total), 1024.0);
    const long long swapTotal = capped(static_cast<unsigned long long>(si.totalswap) * si.mem_unit);
    EXPECT_GE(sys.of_get_avail_pagefile(), 0);
    EXPECT_LE(sys.of_get_avail_pagefile(), swapTotal);
    if (swapTotal == 0) EXPECT_EQ(sys.of_get_avail_pagefile(), swapFree);

    EXPECT_EQ(sys.of_get_system_dir(), "");
    EXPECT_EQ(sys.of_get_windows_dir(), "");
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
