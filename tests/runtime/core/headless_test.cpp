/*
 * Checks the headless driver that stands in for the screen: message boxes and dialogs take their
 * replies from a script and are recorded for inspection. Replies must be queued before the call
 * that uses them and are consumed in order. A box without a fitting reply is reported as a failure
 * and falls back to its default button, so a test never waits for a person.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;

class HeadlessTest : public CoreTest {};

TEST_F(HeadlessTest, MessageBoxesAreAnsweredFromTheScriptAndRecorded) {
    // The first box takes 2 and the second takes 3, which is valid there because YesNoCancel has
    // three buttons.
    driver.answer(2);
    driver.answer(3);
    EXPECT_EQ(rt::messageBox("退出窗口", "您真的要退出吗?", rt::Icon::Question, rt::Buttons::YesNo, 2), 2);
    EXPECT_EQ(rt::messageBox("退出提示", "是否要进行保存?", rt::Icon::Information, rt::Buttons::YesNoCancel), 3);
    ASSERT_EQ(driver.messages().size(), 2u);
    const rt::MessageRecord& m = driver.messages()[0];
    EXPECT_EQ(m.title, "退出窗口");
    EXPECT_EQ(m.text, "您真的要退出吗?");
    EXPECT_EQ(m.icon, rt::Icon::Question);
    EXPECT_EQ(m.buttons, rt::Buttons::YesNo);
    EXPECT_EQ(m.defaultButton, 2);
    EXPECT_TRUE(m.answered);
    EXPECT_EQ(driver.pendingAnswers(), 0u);
}

TEST_F(HeadlessTest, AnUnscriptedBoxFailsLoudlyAndTakesTheDefault) {
    // Without this the fixture's failure handler would turn the expected driver failure into a
    // failed test.
    expectFailures = true;
    EXPECT_EQ(rt::messageBox("提问:", "<A01>确实要结帐吗?", rt::Icon::Question, rt::Buttons::YesNo, 2), 2);
    ASSERT_EQ(driver.failures().size(), 1u);
    EXPECT_NE(driver.failures()[0].find("确实要结帐吗"), std::string::npos);
    EXPECT_FALSE(driver.messages()[0].answered);
    // An answer that does not fit the box is a failure too.
    driver.answer(3);
    // The box has a single button, so 3 is out of range; the call returns 1 and the failure count
    // rises from one to two.
    EXPECT_EQ(rt::messageBox("提示", "加钟成功."), 1);
    EXPECT_EQ(driver.failures().size(), 2u);
}

TEST_F(HeadlessTest, FileFolderAndPrintDialogs) {
    driver.answerFileSave("/tmp/report.xls");
    // Serves the getFileOpenName call below, which then returns 0 and leaves the caller's path as
    // it was.
    driver.cancelFileDialog();
    driver.answerFolder("/tmp/backup");
    rt::PrintDialogRequest choice;
    choice.copies = 2;
    choice.pageRange = "1-3";
    driver.answerPrint(1, choice);
    std::string path, name;
    EXPECT_EQ(rt::getFileSaveName("另存为", path, name, "xls", "Excel文件 (*.xls),*.xls"), 1);
    EXPECT_EQ(path, "/tmp/report.xls");
    // The name is the last part of the chosen path.
    EXPECT_EQ(name, "report.xls");
    std::string p2 = "keep", n2;
    EXPECT_EQ(rt::getFileOpenName("打开", p2, n2), 0);
    EXPECT_EQ(p2, "keep");
    std::string folder;
    EXPECT_EQ(rt::getFolder("备份到", folder), 1);
    EXPECT_EQ(folder, "/tmp/backup");
    rt::PrintDialogRequest r;
    r.title = "打印";
    // The request is both input and output: the scripted copies and page range are written into r.
    EXPECT_EQ(rt::printDialog(r), 1);
    EXPECT_EQ(r.copies, 2);
    EXPECT_EQ(r.pageRange, "1-3");
    ASSERT_EQ(driver.dialogs().size(), 4u);
    EXPECT_EQ(driver.dialogs()[0].kind, "save");
    EXPECT_EQ(driver.dialogs()[1].kind, "open");
}

TEST_F(HeadlessTest, BeepAndPointerAreRecorded) {
    rt::beep(2);
    EXPECT_EQ(driver.beeps(), 2);
    // setPointer returns the pointer that was in force before the call.
    EXPECT_EQ(rt::setPointer(rt::Pointer::HourGlass), rt::Pointer::Arrow);
    EXPECT_EQ(application.pointer(), rt::Pointer::HourGlass);
    rt::NonVisualObject o;
    EXPECT_EQ(rt::handle(&o), o.handle());
    EXPECT_NE(o.handle(), 0);
    // Zero stands for "no object", which is why a live object's handle has to differ from it.
    EXPECT_EQ(rt::handle(nullptr), 0);
}

}  // namespace

namespace {

class HeadlessNamesTest : public coretest::CoreTest {};

TEST_F(HeadlessNamesTest, AnswersByButtonNameFitTheBox) {
    struct Case {
        const char* name;
        rt::Buttons buttons;
        int expected;
    };
    // The expected number is the button's position in that box, so "cancel" is 2 in OKCancel but 3
    // in YesNoCancel. Case is ignored.
    const Case cases[] = {
        {"ok", rt::Buttons::OK, 1},          {"Cancel", rt::Buttons::OKCancel, 2},
        {"no", rt::Buttons::YesNo, 2},       {"cancel", rt::Buttons::YesNoCancel, 3},
        {"retry", rt::Buttons::RetryCancel, 1}, {"ignore", rt::Buttons::AbortRetryIgnore, 3},
    };
    for (const auto& c : cases) {
        driver.answer(std::string(c.name));
        EXPECT_EQ(rt::messageBox("t", "x", rt::Icon::Question, c.buttons), c.expected) << c.name;
    }
    expectFailures = true;
    // OKCancel has no "yes" button, so the answer is refused and the default, 2, is returned.
    driver.answer(std::string("yes"));
    EXPECT_EQ(rt::messageBox("t", "x", rt::Icon::Information, rt::Buttons::OKCancel, 2), 2);
    EXPECT_EQ(driver.failures().size(), 1u);
}

}  // namespace
