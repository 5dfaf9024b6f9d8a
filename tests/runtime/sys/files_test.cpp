#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../common/file_size_limit.h"
#include "runtime/sys/files.h"

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/md_files_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    void write(const std::string& name, const std::string& data) {
        std::ofstream(dir + "/" + name, std::ios::binary) << data;
    }
    std::string dir;
};

TEST_F(Files, LineModeReadsLinesAndEndsWithMinus100) {
    write("a.txt", "one\r\ntwo\n\nlast");
    int h = rt::fileOpen(dir + "/a.txt");
    ASSERT_GT(h, 0);
    std::string line;
    std::vector<std::pair<long long, std::string>> got;
    long long n;
    while ((n = rt::fileRead(h, line)) != rt::kFileEnd) {
        ASSERT_GE(n, 0);
        got.emplace_back(n, line);
    }
    EXPECT_EQ(got, (std::vector<std::pair<long long, std::string>>{{3, "one"}, {3, "two"}, {0, ""}, {4, "last"}}));
    EXPECT_EQ(rt::fileRead(h, line), rt::kFileEnd);
    EXPECT_EQ(rt::fileClose(h), 1);
    EXPECT_EQ(rt::fileClose(h), -1);
    EXPECT_EQ(rt::fileRead(h, line), -1);
    EXPECT_EQ(rt::fileOpen(dir + "/missing.txt"), -1);
}

TEST_F(Files, WriteAppendsOrReplacesAndStreamReadsChunks) {
    std::string p = dir + "\\log.txt";  // the program's backslash form
    int h = rt::fileOpen(p, rt::FileMode::Line, rt::FileAccess::Write, rt::WriteMode::Append);
    ASSERT_GT(h, 0);
    EXPECT_EQ(rt::fileWrite(h, "第一行"), 9);
    rt::fileClose(h);
    h = rt::fileOpen(p, rt::FileMode::Line, rt::FileAccess::Write, rt::WriteMode::Append);
    rt::fileWrite(h, "second");
    std::string line;
    EXPECT_EQ(rt::fileRead(h, line), -1);  // not open for reading
    rt::fileClose(h);
    EXPECT_EQ(*rt::readWholeFile(dir + "/log.txt"), "第一行\nsecond\n");

    h = rt::fileOpen(p, rt::FileMode::Stream, rt::FileAccess::Write, rt::WriteMode::Replace);
    std::string big(70000, 'x');
    EXPECT_EQ(rt::fileWrite(h, big), 70000);
    rt::fileClose(h);
    EXPECT_EQ(rt::fileLength(p), 70000);
    h = rt::fileOpen(p, rt::FileMode::Stream);
    std::string chunk, all;
    long long n;
    std::vector<long long> sizes;
    while ((n = rt::fileRead(h, chunk)) != rt::kFileEnd) {
        sizes.push_back(n);
        all += chunk;
    }
    rt::fileClose(h);
    EXPECT_EQ(sizes, (std::vector<long long>{32765, 32765, 4470}));
    EXPECT_EQ(all, big);
}

TEST_F(Files, PathsFoundWhateverTheCaseOfTheExtension) {
    ASSERT_EQ(rt::directoryCreate(dir + "\\pics"), 1);
    EXPECT_EQ(rt::directoryCreate(dir + "/pics"), -1);
    EXPECT_TRUE(rt::directoryExists(dir + "/pics"));
    write("pics/open.BMP", "bmp");
    write("WIN.INI", "[windows]");
    EXPECT_EQ(rt::portablePath("pics\\\\xp\\open.bmp"), "pics/xp/open.bmp");
    EXPECT_EQ(*rt::findFile(dir + "\\pics\\open.bmp"), dir + "/pics/open.BMP");
    EXPECT_FALSE(rt::findFile(dir + "/pics/OPEN.bmp"));  // names keep their case
    EXPECT_FALSE(rt::findFile(dir + "/win.ini"));
    EXPECT_EQ(*rt::findFileNoCase(dir + "/win.ini"), dir + "/WIN.INI");
    EXPECT_TRUE(rt::fileExists(dir + "/pics/open.bmp"));
    EXPECT_FALSE(rt::fileExists(dir + "/pics"));  // a folder is no file
    EXPECT_EQ(rt::fileLength(dir + "/pics/open.bmp"), 3);
    EXPECT_EQ(rt::fileLength(dir + "/nothing"), -1);
    EXPECT_EQ(rt::directoryOf("a\\b\\c.txt"), "a/b");
    EXPECT_EQ(rt::fileNameOf("a\\b\\c.txt"), "c.txt");
    EXPECT_EQ(rt::directoryOf("c.txt"), "");
    EXPECT_EQ(rt::listFiles(dir + "/pics", "*.bmp"), std::vector<std::string>{"open.BMP"});
    EXPECT_EQ(rt::directoryDelete(dir + "/pics"), -1);  // not empty
    EXPECT_TRUE(rt::fileDelete(dir + "/pics/open.bmp"));
    EXPECT_FALSE(rt::fileDelete(dir + "/pics/open.bmp"));
    EXPECT_EQ(rt::directoryDelete(dir + "/pics"), 1);
}

