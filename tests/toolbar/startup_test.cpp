/*
 * Starts the whole program against a prepared directory and checks what it leaves behind: the
 * values in the registry store, the connection, the login window and the messages shown. A start
 * writes its ten registry values first, then connects, then opens the login; failing to write or
 * to connect ends the program with one message. The tests break one stage at a time and check that
 * the earlier stages have taken effect and the later ones have not. Files, users and the driver's
 * answers have to be in place before start() is called.
 */
#include <fstream>
#include <map>
#include <set>

#include "toolbar_fixture.h"
#include "runtime/sys/ini.h"

namespace {

using tbtest::ToolbarTest;
namespace fs = std::filesystem;

const char* kDriverKey = "HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\Adaptive Server Anywhere 8.0";
// The root is written in lower case on purpose for these checks: the first test lists the same key
// under HKEY_CURRENT_USER and finds it, so the root is matched without regard to case.
const char* kDsnKey = "HKEY_current_user\\software\\odbc\\odbc.ini\\mealdesk";

// One registry value with the text it should hold.
struct Entry {
    std::string key, name, value;
};

class StartUpTest : public ToolbarTest {
protected:
    // The ten values in the order of writing, for this program directory.
    std::vector<Entry> expected() const {
        const std::string driver = programDir + "/win32/dbodbc8.dll";
        // The position in this list carries meaning: writtenUpTo in the write failure test counts
        // along it, so a row added or moved changes those numbers.
        return {
            {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\ODBCDRIVER", "Adaptive Server Anywhere 8.0", "Installed"},
            {kDriverKey, "Driver", driver},
            {kDriverKey, "Setup", driver},
            {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", "mealdesk", "Adaptive Server Anywhere 8.0"},
            {"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\mealdesk", "Path", programDir},
            {kDsnKey, "driver", driver},
            {kDsnKey, "start", programDir + "/win32/dbeng8.EXE -Q -c 8m"},
            {kDsnKey, "autostop", "yes"},
            {kDsnKey, "DataBaseFile", programDir + "/mealdesk.db"},
            {kDsnKey, "DataBaseName", "mealdesk"},
        };
    }
    // What the store file holds (read by a store object of its own).
    std::optional<std::string> stored(const Entry& e) const {
        // Opening the file anew shows what has reached the disk, not what the running program
        // holds in memory. A value that is absent comes back as nullopt and so differs from an
        // empty one.
        rt::Registry r(programDir + "/registry.dat");
        std::string out;
        if (r.getString(e.key, e.name, out) != 1) return std::nullopt;
        return out;
    }
};

TEST_F(StartUpTest, AFreshProgramDirectoryGetsTheTenValuesConnectsAndOpensTheLogin) {
    // The skin is read during the start, so it has to be in the file beforehand; gs_skin is
    // checked below.
    rt::setProfileString("content.ini", "General", "skin", "blue");
    addUser("zhang", rt::Value(rt::hashPassword("1")), rt::Value("1"));
    ASSERT_TRUE(start());
    for (const Entry& e : expected()) EXPECT_EQ(stored(e), e.value) << e.key << " " << e.name;
    // Keys keep the case they are written with.
    std::vector<std::string> keys;
    rt::Registry(programDir + "/registry.dat").keys("HKEY_CURRENT_USER\\software\\odbc\\odbc.ini", keys);
    EXPECT_EQ(keys, std::vector<std::string>{"mealdesk"});
    EXPECT_EQ(corefun::globals().gs_skin, "blue");

    rt::sql::Transaction& tx = app->transaction();
    EXPECT_TRUE(tx.isConnected());
    EXPECT_EQ(tx.DBMS, "odbc");
    EXPECT_EQ(tx.Database, "mealdesk");
    EXPECT_EQ(tx.DBParm, "connectstring='dsn=mealdesk;databasename=mealdesk;databasefile=" + programDir +
                             "/mealdesk.db;uid=;pwd='");
    EXPECT_EQ(corefun::SQLCA(), &tx);

    toolbar::w_login* l = loginWindow();
    ASSERT_NE(l, nullptr);
    // Every user the lists offer ("sys" is not), in the order of their ids.
    EXPECT_EQ(l->ddlb_1->items(), (std::vector<std::string>{"admin", "zhang"}));
    // The first user is preselected and the cursor waits in the password field, so the user can
    // type at once.
    EXPECT_EQ(l->ddlb_1->text(), "admin");
    EXPECT_TRUE(l->sle_1->hasFocus());
    EXPECT_TRUE(l->sle_1->password());
    EXPECT_TRUE(driver->messages().empty());

    // The administrator holds a granted row for every caption of the frame's menu.
    std::set<std::string> texts;
    for (const auto& n : toolbar::m_main::nodes()) texts.insert(n.text);
    EXPECT_EQ(count("select count(distinct item_text) from user_right where u_id = 'admin' and abled = '1'"),
              static_cast<long long>(texts.size()));
}

// Another program holds the database's write lock past the timeout: the start says that the administrator's
// rights could not be completed and that the database is busy, leaves the rows as they were and opens the
// login all the same; the next start with the database free completes them.
TEST_F(StartUpTest, AdminRightsThatCannotBeCompletedAreSaidAndTheLoginStillOpens) {
    // The number of rows before the start is the measure for both halves: unchanged after the
    // blocked start, larger after the free one.
    const long long held = count("select count(*) from user_right where u_id = 'admin'");
    // A short timeout keeps the test quick, since the start waits this long for the lock before it
    // gives up.
    app->transaction().BusyTimeout = 20;
    auto other = connection();
    {
        // The lock is held until the end of this block, so the whole start runs against it. Moving
        // the start out of the block would let the rights be completed.
        rt::sql::UnitOfWork holding(*other);  // the other program's write lock
        ASSERT_TRUE(holding.ok());
        driver->answer(1);
        ASSERT_TRUE(start());
        ASSERT_EQ(driver->messages().size(), 1u);
        const rt::MessageRecord& m = driver->messages()[0];
        EXPECT_EQ(m.title, "错误");
        EXPECT_EQ(m.icon, rt::Icon::StopSign);
        // Finding the fixed text at position 0 means that the message begins with it; the reason
        // from the database follows.
        EXPECT_EQ(m.text.rfind(toolbar::kAdminRightsFailed, 0), 0u) << m.text;
        EXPECT_NE(m.text.find("数据库正被其他程序使用,请稍后再试"), std::string::npos) << m.text;
        EXPECT_NE(loginWindow(), nullptr);
        // The failed attempt must not leave a unit of work open on the program's connection, which
        // the login goes on using.
        EXPECT_FALSE(app->transaction().inUnitOfWork());
    }
    other->disconnect();
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'admin'"), held);

    // The driver refers to the application and has to go first. A new application with a new
    // driver then stands for the next start of the program, on the same database.
    driver.reset();
    app->destroy();
    app = rt::createObject<toolbar::app_toolbar>("toolbar");
    driver = std::make_unique<rt::HeadlessDriver>(*app);
    ASSERT_TRUE(start());
    EXPECT_TRUE(driver->messages().empty());
    std::set<std::string> texts;
    for (const auto& n : toolbar::m_main::nodes()) texts.insert(n.text);
    EXPECT_GT(count("select count(*) from user_right where u_id = 'admin'"), held);
    EXPECT_EQ(count("select count(distinct item_text) from user_right where u_id = 'admin' and abled = '1'"),
              static_cast<long long>(texts.size()));
}

TEST_F(StartUpTest, ASecondStartWritesTheSameValuesAgainOverChangedOnes) {
    // Points the registry at the file the start will use, so that the "no" set here is the value
    // it finds and has to replace with "yes".
    rt::setRegistryFile(programDir + "/registry.dat");
    ASSERT_EQ(rt::registrySet(kDsnKey, "autostop", rt::RegValue::str("no")), 1);
    ASSERT_TRUE(start());
    for (const Entry& e : expected()) EXPECT_EQ(stored(e), e.value) << e.name;
}

TEST_F(StartUpTest, ADatabaseAccountFromTheInstallationGoesIntoTheConnectString) {
    // A semicolon separates the entries of a connect string and an apostrophe ends its quoting, so
    // these two values would break it if they went in unescaped. Parsing the finished string must
    // give them back unchanged.
    rt::setProfileString("install.ini", "install", "database_user_id", "desk;user");
    rt::setProfileString("install.ini", "install", "database_password", "it's");
    ASSERT_TRUE(start());
    rt::sql::DBParmInfo info = rt::sql::parseDBParm(app->transaction().DBParm);
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.connect["uid"], "desk;user");
    EXPECT_EQ(info.connect["pwd"], "it's");
    EXPECT_EQ(info.connect["databasefile"], programDir + "/mealdesk.db");
}

TEST_F(StartUpTest, AMissingDatabaseFileIsAFailedConnectionToldWithTheDatabasesText) {
    fs::remove(dir / "mealdesk.db");
    driver->answer(1);
    EXPECT_FALSE(start());
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "系统错误！");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Information);
    const std::string fixed = "数据库连接失败！\r\n请配置数据库连接\n";
    // Checked before the text is cut, so that substr has a valid start and the database's part is
    // known not to be empty.
    ASSERT_GT(lastMessage()->text.size(), fixed.size());
    EXPECT_EQ(lastMessage()->text.substr(0, fixed.size()), fixed);
    EXPECT_EQ(lastMessage()->text.substr(fixed.size()), app->transaction().SQLErrText);
    EXPECT_NE(lastMessage()->text.find("mealdesk.db"), std::string::npos) << lastMessage()->text;
    EXPECT_FALSE(fs::exists(dir / "mealdesk.db"));  // never created
    EXPECT_TRUE(app->openWindows().empty());
    // A failed start returns false, opens no window and ends the application.
    EXPECT_TRUE(app->ended());
}

