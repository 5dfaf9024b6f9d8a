/*
 * Follows a script failure from the line that raises it to the place where it is reported. An
 * error ends the running event handler, fills the shared rt::errorObject() and then calls the
 * system error handler, or shows a message box when none is set; the program goes on and later
 * events still work. The handlers installed here read the error object while they run and store
 * what they need in locals of the test.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;

// Two buttons are enough: one runs the failing code, the other shows that the window still answers
// afterwards.
struct w_err_test : rt::Window {
    rt::CommandButton* cb_fail;
    rt::CommandButton* cb_ok;
    w_err_test() {
        declareClass("w_err_test");
        cb_fail = add<rt::CommandButton>("cb_fail");
        cb_ok = add<rt::CommandButton>("cb_ok");
    }
};

class ErrorsTest : public CoreTest {
protected:
    ErrorsTest() { rt::registerClass<w_err_test>("w_err_test", "window"); }
};

TEST_F(ErrorsTest, RunTimeErrorsReachTheHandlerAndStopOnlyTheScript) {
    struct Case {
        const char* what;
        int number;
        std::function<void()> fail;
    };
    // The array rows count from 1, so with two elements both 3 and 0 are out of bounds. The closed
    // window is still held by a Ref, yet using it is reported as a null object. The last row asks
    // for cb_ok as a line edit although it is a button, and relies on the window opened in the
    // loop being the active one.
    const Case cases[] = {
        {"null object", rt::kErrNullObject,
         [] {
             rt::Ref<rt::Window> none;
             none->setTitle("x");
         }},
        {"closed window", rt::kErrNullObject,
         [] {
             rt::Ref<rt::Window> w = rt::open("window");
             rt::close(*w);
             w->setTitle("x");
         }},
        {"bad array index", rt::kErrArrayBounds,
         [] {
             std::vector<int> v{1, 2};
             rt::checkedAt(v, 3) = 5;
         }},
        {"index zero", rt::kErrArrayBounds,
         [] {
             std::vector<int> v{1, 2};
             (void)rt::checkedAt(v, 0);
         }},
        {"division by zero", rt::kErrDivideByZero, [] { (void)rt::checkedDivide(10LL, 0LL); }},
        {"division by zero (double)", rt::kErrDivideByZero, [] { (void)rt::checkedDivide(1.5, 0.0); }},
        {"unknown class", rt::kErrUnknownClass, [] { rt::createObject("n_no_such_class"); }},
        {"control of another type", rt::kErrNullObject,
         [] { (void)rt::app().activeWindow()->controlAs<rt::SingleLineEdit>("cb_ok"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        std::vector<rt::ErrorObject> seen;
        // Copies the error object, because the object is shared and another error would overwrite
        // it.
        rt::setSystemErrorHandler([&] { seen.push_back(rt::errorObject()); });
        auto w = rt::open<w_err_test>("w_err_test");
        w->cb_fail->overrideEvent("clicked", [&](EventArgs&) {
            log.push_back("before");
            c.fail();
            log.push_back("after");
            return 0L;
        });
        w->cb_ok->overrideEvent("clicked", [&](EventArgs&) {
            log.push_back("still working");
            return 0L;
        });
        // The click counts as delivered even though its handler failed halfway; "after" never
        // reaches the log.
        EXPECT_TRUE(rt::user::click(*w->cb_fail));
        EXPECT_TRUE(rt::user::click(*w->cb_ok));
        EXPECT_EQ(log, (std::vector<std::string>{"before", "still working"}));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].number, c.number);
        EXPECT_FALSE(seen[0].text.empty());
        // The failing code names neither control, event nor window. The runtime fills these in
        // from the event that was running.
        EXPECT_EQ(seen[0].object, "cb_fail");
        EXPECT_EQ(seen[0].objectEvent, "clicked");
        EXPECT_EQ(seen[0].windowMenu, "w_err_test");
        rt::close(*w);
    }
}

TEST_F(ErrorsTest, WithoutAHandlerTheErrorIsShownInAMessageBox) {
    rt::NonVisualObject o;
    // The return type is written out because the body has no return statement: runtimeError() does
    // not come back. Its last argument, 12, is the line found in the error object below.
    o.on("ue_fail", [](EventArgs&) -> long { rt::runtimeError(rt::kErrNullObject, "boom", nullptr, {}, 12); });
    driver.answer(1);
    o.triggerEvent("ue_fail");
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].icon, rt::Icon::StopSign);
    EXPECT_NE(driver.messages()[0].text.find("boom"), std::string::npos);
    EXPECT_EQ(rt::errorObject().line, 12);
}

TEST_F(ErrorsTest, AnErrorInsideTheHandlerDoesNotRecurse) {
    int calls = 0;
    rt::setSystemErrorHandler([&] {
        ++calls;
        rt::runtimeError(rt::kErrDivideByZero, "inside the handler");
    });
    rt::NonVisualObject o;
    // The first error calls the handler, which raises a second one. That one must not call the
    // handler again, or the two would go on without end; the count therefore stays at 1.
    o.on("ue_fail", [](EventArgs&) -> long { rt::runtimeError(rt::kErrArrayBounds, "first"); });
    o.triggerEvent("ue_fail");
    EXPECT_EQ(calls, 1);
}

TEST_F(ErrorsTest, AStrayCxxExceptionIsReportedAtTheEventBoundary) {
    std::vector<int> numbers;
    rt::setSystemErrorHandler([&] { numbers.push_back(rt::errorObject().number); });
    rt::NonVisualObject o;
    // An ordinary C++ exception is caught where the event was triggered and reported as
    // kErrInternal. The caller gets a normal result, with handled set, and no exception.
    o.on("ue_throw", [](EventArgs&) -> long { throw std::out_of_range("vector"); });
    rt::EventResult r = o.triggerEvent("ue_throw");
    EXPECT_TRUE(r.handled);
    EXPECT_EQ(numbers, std::vector<int>{rt::kErrInternal});
}

TEST_F(ErrorsTest, SignalErrorUsesTheErrorObjectAsFilled) {
    std::string text;
    rt::setSystemErrorHandler([&] { text = rt::errorObject().text; });
    rt::errorObject().number = 0;
    rt::errorObject().text = "自定义错误";
    // Raises the error with whatever the script has put into the error object, so number and text
    // must be set before this call.
    rt::signalError();
    EXPECT_EQ(text, "自定义错误");
}

}  // namespace