TEST_F(Files, CopyAndMoveReplaceAtomically) {
    write("a.db", "new contents");
    write("b.db", "old");
    EXPECT_EQ(rt::fileCopy(dir + "/a.db", dir + "/b.db", false), -2);
    EXPECT_EQ(*rt::readWholeFile(dir + "/b.db"), "old");
    EXPECT_EQ(rt::fileCopy(dir + "/a.db", dir + "/b.db"), 1);
    EXPECT_EQ(*rt::readWholeFile(dir + "/b.db"), "new contents");
    EXPECT_EQ(rt::fileCopy(dir + "/none.db", dir + "/c.db"), -1);
    EXPECT_EQ(rt::fileCopy(dir + "/a.db", dir + "/no/such/folder/c.db"), -2);
    EXPECT_EQ(rt::fileMove(dir + "/a.db", dir + "/c.db"), 1);
    EXPECT_FALSE(rt::fileExists(dir + "/a.db"));
    EXPECT_EQ(*rt::readWholeFile(dir + "/c.db"), "new contents");
    EXPECT_EQ(rt::fileMove(dir + "/a.db", dir + "/d.db"), -1);
    // no temporary file is left behind
    EXPECT_EQ(rt::listFiles(dir), (std::vector<std::string>{"b.db", "c.db"}));
}

