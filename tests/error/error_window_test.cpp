// The error report window: when it reports, what its record and its log say, the settings file, the
// automatic scroll and its buttons.
#include "error/f_error_trap.h"
#include "error/w_error_trap.h"

#include <sstream>

#include "runtime/sys/files.h"
#include "runtime/sys/text.h"
#include "tests/corefun/cf_fixture.h"

namespace {

using error_lib::w_error_trap;

// Opens the error window through f_error_trap with prepared errors and compares its record, its
// report text and the files it writes. Each test fills the global Error object or a transaction,
// sets a handler for the modal window and then makes the call, which returns once the handler has
// closed the window. What has to be checked afterwards is copied into a Shown. Two plain
// functions, the report's date format and the masking of passwords, are tested without a window.
// crlfLines cuts texts at each CR LF and keeps the piece after the last one, even when it is
// empty.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2) out.push_back(text.substr(start, p - start));
    out.push_back(text.substr(start));
    return out;
}

// Copies of the window's contents, since the checks run after it has closed. seen tells a window
// that never opened from one with empty fields.
struct Shown {
    bool seen = false;
    // Keyed by the column names of the window's grid.
    std::map<std::string, std::string> record;
    std::string report;
};

class ErrorWindowTest : public cftest::ProgramTest {
protected:
    void SetUp() override { error_lib::registerClasses(); }

    // Reads the record of the window when it waits for the operator, then presses `button`.
    void expectWindow(Shown& shown, const char* button = "cb_continue") {
        // The handler keeps a reference to shown and the bare pointer button, so both must outlive
        // the f_error_trap call that follows.
        driver.onModal("w_error_trap", [&shown, button](rt::Window& w) {
            // Casting to a reference throws if another class was opened under this name, rather
            // than going on with a null pointer.
            auto& t = dynamic_cast<w_error_trap&>(w);
            shown.seen = true;
            shown.report = t.is_report_text;
            for (const char* c : {"errornum", "message", "where", "object", "event", "line", "datetime_error",
                                  "server_name_error", "database_error", "APPLICATION_ERROR", "SQLCA_error",
                                  "SQLDBCA_error", "SQLTEXT_error", "UserID"})
                shown.record[c] = t.dw_error->GetItemString(1, c);
            EXPECT_EQ(t.dw_error->RowCount(), 1);
            rt::user::click(t.controlAs<rt::CommandButton>(button));
        });
    }
    std::string log() { return rt::fromGb18030(readFile("err_info.txt")); }
};

TEST_F(ErrorWindowTest, NothingToReportClosesAtOnceAndLogsNothing) {
    // The result is 1 here as well as after a window was shown, so it does not tell the two apart;
    // the absence of window and file does.
    EXPECT_EQ(f_error_trap(tx.get()), 1);
    EXPECT_EQ(application.findWindow("w_error_trap"), nullptr);
    EXPECT_FALSE(std::filesystem::exists("err_info.txt"));
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(ErrorWindowTest, FailedStatementIsShownAndLogged) {
    tx->Database = "MealDesk";
    tx->ServerName = "deskhost";
    // A statement that really fails fills in the code, database code and text together; the record
    // is compared with what the transaction then holds.
    tx->execute("insert into no_such_table values (1)");
    ASSERT_EQ(tx->SQLCode, -1);
    Shown shown;
    expectWindow(shown);
    EXPECT_EQ(f_error_trap(tx.get()), 1);
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.record["errornum"], "0");
    EXPECT_EQ(shown.record["SQLCA_error"], "-1");
    EXPECT_EQ(shown.record["SQLDBCA_error"], std::to_string(tx->SQLDBCode));
    EXPECT_EQ(shown.record["SQLTEXT_error"], tx->SQLErrText);
    // The names are not shown as they were set: the database name is put in lower case and the
    // server name in upper case.
    EXPECT_EQ(shown.record["database_error"], "mealdesk");
    EXPECT_EQ(shown.record["server_name_error"], "DESKHOST");
    EXPECT_EQ(shown.record["APPLICATION_ERROR"], "APPLICATION");
    EXPECT_EQ(shown.record["UserID"], rt::userName());
    EXPECT_EQ(application.findWindow("w_error_trap"), nullptr);  // continue closed it
    // The log holds the report exactly as the window keeps it, closed by one more line end.
    EXPECT_EQ(log(), shown.report + "\r\n");
    // On disk the report is in the Chinese code page: its labels are GBK bytes, not UTF-8.
    const std::string raw = readFile("err_info.txt");
    EXPECT_NE(raw.find("\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB : "), std::string::npos);  // 错误代码
    EXPECT_EQ(raw.find("错误代码"), std::string::npos);
}

