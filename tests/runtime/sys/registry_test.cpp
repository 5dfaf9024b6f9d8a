/*
 * Checks a store of typed values under backslash-separated key paths that keeps its contents in
 * one file. Several tests write through one rt::Registry and read through a new or second one, so
 * what they compare has passed through the file and not only through memory. Calls answer 1 for
 * success and -1 for refusal, and lastError() holds the reason. The later tests cover values
 * queued in a Batch until commit(), free functions that work on one program-wide store, and a
 * KeyProvider mounted at a key, which answers for that subtree in place of the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include <sys/stat.h>

#include "runtime/sys/files.h"
#include "runtime/sys/registry.h"

using rt::Registry;
using rt::RegValue;

namespace {

// Gives each test a directory of its own, so stores from one test are not seen by the next. `file`
// is just a path at first: BadPathsAreRefused relies on nothing having created it.
class KeyStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/md_reg_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir + "/registry.dat";
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir, file;
};

const char* kSources = "HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources";

TEST_F(KeyStore, WritesReadBackFromAFreshInstanceWithTheirTypes) {
    {
        Registry r(file);
        EXPECT_EQ(r.setString(kSources, "mealdesk", "SQL Anywhere 8.0"), 1);
        EXPECT_EQ(r.set("HKLM\\Software\\ODBC\\ODBC.INI\\mealdesk", "Autostop", RegValue::str("yes")), 1);
        // The length 5 is needed because the data starts with a zero byte: built from the bare
        // literal, the string would end there and be empty.
        EXPECT_EQ(r.set("HKEY_CURRENT_USER\\Printers\\DevModePerUser", "P1", RegValue::bin(std::string("\0\x01\xff%\t", 5))), 1);
        EXPECT_EQ(r.set("HKEY_CURRENT_USER\\Software\\x", "Count", RegValue::num(-42)), 1);
        // The empty name is a value in its own right. Its text holds the characters that end a
        // line, start an escape and separate fields in the file, so it comes back whole only if
        // they are escaped on writing.
        EXPECT_EQ(r.setString("HKEY_CURRENT_USER\\Software\\x", "", "default\nwith break%and tab\t"), 1);
    }
    Registry r(file);
    std::string s;
    // Lookups ignore case in paths and names, treat HKLM and HKCU as the long root names and drop
    // a trailing backslash, so the reads here deliberately spell things differently from the
    // writes.
    EXPECT_EQ(r.getString("hkey_local_machine\\SOFTWARE\\odbc\\odbc.ini\\odbc data sources", "MEALDESK", s), 1);
    EXPECT_EQ(s, "SQL Anywhere 8.0");
    EXPECT_EQ(*r.get("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\mealdesk\\", "autostop"), RegValue::str("yes"));
    EXPECT_EQ(*r.get("HKCU\\Printers\\DevModePerUser", "p1"), RegValue::bin(std::string("\0\x01\xff%\t", 5)));
    long long n = 0;
    EXPECT_EQ(r.getNumber("HKEY_CURRENT_USER\\Software\\x", "count", n), 1);
    EXPECT_EQ(n, -42);
    EXPECT_EQ(r.getString("HKEY_CURRENT_USER\\Software\\x", "count", s), -1);  // a number is no text
    EXPECT_EQ(r.getString("HKEY_CURRENT_USER\\Software\\x", "", s), 1);
    EXPECT_EQ(s, "default\nwith break%and tab\t");
    EXPECT_FALSE(r.get(kSources, "other"));
    EXPECT_FALSE(r.get("HKEY_LOCAL_MACHINE\\Nothing", "x"));
}

TEST_F(KeyStore, KeysKeepTheirFirstCaseAndListSubKeysAndValues) {
    Registry r(file);
    const char* printers = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers";
    ASSERT_EQ(r.setString(std::string(printers) + "\\Laser", "Port", "usb://x"), 1);
    ASSERT_EQ(r.setString(std::string(printers) + "\\Laser", "Printer Driver", "drv"), 1);
    ASSERT_EQ(r.setString("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\receipt", "Port", "/dev/usb/lp0"), 1);
    ASSERT_EQ(r.setString(std::string(printers) + "\\Laser\\Sub", "x", "y"), 1);
    std::vector<std::string> names;
    ASSERT_EQ(r.keys("hklm\\system\\currentcontrolset\\control\\print\\printers", names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Laser", "receipt"}));
    // `names` is reused without being cleared, so the exact comparisons also show that a
    // successful call replaces the old contents instead of appending.
    ASSERT_EQ(r.values(std::string(printers) + "\\LASER", names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Port", "Printer Driver"}));
    ASSERT_EQ(r.keys("HKEY_LOCAL_MACHINE", names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"System"});
    EXPECT_EQ(r.keys("HKEY_LOCAL_MACHINE\\Nothing", names), -1);
    EXPECT_EQ(r.values("HKEY_LOCAL_MACHINE\\Nothing", names), -1);
    EXPECT_TRUE(r.keyExists("HKEY_USERS"));
    // A key without values answers 1 with an empty list, while the unknown key above answers -1,
    // so callers can tell the two apart.
    ASSERT_EQ(r.createKey("HKEY_USERS\\Empty"), 1);
    ASSERT_EQ(r.values("HKEY_USERS\\empty", names), 1);
    EXPECT_TRUE(names.empty());
}

TEST_F(KeyStore, DeleteValuesAndWholeSubtrees) {
    Registry r(file);
    r.setString("HKCU\\A\\B\\C", "v", "1");
    r.setString("HKCU\\A\\B", "w", "2");
    r.setString("HKCU\\AB", "z", "3");  // shares a prefix with A but is no child of it
    EXPECT_EQ(r.remove("HKCU\\A\\B", "nothing"), -1);
    EXPECT_EQ(r.remove("HKCU\\A\\B", "W"), 1);
    EXPECT_FALSE(r.get("HKCU\\A\\B", "w"));
    // Without a value name, remove drops the key and everything below it. AB has to survive, so
    // children must be matched on A plus the separator, not on the bare prefix.
    EXPECT_EQ(r.remove("HKCU\\a"), 1);
    EXPECT_FALSE(r.keyExists("HKCU\\A\\B\\C"));
    EXPECT_FALSE(r.keyExists("HKCU\\A"));
    EXPECT_EQ(*r.get("HKCU\\AB", "z"), RegValue::str("3"));
    EXPECT_EQ(r.remove("HKCU\\A"), -1);
    EXPECT_EQ(r.remove("HKEY_CURRENT_USER"), -1);
}

TEST_F(KeyStore, BadPathsAreRefused) {
    Registry r(file);
    // In turn: an empty path, a bare separator, an unknown root, a path without a root, and a
    // control character inside a key name.
    for (const char* k : {"", "\\", "HKEY_NOWHERE\\x", "Software\\ODBC", "HKLM\\bad\x01name"})
        EXPECT_EQ(r.setString(k, "v", "x"), -1) << k;
    EXPECT_FALSE(r.lastError().empty());
    EXPECT_FALSE(rt::fileExists(file));
}

TEST_F(KeyStore, ReadOnlyStoreFailsWritesAndKeepsItsData) {
    {
        Registry r(file);
        ASSERT_EQ(r.setString(kSources, "mealdesk", "v1"), 1);
        r.setReadOnly(true);
        EXPECT_EQ(r.setString(kSources, "mealdesk", "v2"), -1);
        EXPECT_NE(r.lastError().find("read-only"), std::string::npos);
        EXPECT_EQ(r.remove(kSources), -1);
        EXPECT_EQ(r.get(kSources, "mealdesk")->text, "v1");
    }
    // a store whose folder is really a file: the write fails for real (root ignores permission bits)
    std::ofstream(dir + "/notadir") << "x";
    Registry r(dir + "/notadir/registry.dat");
    EXPECT_EQ(r.setString(kSources, "mealdesk", "v"), -1);
    EXPECT_FALSE(r.lastError().empty());
    EXPECT_FALSE(r.get(kSources, "mealdesk"));
}

TEST_F(KeyStore, CorruptFileReadsAsEmptyWithAReasonAndIsKeptAside) {
    std::string junk;
    std::mt19937 rng(11);
    for (int i = 0; i < 4000; ++i) junk += static_cast<char>(rng() % 256);
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the store reads it.
    std::ofstream(file, std::ios::binary) << junk;
    Registry r(file);
    EXPECT_FALSE(r.get(kSources, "mealdesk"));
    std::vector<std::string> names;
    EXPECT_EQ(r.keys("HKEY_LOCAL_MACHINE", names), 1);
    EXPECT_TRUE(names.empty());
    EXPECT_NE(r.lastError().find("corrupt"), std::string::npos);
    ASSERT_EQ(r.setString(kSources, "mealdesk", "v"), 1);
    EXPECT_EQ(r.get(kSources, "mealdesk")->text, "v");
    EXPECT_EQ(*rt::readWholeFile(file + ".corrupt"), junk);
    EXPECT_EQ(r.lastError(), "");
}

TEST_F(KeyStore, DamagedLinesOfARealStoreAreCaught) {
    // The bodies show the format: a header line with the version, K lines that open a key, and V
    // lines with type, name and data, separated by tabs. Each body breaks one rule.
    const char* bodies[] = {
        "mealdesk-keystore\t1\nK\tHKEY_LOCAL_MACHINE\nV\tN\tx\tabc\n",        // bad number
        "mealdesk-keystore\t1\nV\tS\tx\ty\n",                                 // value before any key
        "mealdesk-keystore\t1\nK\tHKEY_LOCAL_MACHINE\nV\tB\tx\t0\n",          // odd hex
        "mealdesk-keystore\t1\nK\tHKEY_LOCAL_MACHINE\nV\tS\tx\t%zz\n",        // bad escape
        "mealdesk-keystore\t1\nK\tNOROOT\\x\n",                               // no root
        "mealdesk-keystore\t2\n",                                             // unknown version
        "mealdesk-keystore\t1\nK\tHKEY_LOCAL_MACHINE\nV\tQ\tx\t1\n",          // unknown type
    };
    for (const char* body : bodies) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << body;
        Registry r(file);
        EXPECT_FALSE(r.get("HKEY_LOCAL_MACHINE", "x")) << body;
        EXPECT_NE(r.lastError().find("corrupt"), std::string::npos) << body;
    }
}

TEST_F(KeyStore, SeesWritesOfAnotherInstance) {
    // Both instances exist before the file does, so b can find a's write only by looking at the
    // file again.
    Registry a(file), b(file);
    ASSERT_EQ(a.setString(kSources, "one", "1"), 1);
    EXPECT_EQ(b.get(kSources, "one")->text, "1");
    // b must add to what a stored. Writing back an older view of its own would lose value one,
    // which the last check would catch.
    ASSERT_EQ(b.setString(kSources, "two", "2"), 1);
    EXPECT_EQ(a.get(kSources, "two")->text, "2");
    EXPECT_EQ(a.get(kSources, "one")->text, "1");
}

TEST_F(KeyStore, ABatchStoresAllItsValuesWithOneReplaceOrNone) {
    Registry r(file), other(file);
    ASSERT_EQ(other.setString(kSources, "kept", "0"), 1);
    const std::string stampBefore = rt::readWholeFile(file).value_or("");
    {
        Registry::Batch b(r);
        EXPECT_EQ(b.setString(kSources, "one", "1"), 1);
        EXPECT_EQ(b.set("HKCU\\Software\\x", "n", RegValue::num(7)), 1);
        EXPECT_EQ(b.setString(kSources, "ONE", "1b"), 1);  // a later value of the same name wins
        EXPECT_EQ(b.setString("HKXX\\bad", "v", "x"), -1);  // checked at once, the others stay pending
        // Three are pending: one, n and ONE. The refused path is not queued, and the two spellings
        // count separately until the commit folds them.
        EXPECT_EQ(b.pending(), 3u);
        // nothing reaches the file before the commit, and a writer in between keeps its value
        EXPECT_EQ(rt::readWholeFile(file).value_or(""), stampBefore);
        EXPECT_FALSE(Registry(file).get(kSources, "one"));
        // commit() has to apply the batch to the file as it is at that moment; working from what r
        // knew when the batch began would drop this value.
        ASSERT_EQ(other.setString(kSources, "between", "2"), 1);
        EXPECT_EQ(b.commit(), 1);
        EXPECT_EQ(b.pending(), 0u);
    }
    Registry fresh(file);
    EXPECT_EQ(fresh.get(kSources, "one")->text, "1b");
    EXPECT_EQ(fresh.get("HKCU\\Software\\x", "n")->number, 7);
    EXPECT_EQ(fresh.get(kSources, "kept")->text, "0");
    EXPECT_EQ(fresh.get(kSources, "between")->text, "2");
    std::vector<std::string> names;
    ASSERT_EQ(fresh.values(kSources, names), 1);
    // Value one stands last because it was stored at the commit, after between. It keeps its first
    // spelling although the text 1b came in under ONE.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "between", "one"}));

    // dropped without a commit: nothing stored
    { Registry::Batch(r).setString(kSources, "dropped", "x"); }
    EXPECT_FALSE(Registry(file).get(kSources, "dropped"));

    // a read-only store refuses at once; a file that cannot be replaced fails the commit, storing none
    r.setReadOnly(true);
    Registry::Batch ro(r);
    EXPECT_EQ(ro.setString(kSources, "x", "x"), -1);
    EXPECT_NE(r.lastError().find("read-only"), std::string::npos);
    std::ofstream(dir + "/notadir") << "x";
    Registry broken(dir + "/notadir/registry.dat");
    Registry::Batch bad(broken);
    // Queuing does not touch the file, so both values are accepted and the failure appears at
    // commit().
    EXPECT_EQ(bad.setString(kSources, "a", "1"), 1);
    EXPECT_EQ(bad.setString(kSources, "b", "2"), 1);
    EXPECT_EQ(bad.commit(), -1);
    EXPECT_FALSE(broken.lastError().empty());
    EXPECT_FALSE(broken.get(kSources, "a"));
    EXPECT_FALSE(broken.get(kSources, "b"));
}

TEST_F(KeyStore, AWriteThatChangesNothingLeavesTheFileAsItIs) {
    // Tells whether the file was replaced: a new file written while the old one still exists has
    // another inode number, even with equal contents. 0 means there is no file.
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    Registry r(file);
    ASSERT_EQ(r.setString(kSources, "mealdesk", "v1"), 1);
    const auto first = inode();
    ASSERT_NE(first, 0u);
    // the same value, also through another spelling of the key and name: no new file
    EXPECT_EQ(r.setString("hklm\\software\\odbc\\odbc.ini\\odbc data sources", "MEALDESK", "v1"), 1);
    Registry::Batch b(r);
    EXPECT_EQ(b.setString(kSources, "mealdesk", "v1"), 1);
    EXPECT_EQ(b.commit(), 1);
    EXPECT_EQ(inode(), first);
    // a changed value, and a value of another type with the same text, are written
    EXPECT_EQ(r.setString(kSources, "mealdesk", "v2"), 1);
    EXPECT_NE(inode(), first);
    const auto second = inode();
    EXPECT_EQ(r.set(kSources, "mealdesk", RegValue::bin("v2")), 1);
    // Compared with second and not first, since the number freed by the first file may be given
    // out again.
    EXPECT_NE(inode(), second);
    EXPECT_EQ(Registry(file).get(kSources, "mealdesk"), RegValue::bin("v2"));
    // a read-only store still refuses, changed or not
    r.setReadOnly(true);
    // The value equals the stored one, so the read-only check has to come before the shortcut for
    // unchanged values.
    EXPECT_EQ(r.set(kSources, "mealdesk", RegValue::bin("v2")), -1);
}

TEST_F(KeyStore, ProgramStoreFunctions) {
    // Has to come first: the functions below take no file argument and work on the store set here.
    rt::setRegistryFile(file);
    EXPECT_EQ(rt::registrySet(kSources, "mealdesk", RegValue::str("SQL Anywhere 8.0")), 1);
    std::string s;
    EXPECT_EQ(rt::registryGet(kSources, "mealdesk", s), 1);
    EXPECT_EQ(s, "SQL Anywhere 8.0");
    RegValue v;
    EXPECT_EQ(rt::registryGet(kSources, "mealdesk", v), 1);
    EXPECT_EQ(v, RegValue::str("SQL Anywhere 8.0"));
    std::vector<std::string> names;
    EXPECT_EQ(rt::registryValues(kSources, names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"mealdesk"});
    EXPECT_EQ(rt::registryKeys("HKEY_LOCAL_MACHINE\\Software\\ODBC", names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"ODBC.INI"});
    EXPECT_EQ(rt::registryDelete(kSources, "mealdesk"), 1);
    EXPECT_EQ(rt::registryGet(kSources, "mealdesk", s), -1);
    // Removing its last value left the key in place, so deleting the key itself still succeeds.
    EXPECT_EQ(rt::registryDelete(kSources), 1);
}

}  // namespace

namespace {

// A provider of two printers, as the print service mounts them.
class PrinterKeys : public rt::KeyProvider {
public:
    // `sub` is the path below the mount point, so an empty one means the mounted key itself.
    bool keyExists(std::string_view sub) const override { return sub.empty() || find(sub) >= 0; }
    std::vector<std::string> keys(std::string_view sub) const override {
        return sub.empty() ? std::vector<std::string>{"Laser", "Receipt"} : std::vector<std::string>{};
    }
    std::vector<std::string> values(std::string_view sub) const override {
        return find(sub) >= 0 ? std::vector<std::string>{"Port"} : std::vector<std::string>{};
    }
    std::optional<RegValue> get(std::string_view sub, std::string_view name) const override {
        int i = find(sub);
        if (i < 0 || (name != "Port" && name != "port")) return std::nullopt;
        return RegValue::str(ports[i]);
    }
    int set(std::string_view sub, std::string_view name, const RegValue& v) override {
        int i = find(sub);
        if (i < 0 || v.type != rt::RegType::String) return -1;
        ports[i] = v.text;
        return 1;
    }
    std::string ports[2] = {"ipp://laser", "/dev/usb/lp0"};

private:
    // Turns a sub-path into an index into ports, ignoring case, or -1 if there is no such printer.
    // The cast is needed because tolower is undefined for negative values, which bytes above 127
    // can be in a signed char.
    int find(std::string_view sub) const {
        std::string s(sub);
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s == "laser" ? 0 : (s == "receipt" ? 1 : -1);
    }
};

TEST_F(KeyStore, MountedProvidersAnswerBelowTheirKey) {
    Registry r(file);
    auto printers = std::make_shared<PrinterKeys>();
    r.mount("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers", printers);
    // This write also makes the file exist, which the later check of its contents needs before it
    // dereferences the result.
    ASSERT_EQ(r.setString("HKLM\\System\\Other", "x", "1"), 1);  // a file key beside the mount
    std::vector<std::string> names;
    ASSERT_EQ(r.keys("HKLM\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers", names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Laser", "Receipt"}));
    ASSERT_EQ(r.keys("HKLM\\System", names), 1);
    // The list joins both sources: CurrentControlSet exists only as a step on the way to the
    // mount, Other only in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"CurrentControlSet", "Other"}));
    ASSERT_EQ(r.keys("HKLM\\System\\CurrentControlSet\\Control\\Print", names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"Printers"});
    EXPECT_EQ(r.get("HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\receipt", "Port")->text, "/dev/usb/lp0");
    EXPECT_EQ(r.setString("HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\Laser", "Port", "usb://l"), 1);
    EXPECT_EQ(printers->ports[0], "usb://l");
    EXPECT_EQ(r.setString("HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\None", "Port", "x"), -1);
    EXPECT_EQ(r.remove("HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\Laser"), -1);
    r.setReadOnly(true);
    EXPECT_EQ(r.setString("HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\Laser", "Port", "z"), -1);
    EXPECT_EQ(printers->ports[0], "usb://l");
    r.setReadOnly(false);
    // nothing of the provider went into the file
    EXPECT_EQ(rt::readWholeFile(file)->find("Printers"), std::string::npos);
    // Mounting a null provider takes the mount away, and as the file holds nothing for these keys,
    // they vanish.
    r.mount("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers", nullptr);
    EXPECT_FALSE(r.keyExists("HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\Laser"));
}

}  // namespace
