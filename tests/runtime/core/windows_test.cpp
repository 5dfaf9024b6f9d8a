/*
 * Checks the life of windows: opening, passing parameters, closing with an answer, sheets in a
 * frame, activation and halting the program. Parameters and answers both travel through the one
 * shared rt::message(), written by the opener before the window opens and by closeWithReturn when
 * it closes. A response window blocks its opener, so a test queues an onModal script before the
 * action that opens it, and the driver runs that script against the window. Windows are held
 * through Refs, which turn invalid when the window is gone.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;

// A response window that answers the text of sle_1 (OK), or nothing (Cancel).
struct w_pick_test : rt::Window {
    rt::SingleLineEdit* sle_1;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;
    w_pick_test() {
        declareClass("w_pick_test");
        // Opening a response window does not return until it has closed, so the opener can read
        // the answer on its next line.
        setWindowType(rt::WindowType::Response);
        setTitle("选择");
        sle_1 = add<rt::SingleLineEdit>("sle_1");
        cb_ok = add<rt::CommandButton>("cb_ok");
        cb_ok->setDefault(true);
        cb_cancel = add<rt::CommandButton>("cb_cancel");
        cb_cancel->setCancel(true);
        on("open", [this](EventArgs&) {
            // The parameter has to be in the message before this event runs; openWithParm puts it
            // there.
            sle_1->setText(rt::message().stringParm);
            return 0L;
        });
        cb_ok->on("clicked", [this](EventArgs&) {
            // One particular text switches to a numeric answer, so that a test can fill the other
            // message slot through the same button.
            if (sle_1->text() == "number") rt::closeWithReturn(*this, 12.5);
            else rt::closeWithReturn(*this, sle_1->text());
            return 0L;
        });
        cb_cancel->on("clicked", [this](EventArgs&) {
            // Closes without an answer, and the opener must then see empty slots, not an earlier
            // result.
            rt::close(*this);
            return 0L;
        });
    }
};

struct w_opener_test : rt::Window {
    rt::CommandButton* cb_go;
    std::vector<std::string> answers;
    w_opener_test() {
        declareClass("w_opener_test");
        cb_go = add<rt::CommandButton>("cb_go");
        cb_go->on("clicked", [this](EventArgs&) {
            // The message holds "001" on the way in and the answer on the way out, because this
            // call returns after the response window has closed.
            rt::openWithParm("w_pick_test", "001", this);
            // A reference to the shared message, so it is read at once; the next parameter or
            // answer overwrites it.
            const rt::Message& m = rt::message();
            answers.push_back(m.stringParm + "|" + std::to_string(m.doubleParm) + "|" +
                              (m.object() ? "obj" : "null"));
            return 0L;
        });
    }
};

struct w_guarded_test : rt::Window {
    // The window refuses to close until a test sets this.
    bool allowClose = false;
    std::vector<std::string>* log = nullptr;
    w_guarded_test() {
        declareClass("w_guarded_test");
        // Returning 1 from closequery refuses the close; 0 permits it. The close event below runs
        // after consent.
        on("closequery", [this](EventArgs&) { return allowClose ? 0L : 1L; });
        on("close", [this](EventArgs&) {
            // className() gives the most derived declared name, so a sheet logs "close w_sheet_a"
            // and not the name of this base.
            if (log) log->push_back("close " + className());
            return 0L;
        });
    }
};

struct w_frame_test : rt::Window {
    w_frame_test() {
        declareClass("w_frame_test");
        setWindowType(rt::WindowType::MDIHelp);
    }
};
struct w_sheet_a : w_guarded_test {
    // The pair gives one sheet that agrees to close and one, w_sheet_b, that keeps the inherited
    // refusal.
    w_sheet_a() { declareClass("w_sheet_a"); allowClose = true; }
};
struct w_sheet_b : w_guarded_test {
    w_sheet_b() { declareClass("w_sheet_b"); }
};

struct w_selfclose_test : rt::Window {
    w_selfclose_test() {
        declareClass("w_selfclose_test");
        setWindowType(rt::WindowType::Response);
        on("open", [this](EventArgs&) {
            // Closes the window while its own opening is still in progress, before any modal
            // waiting has begun.
            rt::close(*this);
            return 0L;
        });
    }
};

// A global object whose constructor runs before the first test, so rt::open finds these classes by
// name in every test. The sheets name w_guarded_test as their ancestor, matching the C++
// inheritance.
struct Registrar {
    Registrar() {
        rt::registerClass<w_pick_test>("w_pick_test", "window");
        rt::registerClass<w_opener_test>("w_opener_test", "window");
        rt::registerClass<w_guarded_test>("w_guarded_test", "window");
        rt::registerClass<w_frame_test>("w_frame_test", "window");
        rt::registerClass<w_sheet_a>("w_sheet_a", "w_guarded_test");
        rt::registerClass<w_sheet_b>("w_sheet_b", "w_guarded_test");
        rt::registerClass<w_selfclose_test>("w_selfclose_test", "window");
    }
} registrar;

class WindowsTest : public CoreTest {};

TEST_F(WindowsTest, CloseWithReturnAnswerIsReadBackByTheOpener) {
    auto w = rt::open<w_opener_test>("w_opener_test");
    ASSERT_TRUE(w.isValid());
    // Scripts for the same class are used in the order queued: this one serves the first click on
    // cb_go, the next one the second click.
    driver.onModal("w_pick_test", [](rt::Window& pick) {
        auto& p = static_cast<w_pick_test&>(pick);
        EXPECT_EQ(p.sle_1->text(), "001");  // the parameter reached the open event
        rt::user::type(*p.sle_1, "A12");
        rt::user::click(*p.cb_ok);
    });
    driver.onModal("w_pick_test", [](rt::Window& pick) {
        auto& p = static_cast<w_pick_test&>(pick);
        rt::user::type(*p.sle_1, "number");
        rt::user::key(*p.sle_1, rt::KeyEnter);  // Enter presses the default button
    });
    rt::user::click(*w->cb_go);
    rt::user::click(*w->cb_go);
    // Each answer fills its own slot and clears the other: "A12" leaves the number at 0, and 12.5
    // leaves the text empty. std::to_string prints six decimals.
    EXPECT_EQ(w->answers, (std::vector<std::string>{"A12|0.000000|null", "|12.500000|null"}));
    EXPECT_EQ(driver.windowsOpened(),
              (std::vector<std::string>{"w_opener_test", "w_pick_test", "w_pick_test"}));
}

TEST_F(WindowsTest, ACancelledResponseWindowLeavesNoStaleAnswer) {
    struct Case {
        const char* how;
        std::function<void(w_pick_test&)> cancel;
    };
    // Three ways for an operator to leave without answering. Esc works from the edit field because
    // cb_cancel is marked as the cancel button.
    const Case cases[] = {
        {"cancel button", [](w_pick_test& p) { rt::user::click(*p.cb_cancel); }},
        {"close box", [](w_pick_test& p) { rt::user::closeWindow(p); }},
        {"Esc key", [](w_pick_test& p) { rt::user::key(*p.sle_1, rt::KeyEscape); }},
    };
    auto w = rt::open<w_opener_test>("w_opener_test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The opener stays open across the cases, so its earlier answers have to be removed.
        w->answers.clear();
        // First an answer, so that a stale one would show.
        driver.onModal("w_pick_test", [](rt::Window& pick) {
            auto& p = static_cast<w_pick_test&>(pick);
            rt::user::type(*p.sle_1, "stale");
            rt::user::click(*p.cb_ok);
        });
        // Holding c by reference is fine because the second click, in this same iteration, uses
        // the script up.
        driver.onModal("w_pick_test", [&](rt::Window& pick) { c.cancel(static_cast<w_pick_test&>(pick)); });
        rt::user::click(*w->cb_go);
        rt::user::click(*w->cb_go);
        EXPECT_EQ(w->answers, (std::vector<std::string>{"stale|0.000000|null", "|0.000000|null"}));
    }
}

TEST_F(WindowsTest, ObjectParameterAndItsReset) {
    auto target = std::make_shared<rt::NonVisualObject>();
    struct Record {
        int n;
    };
    // Refers to the shared message, so it shows the parameter inside the script and the answer
    // after the window has closed.
    rt::Message& m = rt::message();
    driver.onModal("w_pick_test", [&](rt::Window& w) {
        EXPECT_EQ(m.object(), target.get());
        // An answer may be a C++ value of any type; the reader gets it back by asking valueAs for
        // exactly that type and checks for null.
        rt::closeWithReturn(w, rt::Parm::any(Record{7}));
    });
    rt::openWithParm("w_pick_test", rt::Parm(target));
    ASSERT_NE(m.valueAs<Record>(), nullptr);
    EXPECT_EQ(m.valueAs<Record>()->n, 7);
    // The answer has replaced the object that was passed in; it must not linger as if it were a
    // result.
    EXPECT_EQ(m.object(), nullptr);
}

TEST_F(WindowsTest, CloseQueryReturningOneKeepsTheWindowOpen) {
    auto w = rt::open<w_guarded_test>("w_guarded_test");
    w->log = &log;
    // A refused close reports -1 and stops before the close event, hence the empty log.
    EXPECT_EQ(rt::close(*w), -1);
    EXPECT_TRUE(w.isValid());
    EXPECT_TRUE(log.empty());
    w->allowClose = true;
    // A second Ref to the same window, to show that closing through one invalidates others too.
    rt::Ref<rt::Window> keep = w;
    EXPECT_EQ(rt::close(*w), 1);
    EXPECT_FALSE(keep.isValid());
    EXPECT_EQ(log, std::vector<std::string>{"close w_guarded_test"});
    // It was the last open window, and closing that ends the application.
    EXPECT_TRUE(application.ended());
}

TEST_F(WindowsTest, OpeningAnOpenWindowActivatesIt) {
    auto a = rt::open("w_guarded_test");
    auto b = rt::open("w_opener_test");
    EXPECT_EQ(application.activeWindow(), b.get());
    // The name differs in case but means the open window: it is brought to the front, and no
    // second instance is made.
    auto again = rt::open("W_Guarded_Test");
    EXPECT_EQ(again.get(), a.get());
    EXPECT_EQ(application.activeWindow(), a.get());
    EXPECT_EQ(application.openWindows().size(), 2u);
    EXPECT_EQ(application.findWindow("w_opener_test"), b.get());
}

TEST_F(WindowsTest, ProgramEndsWhenTheLastWindowCloses) {
    EXPECT_FALSE(application.ended());  // nothing opened yet: the start has not finished
    int errors = 0;
    // The handler refers to the local counter, so it must not outlive this test; the fixture's
    // destructor removes it.
    rt::setSystemErrorHandler([&] { ++errors; });
    auto a = rt::open("w_opener_test");
    // An unknown class is a run-time error that stops only that script; no window appears.
    application.deliver([] { rt::open("w_no_such_window"); });
    EXPECT_EQ(errors, 1);
    // The failed open must leave the list of windows untouched, so the program goes on with the
    // first one.
    EXPECT_EQ(application.openWindows().size(), 1u);
    EXPECT_FALSE(application.ended());
    rt::close(*a);
    EXPECT_TRUE(application.ended());
}

TEST_F(WindowsTest, MdiSheetsCloseWithTheirFrame) {
    auto frame = rt::open("w_frame_test");
    ASSERT_TRUE(frame->isFrame());
    ASSERT_NE(frame->mdiClient(), nullptr);
    EXPECT_EQ(frame->mdiClient()->name(), "mdi_1");
    auto a = rt::openSheet("w_sheet_a", *frame);
    auto b = rt::openSheetWithParm("w_sheet_b", "x", *frame);
    // Both sheet classes derive from w_guarded_test, so this cast is valid and lets the two share
    // one log.
    static_cast<w_guarded_test*>(a.get())->log = &log;
    static_cast<w_guarded_test*>(b.get())->log = &log;
    EXPECT_EQ(frame->sheets(), (std::vector<rt::Window*>{a.get(), b.get()}));
    // The sheet opened last is the active one.
    EXPECT_EQ(frame->activeSheet(), b.get());
    EXPECT_EQ(b->frame().get(), frame.get());
    EXPECT_EQ(frame->nextSheet(a.get()), b.get());
    // Sheet b refuses: the frame stays and so does every sheet (nothing closes before all have agreed).
    EXPECT_EQ(rt::close(*frame), -1);
    EXPECT_TRUE(frame.isValid());
    EXPECT_TRUE(a.isValid());
    EXPECT_EQ(frame->sheets(), (std::vector<rt::Window*>{a.get(), b.get()}));
    // Sheet a would have agreed, but its close event has not run either, because every sheet is
    // asked before the first one closes.
    EXPECT_TRUE(log.empty());
    static_cast<w_guarded_test*>(b.get())->allowClose = true;
    EXPECT_EQ(rt::close(*frame), 1);
    EXPECT_FALSE(b.isValid());
    // The sheets close in the order in which they were opened.
    EXPECT_EQ(log, (std::vector<std::string>{"close w_sheet_a", "close w_sheet_b"}));
    EXPECT_TRUE(application.ended());
}

TEST_F(WindowsTest, AResponseWindowClosedDuringItsOpenReturnsAtOnce) {
    auto r = rt::open("w_selfclose_test");
    // The Ref comes back invalid, so a caller has to test it before use. No script is queued, and
    // none is missed, because the window never reached the modal wait.
    EXPECT_FALSE(r.isValid());
    EXPECT_TRUE(driver.failures().empty());
}

TEST_F(WindowsTest, AnUnansweredResponseWindowFailsLoudlyInsteadOfHanging) {
    expectFailures = true;
    auto r = rt::open("w_pick_test");
    // With no script to answer it, the driver reports a failure naming the class and the window is
    // closed, so the call returns.
    EXPECT_FALSE(r.isValid());
    ASSERT_EQ(driver.failures().size(), 1u);
    EXPECT_NE(driver.failures()[0].find("w_pick_test"), std::string::npos);
}

TEST_F(WindowsTest, HaltEndsEveryScriptAndWindow) {
    auto w = rt::open<w_opener_test>("w_opener_test");
    rt::open("w_guarded_test");  // its closequery would refuse: Halt does not ask
    // Overriding keeps the class's own handler, which would open w_pick_test, from running.
    w->cb_go->overrideEvent("clicked", [this](EventArgs&) {
        log.push_back("before");
        // Does not return: control leaves the handler here, and user::click reports false for the
        // interrupted event.
        rt::halt();
        log.push_back("after");  // never runs
        return 0L;
    });
    EXPECT_FALSE(rt::user::click(*w->cb_go));
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_FALSE(w.isValid());
    EXPECT_TRUE(application.openWindows().empty());
    EXPECT_TRUE(application.ended());
}

TEST_F(WindowsTest, HaltInsideAResponseWindowUnwindsTheOpener) {
    auto w = rt::open<w_opener_test>("w_opener_test");
    // The halt starts two levels down, in a response window opened from the opener's click
    // handler, and must end that outer event as well.
    driver.onModal("w_pick_test", [](rt::Window&) { rt::halt(); });
    EXPECT_FALSE(rt::user::click(*w->cb_go));
    EXPECT_FALSE(w.isValid());
    EXPECT_TRUE(application.halted());
}

TEST_F(WindowsTest, UserObjectsOpenAndCloseAtRunTime) {
    auto w = rt::open("w_guarded_test");
    rt::Control* uo = w->openUserObject("userobject", "uo_1", 10, 20);
    ASSERT_NE(uo, nullptr);
    // Controls are looked up without regard to case.
    EXPECT_EQ(w->findControl("UO_1"), uo);
    EXPECT_EQ(uo->x(), 10);
    // Taken before the close, as the raw pointer uo cannot tell whether its control still exists
    // and must not be followed afterwards.
    rt::Ref<rt::Control> ref(uo);
    EXPECT_EQ(w->closeUserObject(uo), 1);
    EXPECT_FALSE(ref.isValid());
    EXPECT_EQ(w->findControl("uo_1"), nullptr);
}

TEST_F(WindowsTest, UnitConversionRoundTrips) {
    for (int px : {0, 1, 7, 100, 1280}) {
        // Converting to units and back may round, so one pixel of difference is accepted.
        EXPECT_NEAR(rt::unitsToPixelsX(rt::pixelsToUnitsX(px)), px, 1);
        EXPECT_NEAR(rt::unitsToPixelsY(rt::pixelsToUnitsY(px)), px, 1);
    }
    // Vertically one pixel is four units, so 10 pixels make 40.
    EXPECT_EQ(rt::pixelsToUnitsY(10), 40);
}

}  // namespace

namespace {

class ActivationTest : public coretest::CoreTest {};

TEST_F(ActivationTest, TheOpenerIsActivatedAgainWhenTheResponseWindowCloses) {
    auto w = rt::open<w_opener_test>("w_opener_test");
    // Attached after the window has opened, so its first activation is not in the log. Capturing
    // ev copies a pointer to a string literal, which lives as long as the program.
    for (const char* ev : {"activate", "deactivate"})
        w->on(ev, [this, ev](rt::EventArgs&) {
            log.push_back(std::string("opener ") + ev);
            return 0L;
        });
    driver.onModal("w_pick_test", [this](rt::Window& pick) {
        log.push_back(std::string("active: ") + rt::app().activeWindow()->className());
        rt::close(pick);
    });
    rt::user::click(*w->cb_go);
    // The opener loses activation before the response window is shown and gets it back once that
    // window has closed, without any call from the script.
    EXPECT_EQ(log, (std::vector<std::string>{"opener deactivate", "active: w_pick_test", "opener activate"}));
    EXPECT_EQ(application.activeWindow(), w.get());
}

// Closing from outside any event: the next window's activation is the outermost event, and its end frees
// the closed windows while the close is still running. The close (of a window, or of a frame and its sheet)
// must not touch them afterwards; the sanitizer build reports a write into freed memory otherwise.
TEST_F(ActivationTest, AClosedWindowFreedByTheNextActivationIsNotTouchedAgain) {
    // The two rounds cover a single window and a frame with one sheet, whose close goes through
    // more than one window.
    for (const char* frameClass : {"", "w_frame_test"}) {
        SCOPED_TRACE(frameClass);
        auto back = rt::open<w_opener_test>("w_opener_test");
        back->on("activate", [this](rt::EventArgs&) {
            log.push_back("back activate");
            return 0L;
        });
        rt::Ref<rt::Window> front = *frameClass ? rt::open(frameClass) : rt::open("w_guarded_test");
        rt::Ref<rt::Window> sheet;
        if (*frameClass) sheet = rt::openSheet("w_sheet_a", *front);
        else static_cast<w_guarded_test*>(front.get())->allowClose = true;
        // Opening windows and the previous round can have logged activations; what counts is the
        // one caused by the close below.
        log.clear();
        // The test depends on no event running here: inside one, closed windows would not be freed
        // until that event ended, and the case would not arise.
        ASSERT_EQ(application.dispatchDepth(), 0);
        EXPECT_EQ(rt::close(*front), 1);
        EXPECT_FALSE(front.isValid());
        EXPECT_FALSE(sheet.isValid());
        EXPECT_EQ(log, (std::vector<std::string>{"back activate"}));
        EXPECT_EQ(application.activeWindow(), back.get());
        // Leaves nothing open, so the next round creates a new opener instead of activating this
        // one.
        rt::close(*back);
    }
}

}  // namespace

namespace {

class MessageTest : public coretest::CoreTest {};

TEST_F(MessageTest, ParametersLandInTheirSlots) {
    rt::NonVisualObject obj;
    auto shared = std::make_shared<rt::NonVisualObject>();
    struct Case {
        const char* what;
        rt::Parm parm;
        std::string s;
        double d;
        rt::Object* o;
        bool hasValue;
    };
    // Each kind of parameter lands in one slot and the others are reset. Numbers of any type
    // become the double, a date has no slot of its own and is kept as a value without an object,
    // and a null string leaves every slot empty.
    const Case cases[] = {
        {"text", rt::Parm("001"), "001", 0, nullptr, false},
        {"number", rt::Parm(12.5), "", 12.5, nullptr, false},
        {"whole number", rt::Parm(7L), "", 7, nullptr, false},
        {"text value", rt::Parm(rt::Value("x")), "x", 0, nullptr, false},
        {"decimal value", rt::Parm(rt::Value(rt::Decimal(3))), "", 3, nullptr, false},
        {"date value", rt::Parm(rt::Value(rt::Date{2024, 1, 2})), "", 0, nullptr, true},
        {"null value", rt::Parm(rt::Value::null(rt::Kind::String)), "", 0, nullptr, false},
        {"raw object", rt::Parm(&obj), "", 0, &obj, true},
        {"shared object", rt::Parm(shared), "", 0, shared.get(), true},
        {"nothing", rt::Parm(), "", 0, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Message m;
        // Filled beforehand so that a slot which set() forgets to reset shows up as "stale" or 99.
        m.stringParm = "stale";
        m.doubleParm = 99;
        m.set(c.parm);
        EXPECT_EQ(m.stringParm, c.s);
        EXPECT_EQ(m.doubleParm, c.d);
        EXPECT_EQ(m.object(), c.o);
        EXPECT_EQ(m.powerObjectParm.has_value(), c.hasValue);
    }
    // A referenced object that goes away leaves a null object, not a dangling one.
    rt::Message m;
    {
        rt::NonVisualObject temp;
        // The message refers to the object without owning it, so the end of this block destroys
        // temp while m still exists.
        m.set(rt::Parm(&temp));
        EXPECT_EQ(m.object(), &temp);
    }
    EXPECT_EQ(m.object(), nullptr);
}

}  // namespace

namespace {

class HaltCloseTest : public coretest::CoreTest {};

TEST_F(HaltCloseTest, HaltCloseRunsTheApplicationsCloseEventOnly) {
    // The one event that haltClose is expected to run before everything ends.
    application.on("close", [this](rt::EventArgs&) {
        log.push_back("application close");
        return 0L;
    });
    auto w = rt::open<w_guarded_test>("w_guarded_test");
    // Without a log the window's close event would leave no trace; with it, an unwanted one would
    // show up next to the application's entry.
    w->log = &log;
    w->on("destructor", [this](rt::EventArgs&) {
        log.push_back("window destructor");
        return 0L;
    });
    // Run through deliver so that the halt ends this script and control returns to the test.
    application.deliver([] { rt::haltClose(); });
    EXPECT_EQ(log, std::vector<std::string>{"application close"});
    EXPECT_FALSE(w.isValid());
    EXPECT_TRUE(application.ended());
    // Nothing runs after the halt.
    rt::NonVisualObject o;
    o.on("ue_x", [](rt::EventArgs&) { return 1L; });
    // The handler exists, so handled is false because the application has halted, not because the
    // event is missing.
    EXPECT_FALSE(o.triggerEvent("ue_x").handled);
}

}  // namespace
