// The front-desk windows on the Qt screen: the table-service fixture's database and application, with the
// window classes these tests open (set-up, cards, tool bar) and the screen that sends input through Qt.
#pragma once

#include <memory>

#include "card/card_registration.h"
#include "sysadmin/registration.h"
#include "tests/common/qt_input.h"
#include "tests/tableservice/ts_fixture.h"
#include "toolbar/registration.h"
#include "toolbar/toolbar_drawing_registration.h"

namespace deskqt {

class DeskOnScreen : public tstest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        sysadmin::registerClasses();
        card::registerCardClasses();
        toolbar::registerClasses();
        toolbar::registerToolbarDrawingClasses();
        screen = std::make_unique<qtinput::Screen>(application);
    }
    void TearDown() override {
        TableTest::TearDown();
        screen.reset();
    }
    std::unique_ptr<qtinput::Screen> screen;
};

}  // namespace deskqt
