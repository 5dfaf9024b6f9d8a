#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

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
