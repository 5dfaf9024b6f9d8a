// Windows with no close control of their own (member consumption, timed services, add user) are closed by
// the desktop's close box: each is a window of its own with a close button, and the close the window
// manager sends closes it in the program.
#include <QWidget>

#include "card/card_registration.h"
#include "sysadmin/registration.h"
#include "tests/common/qt_input.h"
#include "tests/desk_qt/desk_screen.h"

namespace deskqt {
namespace {

using ClosingOnScreen = DeskOnScreen;

TEST_F(ClosingOnScreen, TheDesktopsCloseBoxClosesWindowsWithoutAControlForIt) {
    for (const char* cls : {"w_out", "w_customer_sales_call", "w_user_manage"}) {
        SCOPED_TRACE(cls);
        auto w = rt::app().open(cls);
        ASSERT_TRUE(w.isValid());
        screen->activate(*w);
        QWidget* top = screen->widget(*w);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(top->isWindow());
        EXPECT_TRUE(top->windowFlags() & Qt::WindowCloseButtonHint);
        top->close();  // what the close box does
        qtinput::settle();
        EXPECT_FALSE(w.isValid() && w->isOpen());
    }
}

}  // namespace
}  // namespace deskqt
