// The sweeps over every grid definition the program registers: each loaded as a window loads it, a
// definition that does not load a fault of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"

namespace testdefs {

// Calls `check` with each registered definition loaded; what it adds to `faults` names the definition.
inline std::vector<std::string> faultsOfEveryDefinition(
    const std::function<void(const std::string& name, rt::dw::DataStore& e, std::vector<std::string>& faults)>& check) {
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
