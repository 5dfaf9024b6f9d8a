// The system-services object on this system's paths: last positions, attributes, copies, moves, renames
// and deletes with their read-only rules, the disks as paths, the workstation, the expression value, and
// the failure values of what has no meaning here.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/common/unprivileged.h"
#include "tests/corefun/cf_fixture.h"
#include "toolbar/nvo_public_function.h"
#include "tests/common/days_of_a_step.h"

namespace {

namespace fs = std::filesystem;

class PublicFunctionTest : public cftest::ProgramTest {
protected:
    PublicFunctionTest() : cftest::ProgramTest(false) {}
    std::string at(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string read(const std::string& name) { return readFile(at(name)); }
    toolbar::nvo_public_function f;
};

TEST_F(PublicFunctionTest, LastPositionsAndReplacing) {
    const struct {
        const char* text;
        const char* search;
        long limit;
        bool overlap;
        long last;
    } positions[] = {
        {"/a/b.txt", "/", 0, false, 3},  {"/a/b.txt", "/", 2, false, 1}, {"/a/b.txt", "/", -1, false, 0},
        {"/a/b.txt", "/", 99, false, 3},  // a limit past the end is the whole text
        {"abcabc", "bc", 5, false, 2},    // "bc" at 5 runs past the limit
        {"abcabc", "bc", 5, true, 5},     // ... and counts when it may
        {"abcabc", "bc", 4, true, 2},     // "bc" at 5 starts just past the limit: never counts
        {"abcabc", "abc", 3, true, 1},    // "abc" at 4 starts just past the limit
        {"abcabc", "abc", 4, true, 4},    // ... and at the limit it counts
        {"aaaa", "aa", 0, false, 3},      {"aaa", "aa", 0, false, 2},  // overlapping matches count
        {"xababa", "aba", 0, false, 4},   {"ab", "abc", 0, true, 0},   // shorter than the search
    };
    for (const auto& p : positions)
        EXPECT_EQ(f.of_last_pos(p.text, p.search, p.limit, p.overlap), p.last)
            << p.text << " " << p.search << " " << p.limit << " " << p.overlap;
    EXPECT_EQ(f.of_replace_all("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(f.of_replace_all("abc", "x", "y"), "abc");
    EXPECT_EQ(f.of_replace_all("abc", "", "y"), "abc");  // an empty text to replace ends at once
    EXPECT_EQ(f.of_evaluate(std::string("  ")), 0);
    EXPECT_DOUBLE_EQ(f.of_evaluate(std::string("(1 + 2) * 3 - 4 / 8")), 8.5);
    EXPECT_EQ(f.of_evaluate(std::string("2 +")), 0);
}

TEST_F(PublicFunctionTest, AttributesAndFileOperations) {
    const rt::Date first = rt::Date::today();  // the files are made today, or yesterday if midnight falls
    write("b.txt", "b");
    EXPECT_EQ(f.of_get_attributes(at("b.txt")), "");
    EXPECT_EQ(f.of_get_attributes(dir_.string()), "D");
    EXPECT_EQ(f.of_get_attributes(at("missing")), std::nullopt);
    EXPECT_TRUE(f.of_set_attributes(at("b.txt"), "r+"));
    EXPECT_EQ(f.of_get_attributes(at("b.txt")), "R");
    EXPECT_TRUE(f.of_set_attributes(at("b.txt"), "R+ R-"));  // the minus pair wins
    EXPECT_EQ(f.of_get_attributes(at("b.txt")), "");
    EXPECT_FALSE(f.of_set_attributes(at("missing"), "R+"));
    EXPECT_TRUE(f.of_is_directory(dir_.string()));
    EXPECT_FALSE(f.of_is_directory(at("b.txt")));

    EXPECT_FALSE(f.of_file_exists("b.txt"));  // not an absolute path
    EXPECT_FALSE(f.of_file_exists(dir_.string()));
    EXPECT_TRUE(f.of_file_exists(at("b.txt")));

    // Moves: a bare name lands beside the source, a folder target takes the source's name.
    EXPECT_TRUE(f.of_move_file(at("b.txt"), "c.txt", true));
    EXPECT_EQ(read("c.txt"), "b");
    ASSERT_TRUE(f.of_create_directory(at("dir")));
    EXPECT_FALSE(f.of_create_directory(at("dir")));
    EXPECT_TRUE(f.of_move_file(at("c.txt"), at("dir"), true));
    EXPECT_EQ(read("dir/c.txt"), "b");
    EXPECT_FALSE(f.of_move_file(at("dir/c.txt"), at("dir/c.txt"), false));  // the same file
    // Onto an existing read-only target: refused with fail-if-exists, replaced without.
    write("d.txt", "d");
    f.of_set_attributes(at("d.txt"), "R+");
    EXPECT_FALSE(f.of_move_file(at("dir/c.txt"), at("d.txt"), true));
    EXPECT_EQ(read("d.txt"), "d");
    EXPECT_TRUE(f.of_move_file(at("dir/c.txt"), at("d.txt"), false));
    EXPECT_EQ(read("d.txt"), "b");

    // Copies.
    write("e.txt", "e");
    f.of_set_attributes(at("d.txt"), "R+");
    EXPECT_FALSE(f.of_copy_file(at("e.txt"), at("d.txt"), true));
    EXPECT_EQ(read("d.txt"), "b");
    EXPECT_TRUE(f.of_copy_file(at("e.txt"), at("d.txt"), false));
    EXPECT_EQ(read("d.txt"), "e");

    // Renames stay in their folder.
    EXPECT_TRUE(f.of_rename_file(at("e.txt"), "f.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "f.txt"));
    EXPECT_FALSE(f.of_rename_file(at("f.txt"), at("dir/g.txt")));
    EXPECT_FALSE(f.of_rename_file(at("f.txt"), "d.txt"));  // something of that name exists
    EXPECT_FALSE(f.of_rename_file(at("f.txt"), "dir"));

    // Deletes keep a read-only file unless told otherwise.
    f.of_set_attributes(at("f.txt"), "R+");
    EXPECT_FALSE(f.of_delete_file(at("f.txt"), true));
    EXPECT_FALSE(f.of_delete_file(at("f.txt")));
    EXPECT_TRUE(fs::exists(dir_ / "f.txt"));
    EXPECT_TRUE(f.of_delete_file(at("f.txt"), false));
    EXPECT_FALSE(fs::exists(dir_ / "f.txt"));
    EXPECT_FALSE(f.of_remove_directory(dir_.string()));  // not empty
    EXPECT_TRUE(f.of_remove_directory(at("dir")));

    const auto when = f.of_get_file_datetime(at("d.txt"), 2);
    ASSERT_TRUE(when.has_value());
    EXPECT_TRUE((testdays::DaysOfAStep{first, rt::Date::today()}.holds(when->date))) << when->date.toString();
    EXPECT_EQ(f.of_get_file_datetime(at("missing"), 2), std::nullopt);
}

TEST_F(PublicFunctionTest, DisksWorkstationAndFailureValues) {
    EXPECT_EQ(f.of_get_drive_type("C:\\data"), std::nullopt);  // drive letters mean nothing here
    EXPECT_FALSE(f.of_drive_exists("C"));
    EXPECT_EQ(f.of_get_drives(), "");
    EXPECT_EQ(f.of_get_cdrom_drives(), "");
    EXPECT_EQ(f.of_get_disk_free_space("C"), -1);
    EXPECT_EQ(f.of_get_volume_name("C"), std::nullopt);
    EXPECT_TRUE(f.of_get_drive_type(dir_.string()).has_value());
    // A file system of no removable, remote, optical or memory kind counts as a fixed disk; a folder that
    // is not there has no type.
    EXPECT_EQ(f.of_get_drive_type("/proc"), "FIXED");
    EXPECT_EQ(f.of_get_drive_type((dir_ / "not-there").string()), std::nullopt);
    EXPECT_FALSE(f.of_drive_exists((dir_ / "not-there").string()));
    EXPECT_GT(f.of_get_disk_free_space(dir_.string()), 0);
    EXPECT_TRUE(f.of_get_volume_serial(dir_.string()).has_value());
    EXPECT_FALSE(f.of_get_volume_name(dir_.string()).value_or("").empty());
    EXPECT_EQ(f.of_get_windows_directory(), std::nullopt);
    EXPECT_EQ(f.of_get_system_directory(), std::nullopt);
    EXPECT_FALSE(f.of_set_paper_size(1, 2, 3)) << "no default printer";
    // The clock: an invalid date-time is refused before it; a user who may not set it is refused (in a
    // child run as an unprivileged user, at the present moment: this machine's clock never moves).
    EXPECT_FALSE(f.of_set_system_datetime(rt::DateTime{{2007, 2, 29}, {12, 0, 0, 0}}));
    const std::string clock = unprivileged::run([this] {
        return std::string(f.of_set_system_datetime(rt::DateTime{rt::Date::today(), rt::Time::now()}) ? "set" : "refused");
    });
    if (clock != "cannot drop root") {
        EXPECT_EQ(clock, "refused");
    }

    EXPECT_TRUE(f.of_get_user_name().has_value());
    EXPECT_FALSE(f.of_get_computer_name().empty());
    const auto path = f.of_get_app_path();
    const auto name = f.of_get_app_name();
    ASSERT_TRUE(path && name);
    EXPECT_EQ(path->back(), '/');
    EXPECT_TRUE(fs::exists(*path + *name));
    EXPECT_EQ(f.of_get_temp_path().value_or("").back(), '/');

    EXPECT_FALSE(f.of_ping("localhost"));        // no names, dotted addresses only
    EXPECT_FALSE(f.of_ping("255.255.255.255"));  // the failure value of the conversion
    // A lock of the test's own: a program running on the machine may hold the real one.
    toolbar::nvo_public_function::setRunningLockPath(at("toolbar.lock"));
    {
        const int other = ::open(at("toolbar.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_TRUE(f.of_is_running());  // another holder
        ::close(other);
    }
    EXPECT_FALSE(f.of_is_running());
    EXPECT_TRUE(f.of_is_running());              // a second call in the same process

    expectFailures = true;  // the dialog left without an answer is a cancel
    EXPECT_EQ(f.of_browse_folder(0, "选择文件夹"), "");
    expectFailures = false;
    driver.answerFolder("/srv/backup");
    EXPECT_EQ(f.of_browse_folder(0, "选择文件夹"), "/srv/backup");

    rt::Window w;
    w.resize(rt::pixelsToUnitsX(application.screenWidth) + 1, 100);
    f.of_center_window(w);
    EXPECT_EQ(w.x(), 0);
    w.resize(rt::pixelsToUnitsX(application.screenWidth) + 2, 100);
    f.of_center_window(w);
    EXPECT_EQ(w.x(), -1);
}

}  // namespace
