// The operation-log viewer: the lines listed newest first, the clearing in one unit leaving the line of the
// operator who cleared, and a failing clearing told after its rollback with the log as it was.
#include "sa_fixture.h"

#include "sysadmin/w_see_howdo.h"

namespace satest {
namespace {

class LogViewerTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        loginAs("admin");
        exec("insert into operation_log (操作员, 操作时间, 操作内容) values ('amy', '2026-01-01 08:00:00', '开台'), "
             "('bob', '2026-01-02 08:00:00', '结帐')");
    }
};

TEST_F(LogViewerTest, ListsTheLinesAndClearingLeavesTheOperatorsLine) {
    auto w = rt::open("w_see_howdo").cast<sysadmin::w_see_howdo>();
    ASSERT_EQ(w->dw_1->RowCount(), 2);
    EXPECT_EQ(w->dw_1->GetItemString(1, "操作员"), "bob");
    tx->failNthStatement(2, 10);
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->title, "清除日志");
    EXPECT_EQ(lastMessage()->text.rfind("清除日志发生错误,错误原因:", 0), 0u);
    EXPECT_EQ(count("select count(*) from operation_log"), 2);
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->text, "清除日志完毕");
    EXPECT_EQ(text("select 操作员 || '/' || 操作内容 from operation_log"), "admin/清除日志");
    EXPECT_EQ(w->dw_1->RowCount(), 1);
}

}  // namespace
}  // namespace satest
