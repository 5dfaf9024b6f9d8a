// A check-out killed in the middle: a child process runs the check-out and is killed after a chosen
// statement of the closing; reopened, the database holds the bill either fully open or fully closed.
#include "co_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/core/user.h"

namespace cotest {
namespace {

TEST_F(CheckoutTest, KilledMidCheckOutLeavesTheBillFullyOpenOrFullyClosed) {
    merge("A07", "A03");
    const auto open = deskState();
    std::vector<std::string> closed;
    for (int killAfter = 1;; ++killAfter) {
        SCOPED_TRACE("killed after statement " + std::to_string(killAfter));
        // The child gets a connection of its own; none is carried over the fork.
        ASSERT_EQ(tx->disconnect(), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            rt::sql::Transaction child;
            child.Database = (dir / "mealdesk.db").string();
            if (child.connect() != 0) _exit(3);
            sqlite3_create_function_v2(child.handle(), "getdate", 0, SQLITE_UTF8, nullptr, tstest::fixedGetdate, nullptr,
                                       nullptr, nullptr);
            corefun::setSQLCA(&child);
            tableservice::setClosingStatementHook([killAfter](int n) {
                if (n == killAfter) kill(getpid(), SIGKILL);
            });
            driver.setFailureHandler([](const std::string&) { _exit(4); });
            Window& w = openCheckout("A03");
            driver.answer("yes");
            driver.answer("no");
            rt::user::click(*w.cb_20);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_EQ(tx->connect(), 0);
        const auto now = deskState();
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            EXPECT_EQ(now, open);  // nothing of the half-done closing survived
            continue;
        }
        // The child got past every statement: the check-out is complete.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_GE(killAfter, 8);  // it ran the open-time read, five lines, the row and the group statements
        EXPECT_EQ(count("select count(*) from bill where 主单餐台 in ('A03', 'A07')"), 0);
        EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 in ('A03', 'A07')"), 0);
        EXPECT_EQ(count("select count(*) from bill_history where 单号 like '261216%'"), 5);
        EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 1);
        EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 in ('A03', 'A07') and 餐台状态 = '可供'"), 2);
        break;
    }
}

}  // namespace
}  // namespace cotest