TEST_F(StartUpTest, AFailedConnectShowsTheDatabaseTextAfterTheFixedOneAndKeepsTheValues) {
    fs::remove(dir / "mealdesk.db");
    { std::ofstream(dir / "mealdesk.db") << "this is no database, only text that fills the header and more of it"; }
    driver->answer(1);
    EXPECT_FALSE(start());
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "系统错误！");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Information);
    const std::string fixed = "数据库连接失败！\r\n请配置数据库连接\n";
    ASSERT_GT(lastMessage()->text.size(), fixed.size());
    EXPECT_EQ(lastMessage()->text.substr(0, fixed.size()), fixed);
    EXPECT_EQ(lastMessage()->text.substr(fixed.size()), app->transaction().SQLErrText);
    // The registry is written before the connection is tried, so the ten values are there although
    // the start failed.
    for (const Entry& e : expected()) EXPECT_EQ(stored(e), e.value) << e.name;
    EXPECT_TRUE(app->ended());
}

TEST_F(StartUpTest, AStoreThatCannotBeWrittenEndsTheStartWithTheFirstValuesMessage) {
    // The ten values go out in one write; when it fails, none is stored and the message is the one the
    // first value gives.
    fs::create_directory(dir / "registry.dat");
    driver->answer(1);
    EXPECT_FALSE(start());
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "应用程序无法设置ODBC DRIVERS，系统将终止运行！");
    EXPECT_EQ(driver->messages().size(), 1u);
    EXPECT_FALSE(app->transaction().isConnected());
    EXPECT_TRUE(fs::is_directory(dir / "registry.dat"));
    EXPECT_TRUE(app->ended());
}

