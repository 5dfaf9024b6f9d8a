// The system-function box and the system information object on a temporary tree of their own: program
// paths, the instance test, text positions, folders, volumes, files (copy, move, rename, delete, attributes)
// with their failure cases, names, the screen, and the pinyin look-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../common/program_dir.h"
#include "../common/unprivileged.h"
#include "commonfun/u_api.h"
#include "commonfun/uo_external_function.h"
#include "corefun/dbcs_text.h"
#include "runtime/core/core.h"
#include "runtime/draw/color.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace {

namespace fs = std::filesystem;
using commonfun::uo_external_function;

class ExternalFunctionTest : public ::testing::Test {
protected:
    ExternalFunctionTest() { dir = programdir::enter("md_extfn_", &previous); }
    ~ExternalFunctionTest() override {
        // Read-only folders of a test must not stop the clean-up.
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        programdir::leave(dir, previous);
    }
    std::string p(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    rt::Application application;
    rt::HeadlessDriver driver{application};
    fs::path dir, previous;
    uo_external_function f;
};

TEST_F(ExternalFunctionTest, LastPositionCutsAtTheStartWithOrWithoutOverhang) {
    struct Case {
        const char* text;
        const char* search;
        long start;
        bool overhang;
        long expected;
    } cases[] = {
        {"a\\b\\c", "\\", 0, false, 4},  {"a\\b\\c", "\\", 3, false, 2}, {"a\\b\\c", "\\", -1, false, 0},
        {"a\\b\\c", "b\\c", 3, true, 3}, {"a\\b\\c", "b\\c", 3, false, 0}, {"a\\b\\c", "\\", 99, false, 4},
        {"中\\文\\x", "\\", 0, false, 6},  // byte positions: a Chinese character counts two
        {"abc", "", 0, false, 0},         {"", "x", 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.of_last_pos(c.text, c.search, c.start, c.overhang), c.expected) << c.text << " " << c.search << " " << c.start;
}

TEST_F(ExternalFunctionTest, ProgramPathsAndTheInstanceTest) {
    const std::string exe = rt::programFile();
    ASSERT_TRUE(f.of_get_app_filename());
    EXPECT_EQ(*f.of_get_app_filename(), rt::fileNameOf(exe));
    ASSERT_TRUE(f.of_get_app_path());
    EXPECT_EQ(*f.of_get_app_path() + *f.of_get_app_filename(), exe);
    EXPECT_EQ(f.of_get_app_path()->back(), '/');
    EXPECT_EQ(f.of_get_current_directory(), fs::current_path().string());
    EXPECT_EQ(f.of_get_windows_directory(), fs::current_path().string());
    EXPECT_EQ(f.of_get_temp_path()->back(), '/');

}

TEST_F(ExternalFunctionTest, TheInstanceTestHoldsOneLockForTheUsersSession) {
    // The session's runtime folder holds the lock, wherever a copy was started.
    fs::create_directory(dir / "session");
    fs::create_directory(dir / "elsewhere");
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previousRun = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", p("session").c_str(), 1);

    // The first asker holds the lock; any later asker, in this process too, finds it taken.
    EXPECT_FALSE(f.of_is_app_running());
    EXPECT_TRUE(f.of_is_app_running());
    EXPECT_TRUE(uo_external_function().of_is_app_running());

    // A second copy started in another folder finds the first one running.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(p("elsewhere").c_str()) != 0) ::_exit(3);
        ::setenv("MD_INSTANCE_SECOND_COPY", "1", 1);
        ::execl("/proc/self/exe", "test_commonfun", "--gtest_filter=InstanceSecondCopy.FindsTheFirstRunning", nullptr);
        ::_exit(4);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy in another folder saw no other copy";

    // No file is left in the folder the program was started in; the lock is the session's, for the owner only.
    for (const auto& e : fs::directory_iterator(fs::current_path()))
        EXPECT_EQ(e.path().filename().string().find(".instance"), std::string::npos) << e.path();
    for (const auto& e : fs::directory_iterator(dir / "elsewhere")) ADD_FAILURE() << "left behind: " << e.path();
    std::string name = rt::app().name();
    if (name.empty()) name = "toolbar";
    struct stat st{};
    ASSERT_EQ(::stat(p("session/" + name + ".instance").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    if (saved) ::setenv("XDG_RUNTIME_DIR", previousRun.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
}

// The second copy of the test above, a process of its own (run only when started by it).
TEST(InstanceSecondCopy, FindsTheFirstRunning) {
    if (!std::getenv("MD_INSTANCE_SECOND_COPY")) GTEST_SKIP() << "started by TheInstanceTestHoldsOneLockForTheUsersSession";
    EXPECT_TRUE(uo_external_function().of_is_app_running());
}

TEST_F(ExternalFunctionTest, FoldersAreMadeTestedAndRemovedOneLevelAtATime) {
    EXPECT_TRUE(f.of_create_directory(p("新 文件夹")));
    EXPECT_TRUE(f.of_directory_exists(p("新 文件夹")));
    EXPECT_FALSE(f.of_create_directory(p("新 文件夹")));             // exists
    EXPECT_FALSE(f.of_create_directory(p("missing/child")));        // no parents made
    write("plain.txt", "x");
    EXPECT_FALSE(f.of_directory_exists(p("plain.txt")));
    EXPECT_FALSE(f.of_directory_exists(p("nothing")));
    EXPECT_TRUE(f.of_create_directory(p(".hidden")));
    EXPECT_EQ(f.of_get_attributes(p(".hidden")), "HD");
    write("新 文件夹/inside.txt", "x");
    EXPECT_FALSE(f.of_remove_directory(p("新 文件夹")));             // not empty
    fs::remove(dir / "新 文件夹/inside.txt");
    EXPECT_TRUE(f.of_remove_directory(p("新 文件夹")));
    EXPECT_FALSE(f.of_directory_exists(p("新 文件夹")));
}

TEST_F(ExternalFunctionTest, FileTestsAndAttributes) {
    write("a b.txt", "1");
    EXPECT_TRUE(f.of_file_exists(p("a b.txt")));
    EXPECT_FALSE(f.of_file_exists("a b.txt"));          // relative: absent
    EXPECT_FALSE(f.of_file_exists("\\\\server\\share\\a b.txt"));
    EXPECT_FALSE(f.of_file_exists(p("missing.txt")));
    EXPECT_FALSE(f.of_file_exists(p("")));               // a folder is no file
    // A drive path of drive C names the same file.
    const std::string drive = "C:" + rt::replaceAll(p("a b.txt"), "/", "\\");
    EXPECT_TRUE(f.of_file_exists(drive));
    EXPECT_FALSE(f.of_file_exists("D:" + rt::replaceAll(p("a b.txt"), "/", "\\")));

    EXPECT_EQ(f.of_get_attributes(p("a b.txt")), "");
    EXPECT_EQ(f.of_get_attributes(p("missing.txt")), std::nullopt);
    EXPECT_TRUE(f.of_set_attributes(p("a b.txt"), "r+"));
    EXPECT_EQ(f.of_get_attributes(p("a b.txt")), "R");
    EXPECT_TRUE(f.of_set_attributes(p("a b.txt"), "R+ R-"));  // "-" is tested last
    EXPECT_EQ(f.of_get_attributes(p("a b.txt")), "");
    EXPECT_TRUE(f.of_set_attributes(p("a b.txt"), "xyz"));    // no known code: rewritten unchanged
    EXPECT_FALSE(f.of_set_attributes(p("missing.txt"), "R+"));

    auto when = f.of_get_file_datetime(p("a b.txt"), 0);
    ASSERT_TRUE(when);
    EXPECT_LE(std::llabs(rt::secondsAfter(*when, rt::DateTime::now())), 5);
    EXPECT_EQ(f.of_get_file_datetime(p("missing.txt"), 0), std::nullopt);
}

TEST_F(ExternalFunctionTest, CopyProtectsAnExistingTargetUnlessForced) {
    const std::string src = "价目 \"表\".txt";  // Chinese, a blank and quotes in the name
    write(src, "new");
    write("target.txt", "old");
    EXPECT_FALSE(f.of_copy_file(p(src), p("target.txt")));
    EXPECT_EQ(read("target.txt"), "old");
    f.of_set_attributes(p("target.txt"), "R+");
    EXPECT_TRUE(f.of_copy_file(p(src), p("target.txt"), false));  // a read-only target is replaced
    EXPECT_EQ(read("target.txt"), "new");
    EXPECT_TRUE(f.of_copy_file(p(src), p("copy 2.txt")));
    EXPECT_EQ(read("copy 2.txt"), "new");
    EXPECT_FALSE(f.of_copy_file(p("missing.txt"), p("x.txt")));
    EXPECT_FALSE(f.of_copy_file(src, p("x.txt")));                // a relative source is absent
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

TEST_F(ExternalFunctionTest, MoveCompletesItsTargetAndRefusesWhatItMustNotTouch) {
    fs::create_directory(dir / "b");
    write("x.txt", "x");
    // A bare name moves within the folder; an existing folder receives the file under its own name.
    EXPECT_TRUE(f.of_move_file(p("x.txt"), "y.txt"));
    EXPECT_TRUE(fs::exists(dir / "y.txt"));
    EXPECT_TRUE(f.of_move_file(p("y.txt"), p("b")));
    EXPECT_TRUE(fs::exists(dir / "b/y.txt"));
    // From the root when the target starts with a separator.
    EXPECT_TRUE(f.of_move_file(p("b/y.txt"), rt::replaceAll(p("z.txt"), "/", "\\")));
    EXPECT_EQ(read("z.txt"), "x");
    // The same path in other letter case is refused.
    EXPECT_FALSE(f.of_move_file(p("z.txt"), p("Z.TXT")));
    EXPECT_TRUE(fs::exists(dir / "z.txt"));

    write("old.txt", "old");
    EXPECT_FALSE(f.of_move_file(p("z.txt"), p("old.txt")));        // protected: both stay
    EXPECT_EQ(read("old.txt"), "old");
    EXPECT_EQ(read("z.txt"), "x");
    f.of_set_attributes(p("old.txt"), "R+");
    EXPECT_TRUE(f.of_move_file(p("z.txt"), p("old.txt"), false));  // forced: replaced, also read-only
    EXPECT_EQ(read("old.txt"), "x");
    EXPECT_FALSE(fs::exists(dir / "z.txt"));
    EXPECT_FALSE(f.of_move_file(p("missing.txt"), p("q.txt"), false));
}

// A target in a folder without the right to write (the moves run as an unprivileged user, root writes anyway).
TEST_F(ExternalFunctionTest, AFailedForcedMoveLosesNeitherFile) {
    fs::create_directory(dir / "locked");
    write("src.txt", "src");
    write("locked/t.txt", "target");
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "src.txt", fs::perms::all);
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string got = unprivileged::run([&] {
        const auto said = [](bool ok) { return std::string(ok ? "1" : "0"); };
        return said(f.of_move_file(p("src.txt"), p("locked/t.txt"), false)) +
               said(f.of_copy_file(p("src.txt"), p("locked/new.txt"))) +
               said(f.of_delete_file(p("locked/t.txt"), false));
    });
    EXPECT_EQ(got, "000");  // the move, the copy and the delete each refused
    EXPECT_EQ(read("src.txt"), "src");
    EXPECT_EQ(read("locked/t.txt"), "target");
    EXPECT_FALSE(fs::exists(dir / "locked/new.txt"));
}

TEST_F(ExternalFunctionTest, RenameStaysInItsFolder) {
    fs::create_directory(dir / "other");
    write("x.txt", "x");
    write("taken.txt", "t");
    EXPECT_FALSE(f.of_rename_file(p("x.txt"), p("other/y.txt")));
    EXPECT_FALSE(f.of_rename_file(p("x.txt"), "taken.txt"));
    EXPECT_EQ(read("taken.txt"), "t");
    EXPECT_TRUE(f.of_rename_file(p("x.txt"), "菜 单's.txt"));
    EXPECT_EQ(read("菜 单's.txt"), "x");
    EXPECT_TRUE(f.of_rename_file(p("菜 单's.txt"), p("y.txt")));  // the same folder written out
    EXPECT_TRUE(fs::exists(dir / "y.txt"));
    EXPECT_FALSE(f.of_rename_file(p("missing.txt"), "z.txt"));
}

TEST_F(ExternalFunctionTest, DeleteLeavesAReadOnlyFileUnlessForced) {
    write("r.txt", "r");
    f.of_set_attributes(p("r.txt"), "R+");
    EXPECT_FALSE(f.of_delete_file(p("r.txt")));
    EXPECT_TRUE(fs::exists(dir / "r.txt"));
    EXPECT_TRUE(f.of_delete_file(p("r.txt"), false));
    EXPECT_FALSE(fs::exists(dir / "r.txt"));
    EXPECT_FALSE(f.of_delete_file(p("r.txt"), false));  // missing
}

TEST_F(ExternalFunctionTest, ReplaceAllNeverSearchesWhatItBroughtIn) {
    EXPECT_EQ(f.of_replace_all("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(f.of_replace_all("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(f.of_replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(f.of_replace_all("台号:1,台号:2", "台号", "桌"), "桌:1,桌:2");
}

TEST_F(ExternalFunctionTest, DrivesAreLettersOrMountedVolumes) {
    EXPECT_EQ(f.of_get_drive_type("c"), f.of_get_drive_type("C:\\windows"));
    EXPECT_EQ(f.of_get_drive_type("C:"), f.of_get_drive_type("/"));
    EXPECT_TRUE(f.of_get_drive_type("c"));
    EXPECT_EQ(f.of_get_drive_type("Q"), std::nullopt);
    EXPECT_FALSE(f.of_drive_exists("Q:\\x"));
    EXPECT_EQ(f.of_get_drives(), "C");
    EXPECT_EQ(f.of_get_disk_free_space("Q"), -1);
    EXPECT_GT(f.of_get_disk_free_space(p("")), 0);
    auto serial = f.of_get_volume_serial("C");
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(f.of_get_volume_label("C"), "");
    EXPECT_EQ(f.of_get_volume_label("Q"), std::nullopt);

    commonfun::u_api api;
    EXPECT_GT(api.of_get_disk_space(p("")).total_mb, 0);
    const auto none = api.of_get_disk_space("Q:\\");
    EXPECT_EQ(none.sectors_per_cluster + none.bytes_per_sector + none.free_clusters + none.total_clusters, 0u);
    EXPECT_EQ(none.free_mb + none.total_mb, 0);
    EXPECT_FALSE(api.of_get_volume_info("C:\\").file_system.empty());
    EXPECT_TRUE(api.of_get_volume_info("Q:\\").file_system.empty());
    // The volume of the longest mount point holding the path, not the root's.
    EXPECT_EQ(api.of_get_volume_info("/proc/self").file_system, "proc");
    if (fs::is_directory("/dev/shm")) {
        EXPECT_EQ(api.of_get_volume_info("/dev/shm/x").file_system, "tmpfs") << "not /dev's";
    }
    EXPECT_EQ(api.of_get_current_directory(), fs::current_path().string());
    EXPECT_EQ(commonfun::u_api::megabytes(2, 512, 20971520), 20480);
    EXPECT_EQ(commonfun::u_api::megabytes(8, 512, 900), 3);
}

TEST_F(ExternalFunctionTest, NamesNetworkAndTheScreen) {
    EXPECT_EQ(f.of_get_host_address("localhost"), "127.0.0.1");
    EXPECT_EQ(f.of_get_host_address(""), "Error");
    EXPECT_FALSE(f.of_ping("localhost"));  // a name, not an address: nothing is sent
    EXPECT_EQ(f.of_get_computer_name(), rt::computerName());
    EXPECT_EQ(f.of_get_user_name(), rt::userName());
    EXPECT_GT(f.of_get_available_memory(), 0u);
    EXPECT_FALSE(f.of_set_paper_size(9, 0, 0)) << "no printer set-up, no default printer";
    EXPECT_EQ(f.of_get_sys_color(5), rt::draw::systemColors().get(5));

    auto w = std::make_shared<rt::Window>();
    const int screenW = rt::pixelsToUnitsX(application.screenWidth);
    const int screenH = rt::pixelsToUnitsY(application.screenHeight);
    w->resize(screenW + 101, 400);
    f.of_center_window(*w);
    EXPECT_EQ(w->x(), -50);
    EXPECT_EQ(w->y(), static_cast<int>((screenH - 400) * 0.5));
}

TEST_F(ExternalFunctionTest, PinyinLookUpIsTheProgramsOwn) {
    commonfun::u_api api;
    for (const char* t : {"宫保鸡丁", "啤酒", "a鸡", "", "匝道", "！鸡"})
        EXPECT_EQ(api.WyQueryPY(t), corefun::get_py(t)) << t;
    EXPECT_EQ(api.WyQueryPY("宫保鸡丁"), "GBJD");
}

// The clock is set from the six numbers of the local date and time; an invalid date-time never reaches the
// clock, and a process that may not set it is refused (run as an unprivileged user: the machine's clock is
// never touched by the test).
TEST_F(ExternalFunctionTest, TheClockIsSetFromTheSixNumbersWhereTheProcessMay) {
    struct Case {
        rt::DateTime when;
        bool valid;
    } cases[] = {{{{2008, 2, 29}, {23, 59, 59, 0}}, true},  {{{2008, 1, 1}, {0, 0, 0, 0}}, true},
                 {{{2007, 2, 29}, {12, 0, 0, 0}}, false},   {{{2008, 2, 30}, {12, 0, 0, 0}}, false},
                 {{{2008, 2, 29}, {24, 0, 0, 0}}, false},   {{{2008, 13, 1}, {0, 0, 0, 0}}, false}};
    for (const Case& c : cases) {
        const auto secs = rt::localClockSeconds(c.when);
        ASSERT_EQ(secs.has_value(), c.valid) << c.when.date.year << "-" << c.when.date.month << "-" << c.when.date.day;
        if (!secs) {
            EXPECT_FALSE(f.of_set_system_datetime(c.when));  // refused before the clock: safe as any user
            continue;
        }
        const time_t t = static_cast<time_t>(*secs);
        struct tm back {};
        ASSERT_NE(localtime_r(&t, &back), nullptr);
        EXPECT_EQ(back.tm_year + 1900, c.when.date.year);
        EXPECT_EQ(back.tm_mon + 1, c.when.date.month);
        EXPECT_EQ(back.tm_mday, c.when.date.day);
        EXPECT_EQ(back.tm_hour, c.when.time.hour);
        EXPECT_EQ(back.tm_min, c.when.time.minute);
        EXPECT_EQ(back.tm_sec, c.when.time.second);
    }
    // The present moment, so that even a clock that were set would not move.
    const std::string got = unprivileged::run([this] {
        const time_t now = ::time(nullptr);
        struct tm lt {};
        localtime_r(&now, &lt);
        const rt::DateTime when{{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday}, {lt.tm_hour, lt.tm_min, lt.tm_sec, 0}};
        return std::string(f.of_set_system_datetime(when) ? "set" : "refused");
    });
    if (got == "cannot drop root") GTEST_SKIP() << got;
    EXPECT_EQ(got, "refused");
}

}  // namespace

