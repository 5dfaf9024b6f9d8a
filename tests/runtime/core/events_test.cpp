/*
 * Checks how rt objects declare their class chain, register event handlers, trigger or post
 * events, and are created by name or watched through a Ref. Handlers append to the fixture's log,
 * so most tests compare that log with an expected sequence to prove which handlers ran and in what
 * order. A trigger runs its handlers before it returns, while a post waits in the application's
 * queue until the current event has ended. Base and Derived give the chain tests two levels that
 * both handle one event.
 */
#include "fixture.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;

class EventsTest : public CoreTest {};

// The log is borrowed and must outlive the object. declareClass is called once per constructor
// level, base first, so an object built as Derived ends up named n_derived with n_base as its
// ancestor.
struct Base : rt::NonVisualObject {
    std::vector<std::string>* log;
    // Read when the handler runs, not when it is registered, so a test can change it after
    // construction.
    long answer = 1;
    explicit Base(std::vector<std::string>* l) : log(l) {
        declareClass("n_base");
        on("ue_save", [this](EventArgs&) {
            log->push_back("base");
            return answer;
        });
    }
};

struct Derived : Base {
    explicit Derived(std::vector<std::string>* l) : Base(l) {
        declareClass("n_derived");
        // Spelled differently from the name in Base on purpose: names match without regard to
        // case, so one trigger of "ue_save" runs both handlers.
        on("UE_Save", [this](EventArgs& e) {
            // Extends the ancestor: runs after it, sees its result, stops when it failed.
            log->push_back("derived saw " + std::to_string(e.ancestorReturn));
            if (e.ancestorReturn < 0) return e.ancestorReturn;
            log->push_back("derived works");
            // The lambda's return type is deduced, so this must be a long like ancestorReturn; a
            // plain 2 would not compile.
            return 2L;
        });
    }
};

TEST_F(EventsTest, ClassChainAndNames) {
    Derived d(&log);
    EXPECT_EQ(d.className(), "n_derived");
    EXPECT_EQ(d.ancestors(), (std::vector<std::string>{"n_base", "nonvisualobject"}));
    EXPECT_TRUE(d.isA("N_BASE"));
    EXPECT_TRUE(d.isA("nonvisualobject"));
    EXPECT_FALSE(d.isA("window"));
}

TEST_F(EventsTest, AncestorRunsFirstAndItsResultIsVisible) {
    struct Case {
        long ancestorAnswer;
        std::vector<std::string> expectedLog;
        long result;
    };
    // With 1 the derived handler goes on and its own 2 becomes the result. With -1 it returns
    // early, so "derived works" is missing and the ancestor's -1 is the result.
    const Case cases[] = {
        {1, {"base", "derived saw 1", "derived works"}, 2},
        {-1, {"base", "derived saw -1"}, -1},
    };
    for (const auto& c : cases) {
        log.clear();
        Derived d(&log);
        d.answer = c.ancestorAnswer;
        rt::EventResult r = d.triggerEvent("ue_save");
        EXPECT_TRUE(r.handled);
        EXPECT_EQ(r.value, c.result);
        EXPECT_EQ(log, c.expectedLog);
    }
}