TEST_F(Files, AtomicWriteFailsCleanlyInsideANonDirectory) {
    write("plain", "x");
    std::string err;
    EXPECT_FALSE(rt::writeFileAtomic(dir + "/plain/child.txt", "data", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(rt::writeFileAtomic(dir + "/ok.txt", "data", &err));
    EXPECT_EQ(*rt::readWholeFile(dir + "/ok.txt"), "data");
}

TEST_F(Files, CurrentDirectory) {
    std::string old = rt::getCurrentDirectory();
    ASSERT_EQ(rt::changeDirectory(dir), 1);
    char real[4096];
    ASSERT_NE(::realpath(dir.c_str(), real), nullptr);
    EXPECT_EQ(rt::getCurrentDirectory(), real);
    write("here.txt", "1");
    EXPECT_TRUE(rt::fileExists("here.txt"));
    EXPECT_EQ(rt::changeDirectory(dir + "/none"), -1);
    rt::changeDirectory(old);
}

TEST_F(Files, RunStartsWithoutAShell) {
    std::string marker = dir + "/out.txt";
    int pid = 0;
    // the argument holds shell syntax that must reach the program unchanged
    ASSERT_EQ(rt::run("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", "a;b $(x) *", marker}, &pid), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(*rt::readWholeFile(marker), "a;b $(x) *");
    EXPECT_EQ(rt::run("/no/such/program"), -1);
    EXPECT_EQ(rt::run("no-such-program-anywhere"), -1);
    EXPECT_EQ(rt::run(""), -1);
    EXPECT_EQ(rt::splitCommandLine("gedit  --new-window \"my file.txt\""),
              (std::vector<std::string>{"gedit", "--new-window", "my file.txt"}));
}

TEST_F(Files, Environment) {
    EXPECT_EQ(rt::screenWidth(), 1280);
    EXPECT_EQ(rt::screenHeight(), 1024);
    rt::setScreenSize(1920, 1080);
    EXPECT_EQ(rt::screenWidth(), 1920);
    EXPECT_EQ(rt::screenHeight(), 1080);
    rt::setScreenSize(1280, 1024);
    EXPECT_FALSE(rt::userName().empty());
    EXPECT_FALSE(rt::computerName().empty());
}

}  // namespace

namespace {

TEST_F(Files, ModifiedTimeFreeSpaceAndProgramFile) {
    write("m.txt", "x");
    auto before = rt::DateTime::now().addSeconds(-5);
    auto m = rt::fileModified(dir + "/m.txt");
    ASSERT_TRUE(m);
    EXPECT_GE(*m, before);
    EXPECT_LE(*m, rt::DateTime::now().addSeconds(5));
    EXPECT_FALSE(rt::fileModified(dir + "/none.txt"));
    EXPECT_GT(rt::freeDiskSpace(dir), 0);
    EXPECT_EQ(rt::freeDiskSpace(dir + "/none/at/all"), -1);
    EXPECT_NE(rt::programFile().find("test_sys"), std::string::npos);
    EXPECT_EQ(rt::tempDirectory().back(), '/');
}

}  // namespace

namespace {

// A path the user picks is one of the open database's files when it is the same file, however it is
// spelled: the database, its -wal, -shm and -journal, existing or not yet there.
TEST_F(Files, TheDatabasesOwnFilesAreToldAsTheSameFile) {
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/data");
    fs::create_directories(dir + "/other");
    write("data/mealdesk.db", "db");
    write("data/mealdesk.db-wal", "log");
    write("other/mealdesk.db", "a copy elsewhere");
    fs::create_hard_link(dir + "/data/mealdesk.db", dir + "/other/linked.db");
    fs::create_symlink(dir + "/data/mealdesk.db-wal", dir + "/other/log-link");
    fs::create_directory_symlink(dir + "/data", dir + "/data-link");
    const std::string db = dir + "/data/mealdesk.db";
    EXPECT_FALSE(rt::isDatabaseFile(db));  // nothing open: nothing refused
    rt::addDatabaseFile(db);
    struct Case {
        std::string path;
        bool own;
    };
    const Case cases[] = {
        {db, true},
        {dir + "/data/mealdesk.db-wal", true},
        {dir + "/data/mealdesk.db-shm", true},      // not there yet
        {dir + "/data/mealdesk.db-journal", true},  // not there yet
        {dir + "/data/./../data/mealdesk.db", true},
        {dir + "\\data\\mealdesk.db", true},        // the program's backslash form
        {dir + "/other/linked.db", true},           // a hard link is the same file
        {dir + "/other/log-link", true},            // so is a symbolic link
        {dir + "/data-link/mealdesk.db-shm", true}, // a folder reached through a link, the name not there yet
        {dir + "/other/mealdesk.db", false},        // the same name elsewhere is another file
        {dir + "/data/mealdesk.db.bak", false},
        {dir + "/data/mealdesk.db-wal2", false},
        {dir + "/data", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::isDatabaseFile(c.path), c.own) << c.path;
    // The file functions open none of them: no handle, no copy from or over them, no move.
    write("data/picked.txt", "picked");
    EXPECT_EQ(rt::fileOpen(db), -1);
    EXPECT_EQ(rt::fileOpen(dir + "/other/log-link", rt::FileMode::Line, rt::FileAccess::Write), -1);
    EXPECT_EQ(rt::fileCopy(db, dir + "/copy.db"), -1);
    EXPECT_EQ(rt::fileCopy(dir + "/data/picked.txt", dir + "/data/mealdesk.db-wal"), -2);
    EXPECT_EQ(rt::fileMove(dir + "/data/picked.txt", dir + "/data/mealdesk.db-journal"), -2);
    EXPECT_EQ(rt::fileMove(dir + "/other/linked.db", dir + "/moved.db"), -1);
    EXPECT_FALSE(fs::exists(dir + "/copy.db"));
    EXPECT_FALSE(fs::exists(dir + "/data/mealdesk.db-journal"));
    std::ifstream wal(dir + "/data/mealdesk.db-wal");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(wal), {}), "log");
    const std::string old = rt::getCurrentDirectory();
    ASSERT_EQ(rt::changeDirectory(dir + "/data"), 1);
    EXPECT_TRUE(rt::isDatabaseFile("mealdesk.db-wal"));
    ASSERT_EQ(rt::changeDirectory(old), 1);
    rt::removeDatabaseFile(db);
    EXPECT_FALSE(rt::isDatabaseFile(db));
}

// A temporary name beside a file whose name is near the file system's limit stays within it, in the same
// folder, and the longest name still gets its own temporary file.
TEST_F(Files, TemporaryNamesStayWithinTheNameLimit) {
    for (std::size_t length : {std::size_t{4}, std::size_t{200}, std::size_t{240}, std::size_t{250}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 3, 'n') + ".db";
        const std::string temp = rt::temporaryNameBeside(dir + "/" + name, ".123456789.tmp");
        EXPECT_EQ(rt::directoryOf(temp), dir);
        EXPECT_LE(rt::fileNameOf(temp).size(), 255u);
        EXPECT_EQ(temp.substr(temp.size() - 14), ".123456789.tmp");
        std::ofstream(temp) << "x";
        EXPECT_TRUE(rt::fileExists(temp)) << temp;
    }
    // A name cut short is cut at a character's start (3-byte characters here).
    const std::string wide = std::string(4, 'a') + [] {
        std::string s;
        for (int i = 0; i < 83; ++i) s += "中";
        return s;
    }();
    const std::string temp = rt::fileNameOf(rt::temporaryNameBeside(dir + "/" + wide, ".part"));
    EXPECT_LE(temp.size(), 255u);
    EXPECT_EQ((temp.size() - 1 - 5 - 4) % 3, 0u) << temp;
    // writeFileAtomic and fileCopy use such names: a 250-byte target is written.
    const std::string longTarget = dir + "/" + std::string(250, 'w');
    std::string error;
    EXPECT_TRUE(rt::writeFileAtomic(longTarget, "data", &error)) << error;
    EXPECT_EQ(rt::fileCopy(longTarget, longTarget + "xxxxx"), 1);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A path a person names is judged in one place before anything is opened: what may be written there, and
// what may be read, with the reason in the program's words.
TEST_F(Files, WhatAUsersPathMayBeIsToldInOnePlace) {
    const std::string prog = dir + "/prog";
    fs::create_directories(prog + "/pics/skin");
    write("prog/install.ini", "[install]\npassword=x\n");
    write("prog/SETUP.INI", "[soft]\n");
    write("prog/registry.dat", "K\t\n");
    write("prog/pics/banner.bmp", "BM");
    write("prog/mealdesk.db", "db");
    write("plain.txt", "mine");
    fs::create_directories(dir + "/folder");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    fs::create_symlink(prog + "/install.ini", dir + "/settings-link.txt");
    fs::create_hard_link(prog + "/install.ini", dir + "/settings-hard.txt");
    const std::string old = rt::getCurrentDirectory();
    ASSERT_EQ(rt::changeDirectory(prog), 1);
    rt::addDatabaseFile(prog + "/mealdesk.db");
    const std::string notPlain = "不是普通文件(是设备或套接字),不能写入,请另选一个文件名。";
    struct Case {
        std::string path, write, read;
    };
    const Case cases[] = {
        {"install.ini", rt::programFileRefusal("install.ini"), ""},  // reading the program's own is no harm
        {prog + "/setup.ini", rt::programFileRefusal(prog + "/setup.ini"), "文件不存在"},
        {prog + "/SETUP.INI", rt::programFileRefusal(prog + "/SETUP.INI"), ""},
        {"registry.dat", rt::programFileRefusal("registry.dat"), ""},
        {"registry.dat.lock", rt::programFileRefusal("registry.dat.lock"), "文件不存在"},
        {"pics\\new.bmp", rt::programFileRefusal("pics\\new.bmp"), "文件不存在"},
        {prog + "/pics/skin/caption.bmp", rt::programFileRefusal(prog + "/pics/skin/caption.bmp"), "文件不存在"},
        {dir + "/settings-link.txt", rt::programFileRefusal(dir + "/settings-link.txt"), ""},
        {dir + "/settings-hard.txt", rt::programFileRefusal(dir + "/settings-hard.txt"), ""},
        {"mealdesk.db", rt::databaseFileRefusal("mealdesk.db"), rt::databaseFileRefusal("mealdesk.db")},
        {"/dev/full", "“/dev/full”" + notPlain, "所选的不是普通文件(是设备或套接字)"},
        {"/dev/null", "“/dev/null”" + notPlain, "所选的不是普通文件(是设备或套接字)"},
        {dir + "/pipe", "“" + dir + "/pipe”是管道(FIFO),不是普通文件,不能写入,请另选一个文件名。",
         "所选的是管道(FIFO),不是普通文件"},
        {dir + "/folder", "“" + dir + "/folder”是文件夹,不是文件,请在文件夹中输入一个文件名。", "所选的是文件夹,不是文件"},
        {dir + "/nosuch/x.xls", "文件夹“" + dir + "/nosuch”不存在,请先建立这个文件夹或另选一个文件夹。", "文件不存在"},
        {dir + "/plain.txt/x.xls", "“" + dir + "/plain.txt”不是文件夹,请另选一个文件夹。", "文件不存在"},
        {"", "没有给出文件名,请输入一个文件名。", "文件不存在"},
        {dir + "/" + std::string(256, 'n') + ".xls", "文件名太长,请换一个短一些的文件名。", "文件不存在"},
        {dir + "/plain.txt", "", ""},
        {dir + "/new.xls", "", "文件不存在"},
        {"report.xls", "", "文件不存在"},  // a new name in the program directory is the user's
        {prog + "/pics.xls", "", "文件不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rt::writeTargetRefusal(c.path), c.write);
        EXPECT_EQ(rt::readSourceRefusal(c.path), c.read);
        // A user's file written there is refused with the same words, and nothing is left behind.
        std::string error;
        if (!c.write.empty()) {
            EXPECT_FALSE(rt::writeUserFile(c.path, "export", &error));
            EXPECT_EQ(error, c.write);
        }
    }
    EXPECT_EQ(rt::readWholeFile(prog + "/install.ini").value_or(""), "[install]\npassword=x\n");
    // Nor does a file of the program's own (a copy, a settings file written whole) go in place of a pipe.
    EXPECT_EQ(rt::fileCopy(dir + "/plain.txt", dir + "/pipe"), -2);
    EXPECT_EQ(rt::fileOpen(dir + "/pipe"), -1);  // at once, not waiting for a writer
    EXPECT_EQ(rt::fileOpen(dir + "/pipe", rt::FileMode::Line, rt::FileAccess::Write), -1);
    EXPECT_EQ(rt::fileOpen("/dev/zero", rt::FileMode::Stream), -1);
    EXPECT_FALSE(rt::writeFileAtomic(dir + "/pipe", "x"));
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
    rt::removeDatabaseFile(prog + "/mealdesk.db");
    ASSERT_EQ(rt::changeDirectory(old), 1);
    // Read whole without waiting: a pipe is no file's content.
    EXPECT_FALSE(rt::readWholeFile(dir + "/pipe").has_value());
}

// A user's file (an export) is its owner's alone whatever the umask and whatever mode the file it replaces
// had; a write that fails leaves the old file and nothing beside it, and says why.
TEST_F(Files, AUsersFileIsWrittenWholeForItsOwnerAlone) {
    const mode_t mask = ::umask(022);
    write("old.xls", "old");
    fs::permissions(dir + "/old.xls", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
    std::string error;
    EXPECT_TRUE(rt::writeUserFile(dir + "/new.xls", "new", &error)) << error;
    EXPECT_TRUE(rt::writeUserFile(dir + "/old.xls", "replaced", &error)) << error;
    for (const char* name : {"/new.xls", "/old.xls"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    EXPECT_EQ(rt::readWholeFile(dir + "/old.xls").value_or(""), "replaced");
    {
        rt::UserFile f(dir + "/old.xls");
        f.write("half");
        f.fail("");
        EXPECT_FALSE(f.commit());
        EXPECT_EQ(f.error(), rt::writeFailure(dir + "/old.xls", EIO));
    }
    { rt::UserFile abandoned(dir + "/old.xls"); abandoned.write("never committed"); }
    EXPECT_EQ(rt::readWholeFile(dir + "/old.xls").value_or(""), "replaced");
    // A file larger than the disk takes: the reason, the old file kept.
    EXPECT_EQ(filesizelimit::run(1 << 16,
                                 [&] {
                                     std::string why;
                                     rt::writeUserFile(dir + "/old.xls", std::string(1 << 20, 'x'), &why);
                                     return why;
                                 }),
              rt::writeFailure(dir + "/old.xls", EFBIG));
    EXPECT_EQ(rt::readWholeFile(dir + "/old.xls").value_or(""), "replaced");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 2u);  // no temporary file stayed
    ::umask(mask);
}

}  // namespace
