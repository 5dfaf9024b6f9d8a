// Save-before-close, centring, the layout tool hand-over and the toolbar utility object.
#include "corefun/window_utils.h"

#include "runtime/dw/controls.h"
#include "tests/corefun/cf_fixture.h"

namespace {

// A grid placed on a window: a control holding the engine (what the windows' list controls are).
class Grid : public rt::Control, public rt::dw::Engine {
public:
    Grid() { declareClass("datawindow"); }
};

// Puts one list with two stored rooms on an open window. Tests edit the list in memory, queue the
// button to press, call f_closeupdate, then compare the list, the messages and the table. Answers
// are button positions: 1 is Yes, 2 is No and 3 is Cancel.
class CloseUpdateTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        exec("insert into room_type values ('01', '大厅'), ('02', '包厢')");
        window = application.openObject(std::make_shared<rt::Window>());
        ASSERT_TRUE(window.isValid());
        // A plain pointer into the window. Several tests still read the list after the close, so
        // they depend on the closed window's controls staying in memory.
        dw = window->add<rt::dw::DataWindow>("dw_1");
        std::string error;
        ASSERT_EQ(dw->Create(cftest::kRoomTypeList, &error), 1) << error;
        // The list needs its transaction before it can retrieve; the result 2 below is the number
        // of rows inserted above.
        dw->SetTransObject(tx.get());
        ASSERT_EQ(dw->Retrieve(), 2) << dw->lastDbText();
    }
    // Reads the table, not the list's buffer. It uses the program's own connection, which would
    // also see uncommitted changes, so save tests check inUnitOfWork as well.
    long long storedRooms() {
        rt::Value n{0LL};
        tx->selectInto("select count(*) from room_type", {&n});
        return n.toLong();
    }
    std::string storedName(const char* code) {
        rt::Value v{std::string()};
        tx->selectInto("select \"餐厅类型\" from room_type where \"餐厅类型编号\" = ?", {&v}, {rt::Value(code)});
        return v.toString();
    }

    rt::Ref<rt::Window> window;
    rt::dw::DataWindow* dw = nullptr;
};