TEST_F(ErrorWindowTest, ErrorNumbersAndDatabaseCodesGetTheirTranslations) {
    struct Case {
        int number;
        long dbCode;
        const char* messageEnd;
        const char* dbEnd;
    };
    const Case cases[] = {
        {1004, 0, "  译文: 对象没有被提及 !", ""},
        {1008, 0, "  译文: 数据窗口没有指定的行号或列号（列名）!", ""},
        {1014, 0, "  译文: 数据窗口列的数据类型和 GetItem 类函数不匹配 !", ""},
        {0, 1105, "", "  译文: 数据库日志满,请通知系统管理员清日志!"},
        {0, 2627, "", "  译文: 您新增的记录已存在，插入失败! 也许是网络冲突，请您稍后再做此项操作。"},
        {0, -932, "", "  译文: 请检查网络是否正常工作!"},
        {0, 10004, "", "  译文: 请检查数据库是否正常工作!"},
        {0, 999, "", "  译文: 请检查服务器是否正常工作!"},
        {1001, -193, "", ""},
    };
    for (const Case& c : cases) {
        rt::ErrorObject& e = rt::errorObject();
        // The Error object is global and the window writes its translated text back into it, so
        // each case starts from a cleared one.
        e.clear();
        e.number = c.number;
        e.text = "出错了";
        // A case with a database code sets the transaction to failed; the others leave it clean
        // and are reported for their error number alone. The last case has both, neither with a
        // translation, and must still be shown.
        tx->SQLCode = c.dbCode ? -1 : 0;
        tx->SQLDBCode = c.dbCode;
        tx->SQLErrText = "db text";
        // A new record for each case, so that seen cannot be left over from the one before.
        Shown shown;
        expectWindow(shown);
        f_error_trap(tx.get());
        ASSERT_TRUE(shown.seen) << c.number << " " << c.dbCode;
        // The translation is added after the original text: number 1004 turns "出错了" into "出错了  译文:
        // 对象没有被提及 !".
        EXPECT_EQ(shown.record["message"], std::string("出错了") + c.messageEnd);
        EXPECT_EQ(shown.record["SQLTEXT_error"], std::string("db text") + c.dbEnd);
        // The Error object keeps the longer text; the transaction's own text is unchanged.
        EXPECT_EQ(e.text, std::string("出错了") + c.messageEnd);
        EXPECT_EQ(tx->SQLErrText, "db text");
    }
}

