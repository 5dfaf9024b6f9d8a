// The rights window at the sizes a user gives it: the four extra-right boxes and the two buttons stay in
// view, clear of the user list and the menu tree.
#include <QWidget>

#include "sysadmin/registration.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "sysadmin/w_user_manage_qx.h"
#include "tests/common/qt_input.h"
#include "tests/desk_qt/desk_screen.h"

namespace deskqt {
namespace {

using RightsOnScreen = DeskOnScreen;

TEST_F(RightsOnScreen, ExtraRightsAndButtonsStayClearOfTheListAndTreeAtEverySize) {
    auto w = rt::app().open("w_user_manage_qx");
    auto* win = dynamic_cast<sysadmin::w_user_manage_qx*>(w.get());
    ASSERT_NE(win, nullptr);
    screen->activate(*win);
    QWidget* top = screen->widget(*win);
    QWidget* client = screen->renderer().clientWidget(*win);
    for (QSize size : {QSize(1000, 700), QSize(700, 480), QSize(1400, 1000)}) {
        SCOPED_TRACE(size.width());
        top->resize(size);
        qtinput::settle();
        const QRect list = screen->widget(*win->dw_1)->geometry(), tree = screen->widget(*win->tv_1)->geometry();
        for (rt::Control* c : std::initializer_list<rt::Control*>{win->cbx_1, win->cbx_2, win->cbx_3, win->cbx_4,
                                                                   win->cb_1, win->cb_2}) {
            SCOPED_TRACE(c->name());
            const QRect r = screen->widget(*c)->geometry();
            EXPECT_TRUE(client->rect().contains(r)) << r.x() << "," << r.y() << " in " << client->width() << "x"
                                                    << client->height();
            EXPECT_FALSE(r.intersects(list));
            EXPECT_FALSE(r.intersects(tree));
        }
    }
}

}  // namespace
}  // namespace deskqt
