// A fresh application with the headless driver for each test; driver failures fail the test unless a test
// expects them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/core.h"

namespace coretest {

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures) ADD_FAILURE() << "UI driver: " << m;
        });
    }
    ~CoreTest() override { rt::setSystemErrorHandler(nullptr); }

    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::vector<std::string> log;
};

}  // namespace coretest
