// Sending the error report by mail through a sendmail-compatible program.
#include <sys/stat.h>

#include <fstream>

#include "error/f_error_trap.h"
#include "error/w_error_mail_address.h"
#include "error/w_error_trap.h"
#include "tests/corefun/cf_fixture.h"

namespace {

// Runs the error report from f_error_trap through to a mail program that is a shell script in the
// test's own directory. The script leaves its arguments and input in files there, so a test can
// check what was sent, or that nothing was.
class MailTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        error_lib::registerClasses();
        // The failure is set by hand on the transaction, so no statement has to go wrong first.
        tx->SQLCode = -1;
        tx->SQLErrText = "disk I/O error";
    }
    // The mail program is set by a free function and outlives the fixture, so it is put back for
    // the tests that follow.
    void TearDown() override { error_lib::setMailProgram("/usr/sbin/sendmail"); }

    // A stand-in mail program: records its arguments and its input, exits with `status`.
    std::string fakeMailer(int status) {
        std::string path = (dir_ / "fake-sendmail").string();
        std::ofstream f(path);
        // The shell creates mail.out as soon as the script runs, even for empty input, so a
        // missing file means the program was never started.
        f << "#!/bin/sh\necho \"$@\" > \"" << (dir_ / "mail.args").string() << "\"\ncat > \""
          << (dir_ / "mail.out").string() << "\"\nexit " << status << "\n";
        // Closing flushes the script and gives up the write handle; running a file still open for
        // writing can fail.
        f.close();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Presses the mail button; `address` (nullptr = cancel) answers the address dialog.
    void mail(const char* address) {
        if (address) {
            driver.onModal("w_error_mail_address", [address](rt::Window& w) {
                auto& d = dynamic_cast<error_lib::w_error_mail_address&>(w);
                rt::user::type(*d.sle_address, address);
                rt::user::click(*d.cb_ok);
            });
        } else {
            driver.onModal("w_error_mail_address", [](rt::Window& w) {
                rt::user::click(*dynamic_cast<error_lib::w_error_mail_address&>(w).cb_cancel);
            });
        }
        // Handlers and the answer are queued before f_error_trap, because the windows open and
        // close inside that call. The report text is copied out here, while its window still
        // exists.
        driver.onModal("w_error_trap", [this](rt::Window& w) {
            auto& t = dynamic_cast<error_lib::w_error_trap&>(w);
            report = t.is_report_text;
            rt::user::click(*t.cb_1);
            EXPECT_TRUE(t.isValid());  // the window stays for another try
            rt::user::click(*t.cb_continue);
        });
        driver.answer(1);
        f_error_trap(tx.get());
    }
    void expectMessage(const char* title, const char* text) {
        ASSERT_EQ(driver.messages().size(), 1u);
        EXPECT_EQ(driver.messages()[0].title, title);
        EXPECT_EQ(driver.messages()[0].text, text);
        EXPECT_EQ(driver.messages()[0].icon, rt::Icon::Information);
        EXPECT_EQ(driver.messages()[0].buttons, rt::Buttons::OK);
    }
    std::string report;
};

TEST_F(MailTest, SendsTheReportToTheChosenRecipients) {
    error_lib::setMailProgram(fakeMailer(0));
    mail("ops@example.com; boss@example.com");
    expectMessage("邮件发送", "邮件发送成功!");
    std::string sent = readFile((dir_ / "mail.out").string());
    EXPECT_EQ(sent.rfind("To: ops@example.com, boss@example.com\r\n", 0), 0u) << sent;
    EXPECT_EQ(sent.find("Subject:"), std::string::npos);
    // An empty report would match the end of any message, so it is ruled out before the
    // comparison.
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(sent.substr(sent.size() - report.size()), report);
    EXPECT_EQ(readFile((dir_ / "mail.args").string()), "-t -i\n");
}

TEST_F(MailTest, WithoutAMailProgramLogonFails) {
    error_lib::setMailProgram((dir_ / "no-such-program").string());
    driver.onModal("w_error_trap", [](rt::Window& w) {
        auto& t = dynamic_cast<error_lib::w_error_trap&>(w);
        rt::user::click(*t.cb_1);
        rt::user::click(*t.cb_continue);
    });
    driver.answer(1);
    f_error_trap(tx.get());
    expectMessage("邮件登录", "邮件登录失败!");
}

TEST_F(MailTest, CancelledOrUnusableAddressesSendNothing) {
    error_lib::setMailProgram(fakeMailer(0));
    // The cast gives the list one element type, since a bare nullptr would not deduce as const
    // char*. The last entry pairs a good address with a bad one: the whole list is refused.
    for (const char* address : {static_cast<const char*>(nullptr), "", "-oQ/tmp@x.y", "a@b.c\nBcc: spy@x.y",
                                "no-at-sign", "two@@x.y", "x@y.z, \"name\" <q@r.s>"}) {
        // expectMessage wants exactly one message, so those of the round before are dropped.
        driver.clearRecords();
        mail(address);
        expectMessage("邮件地址", "邮件地址出错!");
        EXPECT_FALSE(std::filesystem::exists(dir_ / "mail.out")) << (address ? address : "(cancel)");
    }
}

TEST_F(MailTest, ProgramThatFailsIsReported) {
    // The script still takes in the whole message; only its nonzero exit status tells this run
    // from the successful one.
    error_lib::setMailProgram(fakeMailer(75));
    mail("ops@example.com");
    expectMessage("邮件发送", "邮件发送失败!");
}

}  // namespace