TEST_F(ErrorWindowTest, ReportBlockHasItsSeventeenLinesAndAppends) {
    rt::ErrorObject& e = rt::errorObject();
    e.number = 1008;
    // With no text of its own, the message line is the translation alone. Its two leading spaces
    // follow the one after the colon, which makes the three spaces expected below.
    e.text = "";
    e.windowMenu = "w_sale";
    e.object = "dw_1";
    e.objectEvent = "clicked";
    e.line = 12;
    tx->Database = "MealDesk";
    tx->ServerName = "host";
    tx->SQLCode = -1;
    tx->SQLDBCode = -193;
    tx->SQLErrText = "UNIQUE constraint failed";
    Shown first, second;
    expectWindow(first);
    f_error_trap(tx.get());
    std::vector<std::string> lines = crlfLines(first.report);
    // Seventeen line ends cut the text into eighteen pieces, the last of them empty.
    ASSERT_EQ(lines.size(), 18u);  // 17 lines, the last one ending the block
    const std::string expected[] = {
        "",  // date checked below
        "       错误代码 : 1008",
        "       错误信息 :   译文: 数据窗口没有指定的行号或列号（列名）!",
        "SQL语句错误代码 : -1",
        " 数据库错误代码 : -193",
        " 数据库错误信息 : UNIQUE constraint failed",
        "      窗口/菜单 : w_sale",
        "           对象 : dw_1",
        "      事件/函数 : clicked",
        "           行号 : 12",
        "     应用程序名 : APPLICATION",
        "       数据库名 : mealdesk",
        "       服务器名 : HOST",
        "         用户名 : " + rt::upper(rt::userName()),
        "",
        "        **********************************************",
        "",
        "",
    };
    // The date comes from the clock, so just its label is compared and the loop below starts at
    // the second line.
    EXPECT_EQ(lines[0].rfind("       日期时间 : ", 0), 0u);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    // Every label is eighteen bytes in the code page the program counts in.
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(rt::len(lines[i].substr(0, lines[i].find(" : ") + 3)), 18) << i;

    // The first call left its translation in the Error object; a new text makes the second report
    // differ from the first.
    e.text = "second";
    expectWindow(second, "cb_exit");
    f_error_trap(tx.get());
    // The second report is added behind the first, and leaving by the exit button logs just as
    // continue does.
    EXPECT_EQ(log(), first.report + "\r\n" + second.report + "\r\n");
}

TEST(ReportDateTime, DateMaskAndTwelveHourClock) {
    // Hour 21 becomes 9 pm. The month, day and hour carry no leading zero, while minutes and
    // seconds keep two digits.
    EXPECT_EQ(error_lib::reportDateTime(*rt::DateTime::parse("2026-12-06 21:05:09")), "2026年12月6日     9:05:09 pm");
    // Midnight is hour 0 and has to read 12 am; the third case is its counterpart, noon, which
    // stays 12 and turns to pm.
    EXPECT_EQ(error_lib::reportDateTime(*rt::DateTime::parse("2006-01-30 00:30:00")), "2006年1月30日     12:30:00 am");
    EXPECT_EQ(error_lib::reportDateTime(*rt::DateTime::parse("2006-10-03 12:00:01")), "2006年10月3日     12:00:01 pm");
}

// The key is found in either case, as PWD or Password, but not as the tail of a longer word such
// as NOPWD. The value runs to the next semicolon or the closing quote; braces may hold a semicolon
// ("{pa;ss}") and a doubled quote does not end it. Whatever its length, even zero, it becomes six
// stars, so the result does not show how long it was. The key is kept as written, including a
// space before the equals sign.
TEST(MaskPasswords, EveryPwdValueIsMasked) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ConnectString='DSN=mealdesk;UID=dba;PWD=secret'", "ConnectString='DSN=mealdesk;UID=dba;PWD=******'"},
        {"ConnectString='DSN=x;pwd=a;UID=u'", "ConnectString='DSN=x;pwd=******;UID=u'"},
        {"ConnectString='PwD = s3;DatabaseFile=a.db'", "ConnectString='PwD =******;DatabaseFile=a.db'"},
        {"ConnectString='DSN=dine;UID=dba;PWD={pa;ss}'", "ConnectString='DSN=dine;UID=dba;PWD=******'"},
        {"ConnectString='DSN=dine;UID=dba;PWD='", "ConnectString='DSN=dine;UID=dba;PWD=******'"},
        {"ConnectString='DSN=a;NOPWD=keep'", "ConnectString='DSN=a;NOPWD=keep'"},
        {"PWD=x", "PWD=******"},
        {"ConnectString='DSN=a;Password=p1;UID=u'", "ConnectString='DSN=a;Password=******;UID=u'"},
        {"", ""},
        // Quotes of the password doubled inside the quoted parameter stay masked with it.
        {"connectstring='dsn=mealdesk;uid=u;pwd=it''s'", "connectstring='dsn=mealdesk;uid=u;pwd=******'"},
        {"connectstring='pwd=a''''b;uid=u'", "connectstring='pwd=******;uid=u'"},
        {"ConnectString=\"PWD=x\"\"y\",UID='u'", "ConnectString=\"PWD=******\",UID='u'"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_lib::maskConnectPasswords(c.in), c.out) << c.in;
}