// No answer is queued, because a list without changes must not raise the question.
TEST_F(CloseUpdateTest, UnchangedListClosesWithoutAsking) {
    corefun::f_closeupdate(*dw, *window);
    EXPECT_FALSE(window.isValid());
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(CloseUpdateTest, YesSavesCommitsAndCloses) {
    dw->SetItem(1, "餐厅类型", rt::Value("雅间"));
    // Queued before the call, since the question is put and answered inside f_closeupdate.
    driver.answer(1);
    corefun::f_closeupdate(*dw, *window);
    ASSERT_EQ(driver.messages().size(), 1u);
    const rt::MessageRecord& m = driver.messages()[0];
    EXPECT_EQ(m.title, "退出提示");
    EXPECT_EQ(m.text, "数据窗口已经被您修改\r\n是否要进行保存?");
    EXPECT_EQ(m.icon, rt::Icon::Information);
    EXPECT_EQ(m.buttons, rt::Buttons::YesNoCancel);
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(dw->ModifiedCount(), 0);
    EXPECT_FALSE(tx->inUnitOfWork());  // the save's unit was ended by the save itself
    EXPECT_EQ(storedName("01"), "雅间");
}

// The edit exists just in the list's buffer, so closing without a save leaves the stored name as
// SetUp wrote it.
TEST_F(CloseUpdateTest, NoDropsTheChangesAndCloses) {
    dw->SetItem(1, "餐厅类型", rt::Value("雅间"));
    driver.answer(2);
    corefun::f_closeupdate(*dw, *window);
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(storedName("01"), "大厅");
}

TEST_F(CloseUpdateTest, CancelKeepsTheWindowOpenAndTheListReadOnlyUntilTheNextCall) {
    dw->SetItem(2, "餐厅类型", rt::Value("贵宾"));
    driver.answer(3);
    corefun::f_closeupdate(*dw, *window);
    EXPECT_TRUE(window.isValid());
    EXPECT_TRUE(dw->readOnly());
    // Cancel locks the list but keeps the edit pending, which is why the second call has something
    // to ask about.
    EXPECT_EQ(dw->ModifiedCount(), 1);
    // The next call makes the list editable before it asks again.
    driver.answer(2);
    corefun::f_closeupdate(*dw, *window);
    EXPECT_FALSE(dw->readOnly());
    EXPECT_EQ(driver.messages().size(), 2u);
    EXPECT_FALSE(window.isValid());
}

TEST_F(CloseUpdateTest, FailedSaveIsReportedRolledBackAndTheWindowStays) {
    // The position of the new row comes from the return value, so the test doesn't depend on how
    // many rows were retrieved.
    long row = dw->InsertRow(0);
    dw->SetItem(row, "餐厅类型编号", rt::Value("01"));  // duplicate key
    dw->SetItem(row, "餐厅类型", rt::Value("新厅"));
    driver.answer(1);
    driver.answer(1);  // the list's database error says why
    driver.answer(1);
    corefun::f_closeupdate(*dw, *window);
    // Three boxes in order: the save question, the list's own database error, then the general
    // failure message. Each takes one of the queued answers.
    ASSERT_EQ(driver.messages().size(), 3u);
    EXPECT_EQ(driver.messages()[1].title, "数据库错误");
    const rt::MessageRecord& m = driver.messages()[2];
    EXPECT_EQ(m.title, "错误提示");
    EXPECT_EQ(m.text, "数据保存失败!");
    EXPECT_EQ(m.icon, rt::Icon::StopSign);
    EXPECT_EQ(m.buttons, rt::Buttons::OK);
    EXPECT_TRUE(window.isValid());
    // Unlike after Cancel, the list stays editable, so the user can correct the key and try again.
    EXPECT_FALSE(dw->readOnly());
    // Counts rows, not cells: two columns were set in the new row, yet the result is 1.
    EXPECT_EQ(dw->ModifiedCount(), 1);
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(storedRooms(), 2);
}

// Without any transaction to save through, Yes is the same failure: nothing written, the window stays.
TEST_F(CloseUpdateTest, WithoutATransactionYesSaysTheSaveFailedAndTheWindowStays) {
    dw->SetItem(1, "餐厅类型", rt::Value("新厅"));
    // Both the list's own transaction and the program-wide one are cleared, so that neither can
    // carry the save.
    dw->SetTransObject(nullptr);
    corefun::setSQLCA(nullptr);
    driver.answer(1);
    driver.answer(1);
    corefun::f_closeupdate(*dw, *window);
    // Put back before the checks, because a failing ASSERT leaves the test at once and would leave
    // the program-wide transaction null.
    corefun::setSQLCA(tx.get());
    // Two boxes instead of three: without a transaction no database error box comes between the
    // question and the failure message.
    ASSERT_EQ(driver.messages().size(), 2u);
    const rt::MessageRecord& m = driver.messages()[1];
    EXPECT_EQ(m.title, "错误提示");
    EXPECT_EQ(m.text, "数据保存失败!");
    EXPECT_EQ(m.icon, rt::Icon::StopSign);
    EXPECT_EQ(m.buttons, rt::Buttons::OK);
    EXPECT_TRUE(window.isValid());
    EXPECT_EQ(dw->ModifiedCount(), 1);
    EXPECT_EQ(storedName("01"), "大厅");
}

// Another program holds the write lock past the timeout: the save says the database is busy and to try
// again, keeps the edits, and succeeds once the lock is gone.
TEST_F(CloseUpdateTest, ABusyDatabaseIsSaidAndTheSaveCanBeTriedAgain) {
    // Waits 20 milliseconds for a lock, so the blocked save fails quickly instead of holding up
    // the test run.
    sqlite3_busy_timeout(tx->handle(), 20);
    rt::sql::Transaction other;  // the other program's connection
    connectTx(other);
    ASSERT_TRUE(other.isConnected());
    // Held by pointer so that the lock can be released halfway through the test, while the
    // connection stays open.
    auto holding = std::make_unique<rt::sql::UnitOfWork>(other);
    ASSERT_TRUE(holding->ok());
    dw->SetItem(1, "餐厅类型", rt::Value("新厅"));
    driver.answer(1);
    driver.answer(1);
    corefun::f_closeupdate(*dw, *window);
    // The busy reason is part of the failure message here, so there is no separate database error
    // box to answer.
    ASSERT_EQ(driver.messages().size(), 2u);
    EXPECT_EQ(driver.messages()[1].text, "数据保存失败!\n(数据库正被其他程序使用,请稍后再试)");
    EXPECT_TRUE(window.isValid());
    EXPECT_EQ(dw->ModifiedCount(), 1);
    holding.reset();
    // Answers the second call's question. The edit isn't entered again: the same pending change is
    // what gets saved.
    driver.answer(1);
    corefun::f_closeupdate(*dw, *window);
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(storedName("01"), "新厅");
}

TEST_F(CloseUpdateTest, DeletedRowIsNotDroppedWithoutAsking) {
    dw->DeleteRow(1);
    // A deleted row doesn't show in ModifiedCount, so a check of that count alone would close the
    // window and lose the deletion without asking.
    ASSERT_EQ(dw->ModifiedCount(), 0);
    driver.answer(1);
    corefun::f_closeupdate(*dw, *window);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(storedRooms(), 1);
}

class WindowUtilsTest : public cftest::ProgramTest {};

TEST_F(WindowUtilsTest, CentresOnTheScreen) {
    auto w = application.openObject(std::make_shared<rt::Window>());
    const int screenW = rt::pixelsToUnitsX(application.screenWidth);
    const int screenH = rt::pixelsToUnitsY(application.screenHeight);
    struct Case {
        int width, height, x, y;
    };
    // Expected position is half the screen less half the window, cut to a whole number: on a
    // screen 4000 wide, a window of 1000 goes to 2000 - 500 = 1500. A window as large as the
    // screen or larger goes to 1 instead, while one unit smaller gives 0.5, cut to 0.
    const Case cases[] = {
        {1000, 800, static_cast<int>(screenW * 0.5 - 500), static_cast<int>(screenH * 0.5 - 400)},
        {screenW, screenH, 1, 1},          // as large as the screen
        {screenW + 100, screenH + 1, 1, 1},
        {screenW - 1, screenH - 1, 0, 0},  // half a unit is cut off
    };
    for (const Case& c : cases) {
        w->resize(c.width, c.height);
        EXPECT_EQ(corefun::f_setwincenter(w.get()), 1);
        EXPECT_EQ(w->x(), c.x) << c.width;
        EXPECT_EQ(w->y(), c.y) << c.height;
    }
}

TEST_F(WindowUtilsTest, CentringFailsWithoutAWindowOrAScreen) {
    EXPECT_EQ(corefun::f_setwincenter(nullptr), -1);
    auto w = application.openObject(std::make_shared<rt::Window>());
    // A recognisable position, to show that a failed call leaves the window where it was.
    w->move(7, 9);
    application.screenWidth = 0;
    EXPECT_EQ(corefun::f_setwincenter(w.get()), -1);
    EXPECT_EQ(w->x(), 7);
    EXPECT_EQ(w->y(), 9);
    rt::close(*w);
    EXPECT_EQ(corefun::f_setwincenter(w.get()), -1);
}

// The tool window is created by its registered name and the test holds no pointer to it, so its
// open handler copies the record out to here.
corefun::str_printtool g_received;
bool g_gotRecord = false;

class w_printtool_probe : public rt::Window {
public:
    w_printtool_probe() {
        declareClass("w_printtool");
        on("open", [](rt::EventArgs&) {
            const auto* p = rt::message().valueAs<corefun::str_printtool>();
            // Stays false if the message carries no record or one of another type.
            g_gotRecord = p != nullptr;
            if (p) g_received = *p;
            return 0L;
        });
    }
};

TEST_F(WindowUtilsTest, PrintHandsTheListToTheLayoutTool) {
    // Must come before gf_print, which reaches the tool by this name and so gets the probe.
    rt::registerClass<w_printtool_probe>("w_printtool", "window");
    Grid dw;
    g_gotRecord = false;
    corefun::gf_print(&dw);
    ASSERT_TRUE(g_gotRecord);
    // Compares addresses: the tool receives the caller's own list, not a copy.
    EXPECT_EQ(g_received.report, &dw);
    EXPECT_EQ(g_received.title, "");
    EXPECT_EQ(g_received.subtitle, "");
    EXPECT_EQ(g_received.footer, "today");
    EXPECT_EQ(g_received.title_underline, 1);
    EXPECT_EQ(g_received.subtitle_underline, 0);
    EXPECT_EQ(g_received.footer_underline, 0);
    EXPECT_EQ(g_received.footer_align, 3);
    EXPECT_TRUE(application.findWindow("w_printtool") != nullptr);
}

class uo_toolbarutil_probe : public rt::NonVisualObject {
public:
    uo_toolbarutil_probe() { declareClass("uo_toolbarutil"); }
};

TEST_F(WindowUtilsTest, ToolbarUtilityIsCreatedOnce) {
    rt::registerClass<uo_toolbarutil_probe>("uo_toolbarutil", "nonvisualobject");
    std::shared_ptr<rt::Object> util;
    // True means an object was made by this call; false, below, means the existing one was kept.
    EXPECT_TRUE(corefun::f_create_toolbarutil(util));
    ASSERT_TRUE(util);
    EXPECT_TRUE(util->isA("uo_toolbarutil"));
    rt::Object* first = util.get();
    EXPECT_FALSE(corefun::f_create_toolbarutil(util));
    EXPECT_EQ(util.get(), first);
    // The pointer is still set after this, so a null test alone would not be enough: a destroyed
    // object has to be replaced too.
    util->destroy();
    EXPECT_TRUE(corefun::f_create_toolbarutil(util));
    EXPECT_NE(util.get(), first);
}

}  // namespace
