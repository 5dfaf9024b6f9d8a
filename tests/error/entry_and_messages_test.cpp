// uf_error / f_error_trap, database-error and pipeline messages, and a list's failed save reaching the
// error window.
#include "error/f_dw_dberror.h"
#include "error/f_error_trap.h"
#include "error/w_error_trap.h"

#include "runtime/dw/controls.h"
#include "tests/corefun/cf_fixture.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace {

// Calls the program's error entry points and checks where each error ends up: in the error window,
// in a message box, in err_info.txt or nowhere. Windows and boxes are answered inside the call
// that opens them, so every handler or answer is set up before that call. One fixture registers
// the error window's classes, the other prepares a list whose current row and selection are known.
// The last test joins the two ways: a list's error that no message explains is passed on to the
// window.
class EntryTest : public cftest::ProgramTest {
protected:
    void SetUp() override { error_lib::registerClasses(); }
};

TEST_F(EntryTest, UfErrorShowsTheTextWithTheSharedTransaction) {
    // uf_error takes just a text, so the failure code has to come from the shared transaction;
    // this -1 is what makes the window open.
    tx->SQLCode = -1;
    tx->SQLErrText = "lost";
    std::string message, sqlca;
    // The handler runs while uf_error is still waiting. It copies what it needs into the test's
    // variables and then presses continue, which lets the call return.
    driver.onModal("w_error_trap", [&](rt::Window& w) {
        auto& t = dynamic_cast<error_lib::w_error_trap&>(w);
        message = t.dw_error->GetItemString(1, "message");
        sqlca = t.dw_error->GetItemString(1, "SQLCA_error");
        rt::user::click(*t.cb_continue);
    });
    uf_error("保存单据失败");
    EXPECT_EQ(message, "保存单据失败");
    EXPECT_EQ(sqlca, "-1");
    // The log is written in the Chinese code page, so it is converted before the search. The seven
    // spaces belong to the label, which is right-aligned.
    EXPECT_NE(rt::fromGb18030(readFile("err_info.txt")).find("       错误信息 : 保存单据失败\r\n"), std::string::npos);
}

TEST_F(EntryTest, UfErrorWithoutAnyCodeReportsNothingButKeepsTheText) {
    uf_error("无事发生");
    EXPECT_EQ(application.findWindow("w_error_trap"), nullptr);
    EXPECT_FALSE(std::filesystem::exists("err_info.txt"));
    // The text is stored in the global Error object even when neither an error number nor a
    // transaction code gives reason to report.
    EXPECT_EQ(rt::errorObject().text, "无事发生");
}

TEST_F(EntryTest, RunTimeErrorReachesTheWindowOnceInstalled) {
    error_lib::install();
    rt::Window probe;
    std::string number;
    int opened = 0;
    driver.onModal("w_error_trap", [&](rt::Window& w) {
        // Counted rather than flagged, so that a second window for the same error would fail the
        // test.
        ++opened;
        number = dynamic_cast<error_lib::w_error_trap&>(w).dw_error->GetItemString(1, "errornum");
        rt::close(w);
    });
    // The result type is spelled out because the body has no return statement: runtimeError leaves
    // the handler by itself.
    probe.on("ue_fail", [](rt::EventArgs&) -> long { rt::runtimeError(rt::kErrNullObject, "Null object reference"); });
    probe.triggerEvent("ue_fail");
    EXPECT_EQ(opened, 1);
    // The null-object error carries number 1004, for which the window has a translation; the log
    // shows it after the original text, separated by two spaces.
    EXPECT_EQ(number, "1004");
    EXPECT_NE(rt::fromGb18030(readFile("err_info.txt")).find("Null object reference  译文: 对象没有被提及 !"), std::string::npos);
}

// A list of six empty rows with row 1 current and row 2 selected. The two differ on purpose: a
// test can tell whether a message moved the current row, the selection or neither.
class DbErrorTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        window = application.openObject(std::make_shared<rt::Window>());
        dw = window->add<rt::dw::DataWindow>("dw_1");
        dw->setTabOrder(10);
        ASSERT_EQ(dw->Create(kList), 1);
        for (int i = 0; i < 6; ++i) dw->InsertRow(0);
        dw->SetRow(1);
        dw->SelectRow(2, true);
    }
    static constexpr const char* kList = R"DW(release 9;