TEST_F(ErrorWindowTest, DoubleClickWritesTheDefaultTransactionsSettingsMasked) {
    tx->DBMS = "ODBC";
    tx->Database = "mealdesk";
    tx->LogId = "clerk";
    tx->LogPass = "logsecret";
    tx->ServerName = "host";
    tx->UserId = "dba";
    // An empty password is written as six stars too, so the file does not show whether one is set.
    tx->DBPass = "";
    tx->Lock = "RC";
    tx->DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=mealdesk.db;UID=dba;PWD=sql'";
    rt::sql::Transaction other;  // the report is of another transaction
    other.SQLCode = -1;
    other.DBParm = "ConnectString='PWD=other'";
    driver.onModal("w_error_trap", [](rt::Window& w) {
        // Two double-clicks show that the settings are added to the file each time, not
        // overwritten.
        w.triggerEvent("doubleclicked");
        w.triggerEvent("doubleclicked");
        rt::close(w);
    });
    f_error_trap(&other);
    std::string settings = rt::fromGb18030(readFile("app_ini.txt"));
    const std::string block =
        " \t \r\n"
        "        **********************************************\t\r\n"
        " \t \r\n"
        "       sqlca.DBMS : ODBC\t\r\n"
        "    sqlca.Database: mealdesk\t\r\n"
        "      sqlca.LogID : clerk\t\r\n"
        "    sqlca.LogPass : ******\t\r\n"
        " sqlca.ServerName : host\t\r\n"
        "     sqlca.UserID : dba\t\r\n"
        "     sqlca.DBPass : ******\t\r\n"
        "       sqlca.Lock : RC\t\r\n"
        "     sqlca.DbParm : ConnectString='DSN=mealdesk;DatabaseFile=mealdesk.db;UID=dba;PWD=******'\t\r\n"
        " \t \r\n"
        "        **********************************************\t\r\n"
        " \t \r\n";
    // The whole file is compared, so this also proves that nothing of the reported transaction,
    // such as its PWD=other, got in.
    EXPECT_EQ(settings, block + block);
    EXPECT_EQ(settings.find("logsecret"), std::string::npos);
    // Searched with its closing quote, because plain "sql" is part of every sqlca label.
    EXPECT_EQ(settings.find("sql'"), std::string::npos);
    EXPECT_TRUE(driver.messages().empty());
    // Labels of the settings are twenty bytes.
    for (const std::string& l : crlfLines(block))
        if (l.find("sqlca.") != std::string::npos) {
            // Takes the label up to the colon and the space after it, if there is one.
            // "sqlca.Database:" has no space before its colon and makes up for it with its indent:
            // 4 + 14 + 2 is 20, as is 7 + 10 + 3 for the DBMS line.
            EXPECT_EQ(rt::len(l.substr(0, l.find(':') + (l[l.find(':') + 1] == ' ' ? 2 : 1))), 20) << l;
        }
}

TEST_F(ErrorWindowTest, LogFileThatCannotBeWrittenDoesNotStopTheWindow) {
    // A folder of that name makes opening the file for writing fail without relying on file
    // permissions.
    std::filesystem::create_directory("err_info.txt");  // a folder where the file should be
    tx->SQLCode = -1;
    Shown shown;
    expectWindow(shown);
    f_error_trap(tx.get());
    EXPECT_TRUE(shown.seen);
    // The report is complete although it could not be saved: the operator still gets to see it.
    EXPECT_FALSE(shown.report.empty());
}

