// The alternative connection: INI section "DATA", or the data source "dine" registered on demand.
#include "corefun/f_connect.h"

#include <filesystem>

#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"
#include "tests/corefun/cf_fixture.h"

namespace {

// Runs f_connect in both of its modes and judges it by what it leaves behind: the transaction's
// properties, the global connect record, the messages shown and how often the login window opened.
// Each test writes the settings first and queues an answer wherever a message box is due, then
// calls run. Mode 1 goes through the data source "dine"; the other values tried, and no value,
// read the INI section. The counter below is shared by the probe window and the tests, so SetUp
// clears it.
int g_loginsOpened = 0;

class w_login_probe : public rt::Window {
public:
    w_login_probe() {
        declareClass("w_login");
        on("open", [](rt::EventArgs&) {
            ++g_loginsOpened;
            return 0L;
        });
    }
};

class ConnectTest : public cftest::ProgramTest {
protected:
    ConnectTest() : ProgramTest(false) {}
    void SetUp() override {
        rt::registerClass<w_login_probe>("w_login", "window");
        // Keeps the keys that mode 1 writes in a file under dir_. The setting outlives the test
        // object, so TearDown puts the default name back.
        rt::setRegistryFile((dir_ / "registry.dat").string());
        g_loginsOpened = 0;
    }
    void TearDown() override { rt::setRegistryFile("registry.dat"); }
    // Runs f_connect as the start-up would; false when it halted the program.
    bool run(const char* ini, std::optional<long long> mode) {
        return application.deliver([&] { corefun::f_connect(ini, mode); });
    }
    void expectFailureMessage() {
        // The count must hold before element 0 is read. One message is expected even where mode 1
        // has made two attempts.
        ASSERT_EQ(driver.messages().size(), 1u);
        EXPECT_EQ(driver.messages()[0].title, "提示");
        EXPECT_EQ(driver.messages()[0].text, "数据库连接失败");
        EXPECT_EQ(driver.messages()[0].buttons, rt::Buttons::OK);
        EXPECT_FALSE(tx->isConnected());
        EXPECT_EQ(g_loginsOpened, 0);
    }
};

TEST_F(ConnectTest, IniModeReadsSectionDataForAnyModeButOne) {
    rt::setProfileString("app.ini", "DATA", "DBMS", "ODBC");
    rt::setProfileString("app.ini", "DATA", "DATABASE", "mealdesk");
    rt::setProfileString("app.ini", "DATA", "SERVERNAME", "desk");
    rt::setProfileString("app.ini", "DATA", "DBPARM", "ConnectString='DSN=mealdesk;DatabaseFile=mealdesk.db'");
    rt::setProfileString("app.ini", "DATA", "LOGID", "clerk");
    for (std::optional<long long> mode : {std::optional<long long>(0), std::optional<long long>(2),
                                          std::optional<long long>()}) {
        // Each pass starts disconnected and without a login window, so the checks below cannot
        // succeed on what the previous mode left.
        tx->disconnect();
        if (rt::Window* login = application.findWindow("w_login")) rt::close(*login);
        EXPECT_TRUE(run("app.ini", mode));
        EXPECT_TRUE(tx->isConnected());
        EXPECT_EQ(tx->DBMS, "ODBC");
        EXPECT_EQ(tx->Database, "mealdesk");
        EXPECT_EQ(tx->ServerName, "desk");
        EXPECT_EQ(tx->LogId, "clerk");
        EXPECT_EQ(tx->UserId, "");  // absent keys give empty properties
        EXPECT_FALSE(tx->AutoCommit);
        EXPECT_EQ(corefun::globals().gstr_connect.ini_file, "app.ini");
        EXPECT_EQ(corefun::globals().gstr_connect.database, "mealdesk");
    }
    // Three modes, one login each.
    EXPECT_EQ(g_loginsOpened, 3);
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(ConnectTest, IniWithoutSectionDataFailsAndHalts) {
    // The file exists but has only another section, so it is the absence of "DATA" that makes the
    // connection fail.
    rt::setProfileString("other.ini", "General", "skin", "blue");
    // Queued before the run because the message box is answered while f_connect is still running.
    driver.answer(1);
    EXPECT_FALSE(run("other.ini", 0));
    expectFailureMessage();
    EXPECT_TRUE(application.halted());
    EXPECT_EQ(corefun::globals().gstr_connect.ini_file, "other.ini");
}

TEST_F(ConnectTest, ModeOneConnectsThroughDineWithoutTouchingTheRegistry) {
    // With dine.db in place the first attempt succeeds, so the registration step is never reached
    // and the key checked below stays absent.
    std::filesystem::copy_file("mealdesk.db", "dine.db");
    rt::setProfileString("install.ini", "install", corefun::kDineUserKey, "dba");
    // Holds a semicolon and a quote, both of which have a meaning in a connect string; the parsed
    // password must come back unchanged.
    rt::setProfileString("install.ini", "install", corefun::kDinePasswordKey, "pa;ss'x");
    EXPECT_TRUE(run("app.ini", 1));
    EXPECT_TRUE(tx->isConnected());
    EXPECT_EQ(g_loginsOpened, 1);
    EXPECT_FALSE(rt::registry().keyExists("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\dine"));
    // The account comes from the settings; values that hold separators stay one value.
    auto parsed = rt::sql::parseDBParm(tx->DBParm);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.connect["dsn"], "dine");
    EXPECT_EQ(parsed.connect["uid"], "dba");
    EXPECT_EQ(parsed.connect["pwd"], "pa;ss'x");
}

TEST_F(ConnectTest, ModeOneRegistersTheDataSourceInTheCurrentDirectoryThenRetries) {
    rt::setProfileString("install.ini", "install", corefun::kDineUserKey, "dba");
    driver.answer(1);
    EXPECT_FALSE(run("app.ini", 1));  // no dine.db: both attempts fail
    expectFailureMessage();
    const std::string dir = rt::getCurrentDirectory();
    const std::string dsn = "HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\dine";
    std::string v;
    struct Case {
        std::string key, name, value;
    };
    // Three groups: the data source itself, its entry in the user's list of sources, and the
    // driver's machine-wide entries. Paths are expected under the current directory.
    const Case cases[] = {
        {dsn, "Autostop", "yes"},
        {dsn, "Autostart", "yes"},
        {dsn, "Driver", dir + "\\dbodbc8.dll"},
        {dsn, "DatabaseFile", dir + "\\dine.db"},
        {dsn, "Integrated", "No"},
        {dsn, "UID", "dba"},
        {dsn, "Start", dir + "\\dbeng8.exe -Q"},
        {"HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", "dine", "Adaptive Server Anywhere 8.0"},
        {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\Adaptive Server Anywhere 8.0", "Driver",
         dir + "\\dbodbc8.dll"},
        {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\Adaptive Server Anywhere 8.0", "Setup",
         dir + "\\dbodbc8.dll"},
        {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\odbc drivers", "Adaptive Server Anywhere 8.0",
         "Installed"},
    };
    for (const Case& c : cases) {
        // Stops at the first absent value, since v would otherwise still hold the text of the case
        // before.
        ASSERT_EQ(rt::registryGet(c.key, c.name, v), 1) << c.key << " " << c.name;
        EXPECT_EQ(v, c.value) << c.name;
    }
}

}  // namespace
