// The sweeps over every grid definition the program registers, those its windows register when made
// included: each loaded as a window loads it, a definition that does not load a fault of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/object.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"

namespace testdefs {

// Makes every window and user object once: many register their grids only when they are made.
inline void registerEveryDefinition() {
    static const bool made = [] {
        rt::Application application;
        rt::registerBuiltInClasses();
        const auto& registry = rt::ClassRegistry::global();
        for (const std::string& cls : registry.names()) {
            if (rt::sameName(cls, "window") || rt::sameName(cls, "userobject")) continue;
            if (registry.isA(cls, "window") || registry.isA(cls, "userobject")) rt::createObject(cls);
        }
        return true;
    }();
    (void)made;
}

// Calls `check` with each definition of the program loaded; what it adds to `faults` names the definition.
inline std::vector<std::string> faultsOfEveryDefinition(
    const std::function<void(const std::string& name, rt::dw::DataStore& e, std::vector<std::string>& faults)>& check) {
    registerEveryDefinition();
    const std::vector<std::string> names = rt::dw::definitionNames();
    EXPECT_GT(names.size(), 50u) << "the program's definitions are registered";
    std::vector<std::string> faults;
    for (const std::string& name : names) {
        rt::dw::DataStore e;
        std::string error;
        if (e.Create(*rt::dw::findDefinition(name), &error) != 1) {
            faults.push_back(name + ": does not load: " + error);
            continue;
        }
        check(name, e, faults);
    }
    return faults;
}

// The faults as one text, one to a line.
inline std::string listed(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

}  // namespace testdefs