// A key whose writes fail for some value names and succeed for the others.
class RefusingKey : public rt::KeyProvider {
public:
    explicit RefusingKey(std::vector<std::string> refused) : refused_(std::move(refused)) {}
    // Existence is confirmed for whatever key is asked, so a failure can come from set alone.
    bool keyExists(std::string_view) const override { return true; }
    std::vector<std::string> keys(std::string_view) const override { return {}; }
    std::vector<std::string> values(std::string_view) const override {
        std::vector<std::string> v;
        for (auto& [k, _] : values_) v.push_back(k);
        return v;
    }
    std::optional<rt::RegValue> get(std::string_view, std::string_view name) const override {
        auto it = values_.find(std::string(name));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    // Returns -1 for a refused name and 1 otherwise. A refused value is not stored, so a later get
    // finds nothing. The key is ignored because the object is mounted at one key.
    int set(std::string_view, std::string_view name, const rt::RegValue& v) override {
        for (const auto& r : refused_)
            if (r == name) return -1;
        values_[std::string(name)] = v;
        return 1;
    }

private:
    std::vector<std::string> refused_;
    std::map<std::string, rt::RegValue> values_;
};

// One case: the key to mount on, the value names it refuses, the message expected and how far the
// writing gets.
struct WriteFailure {
    const char* key;
    std::vector<std::string> refused;
    const char* message;
    int writtenUpTo;  // entries 1..writtenUpTo (1-based) are there afterwards, apart from the refused
};

TEST_F(StartUpTest, AFailedRegistryWriteShowsItsMessageAfterTheWritesThatShareIt) {
    // Values that share a message are tried together before the result is looked at. With "Driver"
    // refused, "Setup" is still written and the start stops after entry 3; in the last group
    // entries 6 to 10 are all tried, so even a refused "start" leaves the later ones in place.
    const std::vector<WriteFailure> cases = {
        {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\ODBCDRIVER", {"Adaptive Server Anywhere 8.0"},
         "应用程序无法设置ODBC DRIVERS，系统将终止运行！", 1},
        {kDriverKey, {"Driver"}, "应用程序无法设置ODBCINST.INI，系统将终止运行！", 3},
        {kDriverKey, {"Setup"}, "应用程序无法设置ODBCINST.INI，系统将终止运行！", 3},
        {"HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", {"mealdesk"},
         "应用程序无法设置ODBC DATA SOURCE名称，系统将终止运行！", 4},
        {"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\mealdesk", {"Path"},
         "应用程序无法获取安装路径名，系统将终止运行！", 5},
        {kDsnKey, {"start"}, "应用程序无法设置ODBC.INI细节，系统将终止运行！", 10},
        {kDsnKey, {"DataBaseName"}, "应用程序无法设置ODBC.INI细节，系统将终止运行！", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.refused.front());
        std::error_code ec;
        // The error code overload does not throw, and the file need not exist yet.
        fs::remove(dir / "registry.dat", ec);
        rt::setRegistryFile(programDir + "/registry.dat");
        // Writes under this key now go to the refusing provider, while the other keys still go to
        // the file.
        rt::registry().mount(c.key, std::make_shared<RefusingKey>(c.refused));
        // A fresh application for each case.
        driver.reset();
        app->destroy();
        app.reset();
        app = rt::createObject<toolbar::app_toolbar>("toolbar");
        driver = std::make_unique<rt::HeadlessDriver>(*app);
        driver->answer(1);
        EXPECT_FALSE(start());
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, "错误");
        EXPECT_EQ(lastMessage()->text, c.message);
        EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
        EXPECT_EQ(driver->messages().size(), 1u);
        EXPECT_FALSE(app->transaction().isConnected());
        auto all = expected();
        for (int i = 0; i < 10; ++i) {
            const Entry& e = all[static_cast<std::size_t>(i)];
            // Key and name must both match, since a name by itself does not identify a value.
            bool refused = e.key == std::string(c.key) &&
                           std::find(c.refused.begin(), c.refused.end(), e.name) != c.refused.end();
            // Read through the running registry instead of stored(), because the values under the
            // mounted key are held by the provider in memory and not in the file.
            std::optional<rt::RegValue> got = rt::registry().get(e.key, e.name);
            // The index counts from 0 and writtenUpTo from 1. For the case with "Driver" and 3,
            // indexes 0 and 2 must be present, index 1 is the refused one, and 3 to 9 must be
            // absent.
            if (i < c.writtenUpTo && !refused) {
                ASSERT_TRUE(got.has_value()) << e.name;
                EXPECT_EQ(got->text, e.value);
            } else {
                EXPECT_FALSE(got.has_value()) << e.name;
            }
        }
        // Takes the provider off again, or it would still refuse and answer for this key in the
        // next case.
        rt::registry().mount(c.key, nullptr);
    }
}

}  // namespace
