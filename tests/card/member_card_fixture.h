// The card windows' tests: a fresh program directory with the seeded database (card numbers of eight),
// the shared transaction connected, the card classes registered, a recording page printer, and helpers
// to open a card window and type into it. Checks read through a second connection (committed data only).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card/card_registration.h"
#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/dw/present_print.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"
#include "widgets/print_services.h"

namespace cardtest {

namespace user = rt::user;

// A print job takes ownership of the device it is given, while the tests read the recorder after
// the job has ended. This thin device can be destroyed with its job, and what it was sent stays in
// the fixture's recorder.
class ForwardingDevice : public rt::dw::PrintDevice {
public:
    explicit ForwardingDevice(rt::dw::RecordingPrintDevice& r) : r_(r) {}
    bool open(const rt::dw::PrintJobSettings& s) override { return r_.open(s); }
    rt::draw::Canvas* beginPage() override { return r_.beginPage(); }
    bool endPage() override { return r_.endPage(); }
    bool writeRaw(std::string_view b) override { return r_.writeRaw(b); }
    bool close() override { return r_.close(); }
    void cancel() override { r_.cancel(); }

private:
    // Not owned: the recorder must outlive the devices that refer to it.
    rt::dw::RecordingPrintDevice& r_;
};

// Base of the card tests. SetUp builds a database in a directory of its own and connects the
// shared transaction; the windows work through that transaction, while exec and the reading
// helpers go to the database file by its path and so see committed data. TearDown undoes the
// process-wide settings in the order their dependencies need.
class MemberCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        card::registerCardClasses();
        dir = programdir::enter("md_card_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase(database(), false, &error)) << error;
        // The flag is read when the driver complains, not here, so a test may set it at any time
        // after SetUp.
        driver.setFailureHandler([this](const std::string& m) {
            if (!unscriptedBoxesAnswered) ADD_FAILURE() << "UI driver: " << m;
        });
        // The globals outlive a single test, so they are reset first. The operator set here is the
        // "admin" that the log lines are compared with.
        corefun::globals() = corefun::Globals{};
        corefun::globals().gs_operator_name = "admin";
        corefun::globals().g_operator.name = "admin";
        corefun::globals().g_operator.user_id = "admin";
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = database();
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        corefun::setSQLCA(tx.get());
        // Each job gets a new device, and all of them feed the one recorder.
        widgets::setPrintDeviceProvider([this] { return std::make_unique<ForwardingDevice>(printer); });
        // The card most helpers default to: balance 100, password "123" stored as its hash.
        addCard("10000001", "张三", "启用", "100", rt::Value(rt::hashPassword("123")));
    }
    void TearDown() override {
        // Loops over a copy, since destroying a window can change the application's list. The
        // copied pointers keep the objects alive, and the validity check passes over windows that
        // went away with an earlier one.
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows()))
            if (w->isValid()) w->destroy();
        // An answer left over means that a message box the test expected did not come.
        EXPECT_EQ(driver.pendingAnswers(), 0u) << "scripted answers never used";
        // The provider captures this fixture and the global SQLCA points at tx, so both are
        // cleared before tx is freed. The connection ends before the database's directory is left.
        widgets::setPrintDeviceProvider({});
        corefun::setSQLCA(nullptr);
        tx.reset();
        programdir::leave(dir, oldDir);
    }

    std::string database() const { return (dir / "mealdesk.db").string(); }
    // Writes past the windows' transaction, so no unit of work may be pending there: its
    // uncommitted changes would not be seen and could block this write.
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        EXPECT_FALSE(tx && tx->inUnitOfWork()) << "a unit of work was left pending";
        dbchecks::exec(database(), sql, params);
    }
    std::string text(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::shown(dbchecks::value(database(), sql, params));
    }
    long long count(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::value(database(), sql, params).toLong();
    }
    std::vector<std::string> rows(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::rows(database(), sql, params);
    }

    // The state is a Value so that a card can be stored with a null state. Points and total
    // spending start at 0.
    void addCard(const std::string& no, const std::string& name, const rt::Value& state, const std::string& balance,
                 const rt::Value& password, const std::string& type = "储值卡") {
        exec("insert into member_card (\"会员卡号\", \"会员姓名\", \"卡类型\", \"卡状态\", \"卡余额\", \"卡积分\", "
             "\"累计消费金额\", \"卡密码\") values (?, ?, ?, ?, ?, 0, 0, ?)",
             {rt::Value(no), rt::Value(name), rt::Value(type), state, rt::Value(rt::toDec(balance)), password});
    }
    // Takes a plain state text and leaves the card type at its default. A call that names the type
    // has six arguments and goes to the overload above.
    void addCard(const std::string& no, const std::string& name, const char* state, const std::string& balance,
                 const rt::Value& password) {
        addCard(no, name, rt::Value(std::string(state)), balance, password);
    }
    // A card's column as shown (money columns as exact decimal text).
    std::string card(const std::string& column, const std::string& no = "10000001") {
        // The column name is pasted into the statement and only the card number is bound. Trailing
        // zeros are dropped: a balance of 1000.00 reads "1000".
        return text("select money(\"" + column + "\") from member_card where \"会员卡号\" = ?", {rt::Value(no)});
    }
    std::string cardText(const std::string& column, const std::string& no = "10000001") {
        return text("select \"" + column + "\" from member_card where \"会员卡号\" = ?", {rt::Value(no)});
    }
    // The card's log lines as "kind|amount|operator", oldest first.
    std::vector<std::string> log(const std::string& no = "10000001") {
        // An amount that is null shows as "<null>", as in "挂失|<null>|admin".
        return rows("select \"状态类型\", money(\"操作金额\"), \"操作员\" from card_operation_log where \"会员卡号\" = ? "
                    "order by id",
                    {rt::Value(no)});
    }

    // W must be the class registered under cls or a base of it. The reference is good only while
    // the window is open, so a test that expects it to close keeps an rt::Ref. An empty parm opens
    // the window without a parameter.
    template <class W>
    W& open(const std::string& cls, const std::string& parm = "") {
        rt::Ref<rt::Window> w = parm.empty() ? rt::app().open(cls) : rt::app().open(cls, rt::Parm(parm));
        EXPECT_TRUE(w.isValid()) << cls;
        return *dynamic_cast<W*>(w.get());
    }
    // Types into an edit and presses Enter; `answers` message boxes are expected (answered OK).
    void enter(rt::SingleLineEdit& e, const std::string& typed, int answers = 0) {
        // The answers are queued before the key is pressed, because the boxes come up while the
        // key is being handled.
        for (int i = 0; i < answers; ++i) driver.answer("ok");
        user::type(e, typed);
        user::key(e, rt::KeyEnter);
    }
    const rt::MessageRecord* lastMessage() const { return driver.lastMessage(); }
    // Gives "title/text" of the last message box, or an empty string when there was none.
    std::string lastText() const { return lastMessage() ? lastMessage()->title + "/" + lastMessage()->text : ""; }

    std::filesystem::path dir, oldDir;
    rt::Application application;
    // Declared after the application it refers to, so it is destroyed before it.
    rt::HeadlessDriver driver{application};
    std::unique_ptr<rt::sql::Transaction> tx;
    rt::dw::RecordingPrintDevice printer;
    // A test that cannot know in advance whether a box comes lets the driver answer it with its default.
    bool unscriptedBoxesAnswered = false;
};

}  // namespace cardtest