TEST_F(ErrorWindowTest, ScrollFollowsFocusClicksAndTicks) {
    tx->SQLCode = -1;
    driver.onModal("w_error_trap", [this](rt::Window& w) {
        auto& t = dynamic_cast<w_error_trap&>(w);
        // Read from the window instead of being written here, so the test holds for whatever
        // interval the window uses; it must be above zero for the timer checks to mean anything.
        const double interval = t.idc_scroll_interval.toDouble();
        ASSERT_GT(interval, 0);
        EXPECT_EQ(application.timerInterval(t), 0);  // not started at open
        t.dw_error->triggerEvent("getfocus");
        EXPECT_EQ(application.timerInterval(t), interval);
        t.dw_error->triggerEvent("losefocus");
        EXPECT_EQ(application.timerInterval(t), 0);
        t.dw_error->triggerEvent("getfocus");
        t.dw_error->triggerEvent("clicked");  // pause
        // The zero interval is itself the sign of the pause, so the real one has to be kept
        // elsewhere until the next click brings it back.
        EXPECT_TRUE(t.idc_scroll_interval.isZero());
        EXPECT_EQ(application.timerInterval(t), 0);
        t.dw_error->triggerEvent("clicked");  // resume with the saved interval
        EXPECT_EQ(t.idc_scroll_interval.toDouble(), interval);
        EXPECT_EQ(application.timerInterval(t), interval);
        // a tick scrolls: the grid of one short record has nothing to scroll, so it starts over at 1
        t.il_scroll_position = 5;
        // Moves the program's clock by exactly one interval, so that one tick falls due without
        // waiting.
        application.advanceTime(interval);
        EXPECT_EQ(t.il_scroll_position, 1);
        t.dw_error->triggerEvent("rbuttondown");
        // The right button stops the timer but keeps the interval, unlike the pause by a click,
        // which sets it to zero.
        EXPECT_EQ(application.timerInterval(t), 0);
        EXPECT_EQ(t.idc_scroll_interval.toDouble(), interval);
        t.il_scroll_position = 9;
        // From 9, with 10 passed, the position goes to 13. The next call finds 13 beyond 10 and
        // starts over at 1, so a position may pass the given value once before it returns to the
        // top.
        t.wf_scroll_step(10);
        EXPECT_EQ(t.il_scroll_position, 13);
        t.wf_scroll_step(10);
        EXPECT_EQ(t.il_scroll_position, 1);
        // Scrolling by hand takes the event's position over, so the automatic scroll goes on from
        // where the operator left it.
        t.dw_error->triggerEvent("scrollvertical", {rt::Value(7)});
        EXPECT_EQ(t.il_scroll_position, 7);
        // print moves the focus to continue and prints nothing
        rt::user::click(*t.cb_print);
        EXPECT_EQ(t.focusedControl(), t.cb_continue);
        EXPECT_TRUE(t.isValid());
        rt::user::click(*t.cb_exit);
        EXPECT_EQ(application.timerInterval(t), 0);
    });
    f_error_trap(tx.get());
    EXPECT_EQ(application.findWindow("w_error_trap"), nullptr);
}

TEST_F(ErrorWindowTest, GridErrorsInsideTheWindowAreNotReportedAgain) {
    tx->SQLCode = -1;
    int opened = 0;
    driver.onModal("w_error_trap", [&](rt::Window& w) {
        ++opened;
        auto& t = dynamic_cast<w_error_trap&>(w);
        // The result 1 suppresses the engine's own box. The error is kept in the global Error
        // object, as number 5 with its own text, instead of opening a second window over the
        // first.
        EXPECT_EQ(t.dw_error->triggerEvent("dberror", {rt::Value(-1), rt::Value("x"), rt::Value(""), rt::Value(0), rt::Value(1)}).value, 1);
        EXPECT_EQ(rt::errorObject().number, 5);
        EXPECT_EQ(rt::errorObject().text, "The value entered is not a date.");
        rt::close(w);
    });
    f_error_trap(tx.get());
    // Still one: the error raised inside the handler did not open the window again.
    EXPECT_EQ(opened, 1);
}

}  // namespace