datawindow(units=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=80 )
table(column=(type=char(10) name=code dbname="code" ) )
column(band=detail id=1 x="9" y="4" height="72" width="288" tabsequence=10 name=code )
)DW";
    // Collects the selected rows in ascending order: each call looks beyond the row given, and 0
    // ends the search. With rows 2 and 5 selected the calls give 2, 5 and 0, so the result is {2,
    // 5}.
    std::vector<long> selected() {
        std::vector<long> out;
        for (long r = dw->GetSelectedRow(0); r > 0; r = dw->GetSelectedRow(r)) out.push_back(r);
        return out;
    }
    rt::Ref<rt::Window> window;
    rt::dw::DataWindow* dw = nullptr;
};

TEST_F(DbErrorTest, KnownCodesShowTheirMessage) {
    struct Case {
        long code;
        const char* title;
        std::string text;
        rt::Icon icon;
    };
    const Case cases[] = {
        {10005, "提示!", "数据库连接失败!", rt::Icon::Information},
        {10025, "提示!", "网络故障，请与数据库管理员联系!", rt::Icon::Information},
        {547, "提示!", "此表中的数据已被用，不能被删除!", rt::Icon::Information},
    };
    for (const Case& c : cases) {
        // Forgets the boxes of the previous case, so that the count of one below belongs to this
        // call.
        driver.clearRecords();
        driver.answer(1);
        // A result of 1 says the code was explained to the operator. Row 5 is passed in, yet for
        // these codes neither the current row nor the selection follows it.
        EXPECT_EQ(f_dw_dberror(c.code, *dw, 5), 1);
        ASSERT_EQ(driver.messages().size(), 1u);
        EXPECT_EQ(driver.messages()[0].title, c.title);
        EXPECT_EQ(driver.messages()[0].text, c.text);
        EXPECT_EQ(driver.messages()[0].icon, c.icon);
        EXPECT_EQ(driver.messages()[0].buttons, rt::Buttons::OK);
        // the list is untouched
        EXPECT_EQ(dw->GetRow(), 1);
        EXPECT_EQ(selected(), std::vector<long>{2});
    }
}

TEST_F(DbErrorTest, DuplicateCodeSelectsExactlyTheRow) {
    driver.answer(1);
    EXPECT_EQ(f_dw_dberror(2627, *dw, 5), 1);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].title, "警告!");
    EXPECT_EQ(driver.messages()[0].text, "对不起，编码重复，请重新录入!");
    EXPECT_EQ(driver.messages()[0].icon, rt::Icon::StopSign);
    // The earlier selection of row 2 is dropped, leaving the duplicate row alone selected.
    EXPECT_EQ(selected(), std::vector<long>{5});
}

TEST_F(DbErrorTest, MissingCodeMakesTheRowCurrentAndFocusesTheList) {
    driver.answer(1);
    EXPECT_EQ(f_dw_dberror(515, *dw, 3), 1);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].title, "提示:Primary!");
    EXPECT_EQ(driver.messages()[0].text, "第 3 行缺少编码!");
    // Here it is the current row that moves, from 1 to 3, and the selection stays on row 2: the
    // reverse of what a duplicate code does.
    EXPECT_EQ(dw->GetRow(), 3);
    EXPECT_TRUE(dw->hasFocus());
    EXPECT_EQ(selected(), std::vector<long>{2});
}

TEST_F(DbErrorTest, OtherCodesShowNothing) {
    // The last entry is an empty optional, a null code. The type is written out for each entry
    // because a braced list in a loop needs one common type. For all three the result 0 tells the
    // caller that nothing was shown.
    for (std::optional<long> code : {std::optional<long>(-193), std::optional<long>(0), std::optional<long>()}) {
        EXPECT_EQ(f_dw_dberror(code, *dw, 4), 0);
    }
    EXPECT_TRUE(driver.messages().empty());
    EXPECT_EQ(dw->GetRow(), 1);
}

