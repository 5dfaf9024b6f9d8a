// One QApplication for the whole test program (offscreen platform unless the caller chose another).
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "tests/common/offscreen_app.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app_ = new testqt::OffscreenApp;
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
