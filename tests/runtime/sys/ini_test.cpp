/*
 * Exercises reading, writing and removing INI keys on real files in a temporary folder that each
 * test gets for itself. Most tests write raw bytes, call the profile functions, then check both
 * the value read back and the exact bytes left on disk, because a write must leave unrelated
 * content alone. Other tests cover escaping, the Chinese code page, line ends, damaged files and
 * the error text after a failed write. A random run against an in-memory model ties these rules
 * together.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <unistd.h>

#include "../../common/unprivileged.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"

namespace {

// Gives each test a fresh folder and raw file access that bypasses the INI code, so expected bytes
// do not depend on the functions under test.
class Ini : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/md_ini_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    // Runs even when SetUp failed; dir is then still empty and the command has nothing to remove.
    // The quotes keep the path a single shell word.
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    void write(const std::string& name, const std::string& data) {
        // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
        // statement, so the data is on file before the next call reads it.
        std::ofstream(dir + "/" + name, std::ios::binary) << data;
    }
    // The marker text keeps a file that could not be read apart from one that is empty.
    std::string read(const std::string& name) { return rt::readWholeFile(dir + "/" + name).value_or("<none>"); }
    std::string dir;
};

TEST_F(Ini, ReadsCaseInsensitivelyWithDefaults) {
    write("setup.ini", "; settings\n[User]\nDoYouKnow = 1 \ndykshow=3\n\n[soft]\napp_dir=\n[DATA]\nDatabase=dine\n");
    std::string f = dir + "/setup.ini";
    // The file has "DoYouKnow = 1 " with blanks around the name and the value; both are trimmed.
    EXPECT_EQ(rt::profileString(f, "user", "doyouknow", "0"), "1");
    EXPECT_EQ(rt::profileString(f, "USER", "DYKSHOW", ""), "3");
    EXPECT_EQ(rt::profileString(f, "soft", "app_dir", "x"), "");  // present but empty: not the default
    EXPECT_EQ(rt::profileString(f, "soft", "missing", "dflt"), "dflt");
    EXPECT_EQ(rt::profileString(f, "nosection", "app_dir", "dflt"), "dflt");
    EXPECT_EQ(rt::profileString(dir + "/none.ini", "a", "b", "dflt"), "dflt");
    EXPECT_EQ(rt::profileInt(f, "user", "dykshow", 9), 3);
    // The key exists, but "dine" is no number, so the integer read returns the default as it would
    // for a missing key.
    EXPECT_EQ(rt::profileInt(f, "data", "database", 9), 9);  // not a number
    EXPECT_EQ(rt::profileInt(f, "user", "nothing", -1), -1);
    EXPECT_EQ(rt::profileString(f, "; settings", "x", "d"), "d");
}

TEST_F(Ini, NoteWithLineBreaksAndBracketsRoundTripsAndTouchesNothingElse) {
    std::string original =
        "; calendar notes\r\n[RECORD]\r\n2006/01/04=first note\r\n\r\n[Other]\r\nkey = keep  this\r\n";
    write("calendar.INI", original);
    std::string f = dir + "/calendar.INI";
    // The note contains a line that looks like a section header, plus outer blanks, quotes and a
    // backslash. Stored unescaped, it would split the section or lose its blanks.
    std::string note = "line one\r\n[RECORD]\r\n  indented \"quoted\" \\ path=x;y\tend  ";
    ASSERT_EQ(rt::setProfileString(f, "record", "2006/01/05", note), 1);
    EXPECT_EQ(rt::profileString(f, "RECORD", "2006/01/05", ""), note);
    EXPECT_EQ(rt::profileString(f, "RECORD", "2006/01/04", ""), "first note");
    EXPECT_EQ(rt::profileString(f, "Other", "key", ""), "keep  this");
    // the new key follows the section's last line; every other byte is as it was, CRLF kept
    std::string now = read("calendar.INI");
    size_t at = now.find("2006/01/05=");
    ASSERT_NE(at, std::string::npos);
    // This finds the end of the new key's line only because the note's own line breaks are stored
    // escaped; a raw CR LF inside the note would end the search too early.
    size_t end = now.find("\r\n", at);
    // Cutting out the added line must give back the original file exactly, including the blank
    // line before [Other].
    EXPECT_EQ(now.substr(0, at) + now.substr(end + 2), original);
    EXPECT_EQ(now.substr(0, at), "; calendar notes\r\n[RECORD]\r\n2006/01/04=first note\r\n");

    // rewriting the same key changes that one line only
    ASSERT_EQ(rt::setProfileString(f, "RECORD", "2006/01/04", "changed"), 1);
    EXPECT_EQ(read("calendar.INI"), now.substr(0, now.find("first note")) + "changed" +
                                        now.substr(now.find("first note") + 10));
}

TEST_F(Ini, OrdinaryValuesAreWrittenAsTheyAre) {
    std::string f = dir + "/content.ini";
    ASSERT_EQ(rt::setProfileString(f, "General", "skin", "defaultskin"), 1);
    ASSERT_EQ(rt::setProfileString(f, "defaultskin", "captionbar", "pics\\skin\\cap.bmp"), 1);
    // [defaultskin] already follows, so this key has to be inserted in the middle of the file, at
    // the end of [General].
    ASSERT_EQ(rt::setProfileString(f, "General", "empty", ""), 1);
    ASSERT_EQ(rt::setProfileString(f, "General", "device", "HP LaserJet,hpijs,LPT1:"), 1);
    // Plain backslashes stay single on disk. Only values that would not survive as they are get
    // escaped, which keeps ordinary files readable to other programs.
    EXPECT_EQ(read("content.ini"),
              "[General]\nskin=defaultskin\nempty=\ndevice=HP LaserJet,hpijs,LPT1:\n"
              "[defaultskin]\ncaptionbar=pics\\skin\\cap.bmp\n");
    EXPECT_EQ(rt::profileString(f, "defaultskin", "captionbar", ""), "pics\\skin\\cap.bmp");
}

TEST_F(Ini, EscapesRoundTripForAwkwardValues) {
    // "a\\nb" and "\\x41" hold a real backslash followed by letters, and must not come back as a
    // line break or as "A". The literal after \x01 is split because "be" would otherwise be read
    // as more hex digits.
    const char* values[] = {
        "",           " lead",      "trail ",       "\"quoted\"",     "\"",           "a\\nb",
        "[x]",        "]",          "tab\there",    "nul\x01" "bell", "中文 笔记\n第二行", "\\x41",
        "=start",     "; comment",  "\\",           "a\"b",
    };
    std::string f = dir + "/x.ini";
    int i = 0;
    for (const char* v : values) {
        std::string key = "k" + std::to_string(i++);
        ASSERT_EQ(rt::setProfileString(f, "s", key, v), 1) << v;
        EXPECT_EQ(rt::profileString(f, "s", key, "<default>"), v) << v;
        EXPECT_EQ(rt::decodeIniValue(rt::encodeIniValue(v)), v) << v;
        // An encoded value must fit on one line, or its remainder would be parsed as further keys.
        EXPECT_EQ(rt::encodeIniValue(v).find('\n'), std::string::npos);
    }
    // every value still reads back after all the writes
    i = 0;
    // Reading with capital S and K also shows that the names match without regard to case.
    for (const char* v : values) EXPECT_EQ(rt::profileString(f, "S", "K" + std::to_string(i++), "?"), v);
}

TEST_F(Ini, CorruptFileGivesDefaultsAndAcceptsWrites) {
    std::string junk;
    // The fixed seed produces the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>(rng() % 256);
    // The explicit length keeps the NUL bytes, at which a plain C string would stop. The junk ends
    // in an open "[" with no line end, so the new section has to start on a line of its own.
    junk += std::string("\0\0=\0[", 5);
    write("junk.ini", junk);
    std::string f = dir + "/junk.ini";
    EXPECT_EQ(rt::profileString(f, "RECORD", "2006/01/05", "dflt"), "dflt");
    EXPECT_EQ(rt::profileInt(f, "RECORD", "n", 42), 42);
    ASSERT_EQ(rt::setProfileString(f, "RECORD", "2006/01/05", "note"), 1);
    EXPECT_EQ(rt::profileString(f, "RECORD", "2006/01/05", ""), "note");
    EXPECT_EQ(read("junk.ini").substr(0, junk.size()), junk);  // the old bytes are kept
}

TEST_F(Ini, FileNameCaseAndBackslashes) {
    write("WIN.INI", "[windows]\ndevice=P1,drv,port\n");
    // The backslash counts as a folder separator, and "win.ini" finds the existing WIN.INI even on
    // a file system that distinguishes case.
    EXPECT_EQ(rt::profileString(dir + "\\win.ini", "Windows", "Device", ""), "P1,drv,port");
    ASSERT_EQ(rt::setProfileString(dir + "/win.ini", "windows", "device", "P2,drv,port"), 1);
    EXPECT_EQ(read("WIN.INI"), "[windows]\ndevice=P2,drv,port\n");
    EXPECT_EQ(rt::listFiles(dir), std::vector<std::string>{"WIN.INI"});  // no second file
}

TEST_F(Ini, FailedWritesReportMinusOne) {
    write("plain", "x");
    // "plain" is a regular file, so no path can continue below it.
    EXPECT_EQ(rt::setProfileString(dir + "/plain/sub.ini", "a", "b", "c"), -1);  // inside a non-directory
    EXPECT_FALSE(rt::profileError().empty());
    EXPECT_EQ(rt::setProfileString(dir + "/nofolder/a.ini", "a", "b", "c"), -1);
    // From here on the names themselves are refused: '=' would end the key early, ']' would close
    // the section header, and an empty or broken key could not be found again.
    EXPECT_EQ(rt::setProfileString(dir + "/a.ini", "a", "b=c", "d"), -1);
    EXPECT_EQ(rt::setProfileString(dir + "/a.ini", "a]", "b", "d"), -1);
    EXPECT_EQ(rt::setProfileString(dir + "/a.ini", "a", "", "d"), -1);
    EXPECT_EQ(rt::setProfileString(dir + "/a.ini", "a", "line\nbreak", "d"), -1);
    // Bad names are refused before the file is touched, so not even an empty file is left behind.
    EXPECT_FALSE(rt::fileExists(dir + "/a.ini"));
    // A folder that already holds the target name must also make the write fail.
    ASSERT_EQ(rt::directoryCreate(dir + "/adir.ini"), 1);
    EXPECT_EQ(rt::setProfileString(dir + "/adir.ini", "a", "b", "c"), -1);
}

// A file in the Chinese code page: its bytes are GBK, read back as the text written; a GBK trail byte that
// is a bracket or a backslash in ASCII is no bracket or escape; a character outside GBK survives as well.
TEST_F(Ini, ChineseCodePageFilesRoundTrip) {
    const std::string f = dir + "/calendar.INI";
    // 癧 is B0 5B (a "[" as trail byte), 蝄 CE 5C (a backslash), 豜 D8 5D (a "]").
    const std::string note = "订餐 十人\n癧蝄豜 €5 𠀀";
    ASSERT_EQ(rt::setProfileString(f, "RECORD", "2024/03/05", note, rt::TextCoding::Cp936), 1);
    // This second write has to find its section in a file that now contains the awkward trail
    // bytes, so it also tests scanning, not only decoding.
    ASSERT_EQ(rt::setProfileString(f, "RECORD", "2024/03/06", "会议", rt::TextCoding::Cp936), 1);
    const std::string raw = read("calendar.INI");
    EXPECT_NE(raw.find("\xB6\xA9\xB2\xCD"), std::string::npos) << raw;  // 订餐 in GBK
    // The UTF-8 form must be absent, otherwise the file would mix two encodings.
    EXPECT_EQ(raw.find("订餐"), std::string::npos);
    EXPECT_EQ(rt::profileString(f, "RECORD", "2024/03/05", "", rt::TextCoding::Cp936), note);
    EXPECT_EQ(rt::profileString(f, "RECORD", "2024/03/06", "", rt::TextCoding::Cp936), "会议");
    // Written by another program in GBK: read as such.
    write("other.ini", "[RECORD]\r\n2024/01/01=\xD4\xAA\xB5\xA9\r\n");  // 元旦
    EXPECT_EQ(rt::profileString(dir + "/other.ini", "record", "2024/01/01", "", rt::TextCoding::Cp936), "元旦");
}

// A failed write says why in the program's language.
TEST_F(Ini, FailedWritesSayWhyInChinese) {
    struct Case {
        std::string file, section, key;
        // Only a part of the message is matched, so the text around it may change without breaking
        // the test.
        const char* says;
    } cases[] = {
        {dir + "/nofolder/a.ini", "a", "b", "文件夹不存在"},
        {dir + "/a.ini", "a", "b=c", "键名“b=c”无效"},
        {dir + "/a.ini", "a]", "b", "节名“a]”无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.key);
        EXPECT_EQ(rt::setProfileString(c.file, c.section, c.key, "x", rt::TextCoding::Cp936), -1);
        EXPECT_NE(rt::profileError().find(c.says), std::string::npos) << rt::profileError();
    }
}

// A folder without the right to write (the write runs as an unprivileged user, root writes anyway).
TEST_F(Ini, WriteIntoAFolderWithoutTheRightToWriteSaysSo) {
    ASSERT_EQ(rt::directoryCreate(dir + "/locked"), 1);
    namespace fs = std::filesystem;
    // mkdtemp creates the folder for its owner alone. Without the right to pass through it, the
    // other user would fail here and not at the locked folder.
    fs::permissions(dir, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    // With no option given, permissions replaces the whole set, which leaves the folder readable
    // and passable but writable by nobody.
    fs::permissions(dir + "/locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The callback joins the return value and the error text into one string, so both come from
    // the same failed call.
    const std::string got = unprivileged::run([&] {
        const int r = rt::setProfileString(dir + "/locked/calendar.INI", "RECORD", "2024/01/01", "x");
        return std::to_string(r) + " " + rt::profileError();
    });
    // Restored before the checks so that TearDown can delete the folder when the tests do not run
    // as root.
    fs::permissions(dir + "/locked", fs::perms::owner_all);
    // The first check ties the message to the EACCES case, and the next one pins the wording the
    // user sees.
    EXPECT_EQ(got, "-1 " + rt::writeFailure(dir + "/locked/calendar.INI", EACCES));
    EXPECT_NE(got.find("没有权限,请另选一个文件夹"), std::string::npos) << got;
    EXPECT_FALSE(fs::exists(dir + "/locked/calendar.INI"));
}

TEST_F(Ini, NewKeyGoesBeforeBlankLinesOfItsSection) {
    // Section b ends without a line feed, so adding "w=4" must first finish the line "y=2";
    // otherwise the file would read "y=2w=4".
    write("s.ini", "[a]\nx=1\n\n[b]\ny=2");
    ASSERT_EQ(rt::setProfileString(dir + "/s.ini", "A", "z", "3"), 1);
    ASSERT_EQ(rt::setProfileString(dir + "/s.ini", "b", "w", "4"), 1);
    EXPECT_EQ(read("s.ini"), "[a]\nx=1\nz=3\n\n[b]\ny=2\nw=4\n");
}

// A file whose last line ends in a bare CR (or in nothing): the key added after it reads back and the
// value before it is untouched.
TEST_F(Ini, NewKeyAfterALastLineWithoutALineFeedReadsBack) {
    for (const std::string last : {"x=1\r", "x=1", "x=1\r\n", "x=1\n"}) {
        SCOPED_TRACE(last);
        write("n.ini", "[a]\r\n" + last);
        ASSERT_EQ(rt::setProfileString(dir + "/n.ini", "a", "z", "3"), 1);
        EXPECT_EQ(rt::profileString(dir + "/n.ini", "a", "z", "?"), "3");
        EXPECT_EQ(rt::profileString(dir + "/n.ini", "a", "x", "?"), "1");
        // Changing z once more shows that it was stored as a separate line which can be found and
        // replaced without touching x.
        ASSERT_EQ(rt::setProfileString(dir + "/n.ini", "a", "z", "4"), 1);
        EXPECT_EQ(rt::profileString(dir + "/n.ini", "a", "z", "?"), "4");
        EXPECT_EQ(rt::profileString(dir + "/n.ini", "a", "x", "?"), "1");
    }
}

// CR, LF and CR LF all end a line: a file saved with CR alone (an old editor's) reads as the lines it
// shows, and a key written to it keeps its line ends.
TEST_F(Ini, EveryLineEndSeparatesLines) {
    for (const std::string eol : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : eol == "\n" ? "LF" : "CRLF");
        write("e.ini", "; note" + eol + "[a]" + eol + "x=1" + eol + "[b]" + eol + "y=2" + eol);
        EXPECT_EQ(rt::profileString(dir + "/e.ini", "a", "x", "?"), "1");
        EXPECT_EQ(rt::profileString(dir + "/e.ini", "b", "y", "?"), "2");
        ASSERT_EQ(rt::setProfileString(dir + "/e.ini", "a", "z", "3"), 1);
        // A section that does not exist yet is added at the end of the file, and it too must use
        // the line end found in the file.
        ASSERT_EQ(rt::setProfileString(dir + "/e.ini", "c", "w", "4"), 1);
        EXPECT_EQ(read("e.ini"), "; note" + eol + "[a]" + eol + "x=1" + eol + "z=3" + eol + "[b]" + eol + "y=2" +
                                     eol + "[c]" + eol + "w=4" + eol);
    }
}

}  // namespace

namespace {

// Random writes of awkward keys and values against a model: every value reads back exactly and no write
// disturbs another key.
TEST_F(Ini, RandomWritesAgreeWithAModel) {
    std::mt19937 rng(2024);
    // Line breaks, quotes, brackets and the two-character text "\\n" are mixed so that random
    // joins produce values resembling headers, comments or escapes.
    const std::vector<std::string> pieces = {"a", "B", " ", "\n", "\r", "\t", "\"", "\\", "[", "]", "=", ";",
                                             "中", "\x01", "x", "\\n", "#", "\r\n", "'"};
    const std::vector<std::string> sections = {"s1", "S1", "other", "RECORD", "中文节"};
    // Folds ASCII letters only, so the bytes of the Chinese section name pass through unchanged.
    // The model must fold names just as the file lookup does, or "S1" and "s1" would count as two
    // sections.
    auto fold = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::map<std::pair<std::string, std::string>, std::string> model;
    std::string f = dir + "/random.ini";
    write("random.ini", "; header comment\n[s1]\nkeep=this\n");
    model[{"s1", "keep"}] = "this";
    for (int round = 0; round < 300; ++round) {
        std::string sec = sections[rng() % sections.size()];
        // Twelve numbers with either case of x give 12 distinct keys per section once folded, so
        // 300 rounds overwrite existing keys many times.
        std::string key = "k" + std::to_string(rng() % 12) + (rng() % 2 ? "X" : "x");
        std::string value;
        // Joins zero to seven pieces, so empty values occur as well.
        for (int n = static_cast<int>(rng() % 8); n > 0; --n) value += pieces[rng() % pieces.size()];
        ASSERT_EQ(rt::setProfileString(f, sec, key, value), 1);
        model[{fold(sec), fold(key)}] = value;
        // Checks the entire model at every 25th round and after the last one; doing it after each
        // write would cost many more file reads.
        if (round % 25 == 0 || round == 299) {
            for (const auto& [k, v] : model) ASSERT_EQ(rt::profileString(f, k.first, k.second, "<missing>"), v) << k.second;
        }
    }
    // The 27 bytes are the comment line (17), the header line (5) and "keep=" (5). They must stay
    // in place through all the writes.
    EXPECT_EQ(read("random.ini").substr(0, 27), "; header comment\n[s1]\nkeep=");
}

}  // namespace

namespace {

TEST_F(Ini, FileWithAUtf8MarkReadsItsFirstSection) {
    // The three bytes before "[" are the UTF-8 mark. Taken as part of the line, they would hide
    // the header, and the key would appear to belong to no section.
    write("content.ini", "\xEF\xBB\xBF[General]\r\nskin=blue\r\n");
    EXPECT_EQ(rt::profileString(dir + "/content.ini", "general", "skin", ""), "blue");
    ASSERT_EQ(rt::setProfileString(dir + "/content.ini", "General", "skin", "red"), 1);
    // The mark has to survive the write, and no second [General] may be added.
    EXPECT_EQ(read("content.ini"), "\xEF\xBB\xBF[General]\r\nskin=red\r\n");
}

}  // namespace

TEST_F(Ini, RemovingAKeyTakesEveryCopyInItsSectionsAndKeepsTheRestByteForByte) {
    // The section occurs twice under different case, and the second copy of the key has blanks
    // around it. Both copies must go, while the same key in [other] stays.
    write("install.ini", "[install]\r\nadmin_password=x\r\nkeep=1\r\n[other]\r\nadmin_password=y\r\n[INSTALL]\r\n ADMIN_PASSWORD = z\r\n");
    const std::string f = dir + "/install.ini";
    EXPECT_EQ(rt::removeProfileKey(f, "install", "admin_password"), 1);
    // The last [INSTALL] header remains although its section is now empty; only key lines are
    // removed.
    EXPECT_EQ(read("install.ini"), "[install]\r\nkeep=1\r\n[other]\r\nadmin_password=y\r\n[INSTALL]\r\n");
    EXPECT_EQ(rt::profileString(f, "install", "admin_password", "gone"), "gone");
    // Nothing to remove, no file at all: done, nothing written.
    EXPECT_EQ(rt::removeProfileKey(f, "install", "admin_password"), 1);
    EXPECT_EQ(rt::removeProfileKey(dir + "/none.ini", "install", "admin_password"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/none.ini"));
}