TEST_F(EntryTest, PipelineCodesAndTheirTexts) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {-1, "数据管道打开失败!"},  {-2, "列太多!"},           {-3, "目标表已经存在!"},
        {-4, "源表不存在!"},        {-5, "连接错误!"},         {-6, "错误的检索变元!"},
        {-7, "列不匹配!"},          {-8, "源数据库中有致命的SQL错误!"},
        {-9, "目数据库标中有致命的SQL错误!"},                  {-10, "超出了最大的错误数!"},
        {-12, "表语法错!"},         {-13, "没有提供必需的键标!"}, {-15, "管道操作已经进行!"},
        {-16, "源数据库中有错误!"}, {-17, "目标数据库中有错误!"}, {-18, "目标数据库是只读的!"},
        {-11, ""},                  {-14, ""},                  {0, ""},
        {2, ""},                    {-19, ""},
    };
    // Codes without a text of their own (-11, -14, 0, 2, -19) still bring up the box. For -2 it
    // reads "列太多!  错误号: -2 ."; for 0 just the two spaces and "错误号: 0 .".
    for (const Case& c : cases) {
        driver.clearRecords();
        driver.answer(1);
        f_pipeline_error(c.code);
        ASSERT_EQ(driver.messages().size(), 1u) << c.code;
        EXPECT_EQ(driver.messages()[0].title, "数据管道错误");
        EXPECT_EQ(driver.messages()[0].text, std::string(c.text) + "  错误号: " + std::to_string(c.code) + " .");
        EXPECT_EQ(driver.messages()[0].icon, rt::Icon::Information);
    }
    driver.clearRecords();
    // Code 1 and a null code are the silent ones, in contrast to 0 and 2 above.
    f_pipeline_error(1);
    f_pipeline_error(std::nullopt);
    EXPECT_TRUE(driver.messages().empty());
}

// A list whose database error is explained when the code is known and reported to the error window
// otherwise: what the program's lists do in their "dberror" event.
TEST_F(EntryTest, SqlErrorOfAListSaveReachesTheErrorWindow) {
    // This row occupies key 01, so saving a second 01 from the list breaks the table's unique key.
    exec("insert into room_type values ('01', '大厅')");
    auto window = application.openObject(std::make_shared<rt::Window>());
    auto* dw = window->add<rt::dw::DataWindow>("dw_1");
    ASSERT_EQ(dw->Create(R"DW(release 9;
datawindow(units=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=80 )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=code dbname="room_type.餐厅类型编号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=name dbname="room_type.餐厅类型" )
 retrieve="select 餐厅类型编号, 餐厅类型 from room_type" update="room_type" updatewhere=0 updatekeyinplace=no )
)DW"), 1);
    dw->SetTransObject(tx.get());
    // Argument 0 is the database code and argument 4 the row. A 0 from f_dw_dberror means it
    // showed nothing, and then the shared transaction is reported instead. Returning 1 keeps the
    // engine from showing its own box.
    dw->on("dberror", [dw](rt::EventArgs& a) {
        if (f_dw_dberror(a.argLong(0), *dw, a.argLong(4)) == 0) f_error_trap(corefun::SQLCA());
        return 1L;
    });
    long row = dw->InsertRow(0);
    dw->SetItem(row, "code", rt::Value("01"));
    dw->SetItem(row, "name", rt::Value("包厢"));
    std::map<std::string, std::string> shown;
    driver.onModal("w_error_trap", [&](rt::Window& w) {
        auto& t = dynamic_cast<error_lib::w_error_trap&>(w);
        for (const char* c : {"SQLCA_error", "SQLDBCA_error", "SQLTEXT_error"}) shown[c] = t.dw_error->GetItemString(1, c);
        rt::user::click(*t.cb_continue);
    });
    rt::sql::UnitOfWork unit(*tx);
    EXPECT_EQ(dw->Update(), -1);
    EXPECT_EQ(shown["SQLCA_error"], "-1");
    // The duplicate arrives as -193, not as the 2627 that f_dw_dberror explains, so it takes the
    // way to the window.
    EXPECT_EQ(shown["SQLDBCA_error"], "-193");
    EXPECT_NE(shown["SQLTEXT_error"].find("UNIQUE"), std::string::npos) << shown["SQLTEXT_error"];
    std::string log = rt::fromGb18030(readFile("err_info.txt"));
    EXPECT_NE(log.find("SQL语句错误代码 : -1\r\n"), std::string::npos);
    EXPECT_NE(log.find(" 数据库错误代码 : -193\r\n"), std::string::npos);
    EXPECT_TRUE(driver.messages().empty());  // the engine's own box was suppressed
}

}  // namespace