TEST_F(EventsTest, StopEndsTheChainAndOverrideReplacesIt) {
    Derived d(&log);
    // The override displaces the handlers of both levels, hence a log with a single entry and no
    // "base".
    d.overrideEvent("ue_save", [this](EventArgs&) {
        log.push_back("override");
        return 7L;
    });
    EXPECT_EQ(d.triggerEvent("ue_save").value, 7);
    EXPECT_EQ(log, std::vector<std::string>{"override"});

    log.clear();
    rt::NonVisualObject o;
    o.on("ue_x", [this](EventArgs& e) {
        log.push_back("first");
        // stop() does not end this handler: its return value 3 still becomes the result, and the
        // second handler is skipped.
        e.stop();
        return 3L;
    });
    o.on("ue_x", [this](EventArgs&) {
        log.push_back("second");
        return 4L;
    });
    EXPECT_EQ(o.triggerEvent("ue_x").value, 3);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(EventsTest, AnEventTheObjectLacksDoesNothing) {
    rt::NonVisualObject o;
    // The member form tells "no handler" apart through handled; the free functions return a bare
    // number, where -1 is the sign. The failed post must leave the queue empty as well.
    rt::EventResult r = o.triggerEvent("ue_missing", {1, "x"});
    EXPECT_FALSE(r.handled);
    EXPECT_EQ(r.value, -1);
    EXPECT_EQ(rt::triggerEvent(o, "ue_missing"), -1);
    EXPECT_EQ(rt::postEvent(o, "ue_missing"), -1);
    EXPECT_EQ(application.postedCount(), 0u);
}

TEST_F(EventsTest, TriggerRunsNestedAndPostRunsFifoAfterTheCurrentEvent) {
    rt::NonVisualObject o;
    o.on("outer", [&](EventArgs&) {
        log.push_back("outer begin");
        o.postEvent("posted", {1});
        o.postEvent("posted", {2});
        // Runs at once, inside "outer", so "inner" is logged before "outer end" and its post of 3
        // queues behind 1 and 2.
        o.triggerEvent("inner");
        log.push_back("outer end");
        return 0L;
    });
    o.on("inner", [&](EventArgs&) {
        log.push_back("inner");
        o.postEvent("posted", {3});
        return 0L;
    });
    o.on("posted", [&](EventArgs& e) {
        log.push_back("posted " + e.argString(0));
        // When 1 runs, 2 and 3 are already waiting, so 4 is handled last.
        if (e.argLong(0) == 1) o.postEvent("posted", {4});  // posted from a posted event: still FIFO
        return 0L;
    });
    o.triggerEvent("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner", "outer end", "posted 1", "posted 2",
                                             "posted 3", "posted 4"}));
    EXPECT_EQ(application.postedCount(), 0u);
}

TEST_F(EventsTest, ArgumentsReachTheHandler) {
    rt::NonVisualObject o;
    std::string seen;
    o.on("ue_args", [&](EventArgs& e) {
        // The handler sees the name as the caller spelled it. Index 5 is past the two arguments
        // given and reads as a null value instead of failing.
        seen = e.name + ":" + e.argString(0) + ":" + std::to_string(e.argLong(1)) + ":" +
               (e.arg(5).isNull() ? "null" : "value");
        return 0L;
    });
    o.triggerEvent("UE_ARGS", {"桌1", 42});
    EXPECT_EQ(seen, "UE_ARGS:桌1:42:null");
}

TEST_F(EventsTest, PostedEventOfADestroyedObjectIsDropped) {
    auto o = std::make_shared<rt::NonVisualObject>();
    o->on("ue_late", [&](EventArgs&) {
        log.push_back("late");
        return 0L;
    });
    // Posting and destroying inside a running event keeps ue_late queued until "go" ends, by which
    // time its target is destroyed.
    rt::NonVisualObject driverObj;
    driverObj.on("go", [&](EventArgs&) {
        o->postEvent("ue_late");
        o->destroy();
        return 0L;
    });
    driverObj.triggerEvent("go");
    EXPECT_TRUE(log.empty());
    // The shared_ptr still owns the memory, so asking is allowed; the object is invalid because of
    // destroy(), not because it was freed.
    EXPECT_FALSE(o->isValid());
}

TEST_F(EventsTest, RegistryCreatesByNameIgnoringCase) {
    // The factory builds a plain NonVisualObject that declares no class itself, so the name
    // reported below comes from the registration, in its registered spelling.
    rt::registerClass("n_counter_test", "nonvisualobject", [] {
        return std::static_pointer_cast<rt::Object>(std::make_shared<rt::NonVisualObject>());
    });
    auto o = rt::createObject("N_Counter_Test");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->className(), "n_counter_test");
    EXPECT_TRUE(o->isA("nonvisualobject"));
    EXPECT_TRUE(rt::ClassRegistry::global().isA("n_counter_test", "NonVisualObject"));
    auto sle = rt::createObject("SingleLineEdit");
    EXPECT_TRUE(dynamic_cast<rt::SingleLineEdit*>(sle.get()));
}

TEST_F(EventsTest, RefNeverDangles) {
    rt::Ref<rt::NonVisualObject> ref;
    EXPECT_FALSE(ref.isValid());
    {
        // The shared_ptr is the sole owner. A Ref does not keep its object alive, so leaving this
        // block frees it and the Ref turns null.
        auto o = std::make_shared<rt::NonVisualObject>();
        ref = o;
        EXPECT_TRUE(rt::isValid(ref));
        EXPECT_EQ(ref.get(), o.get());
    }
    EXPECT_FALSE(ref.isValid());
    EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
