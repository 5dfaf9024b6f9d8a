// The days a step of a test ran on: the workstation's date before it and after it, one day or, when
// midnight fell in between, two. A test that checks a date the program took from the clock while the step
// ran accepts either, so it holds at any hour.
#pragma once

#include <utility>

#include "runtime/sys/datetime.h"

namespace testdays {

struct DaysOfAStep {
    rt::Date before, after;
    bool holds(const rt::Date& d) const { return d == before || d == after; }
    // `shown(day)` for the day the step ran on that gives `text`, else for the first day.
    template <class Shown>
    rt::Date dayOf(const Shown& shown, const decltype(shown(rt::Date{}))& text) const {
        return shown(after) == text ? after : before;
    }
};

template <class Step>
DaysOfAStep daysOf(Step&& step) {
    const rt::Date before = rt::Date::today();
    std::forward<Step>(step)();
    return {before, rt::Date::today()};
}

}  // namespace testdays
